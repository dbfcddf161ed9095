#pragma once
// The title scene: the hub the game opens on after the splash and returns to between days. On every entry it
// drops an unfinished day, does the new calendar day's bookkeeping, repairs old saves, plays the title music
// and shows the street picture with drifting clouds, the pulsing logo, the play row (the highest unlocked
// chapter, "New Game" on a fresh profile, and at most one locked teaser), Quit, the calm-mode button from
// chapter 2, and the menu box (settings, news) in the top-right corner. A profile without a birth date first
// gets the age gate; Escape asks whether to quit. Each frame it runs the server and statistics timers and
// delivers the store platform's answers.
//
// Made by IntroLayer::createScene, which the splash scene and DayScenes::goToTitleScene call. Scenes
// pushed over it (settings in a scene of its own, the garden) come back with popScene, which runs onEnter
// and onEnterTransitionDidFinish again.
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/StorePlatformListener.h"
#include "game/net/NotificationInfo.h"
#include "game/net/ServerAPI.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Sprite.h"
#include "social/SocialAvatarViewItem.h"
#include "title/SocialCategoryButton.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/BaseScene.h"
#include "ui/ChapterButton.h"

class EventStory;
class ServerAPI;
class ServerMessage;
class ServerCommandRules;

namespace engine {
class Event;
class Scene;
class Sprite;
}  // namespace engine

// What "GOT_FUNDS_INFORM" carries: made with new by the sender, freed by the title that receives it.
struct GotFundsRecord {
    std::string code = "PG";
    int32_t amount = 0;
};

class IntroLayer : public BaseScene, public StorePlatformListener {
public:
    static constexpr const char* MUSIC = "Audio/Title Screen";
    static constexpr float UI_SCALE = 0.8f;

    // A new scene holding a new title layer (no layer when its init fails).
    static engine::Scene* createScene();
    static IntroLayer* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    // Escape opens the quit prompt and stops the key there.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // The store platform's notices.
    void onLoggedIn() override;
    void onLoggedOut() override;
    void onLoginError() override;
    void onServiceDisabled() override;

    // The age gate's answer.
    void onAgeEntered(int age);
    void onChapterButton(ChapterButton* button);
    // Opens a stored deep link when its event is on; returns what it opened ("" for nothing).
    std::string openDeepLink(const std::string& link, bool onEntry);
    void showServerConnectionFailedNotice();
    // The summer countdown under the play buttons, every half second while the summer event runs.
    void updateSummerTimer();
    // Whether a countdown of `remaining` seconds is shown: more than 0 and at most 364 days.
    static bool summerTimerShows(int64_t remaining);

    bool isFirstPlay() const { return firstPlay_; }

    // ---- the plush offer and the summer gift (IntroLayerGifts.cpp)
    // Whether the title offers the plush instead of the street car: the offer switched on, a player in the US,
    // 16 or older, past day 3.
    static bool plushOfferShows(bool switchedOn, const std::string& country, int32_t age, int32_t day);
    // Whether the summer gift is due: the summer switch on with a loaded configuration, within 14 days of its
    // start, and not given yet.
    static bool summerCompensationDue();
    // Adds the swinging plush (and its "CLICK ME!" bubble) to the backdrop picture.
    void buildPlushButton();
    // Opens the merchandise popup on a completed press and counts it as seen.
    void onPlushPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // 10 gems for good, once, shown in the gift box a moment later.
    void grantSummer22Compensation();
    // The event start popups drawn from the title-popup tables (TitleStartPopups.cpp): the row of that id over
    // the title at z 1000; nothing for an id the tables do not have.
    void showStPatricks23StartPopup();
    void showAutumn22StartPopup();
    void showTitlePopupById(const std::string& id);
    AdvButton* getPlushButton() const { return plushButton_.get(); }
    // The sheets the title shows: the first play's intro sheet, then those of every title.
    static std::vector<std::string> sheetsToShow(bool firstPlay);
    const std::vector<engine::RefPtr<ChapterButton>>& getPlayRow() const { return playRow_; }

    // ---- the street car (IntroLayerCar.cpp)
    // What stands in the street: nothing on the first play and on the summer garden picture, else the plush
    // when it is offered, else the delivery car.
    enum class StreetExtra { None, Plush, Car };
    static StreetExtra streetExtraFor(bool firstPlay, const std::string& backdropSuffix, bool plushOffered);
    // Builds the car once (a second call keeps the first) and sends it on its first pass 7 to 11 s later.
    void buildStreetCar();
    // Readies one pass: a speed that covers the span in 4 or 5 s, the car beyond the picture's right edge,
    // turned to face left, in a new tint.
    void startStreetCarPass();
    engine::Sprite* getStreetCar() const { return streetCar_.get(); }
    float getStreetCarSpeed() const { return carSpeed_; }
    float getStreetCarSpan() const { return carSpan_; }

    // ---- event greetings and hints (IntroLayerStartPopups.cpp)
    void showValentines22StartPopup();
    void showGrandPiStartPopup();
    void showWinterStartPopup();
    // What the prompt of a locked chapter button says to a player in `chapter`.
    static std::string chapterLockedHintText(int chapter);
    // The play row wears Mother's day while that story runs: yellow buttons, a portrait behind, flowers.
    static bool mothersDayLookShows(const EventStory* story);
    void dressPlayRowForMothersDay();

    // The bell: the reminded message in the inbox, or a notice that nothing is new (IntroLayerInbox.cpp).
    void onNewsButton();

    // ---- what the server kept for the player (IntroLayerCommands.cpp): asked for on every init, in this order,
    // each answer applied at once. The requests by statistics user go out only with a user id; the server API
    // answers those by account with no message at once when there is no session or account id.
    void requestServerCommands();
    void requestServerCommandsForAccount();
    void requestCustomServerCommands();
    void requestCustomServerCommandsForAccount();
    void requestOfferWallRewards();
    // Each applies an answer of its own kind and ignores any other (an error, none); true always.
    bool applyServerCommands(ServerMessage* answer);
    bool applyCustomServerCommands(ServerMessage* answer);
    bool applyOfferWallRewards(ServerMessage* answer);
    // The story grants of the chapter-start commands, and the single grants.
    static void grantChapter1Content();
    static void grantChapter2Content();
    static void grantChapter3Content();
    static void grantChapter4Content();
    static void grantUpgradeById(int32_t upgradeId);
    static void completeAchievementById(int32_t achievementId);

    // ---- the first-play intro (IntroLayerFirstPlay.cpp)
    // The intro started by the age gate's failed login: the play button was never pressed.
    void beginNewGameIntro();
    // A swipe on the wrapped banner (world point, movement since the last point): tears the half it is on
    // when the intro is ready, the swipe goes up inside the knot's (widened) area, that half is still whole
    // and no tear is running. True when it tore.
    bool tearBanner(const engine::Vec2& worldPoint, const engine::Vec2& delta);
    engine::Sprite* getIntroBanner() const { return banner_.get(); }
    // Where the paper tears, in the banner's own coordinates.
    const engine::Rect& getTearArea() const { return tearArea_; }
    bool isIntroReady() const { return introReady_; }
    // The street's size the first play's picture is scaled from: twice the pan's first frame.
    static engine::Size firstPlayBackdropReference();
    AdvButton* getQuitButton() const { return quitButton_.get(); }
    SocialCategoryButton* getMenuBox() const { return menuBox_.get(); }

protected:
    IntroLayer() = default;
    ~IntroLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ---- IntroLayerBuild.cpp
    // Takes the last day's copy back for a shop that went bankrupt or was sold.
    void restoreLostShop();
    void buildScene();
    void buildBackdrop();
    void buildLogo();
    void dropSnowflake();
    void buildPlayRow();
    void buildTimeAttackButton();
    void layoutPlayRow();
    void buildBottomButtons();
    void buildOwnAvatarButton();
    void buildTopMenu();
    void checkAgeAndVersion();
    ChapterButton* makeRowButton(const std::string& normal, const std::string& pressed, const std::string& caption,
                                 const std::string& subtitle, const engine::Color4B& subtitleColor);
    void openSocialHub();
    // ---- IntroLayerInbox.cpp: the bell's reminder bubble, the inbox and the pizza pass
    void pickEventReminder();
    void showEventReminder(const NotificationInfo& entry, bool running);
    void placeEventReminder();
    void openZuzuzPass();
    void showChapterLockedHint();
    void showTimeAttackPopup();
    // The time attack's rank rewards: asked for with the title's time-attack button, claimed at once; a claimed
    // place puts its trophy stand on the counter with emblem 1 and shows the rank popup.
    void requestTimeAttackRewards();
    void onTimeAttackRewardsReceived(const std::vector<ServerAPI::RankReward>& rewards);
    void onTimeAttackRewardsClaimed(bool success, const std::vector<ServerAPI::RankReward>& rewards);
    void showTimeAttackRankReward(int rank);
    // ---- the save migrations (IntroLayer.cpp)
    void runSaveMigrations();
    void checkEquippedItems();
    // ---- IntroLayerFirstPlay.cpp
    void prepareFirstPlayIntro();
    void startFirstPlayIntro();
    void runHandGesture(bool mirrored);
    void celebrate();
    void playClosingSequence();
    // ---- IntroLayerCar.cpp
    engine::Node* getBackdropPicture() const;
    // Each frame: the car drives left; once off the picture it hides until the next pass, 10 to 19 s later.
    void moveStreetCar(float dt);
    // ---- IntroLayer.cpp
    void registerListeners();
    void computeGemBadgeAnchor();
    void onGotFundsInform(engine::EventCustom* event);
    // One gift box over the title at a time: a gift that comes while a box shows waits for that box to go.
    void showGiftBox(const GotFundsRecord& gift);
    bool showsGiftBox() const;
    void showNextWaitingGift();
    // The portrait at the top left follows the avatar the player saved in the social hub.
    void onOwnAvatarChanged(engine::EventCustom* event);
    void onProgressUpdatedRemotely();
    // The rules that apply a command list, with this title's notice and return.
    ServerCommandRules commandRules();
    // Sends a command request by statistics user (none without one), or asks the server API for one by account;
    // `apply` gets the answer.
    void sendForStatisticsUser(ServerMessage& request, int timeoutSeconds, bool (IntroLayer::*apply)(ServerMessage*));
    void askServerAPI(void (ServerAPI::*ask)(std::function<void(ServerMessage*)>),
                      bool (IntroLayer::*apply)(ServerMessage*));
    // A gift's notice and a claimed rank reward's popup go on the title the player sees: the newest one, once it
    // runs and no return to the title is under way (a command list may bring the title back after they were
    // asked for, and the loading screen builds the title before it shows it).
    void noteTitleEntered();
    void noteTitleGone();
    void queueRankRewardPopup(int place);
    void showPendingRewardNotices();
    void playTitleMusic();
    void runDailyReset();
    void repairGoldenSet();
    void quitGame();

    bool firstPlay_ = true;
    bool notificationsHandled_ = false;
    // The command answers of this entry still to come; gift notices wait until none is.
    int commandAnswersAwaited_ = 0;
    // The gifts waiting for the box over the title to go, in the order they came.
    std::vector<GotFundsRecord> giftsWaiting_;
    bool timeAttackGrace_ = false;
    bool leaving_ = false;
    int snowSlot_ = 0;
    // Sideways drift of the snowflakes, -0.05 to 0.05, drawn once per title.
    float snowWind_ = (randomInt(11) - 5) / 100.0f;
    std::string logoTexture_;
    engine::Size visibleSize_;
    engine::Vec2 origin_, centre_;
    float safeAreaMargin_ = 0;
    float uiScale_ = 1.0f;
    float fontScale_ = 1.0f;
    float gemAnchor_[4] = {0, 0, 0, 0};
    std::vector<std::string> loadedSheets_;

    engine::RefPtr<engine::Node> menuNode_;
    std::vector<engine::RefPtr<ChapterButton>> playRow_;
    engine::RefPtr<AdvButton> quitButton_;
    engine::RefPtr<AdvButton> plushButton_;
    engine::RefPtr<engine::Sprite> streetCar_;
    // Points a second the car drives left, and the span a pass covers in its 4 or 5 seconds.
    float carSpeed_ = 0;
    float carSpan_ = 0;
    bool carDriving_ = false;
    // The first play's intro.
    engine::RefPtr<engine::Sprite> banner_, hand_, panSprite_;
    engine::Rect tearArea_;
    bool introStarted_ = false, introReady_ = false, leftTorn_ = false, rightTorn_ = false;
    engine::RefPtr<SocialCategoryButton> menuBox_;
    engine::RefPtr<SocialAvatarViewItem> ownAvatar_;
    // The inbox message the bell reminds of (empty title: none chosen yet) and its bubble.
    NotificationInfo reminder_;
    engine::RefPtr<engine::Node> reminderBubble_;
    engine::RefPtr<ActivityIndicator> loginIndicator_;
    // Only the listeners this title added; a new title's stay when an old one goes.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> customListeners_;
};
