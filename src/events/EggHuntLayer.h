#pragma once
// The Easter egg hunt: five eggs hidden in a garden picture and 30 seconds to tap them. Each found egg flies
// into the egg counter; five end the hunt with the completion popup, running out of time offers more time for
// gems, a fresh hunt or leaving, and leaving records the day's egg progress. The first hunt teaches itself
// with banners and a pointing hand. The same layer shows the special local friend's Easter garden in visit
// mode: no eggs and no clock, the petals drifting, the social HUD with its give-star button.
//
// A scene of its own: the counter's egg button replaces its entrance popup's scene with createScene(), so
// leaving pops back to the counter. The rules (spots, clock, taps, prices, progress) are EggHuntSession's.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "game/events/EggHuntSession.h"
#include "game/net/SocialPlayerInfo.h"
#include "quests/TutorialSystem.h"
#include "ui/BaseScene.h"

namespace engine {
class DrawNode;
class Label;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class AdvButton;
class AdvLabel;
class CoinMeter;
class ExpandMenuButton;
class TimerProgressCircle;

class EggHuntLayer : public BaseScene, public TutorialSystem::TutorialListener {
public:
    static constexpr const char* kSheet = "EggHunt";
    static constexpr const char* kHudSheet = "Night Sprites";
    // Dispatched when the player leaves with progress; the counter's egg button hears it.
    static constexpr const char* kCheckEvent = "EASTER_EGG_HUNT_CHECK";
    static constexpr const char* kTutorialSeenKey = "EASTER23_EGG_HUNT_TUTORIAL_SEEN";
    static constexpr const char* kUsedSpotsKey = "easter_eggs_used_last_session";
    // The lesson's steps.
    static constexpr int kFirstLessonStep = 108;
    static constexpr int kEggLessonStep = 110;
    // The countdown's lines part this long after the hunt opens; the clock starts when they have gone.
    static constexpr float kCountdownDelay = 3.0f;
    static constexpr float kLineMoveSeconds = 0.75f;
    // The special local friend whose garden is visited, and the day's stars to give.
    static constexpr int32_t kEasterFriendId = 10003;
    static constexpr int kStarsPerDay = 5;

    struct EggRecord {
        int spot = 0;
        engine::RefPtr<engine::Sprite> sprite;
        engine::Rect touchRect;  // layer space: the egg enlarged by a quarter on every side
        engine::DrawNode* marker = nullptr;
    };

    // The hunt, its gem meter and egg counter at these window points.
    static engine::Scene* createScene(const engine::Vec2& gemMeter, const engine::Vec2& eggCounter);
    // The special friend's Easter garden, visited.
    static engine::Scene* createVisitScene(const SocialPlayerInfo& player);
    bool initHunt(const engine::Vec2& gemMeter, const engine::Vec2& eggCounter);
    bool initVisit(const SocialPlayerInfo& player);
    ~EggHuntLayer() override;

    void update(float dt) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // ---- the hunt ----
    void startHunt();
    void onTouchBegan(engine::Touch* touch);
    void placeEggs();
    void addEgg(int spot);
    void collectEgg(const EggRecord& egg);
    void onEggArrived(const EggRecord& egg);
    void onOutOfTime();
    bool buyMoreTime();
    void showRetryOrLeave();
    void restartHunt();
    void showReward();
    void leave();
    void grantEggProgress();
    void showQuitPrompt();

    // ---- what the player sees ----
    void buildBackground();
    void buildCounterHud(const engine::Vec2& gemMeter, const engine::Vec2& eggCounter);
    void buildTimerHud();
    void buildVisitHud();
    void playCountdown();
    engine::Node* createBanner(const std::string& text);
    void showEggHuntHint1() override;
    void showEggHuntHint2() override;
    void showEggHuntHint3() override;

    // ---- the visit ----
    void giveStar();
    void flyStar(const engine::Vec2& from, const engine::Vec2& to, float seconds);

    const EggHuntSession& session() const { return session_; }
    const std::vector<EggRecord>& eggs() const { return eggs_; }
    engine::Sprite* getSky() const { return sky_; }
    const std::vector<engine::Sprite*>& petals() const { return petals_; }
    engine::Rect petalBox() const {
        return engine::Rect(petalLeft_, petalBottom_, petalRight_ - petalLeft_, petalTop_ - petalBottom_);
    }
    AdvLabel* getCounterLabel() const { return counterLabel_; }
    engine::Label* getSecondsLabel() const { return secondsLabel_; }
    TimerProgressCircle* getTimerCircle() const { return timerCircle_; }
    ExpandMenuButton* getPauseMenu() const { return pauseMenu_; }
    AdvButton* getGiveStarButton() const { return giveStarButton_; }
    AdvLabel* getStarCountLabel() const { return starCountLabel_; }
    AdvLabel* getGiveStarLabel() const { return giveStarLabel_; }
    const SocialPlayerInfo& visitedPlayer() const { return player_; }

protected:
    EggHuntLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void installTouchListener();
    void setEggsVisible(bool visible);
    void driftPetals(float dt);
    // The popups' progress line: the day's eggs before this hunt, counting up to the eggs of this one.
    void addProgressRow(class CustomizedPopupLayer* popup, const std::string& formatKey);
    void endScene();

    bool ownScene_ = false;
    // The result shows once a hunt: eggs tapped quickly are still flying when the fifth is found.
    bool rewardShown_ = false;
    bool visit_ = false;
    bool scheduled_ = false;
    engine::Size visible_;
    float pictureScale_ = 1.0f;
    float safeInset_ = 0.0f;
    // Held: the node's cleanup drops the dispatcher's hold before the destructor takes it away.
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches_;
    std::vector<EggRecord> eggs_;
    EggHuntSession session_;
    SocialPlayerInfo player_;
    std::string previousMusic_;

    engine::Sprite* sky_ = nullptr;
    std::vector<engine::Sprite*> petals_;
    float petalLeft_ = 0.0f, petalTop_ = 0.0f, petalRight_ = 0.0f, petalBottom_ = 0.0f;
    CoinMeter* gemMeter_ = nullptr;
    engine::Node* counterFrame_ = nullptr;
    AdvLabel* counterLabel_ = nullptr;
    TimerProgressCircle* timerCircle_ = nullptr;
    engine::Label* secondsLabel_ = nullptr;
    ExpandMenuButton* pauseMenu_ = nullptr;
    engine::Node* nameTag_ = nullptr;
    AdvButton* giveStarButton_ = nullptr;
    AdvLabel* starCountLabel_ = nullptr;
    AdvLabel* giveStarLabel_ = nullptr;
};
