// The two short tours of the time attack's window (the window on the first visit; the boards once the player has
// a score and an account) and the automatic claim of finished tasks that runs on every entry.
#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/scene/Sprite.h"
#include "events/RecurringEventPopup.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/DialogBanner.h"

namespace recurring_event_tutorial_detail {

// A step number does two jobs: startStep stores it as the tutorial's current step, and each hint
// passes it to addTutorialStep, whose tap callback compares it with the current one. A hint must
// therefore pass the number that is current while it shows.
constexpr int kIntroStep = 100;
constexpr int kWindowStep = 101;
constexpr int kInfoStep = 102;
constexpr int kBoardButtonStep = 105;
constexpr int kBoardIntroStep = 106;
constexpr int kTotalTabStep = 107;
// The banner lies above the overlay and the hand above both, so neither is covered by it.
constexpr int kOverlayZ = 99;
constexpr int kBannerZ = 100;
constexpr int kHandZ = 101;

// The popup's title is offered as the argument to every banner line, so a line can name the event
// through its placeholder.
std::string bannerText(const std::string& line) {
    const CSVManager* lines = CSVManager::getInstance();
    return formatLocalized(lines->getMiscLine(line), lines->getPopupLine("time_attack_popup_title"));
}

// The state is set before the listeners are called, so a hint already finds its own step current.
// Every registered listener gets the call, not just one window.
void startStep(int step, void (TutorialSystem::TutorialListener::*show)()) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->active = true;
    tutorial->step = step;
    for (TutorialSystem::TutorialListener* listener : TutorialSystem::TutorialListener::getListeners())
        (listener->*show)();
}

}  // namespace recurring_event_tutorial_detail

// Starts at most one tour per call. The first visit returns before any claiming, so finished steps
// wait for a later call.
void RecurringEventPopup::onAutoClaim() {
    namespace d = recurring_event_tutorial_detail;
    if (!mainPage_) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile->getBool(kPopupTutorialSeen, false)) {
        // The flag is written as the tour starts, so leaving midway does not bring it back.
        profile->setBool(kPopupTutorialSeen, true, true);
        d::startStep(d::kIntroStep, &TutorialSystem::TutorialListener::showTimeAttackPopupHint1);
        return;
    }
    claimAllTasks();
    const std::vector<float> records = profile->getRecurringEventRecords();
    // A record of 0 counts as not played, and so does an index outside the list: with two records,
    // index 2 or -1 gives false.
    const bool played =
        sessionIndex_ >= 0 && size_t(sessionIndex_) < records.size() && records[size_t(sessionIndex_)] != 0.0f;
    // The flag is written only once all conditions hold, so a player without a score or an id is
    // checked again on the next call.
    if (profile->getBool(kBoardTutorialSeen, false) || !played || profile->getBrindlexId().empty()) return;
    profile->setBool(kBoardTutorialSeen, true, true);
    d::startStep(d::kBoardButtonStep, &TutorialSystem::TutorialListener::showTimeAttackPopupHint3);
}

// Expects the hole's centre in world coordinates and converts it to this node's space. An empty
// banner line or a null handAt leaves that part out.
void RecurringEventPopup::addTutorialStep(const std::string& bannerLine, const engine::Vec2& hole,
                                          const engine::Size& holeSize, engine::Node* handAt, int step, bool tapEnds) {
    namespace d = recurring_event_tutorial_detail;
    std::vector<engine::Node*> nodes;
    TutorialOverlay* overlay = TutorialOverlay::create(convertToNodeSpace(hole), holeSize, [step, tapEnds] {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // A tap counts only while its own step is current: tapping the overlay of step 100 when
        // 101 is already running skips nothing. With tapEnds false the callback does nothing, and
        // the step has to be ended another way.
        if (tapEnds && tutorial->step == step) tutorial->nextStep();
    });
    if (overlay) {
        overlay->setName("popupTutorial");
        addChild(overlay, d::kOverlayZ);
        nodes.push_back(overlay);
    }
    if (!bannerLine.empty())
        if (engine::Node* banner = addDialogBanner(this, d::bannerText(bannerLine), d::kBannerZ, "popupTutorialBanner"))
            nodes.push_back(banner);
    if (handAt) {
        const engine::Size size = handAt->getContentSize();
        const engine::Vec2 at =
            convertToNodeSpace(handAt->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height)));
        if (engine::Sprite* hand = showTutorialHand({at}, 0.0f)) {
            addChild(hand, d::kHandZ);
            nodes.push_back(hand);
        }
    }
    // Only the nodes that were really created are handed over, so the list holds no nulls.
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
}

namespace recurring_event_tutorial_detail {

// The centre of `node` on screen and its size there.
std::pair<engine::Vec2, engine::Size> onScreen(const engine::Node* node) {
    if (!node) return {engine::Vec2(), engine::Size()};
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
    // Converting both corners takes in the scale of the node and its parents: a 200 wide node
    // shown at half scale yields 100. This holds for nodes that are not rotated.
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {(low + high) * 0.5f, engine::Size(high.x - low.x, high.y - low.y)};
}

}  // namespace recurring_event_tutorial_detail

void RecurringEventPopup::showTimeAttackPopupHint1() {
    namespace d = recurring_event_tutorial_detail;
    // A hole of no size at this node's origin singles out nothing; the banner carries the step.
    addTutorialStep("time_attack_popup_tutorial1", convertToWorldSpace(engine::Vec2()), engine::Size(), nullptr,
                    d::kIntroStep, true);
}

void RecurringEventPopup::showTimeAttackPopupHint2() {
    namespace d = recurring_event_tutorial_detail;
    auto [centre, size] = d::onScreen(getWindow());
    // The hole is smaller than the window: 1000 by 800 on screen gives 920 by 592.
    addTutorialStep("time_attack_popup_tutorial2", centre, engine::Size(0.92f * size.width, 0.74f * size.height),
                    nullptr, d::kWindowStep, true);
}

void RecurringEventPopup::showTimeAttackPopupHint4() {
    namespace d = recurring_event_tutorial_detail;
    auto [centre, size] = d::onScreen(infoButton_);
    // A tap on the overlay does not end this step; the hand points at the button instead.
    addTutorialStep("time_attack_popup_tutorial4", centre, size, infoButton_, d::kInfoStep, false);
}

void RecurringEventPopup::showTimeAttackPopupHint3() {
    namespace d = recurring_event_tutorial_detail;
    auto [centre, size] = d::onScreen(leaderboardPanel_);
    // The hole spans the whole panel while the hand points at the button in particular, and there
    // is no banner.
    addTutorialStep("", centre, size, leaderboardButton_, d::kBoardButtonStep, false);
}

void RecurringEventPopup::showTimeAttackLeaderboardHint1() {
    namespace d = recurring_event_tutorial_detail;
    addTutorialStep("time_attack_leaderboard_tutorial1", convertToWorldSpace(engine::Vec2()), engine::Size(), nullptr,
                    d::kBoardIntroStep, true);
}

void RecurringEventPopup::showTimeAttackLeaderboardHint2() {
    namespace d = recurring_event_tutorial_detail;
    const AdvButton* tab = boards_.empty() ? nullptr : boards_.back().tab;
    // Without a last board or its tab, the step still shows its banner, with an empty hole at the
    // origin.
    auto [centre, size] = tab ? d::onScreen(tab) : std::make_pair(convertToWorldSpace(engine::Vec2()), engine::Size());
    addTutorialStep("time_attack_leaderboard_tutorial2", centre, size, nullptr, d::kTotalTabStep, true);
}
