#pragma once

#include <string>

#include "core/Popup.h"

/// The parent gate: it asks for the result of a small sum before something meant for grown-ups opens.
class KQCalculator final : public Popup {
public:
    /// For the caller to add to its scene; it removes itself. Null when the layout cannot be loaded.
    static KQCalculator* createView(engine::Callback onSolved, engine::Callback onClosed = {});

    KQCalculator(engine::Callback onSolved, engine::Callback onClosed);

private:
    void generateFormula();
    void onNumpad(const engine::Widget* key);
    void onBackspace();
    void onOK();
    void onClose();
    /// Plays the tap and gives true, unless the gate is solved or closing.
    bool acceptKey();
    void setTyped(std::string digits);

    engine::Callback _onSolved;
    engine::Callback _onClosed;
    std::string _formula;
    std::string _result;
    std::string _typed;
    bool _solved = false;
};
