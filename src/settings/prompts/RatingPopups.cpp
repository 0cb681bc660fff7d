/*
 * Runs the rating prompt and the review that follows an unhappy answer. A happy face opens the
 * store page and posts a rating at once; the other two open a review, which posts the chosen
 * problem and a comment. Every way out that ends the matter calls RatingManager::reset(), so that
 * the wait before the next prompt starts. For an unhappy answer this is left to the review.
 */
#include "settings/prompts/RatingPopups.h"

#include <algorithm>
#include <utility>

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "services/account/UserRequests.h"
#include "settings/Common.h"
#include "settings/prompts/ComboBox.h"

using namespace engine;
using ap::api::PostingReviewAPI;

namespace {

// The base of the posted ratings: a review adds its Type to it, so Confused posts 1 + 1 = 2 and
// Sad posts 1 + 2 = 3.
constexpr int happyRating = 1;

RatingProblem noProblem() {
    return {PostingReviewAPI::noProblem, "none"};
}

void pushClick(const char* clickType) {
    kq::pushEvent("click_popup",
                  {{"screen_name", "home_screen"}, {"click_type", clickType}, {"pop_up_name", "rating_popup"}});
}

void openStorePage() {
    platform::launcher().openUrl(platform::config().links.store);
}

std::string moodOf(RatingReviewPopup::Type type) {
    return type == RatingReviewPopup::Type::Confused ? "confused" : "sad";
}

}  // namespace

RatingPopup::RatingPopup() {
    using Type = RatingReviewPopup::Type;
    load("csb/account/rating/RatingPopup.csb",
         {{"onHappyClicked", [this] { onHappyClicked(); }},
          {"onConfusedClicked", [this] { askForReview("confused_button", Type::Confused); }},
          {"onSadClicked", [this] { askForReview("sad_button", Type::Sad); }}});
    setName(nodeName);
}

void RatingPopup::onCancel() {
    pushClick("exit_button");
    RatingManager::reset();
    close();
}

void RatingPopup::onHappyClicked() {
    // exchange returns the old value, so the first tap passes and sets the flag, and later taps on
    // any face stop here.
    if (std::exchange(_answered, true)) return;
    pushClick("happy_button");
    openStorePage();
    // Started before the request, so the wait holds whatever becomes of the reply.
    RatingManager::reset();
    // The prompt goes when the reply, or the failure, comes; one that cancel closed meanwhile is left alone.
    PostingReviewAPI::call(services::background(), PostingReviewAPI::noProblem, "", happyRating,
                           [remove = guarded([this] { removeFromParent(); })](auto&&...) {
                               RatingManager::pushCleverTapTrackingData("happy", noProblem(), "none");
                               remove();
                           });
}

void RatingPopup::askForReview(const char* clickType, RatingReviewPopup::Type type) {
    if (std::exchange(_answered, true)) return;
    pushClick(clickType);
    // open() may give null, and then there is nothing to slide in; the prompt is still removed
    // below.
    if (auto* review = open<RatingReviewPopup>(type)) review->slideIn(AnimationManager::Direction::TO_LEFT);
    // The prompt stays where it is, under the review that slides in over it, and goes when the slide ends.
    block();
    run(sequence(delayFor(0.5f), removeSelf()));
}

// Copies the problems, so that an index from the combo box still fits this list if a new reply
// changes the manager's.
RatingReviewPopup::RatingReviewPopup(Type type) : _type(type), _problems(RatingManager::getInstance()->getProblems()) {
    const char* file = type == Type::Confused ? "csb/account/rating/RatingReviewPopup.csb"
                                              : "csb/account/rating/RatingReviewPopupSad.csb";
    // Without the layout there are no parts to fill, and the combo box and comment pointers stay
    // null.
    if (!load(file, {{"onPost", submitter()}, {"onFacebookClicked", Callback(openStorePage)}})) {
        return;
    }
    // Builds keys from the mood and the part, such as "rating_review_sad_title" for the title of
    // the Sad review.
    const auto text = [&](const char* part) {
        return kqhelper::language::getDisplayTextForKey(fmt::format("rating_review_{}_{}", moodOf(type), part));
    };
    setLabel("title", text("title"));
    setLabel("description", kqhelper::string::replaceAllString(text("description"), "APPNAME", "Zumbo Math"));
    auto* face = need<ImageView>("face");
    face->setPicture(type == Type::Confused ? "rating/confuse.png" : "rating/sad.png");
    // Must follow both the title's text and the picture, because the place is worked out from the
    // title's line boxes and the face's width.
    placeAfterTitle(*face);
    need("facebook_button")->setVisible(type == Type::Confused);

    std::vector<std::string> names;
    for (const RatingProblem& problem : _problems) names.push_back(problem.name);
    _comboBox = need("combo_box")->add<ComboBox>(names);
    _comment = addField("review_textbox", account::Input::Text);
    setSubmitButton("post_button");
}

void RatingReviewPopup::placeAfterTitle(Node& face) {
    // A third of the face's width after the title's last word, on the title's middle.
    const Label& words = *need<Text>("title")->getLabel();
    // Takes the right edge of the widest line, not of the last one: lines that end at 240 and 180
    // give 240.
    float end = 0;
    for (int line = 0; line < words.getLineCount(); ++line) end = std::max(end, words.getLineBox(line).maxX());
    const Vec2 middle = words.toWorld({end, 0.5f * words.getContentSize().height});
    const float width = face.getScaledSize().width;
    // The point goes through world coordinates because title and face may have different parents.
    // A face 100 wide is set 80 to the right of it; if placed by its middle, that leaves a gap of
    // 30.
    face.setPosition(face.getParent()->toLocal(middle) + Vec2{0.8f * width, 0});
}

void RatingReviewPopup::onCancel() {
    RatingManager::reset();
    close();
}

void RatingReviewPopup::onSubmit() {
    const int index = _comboBox->getCurrentItemID();
    // The combo box got its names in the order of _problems, so its index fits here. It gives -1
    // when the list is empty, and the review is then posted without a problem.
    const RatingProblem problem = index < 0 ? noProblem() : _problems[index];
    const std::string comment = _comment->getText();
    // Captures the problem and the comment by value, so the event carries what was posted, even if
    // the fields change before the reply.
    const auto onReply = [=, this](bool ok, const std::string& message, const Json&) {
        removeWaittingView();
        if (ok) {
            RatingManager::pushCleverTapTrackingData(moodOf(_type), problem, comment);
            // Closes the review and starts the wait. After a failure neither happens, and the
            // parent can post again.
            onCancel();
        } else if (message.empty()) {
            settings::toastFailure(message);
        } else {
            KQAlert::show({.message = message, .ok = "OK"});
        }
    };
    showWaittingView();
    PostingReviewAPI::call(*this, problem.ticketGroupId, comment, happyRating + static_cast<int>(_type), onReply);
}
