/*
 * Lets a test run a dialogue action and compare what it asked of the scene as plain words.
 * StoryHooksTest puts a StoryHost in the place of the base fixture's host and makes characters
 * that stand on it, or on no host at all. A test usually brings in a visitor, calls
 * performDialogueAction, then compares takeLog with the expected words and said with text.
 * Callbacks do not run by themselves: an action that waits for the plant or a note goes on when
 * the test calls plantDone or closeNote.
 */
#pragma once
// The story hooks on the characters' journaling host: the host also writes down the story effects it is asked
// for (the timeline, the counter plant, prizes, charges, notes), and keeps the callbacks it is handed so a test
// can play them back as the scene would.
#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterTestHost.h"
#include "core/RemoteConfig.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "ui/MacroText.h"

namespace story_hooks_test {

// Each override notes a short word with its ids or amounts attached, so giveGardenSeeds(10, 30)
// becomes "seeds10x30". Tests compare these words literally, so a changed word has to be changed
// in them too.
class StoryHost : public character_test::TestHost {
public:
    // Gives null if the engine cannot create the host. The journal is passed as a pointer and
    // stays the caller's, so it has to outlive the host.
    static StoryHost* create(std::vector<std::string>* journal) {
        StoryHost* host = engine::createAndInit<StoryHost>();
        if (host) host->setJournal(journal);
        return host;
    }

    void openEventTimeline() override { note("timeline"); }
    void bringValentinesWinner() override { note("winner"); }
    void refreshValentineButton() override { note("valentine-button"); }
    // Needs at least two names; at() throws on a shorter list instead of reading past its end.
    void showValentinesResult(const std::vector<std::string>& names) override {
        note("result:" + names.at(0) + "+" + names.at(1));
    }
    void finishValentine22Story() override { note("proposal-done"); }
    void replaceCounterPlant(int id) override { note("plant" + std::to_string(id)); }
    void unlockCounterDecor(int id) override { note("decor" + std::to_string(id)); }
    void unlockAndUseZuzuzBox(int id) override { note("box" + std::to_string(id)); }
    void unlockDecorWithPreview(int id) override { note("preview" + std::to_string(id)); }
    void showDecorRewardPopup(const DecorItemInfo& item) override { note("decor-popup" + std::to_string(item.id)); }
    // The "give-" and "take-" prefixes keep gem payments apart from the bare "gems" entry, which
    // the poster test expects when the player is short.
    void giveGems(int amount) override { note("give-gems" + std::to_string(amount)); }
    void giveTips(int amount) override { note("tips" + std::to_string(amount)); }
    void takeFunds(int amount) override { note("take" + std::to_string(amount)); }
    void takeGems(int amount) override { note("take-gems" + std::to_string(amount)); }
    void setDiscountMode(int price) override { note("price" + std::to_string(price)); }
    // Only the title goes into the journal. The text and the close callback are kept aside, and a
    // second popup replaces both.
    void showNotePopup(const std::string& title, const std::string& text,
                       const std::function<void()>& onClose) override {
        note("note:" + title);
        noteText = text;
        closeNote = onClose;
    }
    void giveGardenSeeds(int plant, int count) override {
        note("seeds" + std::to_string(plant) + "x" + std::to_string(count));
    }
    void hideCounterPlantStatus() override { note("hide-plant-status"); }
    void celebrateFlowerVase() override { note("vase-party"); }
    void startWinterEvent() override { note("winter"); }
    void refreshWinterButton() override { note("winter-button"); }
    void exchangeWintermints() override { note("exchange"); }
    void setDuzaderLeft() override { note("duzader-left"); }
    void showAutumnGiftbox() override { note("giftbox"); }
    void giveOilBoosterCoins(int count) override { note("oven-coins" + std::to_string(count)); }
    void giveGamedevGift() override { note("gamedev-gift"); }
    void onStewardChallengeFailed() override { note("steward-failed"); }
    void revealRiderIdButton() override { note("rider-id"); }
    void markCounterPlantReady() override { note("plant-ready"); }
    // Watering and harvesting share one callback slot, so the later request replaces the earlier
    // one; a test that cares which one it got clears plantDone first.
    void waterCounterPlant(const std::function<void()>& onDone) override {
        note("water");
        plantDone = onDone;
    }
    void harvestCounterPlant(const std::function<void()>& onDone) override {
        note("harvest");
        plantDone = onDone;
    }

    std::string noteText;
    // Empty until a note popup has been asked for, and calling it before then throws.
    std::function<void()> closeNote;
    std::function<void()> plantDone;

protected:
    // The constructor is protected and the engine's factory is a friend, so tests get their host
    // through create.
    StoryHost() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};

class StoryHooksTest : public character_test::CharacterTest {
protected:
    // The base SetUp has to come first, since it provides the scene and the host that are replaced
    // here. The remote values are cleared and the stories and decor loaded afresh because those
    // singletons outlive a single test.
    void SetUp() override {
        CharacterTest::SetUp();
        host->removeFromParent();
        story = StoryHost::create(&log_);
        scene_->addChild(story);
        // The base fixture's helpers work through host, so it must point to the new host too, or
        // they would keep using the one just removed.
        host = story;
        RemoteConfig::getInstance()->clearValues();
        EventSystem::getInstance()->loadStories();
        DecorManager::getInstance()->loadData();
    }

    // A character of the visit on the story host, its visit counter read as `counter`.
    Character* visitor(const std::string& dialogueId = "", const std::string& name = "Story Visitor") {
        CustomerVisit visit = visitOf(dialogueId);
        visit.characterName = name;
        return story->bringIn(visit);
    }
    // The text of the line the character said last.
    static std::string said(Character* figure) { return figure->transcript.empty() ? "" : figure->transcript.back(); }
    // A line's text as a female visitor says it.
    static std::string text(const std::string& id) { return macroText(line(id).text, true); }
    // A character with no host.
    Character* alone(const std::string& name = "Story Visitor") {
        CustomerVisit visit = visitOf("");
        visit.characterName = name;
        Character* figure = Character::createWithVisit(visit, nullptr, 0.8f);
        // With no scene to hold the character, this reference keeps it alive, so the returned
        // plain pointer is good until the fixture is destroyed.
        kept_.emplace_back(figure);
        return figure;
    }

    // The same object as host, in its own type, so that tests can reach noteText, closeNote and
    // plantDone.
    StoryHost* story = nullptr;

private:
    std::vector<engine::RefPtr<Character>> kept_;
};

}  // namespace story_hooks_test
