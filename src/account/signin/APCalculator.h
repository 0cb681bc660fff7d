#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/Layout.h"

/// The gate that keeps children away from the sign-in screens. It removes itself once its sum is solved, and has no
/// other way out. The question is the text "label_formula", and the keys are "numpad_0" to "numpad_9".
class APCalculator final : public engine::Layout {
public:
    /// For the caller to add to its scene. Null when the layout cannot be loaded.
    static APCalculator* createView();

    APCalculator();
    void onEnter() override;

private:
    void generateFormula();
    void onNumPad(const engine::Widget* key);
    void onClear();
    void onOK();
    /// An empty answer shows `shownEmpty`.
    void setTyped(std::string digits, std::string_view shownEmpty = "___");

    std::string _expectedAnswer;
    std::string _typed;
    bool _loaded = false;
};
