#pragma once
// The frame every chapter-5 visit shares: a picture of the place in a scroll view with the host standing in
// it (the full-body figure), a close-up of the host that slides in between black bars when the player talks
// to them (the dialogue figure), a happiness meter that runs down with the visit's time, a gem meter for paying
// to stay, and a Back button that asks before leaving. The host's dialogue drives the visit through the
// CharacterDelegate operations below: ending a talk, staying for gems, leaving, showing evidence, gifts.
//
// A place derives from it (SceneKehShop, SceneRevovureShop): it builds the picture with its hotspots, names
// its figures and plays its own time-up. The scene is pushed over whatever opened it and ends by popping
// itself. The visit's own rules (the clock, the evidence strip) are plain classes in game/story.
//
// Busy states: 0 idle (the clock runs, the picture takes taps), 1 switching into a talk or the time-up, 2 a
// dialogue runs, 3 the dialogue figure leaves. Any state but 0 stops the clock and the taps.
#include <string>
#include <vector>

#include "characters/CharacterDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "game/story/EvidenceStrip.h"
#include "game/story/VisitClock.h"
#include "game/VisitDefinition.h"
#include "quests/TutorialSystem.h"
#include "ui/BaseScene.h"

namespace engine {
class Event;
class EventKeyboard;
class LayerColor;
class Sprite;
class SpriteFrame;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace engine
class AdvButton;
class AdvLabel;
class Character;
class CoinMeter;
class EvidenceSubmissionPanel;

class VisitingScene : public BaseScene, public CharacterDelegate, public TutorialSystem::TutorialListener {
public:
    enum BusyState : int { kIdle = 0, kSwitching = 1, kInDialogue = 2, kFigureLeaving = 3 };
    // The one visit that teaches showing evidence.
    static constexpr const char* kEvidenceTutorialVisit = "Ch5_act2_revovure_conv3";
    static constexpr float kFigureSeconds = 0.75f;

    // The initialiser every place's factory calls; false only when the layer cannot be made.
    virtual bool init(const std::string& visitId, bool investigationVisit);
    void update(float dt) override;
    void onKeyPressed(int keyCode, engine::Event* event);

    // ---- what a place may replace ----
    virtual void showFullBodyFigure(float duration, const std::function<void()>& done);
    virtual void hideFullBodyFigure(float duration, const std::function<void()>& done);
    virtual void createDialogueFigure();
    virtual void showDialogueFigure(float duration, const std::function<void()>& done);
    virtual void hideDialogueFigure(float duration, const std::function<void()>& done);
    virtual void buildScene() = 0;
    virtual void afterInit() {}
    // Back: asks before leaving.
    virtual void confirmLeave();
    virtual void onVisitTimeUp() = 0;

    // ---- what the places use ----
    void showLetterboxBars();
    void hideLetterboxBars();
    // Hides Back and stops the picture from scrolling; enableHud undoes it.
    void disableHud();
    void enableHud();
    // A tap on the picture that hit nothing.
    void applyMissedTapPenalty();
    // The touch is on the host standing in the picture, who can be talked to: the picture leaves it to the
    // talk (and never charges it as a missed tap).
    bool isOnFullBodyFigure(engine::Touch* touch) const;
    // The golden sparkle on a piece of evidence the player was told to look for; null for a null sprite.
    engine::Node* addGoldenSparkle(engine::Sprite* sprite, float sizeFactor, float secondFactor);
    engine::Rect getDialogueBubbleRect() const;
    void setMoodFace(int mood);
    // Leaves at once: a fade to black, then "PLAY_BGM" (unless `resumeMusic` is false: a visit inside another
    // leaves the music to the outer one) and the scene pops.
    void runLeaveSequence(bool resumeMusic = true);
    // The time-up every place plays: the host comes close and says `leaveLine`, and the gem meter shows.
    void playTimeUp(const std::string& leaveLine);
    // Carries the visit's clock on from `elapsed` seconds used (a visit that continues another's) and shows the
    // meter at once; time already up starts the time-up.
    void continueClockAt(float elapsed);

    // ---- CharacterDelegate ----
    bool dismissCharacter(bool served) override;
    void showNotEnoughGems(const Price& price) override;
    void giveGardenSeeds(int plant, int count) override;
    void giveFertilizer(int count) override;
    void giveToppingStock(int toppingId, int amount) override;
    void showEvidenceSubmission(const std::string& text) override;
    void hideSubmit() override;
    bool hasSelectedEvidence() override;
    Ch5Evidence getSelectedEvidence() override;
    void makeSceneInteractable() override;
    void leaveVisitScene() override;
    bool isEvidenceTutorialActive() override;
    bool dismissAndHide() override;
    void stayInVisitScene() override;

    // ---- the submission tutorial (step 126) ----
    engine::Vec2 getVisitTargetPosition() override;
    void showVisitTargetHint(Hint hint) override;

    // ---- what tests and the places read ----
    int getBusyState() const { return busy_; }
    const std::string& getVisitId() const { return visitId_; }
    bool isInvestigationVisit() const { return investigationVisit_; }
    bool isFigureClickable() const { return figureClickable_; }
    const visits::VisitClock& getClock() const { return clock_; }
    bool isClockScheduled() const { return clockScheduled_; }
    Character* getFullBodyFigure() const { return fullBodyFigure_; }
    Character* getDialogueFigure() const { return dialogueFigure_; }
    AdvButton* getBackButton() const { return backButton_; }
    AdvLabel* getHappinessLabel() const { return happinessLabel_; }
    engine::Sprite* getHappinessFace() const { return happinessFace_; }
    engine::Sprite* getHappinessFrame() const { return happinessFrame_; }
    CoinMeter* getGemMeter() const { return gemMeter_; }
    engine::Sprite* getEvidencePanel() const;
    engine::Sprite* getCheckMark() const;
    const visits::EvidenceStrip& getEvidenceStrip() const;
    std::vector<AdvButton*> getEvidenceButtons() const;
    engine::Sprite* getBackground() const { return background_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    int getMood() const { return clock_.mood(); }

protected:
    VisitingScene() = default;
    ~VisitingScene() override;

    // The place's picture, scaled to the screen's width inside the scroll view; a picture taller than the screen
    // opens scrolled so that `openAt` (0 top .. 1 bottom) of what lies off screen is above the view.
    void buildTallPicture(const std::string& pictureFile, float openAt);
    // Invisible hotspots over the picture for the chapter's items of `category`, tagged with the item's number.
    std::vector<engine::Node*> addItemHotspots(const std::string& category);
    // The host standing in the picture (`name`, at `at` of the picture, drawn at `z`), made on first use; it
    // steps in over `duration`, then fades in, and `done` runs.
    void showStandingFigure(const std::string& name, const engine::Vec2& at, int z, float duration,
                            const std::function<void()>& done);
    // The visit tutorial's hand (after `handDelay`) and highlight on the standing host, ended with the step.
    void pointTutorialAtStandingFigure(float handDelay);
    // The standing host steps out over `duration` and fades; `done` runs. Nothing without a standing host.
    void hideStandingFigure(float duration, const std::function<void()>& done);
    // The frames "<prefix><n>" for n from `first` to `last` (two digits with `twoDigits`) that the cache knows;
    // with `stopAtGap` collecting ends at the first one missing, else missing ones are skipped.
    static std::vector<engine::SpriteFrame*> knownFrames(const std::string& prefix, int first, int last, bool twoDigits,
                                                         bool stopAtGap);
    // Plays the frames on the sprite forever, `seconds` each; nothing without frames.
    static void loopFrames(engine::Sprite* sprite, const std::vector<engine::SpriteFrame*>& frames, float seconds);
    // Whether the touch lies on the node (tested in its parent's space).
    static bool touchHits(engine::Node* node, engine::Touch* touch);
    // The visit's row of the visit table (its opening line, voice and orders); a place may find it otherwise.
    virtual VisitDefinition visitDefinition() const;
    // The safe area's side margin and the HUD's inset from the screen's edges.
    float safeAreaMargin() const { return safeMargin_; }
    float hudInset() const { return hudInset_; }
    // The line a figure says, without answers; nothing for an empty id.
    static void say(Character* figure, const std::string& lineId);
    // Starts (or restarts) the clock and its per-frame step.
    void startClock();
    // Stops the clock and its per-frame step (a visit without a clock).
    void stopClock();
    // A new dialogue figure of `name` with the current mood, scaled like the picture, at the screen's left.
    Character* makeDialogueFigure(const std::string& name);
    void showGiftPopup(engine::Node* content, bool releaseNightSheet);
    // The sealing dough's failure popup (VisitingSceneFailure.cpp): its Okay fades to black and plays the day
    // again from its start.
    void showDoughFailurePopup();
    void restartDay();

    std::vector<std::string> extraSheets;  // unloaded when the scene goes
    int busy_ = kIdle;
    std::string visitId_;
    bool investigationVisit_ = false;
    bool figureClickable_ = true;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::Sprite* background_ = nullptr;
    Character* fullBodyFigure_ = nullptr;
    Character* dialogueFigure_ = nullptr;
    CoinMeter* gemMeter_ = nullptr;
    AdvButton* backButton_ = nullptr;

private:
    bool onFigureTouch(engine::Touch* touch);
    void startConversation();
    void refreshMeter(const visits::VisitClock::Reading& reading);
    void buildHud();
    void buildEvidencePanel();

    visits::VisitClock clock_;
    bool clockScheduled_ = false;
    bool leaving_ = false;
    float safeMargin_ = 0.0f;
    float hudInset_ = 0.0f;
    engine::Sprite* happinessFrame_ = nullptr;
    engine::Sprite* happinessFace_ = nullptr;
    AdvLabel* happinessLabel_ = nullptr;
    engine::LayerColor* topBar_ = nullptr;
    engine::LayerColor* bottomBar_ = nullptr;
    EvidenceSubmissionPanel* evidencePanel_ = nullptr;
    bool restarting_ = false;
    AdvButton* securityPhotoButton_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> figureListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
