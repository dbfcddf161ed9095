#pragma once
// One customer or story character standing behind the counter or in a visit scene: a layered figure drawn
// from sprite frames named after its appearance ("f003", "f003_BlinkNormal_01", "f003_Dialogue_05", ...),
// with blinking eyes, a talking mouth, moods that change the eyes, an idle breathing motion, animated
// entrance and exit, member figures that come along (twins, stewards, companions), a speech bubble with
// answer buttons, and a patience clock once its order is taken.
//
// A hosting scene (counter, visit scene, popup) makes it with create / createWithVisit, adds it to a layer,
// sets the layer the bubble hangs in and the bubble's rectangle, and acts on the calls of its
// CharacterDelegate. The figure's sprite sheet is loaded by name on init and released when it goes.
//
// The class is large, so its members are defined by area:
//   Character.cpp          figure, moods, blinking, talking, entrance and exit
//   CharacterBubble.cpp    the speech bubble, its answers and following an answer's targets
//   CharacterPatience.cpp  patience and the served reaction
//   CharacterActions.cpp   the interpreter of answer targets (line ids, verbs and "do:" actions)
//   CharacterActionTable.cpp, CharacterStoryActions.cpp   the table of "do:" actions
//   CharacterOrderHooks.cpp    taking, explaining and refusing orders, and calling the helper robot
//   CharacterVisitHooks.cpp    the actions that close a visit: reviews, visit counts and achievements
//   CharacterVisitorHooks.cpp  one-off and special visitors (surfer, Iris, N, Duzader, Velvette, the poster)
//   CharacterEventHooks.cpp    the seasonal stories (Valentine's, Mother's Day, Halloween, summer, autumn, ...)
//   CharacterPlantHooks.cpp    the eggplant pot, the flower vase and the summer garden
//   CharacterGadgetHooks.cpp   the gadget seller's sales and questions
//   CharacterInvestmentHooks.cpp   chapter 4's ventures, loans, investigation and the seller's adverts
#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterDelegate.h"
#include "game/CustomerVisit.h"
#include "game/dialogue/DialogueLine.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "quests/TutorialSystem.h"

namespace engine {
class EventListenerCustom;
class SpriteFrame;
class FiniteTimeAction;
}  // namespace engine
class AdvButton;
class AdvLabel;
class ShopInteriorController;

class Character : public engine::Node, public TutorialSystem::TutorialListener {
public:
    // Mood codes, shared with the dialogue lines and the delegate.
    enum Mood { Happy = 0, Irritated = 1, Mad = 2, Regret = 3, Normal = 4, Concerned = 5, Sad = 6, NoMood = 7 };
    // Answer kinds the character's own code acts on.
    enum OptionKind {
        KindOkay = 4,
        KindWhat = 5,
        KindHint = 6,
        KindWhatOnFail = 7,
        KindWhatAuto = 8,
        KindFreeOrder = 11,
        KindHelpPaid = 12,
        KindHelpFree = 13,
        KindRefuse = 16,
        KindSubmit = 17,
        KindCh5Hint = 18,
        KindVisitingStay = 19,
        KindNoButton = 38,
    };
    // Tag of the speed action of the bubble's reveal, and of the bubble while a tap may still speed it up.
    static constexpr int kRevealSpeedTag = 42;
    static constexpr int kBubbleFreshTag = 1;
    // The event that makes every bubble reload its pictures.
    static constexpr const char* kBubbleChangedEvent = "DIALOGUE_BUBBLE_CHANGED";

    // nullptr only when the node cannot be made. A mood other than 7 is applied, locked.
    static Character* create(const std::string& appearance, int mood, float scale);
    // The visit is kept and the delegate set before the figure is built; no mood is applied.
    static Character* createWithVisit(const CustomerVisit& visit, CharacterDelegate* delegate, float scale);
    virtual bool init(const std::string& appearance, float scale);
    ~Character() override;

    // ---- figure ----
    CustomerVisit getVisit() const { return visit; }
    void setMood(int mood, bool lock);
    // The mood the patience calls for (or the forced or locked one); applies it when it changed.
    int updateMood();
    // The mood shown now, brought up to date with the patience first.
    int getCurrentMood() { return updateMood(); }
    void talk(float delay, float duration);
    void stopTalking();
    void startIdleAnimation();
    void lowerBody();
    void playEnterAnimation(const std::function<void()>& callback, float delay, float duration);
    void playExitAnimation(const std::function<void()>& callback, float duration);
    void addSuit(engine::Node* parent);
    void playTalkSound(const std::string& soundName);
    void setBodyFrame(const std::string& frameName, bool hideEyes);
    void setDialogueBubbleRect(const engine::Rect& rect) { bubbleRect = rect; }
    void setBubbleLayer(engine::Node* layer) { bubbleLayer = layer; }
    // Keeps the answers of this character's lines off `worldBox`, a picture the scene shows by the speaker (the
    // delivery man's box): answers that would lie on it go to the speaker's end of the bubble.
    void keepAnswersClearOf(const engine::Rect& worldBox) { answersClearOf.push_back(worldBox); }
    void setDelegate(CharacterDelegate* newDelegate) { delegate = newDelegate; }
    CharacterDelegate* getDelegate() const { return delegate; }
    // The refusal-response level for the player's points with this figure: the highest level of the table
    // not above the points, else the lowest.
    int getRelationshipLevel() const;
    static bool isDuzaderBodiiOrOats(const std::string& name);

    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    void pause() override;
    void resume() override;
    void update(float dt) override;

    // ---- tutorial ----
    void highlightCharacterButton(int tag) override;
    void showSwapButtonHint() override;

    // ---- bubble ----
    void showDialogue(const DialogueLine& line, const std::string& extraText = "",
                      const std::function<void()>& onAnswer = nullptr, const std::function<void()>& onShown = nullptr,
                      bool offerRefuse = false);
    void onOptionChosen(engine::Ref* sender, engine::ui::Widget::TouchEventType type, const std::string& target,
                        int kind);
    // Runs each "&&"-joined target in order; true when any of them took over the character. `followUp` (may
    // be null) receives the line a served reaction's action picks instead of its own.
    bool followTargets(std::string* followUp, const std::string& targets);
    void replayCurrentDialogue(bool askedAgain);
    static std::string getOptionCaption(int kind);
    // Removes the bubble (and stops the mouth).
    void removeBubble();
    AdvButton* getBubble() const { return bubble.get(); }
    // Runs one target: a line id shows that line, a verb ("go:story:step", "set:lock:true", ...) writes its
    // story fact, "do:<name>" runs that action of the table (an unknown one does nothing). False only for an
    // empty target (the host lets the character go), a verb with the wrong number of parts, and the few
    // refusals of "give" and "submit"; true otherwise.
    bool performDialogueAction(std::string* followUp, std::string target);

    // ---- patience and reaction ----
    void computePatienceLimit();
    void computeEventPatienceLimit();
    void startPatience();
    float getPatience() const;
    std::vector<std::string> getOrderTicketLines() const { return transcript; }
    // The id of the line the customer says about the served pizza; sets the reaction mood.
    std::string getServedReactionLine(float score, const std::vector<std::string>& served, int specialLevel,
                                      const std::string& overrideText);

    // ---- steps the "do:" actions share ----
    // Adds one to this visit's character counter.
    void countVisit();
    // Lets the host send the character away, reporting whether it was served.
    void finishVisit();
    // Lets the host send the character away with a fixed served flag.
    void dismissAs(bool servedFlag);
    void sayLine(const std::string& lineId);
    // The order is placed and the patience clock starts.
    void startOrder();
    // Runs another action on this character, with no follow-up line.
    void chainAction(const std::string& action);
    // Stars of a review for a served pizza's score: 5 from 95, 4 from 90, 3 from 80, 2 from 70, else 1.
    static int reviewGrade(float score);

    // ---- order, refusal and help ----
    void doPlaceOrderRegularPepperoni();
    // The customer says the order again in words, with one "Okay" that places it.
    void doOrderDetails();
    // Spends a refusal token; the customer leaves cross with a farewell line.
    void doRefuseOrder();
    void doRefuseTutorial();
    void doRequestHelpFree();
    // The helper robot for gems; short of them the host says so and nothing else happens.
    void doRequestHelp();

    // ---- closing a visit ----
    void doIncrementCollectibleVisits();
    void doHoboServed();
    void doDogSeenAchievement();
    void doPoetReaction();
    void doPoetFinal();
    void doForceSillyReview();
    void doFinalSillyReview();
    void doMathstudentSuccess();
    void doMathstudentFinal();
    void doPeppertitiGift();
    void doLuluReward();
    void doMegabytePiechartReview();
    void doHouseSpecialPiechartReview();
    void doRecordCriticReview();
    void doDismissPcjudge();
    void doGangMemberDeclined();
    void doBasilStewardSuccess();
    void doPineappleStewardSuccess();
    void doWheatStewardSuccess();
    void doAnchovyStewardSuccess();
    void doPorkStewardSuccess();
    void doFinalStewardSuccess();

    // ---- seasonal stories ----
    // Reports this visit's step of the running event story (kind 0 a step, 1 a reward, 3 an ending).
    void reportStoryStep(int kind);
    void doValentinesEventStart();
    // Brings the winner's visit in when the progress reaches 7.
    void doValentinesProgress();
    // The four Valentine's tasks: the story moves on only for a pizza that meets the task, and `followUp`
    // (may be null) names the reaction line either way.
    void doValentinesProgressIfFreeZuzuz(std::string* followUp);
    void doValentinesProgressIfHalfCut(std::string* followUp);
    void doValentinesProgressIfWithSg(std::string* followUp);
    void doValentinesProgressIfPizzabox(std::string* followUp);
    void doValentinesEventOver(std::string* followUp);
    void doValentinesReward();
    void doValentinesEnd();
    void doValentine2BassistAsk();
    void doValentine22EventStart();
    void doValentine22EventProgress();
    void doMotherDayProgress();
    void doMotherDayCheckReward();
    void doMotherDayRewardPizzabox();
    void doMotherDayRewardFund();
    void doMotherDayReturnReturn4();
    void doMotherDayReturnReturn5();
    void doMotherDayFinal2();
    void doMothersday22EventStart();
    void doMothersday22EventProgress();
    void doMothersday22EventReward();
    // Grants the last night's prize of the Halloween map and shows its decoration.
    void doHalloweenReward();
    void doHalloween23DraculaTimer();
    void doDraculaTutorial1();
    void doCheckDraculaEventResults();
    void doSummerEventStart();
    void doSummerEventProgress();
    void doGetGardenGnome();
    void doAutumnEventStart();
    void doAutumnEventProgress();
    void doGetAutumnGiftbox();
    void doAutumnGiveOvenTokens();
    void doAutumnEventGamedevGift();
    void doGiveGoldPig();
    void doPestoEventTimer();

    // ---- plants, the flower vase and the summer garden ----
    void doGetEggplant();
    void sayEggplantWillBeBack();
    void sayEggplantHarvest();
    void sayEggplantZuzuzRequest();
    void doCheckVase();
    void doGetVase();
    void doMothersday22FlowerSelectedRed();
    void doMothersday22FlowerSelectedWhite();
    void doMothersday22FlowerSelectedOrange();
    void doMothersday22CheckEggplantPotHarvestCount();
    void doMothersday22GiveRevovureFlowers();
    void doMothersday22UnfreezeVase();
    void doMothersday22ResetSelectedFlower();
    void doResetSummer23Pnn();
    void doSummer22CheckGardenStatus1();
    void doSummer22CheckGardenStatus2();
    void doSummer22CheckGardenStatus3();
    void doSummer22HasLicense();
    // Pays the counter garden's unplanted seeds back as tips and empties its fourteen slots.
    void doSummer22RefundSeeds();
    void doSummer22GameDevPresent();

    // ---- one-off and special visitors ----
    void doRevovureCheckFirstrun();
    void doGetPurchasedItems();
    void doSurferGetNoDiscount();
    void doSurferGetHalfDiscount();
    void doSurferGetFullDiscount();
    void doGetSurferHalfDiscountReward();
    void doGetSurferFullDiscountReward();
    // Iris writes her order on a note; the order is taken once the player has read it.
    void doIrisNoteCh();
    void doIrisNotePe();
    void doIrisNoteMu();
    void doIrisNotePemu();
    void doIrisComplete();
    void doIrisFail();
    void doShowNTip();
    void doMegabyteTutorial();
    void doDuzaderArriveAndDismiss();
    void doDuzaderExchangeAndLeave();
    void doAcceptVelvette();
    void doRejectVelvette();
    // The neighbour's poster comes off the window for the window wash's gems; short of them nothing changes.
    void doRevovurePosterRemovalBought();

    // ---- the gadget seller ----
    void doPurchasePriceGlue();
    void doTrustAndCheckIfPurchasedPriceGlue();
    void doSuspectAndCheckIfPurchasedPriceGlue();
    void doPurchasePriceSpray();
    void doCheckIfPurchasedPriceSpray();
    void doPurchasePriceLock();

    // ---- chapter 4's ventures, loans and investigation ----
    void doHobo2Come5Yes();
    void doHobo2ReturnPiHalf();
    void doHobo2KeepPiHalf();
    void doHobo2DuvireInvest();
    void doHobo2Come8Yes();
    void doInvestInCars();
    void doGetCarsInvestmentReturn();
    void doInvestInCoins();
    void doInvestInRockets();
    void doRatchInvestBdp();
    void doSetInvestigationTargetToZuvoruve();
    void doSetInvestigationTargetToBdp();
    void doSetInvestigationPlaceToFactory();
    void doSetInvestigationPlaceToHq();
    void doDecideToReveal();
    void doCheckIfRatchBecomesBdpCeo();
    void doCheckIfCanGetVozarReward();
    void doGetVozarReward();
    void doGetZuvoruveReward();
    void doZuvoruveStoryHeard();
    void doLearnNSecret();
    void doGiveZarorFund();
    void doZarorGiveSeeds();
    void doZarorGiveSeedsLeave();
    void doZarorGiveSeedsAndBox();
    void doZarorGiveSeedsAndBoxLeave();
    void doZarorGiveSeedsAndBoxMax();
    void doZarorGiveMoneyBack();
    void doZarorGiveMoneyBackLeave();
    void doGivePlantladyDust();
    // The gadget seller goes on after the promotional-ads chooser of his advert has closed.
    void onPromoAdGarlicDone();
    void onPromoAdSlicedTomatoDone();
    void onPromoAdJalapenoDone();
    void onPromoAdHouseSpecialDone();
    // Says the visit's opening line id followed by "_1".
    void onPromoAdBossWeekDone();

    // ---- state the scenes and actions read and set ----
    int talkFrameCount = 8;
    engine::RefPtr<engine::Sprite> body;
    engine::RefPtr<engine::Sprite> suit;
    engine::RefPtr<engine::Sprite> eyes;
    engine::RefPtr<engine::Sprite> blinkFrame;
    engine::RefPtr<engine::Sprite> mouth;
    engine::RefPtr<engine::Sprite> irisArm;  // the signing arm of "Iris"
    engine::Node* bubbleLayer = nullptr;     // set by the hosting scene, which outlives the character
    Character* groupLeader = nullptr;        // the leader holds its members as children
    engine::Rect bubbleRect;
    std::vector<engine::Rect> answersClearOf;  // on screen
    engine::RefPtr<AdvButton> bubble;
    std::vector<engine::RefPtr<engine::SpriteFrame>> talkFrames, sadTalkFrames, madTalkFrames;
    std::vector<std::string> transcript;
    // Where each answer of the bubble leads, by the number in its name ("answer_<n>"): what its caption means.
    std::vector<std::string> answerTargets;
    std::function<void()> onAnswer;
    std::vector<engine::RefPtr<Character>> members;
    Character* talkPartner = nullptr;
    std::vector<std::string> servedZuzuz;
    std::string appearanceName;
    std::string pendingAction;
    int talkSoundId = -1;
    bool askedAgain = false;
    float servedScore = 0;
    int storyValue = 0;
    int whatCount = 0;
    int hintCount = 0;
    float waited = 0;
    float pausedTime = 0;
    bool patienceStarted = false;
    float patienceRate = 1.0f;
    float scale = 1.0f;
    bool talking = false;
    bool orderTaken = false;
    bool noBlinkFrames = false;
    bool hasSecondBlinkFrame = false;
    bool moodLocked = false;
    bool served = false;
    bool muted = false;
    int currentMood = NoMood;
    int forcedMood = NoMood;
    CustomerVisit visit;
    bool entering = true;
    bool leaving = false;
    bool answerPage = false;
    bool refused = false;
    bool excludePausedTime = true;
    bool patienceFrozen = false;
    CharacterDelegate* delegate = nullptr;
    float patienceLimit = 60.0f;
    engine::EventListenerCustom* bubbleChangedListener = nullptr;
    // ---- the shop's line ----
    ShopInteriorController* interior = nullptr;  // the shop view whose line the character joined
    bool staysAtClosing = false;                 // copied from the visit's castle flag: not sent home at closing

protected:
    Character() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildAppearance();
    void addMembers();
    void scheduleBlink();
    engine::SpriteFrame* frameOf(const std::string& suffix) const;
    bool hasFrame(const std::string& suffix) const;
    void talkSelf(float delay, float duration);
    void stopTalkingSelf();
    void countServedStatistic();
    // Iris signs the line she says with her arm; her thanks end the visit.
    void signLine(const std::string& lineId);
    // Zarazuvu's screen face: scan lines drifting over two screen shapes, and a heart that beats.
    void addScreenFilter(const std::string& suffix);
    void addHeartbeat();
    // The bubble's parts, in the order showDialogue uses them.
    // Shows the line through the group member it names as speaker; false when it names none of them.
    bool handDialogueToMember(const DialogueLine& line, const std::string& extraText,
                              const std::function<void()>& answerCallback, const std::function<void()>& onShown,
                              bool offerRefuse);
    // Opens the evidence submission a chapter-5 line asks for; the width it takes from the bubble (or 0).
    float openEvidenceSubmission(const DialogueLine& line);
    // The empty bubble on the bubble layer; false (logged) when it cannot be made.
    bool makeBubble(float& frameHeight, float& gap);
    // The middle of the figure's mouth on screen (the body's middle when it draws no mouth).
    engine::Vec2 mouthInWorld() const;
    void lowerBubbleToMouth(float frameHeight);
    // The line's text in the bubble, its letters hidden, shrunk to leave room for the answers.
    AdvLabel* addBubbleText(const std::string& shown, float frameHeight, float gap, float submissionRoom,
                            float& labelScale);
    void revealByLetters(AdvLabel* label, const std::string& text, const std::string& sound,
                         std::vector<engine::FiniteTimeAction*>& steps);
    void closeWithoutAnswers(const std::vector<DialogueOption>& options, const std::function<void()>& answerCallback,
                             std::vector<engine::FiniteTimeAction*>& steps);
    void showAnswersAfterTheText(AdvLabel* label, std::vector<engine::FiniteTimeAction*>& steps);
    void runReveal(const std::vector<engine::FiniteTimeAction*>& steps, bool firstTutorialDay);
    // Moves the answers along the bubble to its speaker's end where they would lie on a picture kept clear.
    void keepAnswersClear(engine::ui::Widget* bubbleButton, const std::vector<AdvButton*>& answers);
    void buildAnswers(const DialogueLine& line, std::vector<DialogueOption>& options, float labelScale, float gap,
                      engine::ui::Widget* bubbleButton);
    void revealByLines(AdvLabel* label, const std::string& text, std::vector<engine::FiniteTimeAction*>& steps);
    void addSwapButton(engine::ui::Widget* bubbleButton, const std::vector<AdvButton*>& firstPage,
                       const std::vector<AdvButton*>& secondPage, float labelScale, float gap);
    void addBubbleExtraOptions(const DialogueLine& line, std::vector<DialogueOption>& options, bool offerRefuse);
    void listenForBubbleChanges();
    void reloadBubblePictures();
    void lineBookkeeping(const DialogueLine& line);
    std::string rewriteStoryTarget(const std::string& target) const;
    void logFunnelPoint(int point) const;
    float askPenalty() const;
    // The two shapes of the visit-closing actions.
    void achievementStepAndFinish(const char* variable);
    // The shared steps of the seasonal stories: a story starts at progress 0 or moves one step on.
    void startEventStory(const char* eventKey);
    void advanceEventStory(const char* eventKey);
    // Moves the Valentine's story on for a pizza that met the task, else names the failing line.
    void judgeValentineTask(bool met, const char* reactionLine, std::string* followUp);
    // Counts the visit and books the Mother's Day 21 ending with its reward.
    void bookMotherDayReward();
    void selectFlower(int flowerType);
    void showIrisNote(const char* noteKey);
    void sellGadget(const char* gadget, const char* flag, const char* line);
    // Chapter 4's money moves through the host (when there is one); the line is said either way.
    void investAndSay(int32_t amount, const char* line);
    void payAndSay(int32_t amount, const char* line);
    void investInProject(const char* project);
    // Zaror's gift; then his line, or with no line he leaves with the visit counted.
    void zarorGift(const std::string& gift, const char* line);
    std::string zarorBox();
    void setSurferDiscount(int percent, int price, const char* line);
    void reviewAndFinish(int stars, const std::string& reviewer, int variant);
    // Chapter-5 evidence handed to a target ("submit:<target>[:<evidence>:<line>]").
    bool submitEvidence(const std::vector<std::string>& parts);

    bool groupLeaderFigure_ = false;
    std::string sheetLoaded_;
};
