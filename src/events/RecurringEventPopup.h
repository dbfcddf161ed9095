#pragma once
// The time attack's event window. Its main page holds the reward strip of fifteen levels (claimed one box or
// all at once), the event tasks whose finished steps are claimed by themselves and fly their points into the
// strip, today's session by the event's fourteen-day schedule with the trials left, the countdown to the next
// refill (midnight UTC) and Play, the leaderboard panel whose Enter turns to the boards page, the info button
// and the event's timer. The boards page has a tab per session and one for the total; its rows come from the
// game server's answer kept by GameManager.
//
// Opened by the night menu (added to it), the title (added to it; in the day after the event only its boards,
// `createLeaderboardOnly`) and the counter's event button or deep link (`createScene`, without the session
// panel: sessions start only from the night and the title). Play wipes into the session scene through the
// screen links and the popup refreshes when that scene pops back. All state lives in the profile; the popup
// also takes part in the tutorial step machine for its two short tours. Opened through engine::addWhenReady (the
// night menu's tap) it builds its window at once and its panels and boards a step a frame while hidden; added
// any other way it builds whole as it enters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LeaderboardData.h"
#include "core/RecurringEventTask.h"
#include "core/TimeAttackLevel.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/BuildSteps.h"
#include "game/events/TimeAttackRewardStrip.h"
#include "quests/TutorialSystem.h"
#include "ui/PopupView.h"

namespace engine {
class EventListenerCustom;
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class RecurringEventPopup : public PopupView, public TutorialSystem::TutorialListener, public engine::BuiltInSteps {
public:
    static constexpr const char* kSheet = "RecurringEvent";
    static constexpr const char* kName = "recurringEventPopup";
    static constexpr const char* kLeaderboardLoaded = "LOAD_LEADERBOARD";
    static constexpr const char* kEnteringSession = "ENTERING_SESSION";
    static constexpr const char* kCheckEvent = "RECURRING_EVENT_CHECK";
    static constexpr const char* kPopupTutorialSeen = "SEEN_TIME_ATTACK_POPUP_TUTORIAL";
    static constexpr const char* kBoardTutorialSeen = "SEEN_TIME_ATTACK_LEADERBOARD_TUTORIAL";

    static RecurringEventPopup* create(bool fromCounter, bool returnToTitle, const engine::Vec2& gemMeter,
                                       const engine::Vec2& moneyMeter);
    // A scene of its own over `background` (may be null), for the counter; closing pops it.
    static engine::Scene* createScene(engine::Node* background, bool fromCounter, const engine::Vec2& gemMeter,
                                      const engine::Vec2& moneyMeter);
    // The boards alone, for the title in the day after the event.
    static RecurringEventPopup* createLeaderboardOnly(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);

    using PopupView::init;
    virtual bool init(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter, bool fromCounter,
                      bool returnToTitle);
    bool initLeaderboardOnly(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    // The initialiser createLeaderboardOnly reaches through the common factory.
    struct BoardsOnly {};
    bool init(BoardsOnly, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    ~RecurringEventPopup() override;

    void onEnter() override;
    void update(float dt) override;

    // Session panel.
    void refillTrials();
    void updateSessionPanel();
    void showPreviousSession();
    void showNextSession();
    void playSession();
    void toggleLeaderboardPage();
    void openInfoPopup();
    int getSessionIndex() const { return sessionIndex_; }

    // Reward strip.
    bool claimRewardLevel(int level, bool playSound);
    void claimAllRewardLevels();
    void updateClaimAllButton();
    void refreshProgress();
    void showMilestoneReward(int level);

    // Tasks.
    bool claimTaskSteps(int index, const RecurringEventTask& task, bool animate);
    void claimAllTasks();

    // Boards.
    void fillLeaderboards();
    void setLeaderboardMessage(bool show, const std::string& text);
    void selectBoardTab(int board);
    static std::string formatScore(int64_t hundredths);

    // Tutorials and the automatic claim.
    void onAutoClaim();
    void showTimeAttackPopupHint1() override;
    void showTimeAttackPopupHint2() override;
    void showTimeAttackPopupHint4() override;
    void showTimeAttackPopupHint3() override;
    void showTimeAttackLeaderboardHint1() override;
    void showTimeAttackLeaderboardHint2() override;

protected:
    RecurringEventPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    struct Board {
        engine::Node* node = nullptr;
        AdvButton* tab = nullptr;
        engine::ui::ScrollView* view = nullptr;
        std::vector<engine::Node*> rows;
        std::vector<engine::Node*> markers;  // gold, silver, bronze, highlight
        engine::Node* ownRow = nullptr;
        AdvLabel* noSession = nullptr;
        engine::Sprite* medal = nullptr;
    };

    bool initBase();
    void addMeters(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter);
    void buildContent();
    void buildBackground();
    void buildSessionPanel();
    void buildLeaderboardPanel();
    void buildInfoAndTimer();
    void listenForEvents(bool withSessions);
    // What each entering refreshes (the trials, Play's count, the strip, the boards' message) and claims.
    void refreshOnEnter();
    void onClose();
    void setSessionName();
    void updateTimer();

    // Reward strip (RecurringEventPopupStrip.cpp).
    void buildRewardProgression();
    // The parts of the reward strip, left to right: the progress box with its bar and level, the scroll of level
    // boxes (one box each), and the milestone box. A part that cannot be made stops the strip there.
    bool buildProgressBox(engine::Node* strip);
    bool buildLevelStrip(engine::Node* strip);
    void addLevelBox(int i, const engine::Size& cell, int32_t progress, const std::vector<bool>& claimed);
    void buildMilestoneBox(engine::Node* strip);
    void buildClaimAllButton();
    void playGainAnimation(int level);
    void placeIconAndAmount(engine::Node* box, engine::Sprite* icon, AdvLabel* amount);
    void followStripScroll();

    // Tasks (RecurringEventPopupTasks.cpp).
    void buildTaskPanel();
    AdvButton* createTaskBox(const RecurringEventTask& task, int index, const engine::Size& size);
    void refreshTaskBox(size_t index);
    void playPointsAnimation(size_t index, int32_t points);

    // Boards (RecurringEventPopupBoards.cpp).
    // The whole boards page; or its parts: the boards' measures and empty slots, each board, then the header, the
    // message and the footnote.
    void buildLeaderboards(bool footnoteVisible);
    void layBoards();
    void buildBoard(int index);
    void buildBoardHeader(bool footnoteVisible);
    engine::Node* createBoardRow(float width, float fontSize);
    void fillBoardRow(engine::Node* row, uint32_t rank, const std::string& name, int64_t score);
    void createRankMarkers(Board& board);
    void fillBoard(int index, const LeaderboardData& answer, const std::vector<int64_t>& records);

    // Tutorials (RecurringEventPopupTutorial.cpp).
    void addTutorialStep(const std::string& bannerLine, const engine::Vec2& hole, const engine::Size& holeSize,
                         engine::Node* handAt, int step, bool tapEnds);

    bool sheetLoaded_ = false;
    bool fromCounter_ = false;
    bool returnToTitle_ = false;
    bool leaderboardOnly_ = false;
    bool returningFromSession_ = false;
    bool noSessionToday_ = false;
    // Off from Play's press until the popup enters again: a second press spends no second trial.
    bool playing_ = false;
    int sessionIndex_ = 0;
    engine::Size window_;
    std::vector<TimeAttackLevel> sessions_;
    std::vector<RecurringEventTask> tasks_;
    std::unique_ptr<TimeAttackRewardStrip> strip_;
    std::vector<engine::EventListenerCustom*> listeners_;

    engine::Node* mainPage_ = nullptr;
    engine::Node* boardPage_ = nullptr;
    AdvButton* infoButton_ = nullptr;
    AdvButton* claimAllButton_ = nullptr;
    AdvButton* leaderboardButton_ = nullptr;
    engine::Node* leaderboardPanel_ = nullptr;
    AdvLabel* timerLabel_ = nullptr;
    AdvLabel* countdownLabel_ = nullptr;
    AdvLabel* sessionNameLabel_ = nullptr;
    AdvButton* playButton_ = nullptr;
    AdvButton* leftArrow_ = nullptr;
    AdvButton* rightArrow_ = nullptr;

    // Reward strip.
    engine::Sprite* progressBox_ = nullptr;
    AdvLabel* levelLabel_ = nullptr;
    engine::Sprite* progressBar_ = nullptr;
    engine::Sprite* progressBarBack_ = nullptr;
    AdvLabel* progressText_ = nullptr;
    engine::ui::ScrollView* levelView_ = nullptr;
    AdvButton* milestoneBox_ = nullptr;
    std::vector<AdvButton*> levelBoxes_;
    std::vector<engine::Sprite*> rewardIcons_;
    std::vector<engine::Sprite*> checkmarks_;
    int milestoneLevel_ = 4;
    float boxScale_ = 1.245f;

    // Tasks.
    engine::Node* taskPanel_ = nullptr;
    std::vector<AdvButton*> taskBoxes_;
    std::vector<engine::Sprite*> taskIcons_;
    // Large enough that the tasks' lines read at 12 points and the panel fills the room between the strip and
    // Claim All.
    float taskBoxScale_ = 1.42f;

    // Boards.
    std::vector<Board> boards_;
    AdvLabel* messageLabel_ = nullptr;
    engine::Node* header_ = nullptr;
    engine::Size boardSize_;
    float rowHeight_ = 0.0f;
};
