#pragma once

#include "core/Popup.h"
#include "settings/Receiver.h"

/// Hears that the current child is in another grade now.
class KQGradeSelectionDelegate {
public:
    virtual void onGradeChanged() = 0;

protected:
    ~KQGradeSelectionDelegate() = default;
};

/// Switches the current child's grade with one tap.
class KQGradeSelectionPopup final : public Popup {
public:
    /// Null when the layout cannot be loaded.
    static KQGradeSelectionPopup* createView();

    KQGradeSelectionPopup();

    void setDelegate(KQGradeSelectionDelegate* delegate) { _delegate = delegate; }

private:
    void apply(int gradeId);

    settings::Receiver<KQGradeSelectionDelegate> _delegate;
};
