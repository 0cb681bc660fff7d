#include "shell/RLLanguageSelection.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "settings/Common.h"
#include "shell/KQIntro.h"
#include "shell/Views.h"

using namespace engine;

Scene* RLLanguageSelection::createScene(START_FROM startFrom) {
    return shell::sceneOnLagoon(createView(startFrom), "RLLanguageSelection");
}

RLLanguageSelection* RLLanguageSelection::createView(START_FROM startFrom) {
    return make<RLLanguageSelection>(startFrom);
}

RLLanguageSelection::RLLanguageSelection(START_FROM startFrom) : _startFrom(startFrom) {
    kqhelper::ui::loadScreen(*this, "csb/intro/LanguageSelection.csb",
                             {{"onLanguageSelected", [this](Widget* button) { onLanguageSelected(button); }}});
}

void RLLanguageSelection::onLanguageSelected(Widget* button) {
    using namespace kqhelper::language;

    button->setEnabled(false);
    TWDefault::getInstance()->setBoolForKey(languageChosenKey, true);
    TWDefault::getInstance()->setBoolForKey("is_the_first_selection_language", true);
    // An account may be signed in, as a guest's is on the way back from the registration: its copy in the cloud, which
    // the next start brings back, is the choice too.
    settings::chooseDisplayLanguage(button->getTag() == Vietnamese ? Vietnamese : English);
    if (_startFrom == START_FROM::Scene) shell::changeScene(KQIntro::createScene(), 0.5f);
    removeFromParent();
}
