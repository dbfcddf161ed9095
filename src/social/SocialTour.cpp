/*
 * Drives a tutorial whose only progress marker is the step number in TutorialSystem; this class
 * keeps no step of its own. The static queries and begin run before the hub is built, then the hub
 * hands over its controls, and hubBuilt comes last because it may need those controls to draw a
 * highlight. From then on, reported events are compared with the current step and a match calls
 * nextStep. The hint methods look up their control at the moment of the call and go through
 * highlight to showStep, which adds dim, banner and hand and hands all of them to TutorialSystem.
 */
#include "social/SocialTour.h"

#include <algorithm>
#include <vector>

#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/DialogBanner.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MacroText.h"

namespace social_tour_detail {

// Highlights lie under the banners, and both over everything the hub shows.
constexpr int kHighlightZ = 1000;
// The hand uses this level too; showStep adds it after the banner.
constexpr int kBannerZ = 1001;
// A banner at the top sits at this share of the window's height (the bottom one at 0.1).
constexpr float kTopBannerY = 0.9f;
// The hands of a step left half-way wait as the machine's do.
constexpr float kHandDelay = 1.0f;

// The popup lines of the tour's banners.
constexpr const char* kIntroLine = "multiplayer_tutorial_new_1";
constexpr const char* kDiscoverLine = "multiplayer_tutorial_new_2";
constexpr const char* kAddFriendLine = "multiplayer_tutorial_new_3";
constexpr const char* kFriendsLine = "multiplayer_tutorial_new_5";
constexpr const char* kVisitLine = "multiplayer_tutorial_new_6";
constexpr const char* kAvatarLine = "multiplayer_tutorial_new_9";
constexpr const char* kOutroLine = "multiplayer_tutorial_new_10";
// The misc lines of the sent tab at the friends step and of the bear's hint.
constexpr const char* kSentTabLine = "social_discover_sent";
constexpr const char* kBearHintLine = "social_invite_correct_bear";

// A node counts while it is still part of a scene graph.
bool attached(const engine::Node* node) { return node && node->getParent(); }

// The rectangle `node` covers, in the space of `space`.
engine::Rect boundsIn(engine::Node* node, engine::Node* space) {
    const engine::Size size = node->getContentSize();
    // Two opposite corners are converted through world space, so scaling of either node or its
    // parents is included. Under a mirrored parent the second corner can land left of the first:
    // a.x = 300 and b.x = 200 still give a rectangle starting at 200 with width 100, thanks to min
    // and abs.
    const engine::Vec2 a = space->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2::ZERO));
    const engine::Vec2 b = space->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width, size.height)));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace social_tour_detail

SocialTour::SocialTour(engine::Node* hub) : hub_(hub) {}

SocialTour::~SocialTour() = default;

// ---- before the hub is built ----------------------------------------------------------------------------

void SocialTour::begin(bool startTutorial) {
    if (!startTutorial) return;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Set before the resume check, so a resumed tour is active as well.
    tutorial->active = true;
    // A tour left half-way goes on where it stopped.
    if (tutorial->step > kStartStep && tutorial->step < kOutroStep) return;
    // Any step outside 91 to 98 starts over: 94 is kept by the check above, while 99 goes back to
    // 90.
    tutorial->step = kStartStep;
}

// Ask this while the hub is being built: hubBuilt(true) moves on from step 90, and the answer
// changes with it.
bool SocialTour::hidesServerFriends() { return TutorialSystem::getInstance()->step == kStartStep; }

// Holds only until hubBuilt, which moves on from step 113.
bool SocialTour::listsOnlyBear() { return TutorialSystem::getInstance()->step == kBearListStep; }

bool SocialTour::opensLocalFriendsPage(bool startTutorial) {
    return startTutorial || TutorialSystem::getInstance()->step == kBearFriendsStep;
}

// ---- what the hub hands over -----------------------------------------------------------------------------

void SocialTour::setTarget(Target target, engine::Node* node) { targets_[target] = node; }

void SocialTour::setRowControl(RowControl control, int32_t localNPCId, engine::Node* node) {
    // Portraits count only for the bear, add and visit buttons only for the neighbour. Controls of
    // other rows are ignored, and a rebuilt row's control replaces the earlier one.
    const int32_t wanted = control == RowControl::Portrait ? kBearId : kTourFriendId;
    if (localNPCId == wanted) rowControls_[control] = node;
}

engine::Node* SocialTour::targetNode(Target target) const {
    auto found = targets_.find(target);
    // The map's reference keeps the pointer valid after the hub drops the node; the parent check
    // is what stops the tour from pointing at such a node.
    return found != targets_.end() && social_tour_detail::attached(found->second.get()) ? found->second.get() : nullptr;
}

engine::Node* SocialTour::rowNode(RowControl control) const {
    auto found = rowControls_.find(control);
    return found != rowControls_.end() && social_tour_detail::attached(found->second.get()) ? found->second.get()
                                                                                            : nullptr;
}

// ---- what the hub reports --------------------------------------------------------------------------------

bool SocialTour::hubBuilt(bool startTutorial) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (startTutorial && tutorial->step == kStartStep) {
        tutorial->nextStep();
    } else if (tutorial->step > kStartStep && tutorial->step < kOutroStep) {
        // The step number does not change on a resume, so the banner is drawn directly here
        // instead of through nextStep.
        showStepAgain(tutorial->step);
    }
    // Reads the step afresh, since the branch above may have moved it. At 113 the friends section
    // is wanted even when startTutorial is false.
    if (tutorial->step == kBearListStep) {
        tutorial->nextStep();
        return true;
    }
    return startTutorial;
}

void SocialTour::sectionShown(Section section) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Read once, so one report ends at most one step. Opening a section that the step doesn't wait
    // for, such as Discover at step 94, changes nothing.
    const int step = tutorial->step;
    const bool ends = (section == Section::Discover && step == kDiscoverStep) ||
                      (section == Section::Friends && (step == kFriendsStep || step == kBearFriendsStep)) ||
                      (section == Section::Avatar && step == kAvatarStep);
    if (ends) tutorial->nextStep();
}

bool SocialTour::portraitPressed(int32_t localNPCId) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // On false nothing has been shown or moved on, and the press is left to the caller.
    if (tutorial->step != kBearPortraitStep || localNPCId != kBearId) return false;
    FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine(social_tour_detail::kBearHintLine));
    tutorial->nextStep();
    return true;
}

// ---- banners and highlights ------------------------------------------------------------------------------

engine::Node* SocialTour::addBanner(engine::Node* parent, const std::string& lineKey, bool top) {
    namespace d = social_tour_detail;
    if (!parent) return nullptr;
    const std::string text = macroText(CSVManager::getInstance()->getPopupLine(lineKey));
    engine::Node* banner = addDialogBanner(parent, text, d::kBannerZ, kBannerName);
    if (banner && top) {
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        // A window of 800 by 480 puts the banner at (400, 432). Without `top` the position given
        // by addDialogBanner stays.
        banner->setPosition(0.5f * screen.width, d::kTopBannerY * screen.height);
    }
    return banner;
}

engine::Vec2 SocialTour::centreInHub(engine::Node* node) const {
    if (!node || !hub_) return engine::Vec2::ZERO;
    const engine::Rect bounds = social_tour_detail::boundsIn(node, hub_);
    return engine::Vec2(bounds.getMidX(), bounds.getMidY());
}

void SocialTour::showStep(engine::Node* parent, engine::Node* overlay, const std::string& lineKey, bool top,
                          Hint hint) {
    namespace d = social_tour_detail;
    // Without a parent nothing is added, neither dim nor banner nor hand. Each of the three may
    // also be absent by itself: a null overlay, an empty key or a null hint is skipped.
    if (!parent) return;
    std::vector<engine::Node*> shown;
    if (overlay) {
        overlay->setName(kHighlightName);
        parent->addChild(overlay, d::kHighlightZ);
        shown.push_back(overlay);
    }
    if (!lineKey.empty()) {
        if (engine::Node* banner = addBanner(parent, lineKey, top)) shown.push_back(banner);
    }
    if (hint) {
        hint->setName(kHandName);
        parent->addChild(hint, d::kBannerZ);
        shown.push_back(hint);
    }
    // Only nodes that were really added are in the list.
    TutorialSystem::getInstance()->addOverlayNodes(shown);
}

void SocialTour::highlight(engine::Node* node, const std::string& lineKey, Hint hint, float growth) {
    // A missing control drops the whole step display, hand included, rather than dimming the hub
    // around nothing.
    if (!node || !hub_) return;
    // The cut-out grows around the control's centre: with growth 1.2 a 100 by 50 button gets an
    // opening of 120 by 60. The overlay gets no callback here, so the step has to be ended
    // elsewhere, for the tabs by sectionShown.
    const engine::Rect bounds = social_tour_detail::boundsIn(node, hub_);
    showStep(hub_,
             TutorialOverlay::create(engine::Vec2(bounds.getMidX(), bounds.getMidY()),
                                     engine::Size(growth * bounds.size.width, growth * bounds.size.height), nullptr),
             lineKey, false, hint);
}

// Serves the intro and the outro, which have no control to wait for, so the tap callback itself
// calls nextStep.
void SocialTour::fullScreenStep(const std::string& lineKey) {
    // A dim without a cut-out (an empty one far off the screen): every tap lands outside it.
    showStep(hub_,
             TutorialOverlay::create(engine::Vec2(-1.0e5f, -1.0e5f), engine::Size(1, 1),
                                     [] { TutorialSystem::getInstance()->nextStep(); }),
             lineKey, false, nullptr);
}

void SocialTour::showStepAgain(int step) {
    namespace d = social_tour_detail;
    // The hand is made first at the control's centre and then passed to the matching hint method,
    // which adds it together with the highlight.
    auto hand = [](const engine::Vec2& at) { return showTutorialHand({at}, d::kHandDelay); };
    switch (step) {
    case kIntroStep: showSocialTutorialIntro(); break;
    case kDiscoverStep: showSocialTutorialHint2(hand(getSocialTutorialPosition2())); break;
    case kAddFriendStep: showSocialTutorialHint3(hand(getSocialTutorialPosition3())); break;
    case kFriendsStep: showSocialTutorialHint5(hand(getSocialTutorialPosition5())); break;
    // The star and back steps belong to the shop visit: from the hub the way back to them is the visit.
    case kVisitStep:
    case kGiveStarStep:
    // Only the visit highlight is drawn; the step number stays at 96 or 97.
    case kBackStep: showSocialTutorialHint6(hand(getSocialTutorialPosition6())); break;
    case kAvatarStep: showSocialTutorialHint9(hand(getSocialTutorialPosition9())); break;
    default: break;
    }
}

// ---- the step machine's calls ------------------------------------------------------------------------------

void SocialTour::showSocialTutorialIntro() { fullScreenStep(social_tour_detail::kIntroLine); }

engine::Vec2 SocialTour::getSocialTutorialPosition2() { return centreInHub(targetNode(Target::DiscoverTab)); }

void SocialTour::showSocialTutorialHint2(Hint hint) {
    highlight(targetNode(Target::DiscoverTab), social_tour_detail::kDiscoverLine, hint);
}

engine::Vec2 SocialTour::getSocialTutorialPosition3() { return centreInHub(rowNode(RowControl::AddButton)); }

// The add button is looked up on each call, so a row rebuilt since the last one is found by its
// new button.
void SocialTour::showSocialTutorialHint3(Hint hint) {
    highlight(rowNode(RowControl::AddButton), social_tour_detail::kAddFriendLine, hint);
}

engine::Vec2 SocialTour::getSocialTutorialPosition5() { return centreInHub(targetNode(Target::FriendsTab)); }

void SocialTour::showSocialTutorialHint5(Hint hint) {
    namespace d = social_tour_detail;
    // The request tabs come alive once the player has made a friend; the sent tab counts no request of theirs.
    if (auto* sent = dynamic_cast<AdvButton*>(targetNode(Target::SentTab))) {
        if (AdvLabel* caption = sent->getCaption())
            caption->setString(formatLocalized(CSVManager::getInstance()->getMiscLine(d::kSentTabLine), 0));
    }
    // Done before the highlight and independent of it: the tabs are enabled even if the Friends
    // tab is missing.
    for (Target tab : {Target::ReceivedTab, Target::BlockedTab}) {
        if (auto* button = dynamic_cast<AdvButton*>(targetNode(tab))) button->setEnabled(true);
    }
    highlight(targetNode(Target::FriendsTab), d::kFriendsLine, hint);
}

engine::Vec2 SocialTour::getSocialTutorialPosition6() { return centreInHub(rowNode(RowControl::VisitButton)); }

void SocialTour::showSocialTutorialHint6(Hint hint) {
    highlight(rowNode(RowControl::VisitButton), social_tour_detail::kVisitLine, hint);
}

engine::Vec2 SocialTour::getSocialTutorialPosition9() { return centreInHub(targetNode(Target::AvatarTab)); }

void SocialTour::showSocialTutorialHint9(Hint hint) {
    highlight(targetNode(Target::AvatarTab), social_tour_detail::kAvatarLine, hint);
}

void SocialTour::showSocialTutorialOutro() { fullScreenStep(social_tour_detail::kOutroLine); }

void SocialTour::showSocialEntryHint() {
    namespace d = social_tour_detail;
    engine::Node* portrait = rowNode(RowControl::Portrait);
    // Leaves before a hand is created when the bear's row isn't there.
    if (!portrait) return;
    // The empty key means no banner, and growth 1.0 makes the opening exactly as large as the
    // portrait.
    highlight(portrait, std::string(), showTutorialHand({centreInHub(portrait)}, d::kHandDelay), 1.0f);
}
