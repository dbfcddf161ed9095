// The counter's chapter-5 beats: the evidence strip the visitors ask to see, the arena flying off with the next
// customer after it, the theft before the night, and the customer the collection app keeps its visit off for.
#include <string>

#include "ArenaFixture.h"
#include "game/days/DayRunState.h"
#include "story/ZArenaFlyCutscene.h"
#include "ui/EvidenceSubmissionPanel.h"

namespace {

using arena_test::ArenaTest;

// Checks two of the counter's chapter-5 beats on a real CounterLayer: choosing evidence from the
// strip, and the arena's flight. The first follows a pick from the profile's evidence steps
// through the panel to the counter, which holds it until it is taken. The second waits for a
// customer, starts the flight and follows it until its node is gone.
class CounterBeats : public ArenaTest {};

TEST_F(CounterBeats, TheStripOffersTheFoundEvidenceAndHandsThePickOverOnce) {
    // Clears every evidence group to not found, so the strip starts empty and later holds just the
    // two set to step 0.
    for (const std::string& key : CSVManager::getInstance()->getCh5InvestigationKeys())
        profile->setCh5EvidenceStep(-1, key);
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    counter->showEvidenceSubmission("");
    auto* panel = dynamic_cast<EvidenceSubmissionPanel*>(find(counter, "evidencePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible()) << "shown even with nothing to offer";
    EXPECT_TRUE(panel->getButtons().empty());
    EXPECT_FALSE(counter->hasSelectedEvidence());

    profile->setCh5EvidenceStep(0, "photo_keh");
    profile->setCh5EvidenceStep(0, "lockpick");
    counter->showEvidenceSubmission("");
    ASSERT_EQ(panel->getButtons().size(), 2u);
    input().tapNode(panel->buttonOf("photo_keh"));
    step(0.1f);
    EXPECT_TRUE(counter->hasSelectedEvidence());
    EXPECT_TRUE(panel->getCheckMark()->isVisible());
    counter->hideSubmit();
    EXPECT_FALSE(panel->isVisible());
    counter->showEvidenceSubmission("");
    EXPECT_TRUE(counter->hasSelectedEvidence()) << "the pick survives a rebuilt strip";

    // Taking the pick also clears it and hides the strip, so this call can be made only once per
    // pick; the second one below gets an empty group.
    EXPECT_EQ(counter->getSelectedEvidence().group, "photo_keh");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(counter->getSelectedEvidence().group.empty()) << "taken twice: nothing the second time";
}

TEST_F(CounterBeats, TheArenaFliesOffAndTheCounterRemembersItsLastCustomer) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(stepUntil([] { return !DayRunState::getInstance().lastCounterCustomer.empty(); }, 20.0f));
    counter->zarenaFly();
    step(0.1f);
    auto* flight = dynamic_cast<ZArenaFlyCutscene*>(find(counter, "zarenaFlyCutscene"));
    ASSERT_NE(flight, nullptr);
    // The flight removes itself after it starts ending, so the pointer is not used past this wait
    // and the node is looked up by name instead.
    ASSERT_TRUE(stepUntil([flight] { return flight->isEnding(); }, 20.0f, 0.05f));
    step(1.5f);
    EXPECT_EQ(find(counter, "zarenaFlyCutscene"), nullptr);
}

}  // namespace
