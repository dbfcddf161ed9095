// The seasonal stories told at the counter over several days: Valentine's (with its four pizza tasks, the
// winners and the heart planter), the two Mother's Days, the Halloween ending, summer, autumn, the Valentine's
// proposal, the lunar pig and the pesto timer. Each story's steps, days and screens belong to the event system;
// these hooks only move the profile state it reads (started, progress, fails, end day) and hand out the prizes.
#include <algorithm>
#include <ctime>
#include <map>
#include <optional>

#include "characters/Character.h"
#include "core/CalendarDates.h"
#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/orders/OrderSpecParser.h"
#include "quests/TutorialSystem.h"

namespace character_event_hooks_detail {

constexpr const char* kValentine = "ZUZUZ_MY_HEART";
constexpr const char* kMotherDay21 = "MOTHERS_DAY_EVENT_21";
constexpr const char* kSummer21 = "SUMMER_21_EVENT";
constexpr const char* kAutumn22 = "AUTUMN_22_EVENT";
constexpr const char* kValentine23 = "VALENTINES_23_PROPOSAL";
constexpr const char* kMotherDay23 = "MOTHERS_DAY_23_EVENT";

// The story steps the event system hears of.
constexpr int kStepReport = 0;
constexpr int kRewardReport = 1;
constexpr int kEndingReport = 3;

// Valentine's: the couple's seventh step brings the winners; their tasks ask for a slice count of two, the
// topping "sg" and pizza box 24; the heart planter goes on the counter.
constexpr int kValentineWinnerProgress = 7;
constexpr int32_t kHalfCutSlices = 2;
constexpr const char* kValentineTopping = "sg";
constexpr uint32_t kValentineBox = 24;
constexpr int kHeartPlanter = 195;
constexpr const char* kValentineFailLine = "valentine_girl_visit1_fail";

// Mother's Day 21 gives pizza box 25, or 10,000 to a player who already has it; its last lines change with
// whether the homeless man has been a regular (more than five visits).
constexpr int kMotherDayBox = 25;
constexpr int kMotherDayFunds = 10000;

// Mother's Day 23: the timeline's tutorial at step 5, the ending from 7, the story's own decoration.
constexpr int kTimelineTutorialStep = 88;
constexpr int kMotherDay23TimelineProgress = 5;
constexpr int kMotherDay23DoneProgress = 7;
constexpr int kMotherDay23Decor = 443;
// The proposal story: the timeline's tutorial at 6, the proposal itself at 8.
constexpr int kValentine23TimelineProgress = 6;
constexpr int kValentine23FinalProgress = 8;

// Autumn: the event's task kind for a story step, and the day each step opens after the start date, by
// progress 0 to 6. The visit of the day before a step opens points the player at the timeline.
constexpr int kAutumnStoryTask = 15;
constexpr int kAutumnDayOffsets[] = {0, 0, 1, 2, 3, 4, 5};
constexpr int kAutumnSteps = 7;
constexpr int kAutumnOvenCoins = 3;
constexpr int64_t kSecondsPerDay = 86400;

constexpr int kGardenGnome = 225;
constexpr int kGoldPig = 100;
// Minutes the vampire gives the player on the last Halloween night.
constexpr int kDraculaMinutes = 10;

const char* const kOpenTimelineEvent = "OPEN_MYPAD_EVENTS";
const char* const kInteriorReloadEvent = "INTERIOR_RELOAD";

void postEvent(const char* name) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name); }

// Puts the decoration on the counter and has the shop redraw itself.
void equipAndRedraw(int decoration) {
    DecorManager::getInstance()->equipItem(decoration);
    postEvent(kInteriorReloadEvent);
}

int today() { return GameManager::getInstance()->getDay(); }

// The tablet's timeline lesson: its step waits, and the shop points at the tablet.
void pointAtTheTimeline() {
    TutorialSystem::getInstance()->step = kTimelineTutorialStep;
    TutorialSystem::getInstance()->active = true;
    postEvent(kOpenTimelineEvent);
}

// The month and day of a Unix time, in the player's calendar.
std::pair<int, int> monthAndDay(int64_t when) {
    const std::time_t time = static_cast<std::time_t>(when);
    std::tm parts{};
    localtime_r(&time, &parts);
    return {parts.tm_mon, parts.tm_mday};
}

// Tomorrow is the day the autumn step of this progress opens.
bool autumnStepOpensTomorrow(int progress) {
    if (progress < 0 || progress >= kAutumnSteps) return false;
    const std::string start = getRemoteConfigString("AUTUMN_22_START_DATE");
    if (start.empty()) return false;
    const int64_t opens = getDateTimeThisYear(start) + kAutumnDayOffsets[progress] * kSecondsPerDay;
    return monthAndDay(static_cast<int64_t>(getServerTime()) + kSecondsPerDay) == monthAndDay(opens);
}

// The first pizza of the visit as ordered from its code text; nullopt when nothing was served or it reads as
// no pizza at all.
std::optional<ZuzuzOrder> firstServedPizza(const std::vector<std::string>& served) {
    if (served.empty()) return std::nullopt;
    const std::vector<ZuzuzOrder> pizzas = parseOrderSpec(served.front());
    if (pizzas.empty()) return std::nullopt;
    return pizzas.front();
}

}  // namespace character_event_hooks_detail

using namespace character_event_hooks_detail;

// ---- shared steps ----------------------------------------------------------------------------------------------

void Character::reportStoryStep(int kind) {
    if (!isDataCollectionAllowed()) return;
    EventSystem::getInstance()->reportStoryOutcome(kind, served ? static_cast<int>(servedScore) : -1);
}

void Character::startEventStory(const char* eventKey) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    countVisit();
    profile->setEventStarted(eventKey, true);
    profile->setEventProgress(eventKey, 0);
    profile->setStoryAppUnlocked();
    profile->setEventFails(eventKey, 0);
    EventSystem::getInstance()->updateStoryStates();
}

void Character::advanceEventStory(const char* eventKey) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    countVisit();
    profile->setEventProgress(eventKey, profile->getEventProgress(eventKey) + 1);
    profile->setEventFails(eventKey, 0);
    EventSystem::getInstance()->updateStoryStates();
}

// ---- Valentine's -----------------------------------------------------------------------------------------------

void Character::doValentinesEventStart() {
    startEventStory(kValentine);
    if (!delegate) return;
    finishVisit();
    delegate->openEventTimeline();
}

void Character::doValentinesProgress() {
    advanceEventStory(kValentine);
    if (delegate) {
        if (PlayerProfile::getInstance()->getEventProgress(kValentine) == kValentineWinnerProgress)
            delegate->bringValentinesWinner();
        finishVisit();
    }
    reportStoryStep(kStepReport);
}

void Character::judgeValentineTask(bool met, const char* reactionLine, std::string* followUp) {
    if (!met) {
        if (followUp) *followUp = kValentineFailLine;
        return;
    }
    advanceEventStory(kValentine);
    reportStoryStep(kStepReport);
    if (followUp) *followUp = reactionLine;
}

void Character::doValentinesProgressIfFreeZuzuz(std::string* followUp) {
    // What the customer paid when the order was rung up.
    judgeValentineTask(served && storyValue == 0, "valentine_girl_visit1_reaction", followUp);
}

void Character::doValentinesProgressIfHalfCut(std::string* followUp) {
    const std::optional<ZuzuzOrder> pizza = firstServedPizza(servedZuzuz);
    judgeValentineTask(pizza && pizza->slices == kHalfCutSlices, "valentine_girl_visit2_reaction", followUp);
}

void Character::doValentinesProgressIfWithSg(std::string* followUp) {
    const std::optional<ZuzuzOrder> pizza = firstServedPizza(servedZuzuz);
    bool met = false;
    if (pizza && pizza->secondHalf.empty()) {
        // The code as the served pizza's text was read.
        const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
        const auto sg = codes.find(kValentineTopping);
        if (sg != codes.end())
            for (int32_t topping : pizza->firstHalf) met |= topping == sg->second;
    }
    judgeValentineTask(met, "valentine_girl_visit3_reaction", followUp);
}

void Character::doValentinesProgressIfPizzabox(std::string* followUp) {
    judgeValentineTask(PlayerProfile::getInstance()->getCurrentZuzuzBox() == kValentineBox,
                       "valentine_girl_visit4_reaction", followUp);
}

void Character::doValentinesEventOver(std::string* followUp) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    countVisit();
    profile->setEventEndDay(kValentine, today());
    profile->setEventFails(kValentine, 0);
    EventSystem::getInstance()->updateStoryStates();
    if (followUp) *followUp = "valentine_event_win_response";
}

void Character::doValentinesReward() {
    countVisit();
    equipAndRedraw(kHeartPlanter);
    EventSystem::getInstance()->updateStoryStates();
    reportStoryStep(kRewardReport);
    AchievementSystem::getInstance()->addStat(1, false, "zuzuz_my_heart_completed");
    if (delegate) delegate->replaceCounterPlant(kHeartPlanter);
    finishVisit();
}

void Character::doValentinesEnd() {
    // The couple's goodbye comes once: it counts the visit it closes.
    countVisit();
    PlayerProfile::getInstance()->setEventEndDay(kValentine, today());
    reportStoryStep(kEndingReport);
    if (!delegate) return;
    delegate->showValentinesResult({"Valentine_Girl", "Valentine_Man"});
    finishVisit();
}

void Character::doValentine2BassistAsk() {
    countVisit();
    sayLine("valentine2_bassist_ask");
}

void Character::doValentine22EventStart() {
    startEventStory(kValentine23);
    if (!delegate) return;
    finishVisit();
    delegate->refreshValentineButton();
    delegate->openEventTimeline();
}

void Character::doValentine22EventProgress() {
    advanceEventStory(kValentine23);
    if (delegate) {
        const int progress = PlayerProfile::getInstance()->getEventProgress(kValentine23);
        if (progress == kValentine23TimelineProgress) {
            pointAtTheTimeline();
        } else if (progress == kValentine23FinalProgress) {
            delegate->finishValentine22Story();
        }
        finishVisit();
    }
    reportStoryStep(kStepReport);
}

// ---- Mother's Day ----------------------------------------------------------------------------------------------

void Character::doMotherDayProgress() {
    advanceEventStory(kMotherDay21);
    finishVisit();
    reportStoryStep(kStepReport);
}

void Character::doMotherDayCheckReward() {
    if (!delegate) return;
    sayLine(PlayerProfile::getInstance()->isZuzuzBoxUnlocked(kMotherDayBox) ? "mother_day_final_fund"
                                                                            : "mother_day_final_pizzabox");
}

void Character::bookMotherDayReward() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    countVisit();
    profile->setEventProgress(kMotherDay21, profile->getEventProgress(kMotherDay21) + 1);
    profile->setEventEndDay(kMotherDay21, today());
    EventSystem::getInstance()->updateStoryStates();
    if (isDataCollectionAllowed()) EventSystem::getInstance()->reportStoryOutcome(kRewardReport, -1);
}

void Character::doMotherDayRewardPizzabox() {
    bookMotherDayReward();
    if (delegate) delegate->unlockAndUseZuzuzBox(kMotherDayBox);
}

void Character::doMotherDayRewardFund() {
    bookMotherDayReward();
    if (!delegate) return;
    delegate->giveFunds(kMotherDayFunds);
    delegate->dismissCharacter(false);
}

namespace character_event_hooks_detail {
void sayByRegular(Character& mother, const char* withHobo, const char* withoutHobo) {
    if (!mother.getDelegate()) return;
    mother.sayLine(PlayerProfile::getInstance()->isHobo1CounterAboveFive() ? withHobo : withoutHobo);
}
}  // namespace character_event_hooks_detail

void Character::doMotherDayReturnReturn4() {
    sayByRegular(*this, "mother_day_return_return4", "mother_day_nohobo_return4");
}
void Character::doMotherDayReturnReturn5() {
    sayByRegular(*this, "mother_day_return_return5", "mother_day_nohobo_return5");
}
void Character::doMotherDayFinal2() { sayByRegular(*this, "mother_day_final2", "mother_day_nohobo_final2"); }

void Character::doMothersday22EventStart() {
    startEventStory(kMotherDay23);
    if (!delegate) return;
    finishVisit();
    delegate->openEventTimeline();
}

void Character::doMothersday22EventProgress() {
    advanceEventStory(kMotherDay23);
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int progress = profile->getEventProgress(kMotherDay23);
    if (delegate) {
        if (progress == kMotherDay23TimelineProgress) pointAtTheTimeline();
        finishVisit();
    }
    reportStoryStep(kStepReport);
    if (progress >= kMotherDay23DoneProgress) {
        AchievementSystem::getInstance()->addStat(1, false, "mothersday22_event_completed");
        profile->setEventStoryCompleted("mother23", true);
    }
}

void Character::doMothersday22EventReward() {
    if (delegate) delegate->unlockDecorWithPreview(kMotherDay23Decor);
    PlayerProfile::getInstance()->setEventEndDay(kMotherDay23, today());
    sayLine("2022_mother_day_both2_8");
}

// ---- Halloween -------------------------------------------------------------------------------------------------

void Character::doHalloweenReward() {
    // The vampire's farewell visit comes once: the prize closes it, so the prize counts it.
    countVisit();
    const std::vector<HalloweenLevel> nights = CSVManager::getInstance()->getHalloweenLevels();
    if (nights.empty()) {
        // Without the nights' table there is no prize to give; the vampire still says goodbye.
        engine::logOnce("halloween-no-nights",
                        "The Halloween nights table is empty: the last night's prize is not given");
        finishVisit();
        return;
    }
    const HalloweenLevel& last = nights.back();
    screen_links::call(&screen_links::Slots::grantReward, last.name, last.number3);
    AchievementSystem::getInstance()->addStat(1, false, "halloween_event_completed");
    if (delegate)
        delegate->showDecorRewardPopup(DecorManager::getInstance()->getItemOfSubtype(last.name, last.number3));
    finishVisit();
}

void Character::doDraculaTutorial1() {
    // The castle's event starts without touching its progress or failures: only the start and the visit count.
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setEventStarted("HALLOWEEN_23_EVENT", true);
    countVisit();
    profile->setStoryAppUnlocked();
    EventSystem::getInstance()->updateStoryStates();
    if (delegate) delegate->showHalloweenButtonTutorial();
}

void Character::doCheckDraculaEventResults() {
    const std::vector<int32_t> nights = PlayerProfile::getInstance()->getHalloween23NightStatus();
    // A won night whose reward was never taken: the vampire sends the player to the map to take it.
    if (std::find(nights.begin(), nights.end(), 2) == nights.end()) {
        chainAction("do:increment_visits");
        return;
    }
    showDialogue(DialogueSystem::getInstance()->getLine("halloween_event_finished2_2_have_leftovers"), "", [] {
        if (engine::Scene* map = screen_links::call(&screen_links::Slots::makeHalloweenMapScene, true))
            engine::Director::getInstance()->pushScene(map);
    });
}

void Character::doHalloween23DraculaTimer() {
    DialogueLine line = DialogueSystem::getInstance()->getLine("halloween_vampire_day14_2");
    line.text = formatLocalized(line.text, kDraculaMinutes);
    showDialogue(line);
}

// ---- summer, autumn and the other visitors ------------------------------------------------------------------

void Character::doSummerEventStart() {
    const bool firstStory = !PlayerProfile::getInstance()->isStoryAppUnlocked();
    startEventStory(kSummer21);
    if (!delegate) return;
    finishVisit();
    if (firstStory) delegate->openEventTimeline();
}

void Character::doSummerEventProgress() {
    advanceEventStory(kSummer21);
    PlayerProfile::getInstance()->setStoryAppUnlocked();
    finishVisit();
    reportStoryStep(kStepReport);
}

void Character::doGetGardenGnome() {
    equipAndRedraw(kGardenGnome);
    if (delegate) delegate->replaceCounterPlant(kGardenGnome);
    sayLine("Summer_Zariz1_2");
}

void Character::doAutumnEventStart() {
    const bool firstStory = !PlayerProfile::getInstance()->isStoryAppUnlocked();
    startEventStory(kAutumn22);
    EventTaskTracker::addProgress(kAutumnStoryTask, 1);
    if (!delegate) return;
    finishVisit();
    delegate->postReview(5, visit.characterName, visit.gender, 1);
    if (firstStory) delegate->openEventTimeline();
}

void Character::doAutumnEventProgress() {
    advanceEventStory(kAutumn22);
    PlayerProfile::getInstance()->setStoryAppUnlocked();
    EventTaskTracker::addProgress(kAutumnStoryTask, 1);
    if (delegate) {
        finishVisit();
        delegate->postReview(5, visit.characterName, visit.gender, 1);
        if (autumnStepOpensTomorrow(PlayerProfile::getInstance()->getEventProgress(kAutumn22)))
            delegate->openEventTimeline();
    }
    reportStoryStep(kStepReport);
}

void Character::doGetAutumnGiftbox() {
    if (delegate) delegate->showAutumnGiftbox();
    PlayerProfile::getInstance()->setInt("autumn_gift_recieved_day", today(), false);
    sayLine("autumn21_stranger3");
}

void Character::doAutumnGiveOvenTokens() {
    if (delegate) delegate->giveOilBoosterCoins(kAutumnOvenCoins);
    sayLine("autumn21_ovenguy3");
}

void Character::doAutumnEventGamedevGift() {
    if (delegate) delegate->giveGamedevGift();
    sayLine("autumn21_gamedev3");
}

void Character::doGiveGoldPig() {
    equipAndRedraw(kGoldPig);
    if (delegate) delegate->replaceCounterPlant(kGoldPig);
    sayLine("zeviz_dazod_lunar_meeting3");
}

void Character::doPestoEventTimer() {
    countVisit();
    PlayerProfile::getInstance()->setUInt("PESTO_EVENT_TIMER_STARTED", getServerTime(), false);
    finishVisit();
}
