#pragma once
// A player who goes on with the story, day by day, from the profile as it stands: each day the counter's set-up
// brings the day's visits, each visitor is answered through the real dialogue lines and actions (the first
// answer that goes on with the story, never a refusal), every order is served well, the garden gives the crop
// the story waits for, and the day ends by the day advance. In chapter 5 the player opens the tablet every
// morning: calls the first character the story waits for (the counter brings the appointment), and takes the
// day's free visit of a character's place, where the character's conversation is held as at the counter.
//
// Where only the counter's scene would act, a small host stands in for it: the garden lessons are picked at once
// (one ripe bed of the lesson's crop, then the visitor's return line), the farmer's quest starts, the advert
// chooser closes as soon as it opens, the counter plant's watering and harvest are over as soon as they start,
// a given topping goes to the stock, the egg hunt opens and Oats's request is sent as the counter does them, and
// the popups that ask to replay the day are written down; everything else the host is asked does nothing. The player keeps no state of the story of its own: it plays on from whatever profile it is given, so a
// walk from day 1 can hand its profile over at any chapter.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterDelegate.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "counter/CounterDayVisits.h"
#include "counter/CounterVisitQueue.h"
#include "core/RemoteConfig.h"
#include "engine/base/RefPtr.h"
#include "game/GameManager.h"
#include "game/story/DayAdvance.h"
#include "game/dialogue/DialogueAction.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/garden/GardenBeats.h"
#include "game/garden/GardenHarvest.h"
#include "game/events/SeasonStories.h"
#include "game/ToppingStock.h"
#include "game/story/CharacterCalls.h"
#include "game/visits/ArrivingVisit.h"
#include "game/visits/QuestSystem.h"
#include "support/StoryAnswers.h"

namespace story_check {

// Stands in for the counter where the story needs a host to move on.
class WalkHost : public CharacterDelegate {
public:
    bool dismissCharacter(bool /*served*/) override {
        dismissed = true;
        return true;
    }
    void startGarlicGardenTutorial() override { lesson = garden_beats::Lesson::Garlic; }
    void startTomatoGardenTutorial() override { lesson = garden_beats::Lesson::Tomato; }
    void startJalapenoGardenTutorial() override { lesson = garden_beats::Lesson::Jalapeno; }
    void startFarmerHarvestQuest() override { garden_beats::startFarmerQuest(*PlayerProfile::getInstance()); }
    void giveFarmerJalapenos() override {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        if (const auto stock =
                garden_beats::farmerJalapenoStock(ToppingStock::amount(profile, garden_beats::kJalapenoTopping)))
            ToppingStock::getInstance()->setAmount(profile, garden_beats::kJalapenoTopping, *stock);
    }
    void showPromoAdPopup(int /*kind*/, bool /*closeButton*/, const std::function<void()>& onDone) override {
        if (onDone) onDone();
    }
    void giveToppingStock(int toppingId, int amount) override {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        ToppingStock::getInstance()->setAmount(profile, toppingId, ToppingStock::amount(profile, toppingId) + amount);
    }
    void waterCounterPlant(const std::function<void()>& onDone) override {
        if (onDone) onDone();
    }
    void harvestCounterPlant(const std::function<void()>& onDone) override {
        if (onDone) onDone();
    }
    void startEggHunt() override {
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).openEggHunt();
    }
    void sendOatsRequest() override {
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).sendOatsRequest();
    }
    void showRestartDayFailedPopup() override { ++dayReplaysOffered; }

    bool dismissed = false;
    std::optional<garden_beats::Lesson> lesson;
    int dayReplaysOffered = 0;
};

class StoryPlayer {
public:
    // A well-made pizza: above every band's "good".
    static constexpr float kGoodScore = 96.0f;
    // Answers one visitor gives at most before the player lets them go (a loop in the lines ends there).
    static constexpr int kAnswersPerVisit = 40;
    // Ripe beds the player picks a day while the story waits for a crop.
    static constexpr int kHarvestsPerDay = 6;

    // Answers that start the visitor's order: the order is then served.
    static bool startsOrder(const std::string& target) {
        static const std::set<std::string> orders = {
            "do:place_order",           "do:place_order_free",
            "do:place_order_and_visit", "do:auto_prepare",
            "do:request_help_free",     "do:half_n_half_tutorial",
            "do:pepperoni_tutorial",    "do:place_order_regular_pepperoni",
            "do:iris_note_ch",          "do:iris_note_pe",
            "do:iris_note_mu",          "do:iris_note_pemu",
        };
        // A joined answer ("do:place_order&&go:...") places the order when one of its pieces does.
        for (size_t start = 0;;) {
            const size_t joint = target.find("&&", start);
            if (orders.count(target.substr(start, joint == std::string::npos ? joint : joint - start))) return true;
            if (joint == std::string::npos) return false;
            start = joint + 2;
        }
    }
    // Answers a player who goes on with the story does not pick while another answer is offered.
    static bool declines(const std::string& target) { return test_support::declinesStory(target); }

    // The answer a player who goes on with the story picks: the first answer with a target that is not a
    // decline, else the first answer at all; "" when the line has none.
    static std::string answerOf(const DialogueLine& line) {
        std::string fallback;
        for (const DialogueOption& option : line.options) {
            if (option.target.empty()) continue;
            if (fallback.empty()) fallback = option.target;
            if (!declines(option.target)) return option.target;
        }
        return fallback;
    }

    // Runs one answer on the figure as the bubble does (every "&&" piece in turn); the line it leads to, or ""
    // when the conversation is over.
    std::string follow(Character& figure, const std::string& target, std::string* followUp) {
        lines().getLine("");  // forget the last line asked for
        host_.dismissed = false;
        figure.followTargets(followUp, target);
        if (!dialogue_action::read(target)) return target;
        const std::string said = lines().lastLineAskedFor();
        return host_.dismissed && said.empty() ? std::string() : said;
    }

    // One visitor, from the opening line to the last answer (and the order served well on the way).
    void playVisit(const VisitDefinition& definition, int day) {
        CustomerVisit visit = CounterVisitQueue::visitFromDefinition(definition, day);
        if (!ArrivingVisit::prepare(visit, day)) return;
        engine::RefPtr<Character> figure(Character::createWithVisit(visit, &host_, 1.0f));
        if (!figure) return;
        ++visitsPlayed;
        std::string line = follow(*figure, visit.dialogueId, nullptr);
        bool served = false;
        std::string guided;  // the answer the counter's guide leaves as the only one
        for (int answer = 0; answer < kAnswersPerVisit && !line.empty(); ++answer) {
            const std::string target = guided.empty() ? answerOf(lines().getLine(line)) : guided;
            if (target.empty()) break;
            // The refusal lesson's guide lets the player press nothing but Refuse.
            guided = target == "do:refuse_tutorial" ? "do:refuse_order" : "";
            std::string next = follow(*figure, target, nullptr);
            if (host_.lesson) next = takeLesson(*figure, visit.dialogueId);
            if (!served && startsOrder(target)) {
                served = true;
                std::string followUp;
                if (serving) serving(*figure);
                const std::string reaction = figure->getServedReactionLine(serveScore, servedPizza, 0, "");
                if (!reaction.empty()) next = follow(*figure, reaction, &followUp);
                if (!followUp.empty()) next = follow(*figure, followUp, nullptr);
            }
            line = next == line ? std::string() : next;
        }
    }

    // A garden lesson: the lesson's crop picked from a ripe bed, then the visitor who sent the player there says
    // what the counter has them say on the player's return.
    std::string takeLesson(Character& figure, const std::string& opening) {
        const garden_beats::Lesson lesson = *host_.lesson;
        host_.lesson.reset();
        const char* crop = lesson == garden_beats::Lesson::Garlic   ? "ga"
                           : lesson == garden_beats::Lesson::Tomato ? "st"
                                                                    : "ja";
        harvest(crop, 1);
        const std::optional<garden_beats::ReturnBeat> beat = garden_beats::returnBeat(opening);
        if (!beat) return std::string();
        PlayerProfile& profile = *PlayerProfile::getInstance();
        profile.setBool(beat->doneFlag, true, true);
        if (beat->toppingId >= 0) giveToppingStockOf(beat->toppingId, beat->amount);
        return follow(figure, beat->line, nullptr);
    }
    void giveToppingStockOf(int toppingId, int amount) { host_.giveToppingStock(toppingId, amount); }

    // Picks `times` ripe beds of the crop with this topping code.
    static void harvest(const std::string& cropCode, int times) {
        for (const GardenPlant& plant : CSVManager::getInstance()->getGardenPlantData()) {
            if (plant.cropCode != cropCode) continue;
            for (int i = 0; i < times; ++i) garden_harvest::book(plant);
            return;
        }
    }

    // The garden: the farmer's quest and the chapter-5 requests wait for harvests.
    static void tendGarden() {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        if (profile.isChapter4FarmerQuestStarted()) harvest("ja", kHarvestsPerDay);
        if (PlayerProfile::getInstance()->getCurrentChapter() != 5) return;
        const std::pair<const char*, const char*> requests[] = {{"revovure", "fg"}, {"cicero", "zu"}, {"keh", "ae"}};
        for (const auto& [character, crop] : requests) {
            const int topping = character_calls::requestTopping(character);
            if (profile.getCh5CallCharacterStep(character) == "request" &&
                ToppingStock::amount(profile, topping) < character_calls::kRequestAmount)
                harvest(crop, kHarvestsPerDay);
        }
    }

    // The morning's tablet in chapter 5: one call (the first character whose call the story has not had at
    // this step) and the day's free visit.
    void useTablet(int day) {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        if (PlayerProfile::getInstance()->getCurrentChapter() != 5) return;
        const std::string story = profile.getStoryProgress("Ch5");
        bool called = false, visited = false;
        for (const Ch5CharacterInfo& info : CSVManager::getInstance()->getCh5CharacterInfoList()) {
            const character_calls::Button button = character_calls::buttonFor(info.name);
            const std::string once = info.name + "|" + character_calls::lookupStep(info.name) + "|" + story;
            if (button.offer == character_calls::Offer::Call && !called && !done_.count(once)) {
                called = done_.insert(once).second;
                profile.setString("ch5_character_appointment", button.target, false);
            } else if (button.offer == character_calls::Offer::Visit && !visited && !done_.count(once) &&
                       profile.getCh5CharacterVisited() == 0) {
                visited = done_.insert(once).second;
                profile.setCh5CharacterVisited(1, WriteMode::Active);
                playNamedVisit(button.target, day);
            }
        }
    }

    // The visit a call or a visit names, as the counter finds it.
    void playNamedVisit(const std::string& id, int day) {
        const VisitDefinition found = QuestSystem::getInstance()->findVisit(id);
        if (!found.character.empty()) playVisit(found, day);
    }

    // One whole day: the tablet, the day's visits (the appointment first, as the counter brings it), the
    // closing visits, the garden, good pizzas all day, and the day's end.
    void playDay() {
        GameManager* manager = GameManager::getInstance();
        PlayerProfile* profile = PlayerProfile::getInstance();
        const int day = static_cast<int>(manager->getDay());
        useTablet(day);
        const CounterDayVisits plan = CounterDayVisits::build(day, CounterDayVisits::dayTags(false, false));
        for (const VisitDefinition& visit : plan.priorityVisits) playVisit(visit, day);
        takeAppointment(day);
        for (const VisitDefinition& visit : plan.plainVisits) playVisit(visit, day);
        for (const VisitDefinition& visit : plan.timedVisits) playVisit(visit, day);
        takeAppointment(day);
        CounterDayVisits closing;
        closing.addClosingVisits(day, {});
        for (const VisitDefinition& visit : closing.closingVisits) playVisit(visit, day);
        tendGarden();
        profile->resetTodayAverageScore();
        profile->addTodayScores({kGoodScore, kGoodScore, kGoodScore});
        if (onNight) onNight();
        DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    }

    // The counter brings the stored appointment as its next customer.
    void takeAppointment(int day) {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        const std::string appointment = profile.getString("ch5_character_appointment", "none");
        if (appointment.empty() || appointment == "none") return;
        profile.setString("ch5_character_appointment", "none", false);
        playNamedVisit(appointment, day);
    }

    // Where the story stands: "ch<chapter>:<step>", with chapter 5's act.
    static std::string storyPoint() {
        const PlayerProfile& profile = *PlayerProfile::getInstance();
        switch (PlayerProfile::getInstance()->getCurrentChapter()) {
        case 1: return "ch1:" + std::to_string(profile.getChapter1Progress());
        case 2: return "ch2:" + std::to_string(profile.getChapter2Progress());
        case 3: return "ch3:" + std::to_string(profile.getChapter3Progress());
        case 4: return "ch4:" + std::to_string(profile.getChapter4Progress());
        default: return "ch5:" + profile.getStoryProgress("Ch5");
        }
    }

    struct Outcome {
        std::map<int, int> chapterStartDay;              // chapter -> the first day it is played
        std::map<int, int> actStartDay;                  // chapter 5's act -> the first day it is played
        bool ended = false;                              // "completed" was written
        std::string stoppedAt;                           // the point that stood still too long
        std::vector<std::pair<int, std::string>> steps;  // each point the story reached, with its first day
        int lastDay = 0;
    };
    // Plays on until the story is completed, a point stands still for `stuckDays` days, or `lastDay` passes.
    Outcome playOn(int lastDay, int stuckDays) {
        GameManager* manager = GameManager::getInstance();
        const PlayerProfile* profile = PlayerProfile::getInstance();
        Outcome outcome;
        std::string lastPoint;
        int samePointDays = 0;
        auto note = [&] {
            const int day = static_cast<int>(manager->getDay());
            outcome.chapterStartDay.emplace(PlayerProfile::getInstance()->getCurrentChapter(), day);
            if (PlayerProfile::getInstance()->getCurrentChapter() == 5)
                outcome.actStartDay.emplace(profile->getChapter5CurrentAct(), day);
        };
        note();
        while (static_cast<int>(manager->getDay()) <= lastDay && !outcome.ended) {
            playDay();
            note();
            outcome.ended = profile->getStoryProgress("Ch5") == "completed";
            const std::string point = storyPoint();
            if (point != lastPoint) outcome.steps.emplace_back(static_cast<int>(manager->getDay()), point);
            samePointDays = point == lastPoint ? samePointDays + 1 : 0;
            lastPoint = point;
            if (samePointDays >= stuckDays) {
                outcome.stoppedAt = point;
                break;
            }
        }
        outcome.lastDay = static_cast<int>(manager->getDay());
        return outcome;
    }

    int visitsPlayed = 0;
    // Runs at each day's end before the day advance (the walk from day 1 shops for toppings here).
    std::function<void()> onNight;
    // How an order is served: its score, the pizza handed over (its order text, as the kitchen records it; none
    // by default) and what the counter knows of the sale (run on the visitor just before the pizza is judged).
    float serveScore = kGoodScore;
    std::vector<std::string> servedPizza;
    std::function<void(Character&)> serving;

    WalkHost& host() { return host_; }

private:
    static DialogueSystem& lines() { return *DialogueSystem::getInstance(); }

    WalkHost host_;
    std::set<std::string> done_;
};

}  // namespace story_check
