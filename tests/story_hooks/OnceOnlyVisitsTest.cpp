// The visitors who come once: the answer that closes their visit counts it exactly once and lets them go
// exactly once, so their row's "=0" keeps them from coming back. The botanist's eggplant gift is counted by the
// answer she gives once the pot has been watered.
#include <string>

#include "core/PlayerProfile.h"
#include "story_hooks/StoryHooksFixture.h"

namespace {

using story_hooks_test::StoryHooksTest;

// How many times the host heard "dismiss" (or "dismiss-served") in a log.
int dismissals(const std::string& log) {
    int found = 0;
    for (size_t at = log.find("dismiss"); at != std::string::npos; at = log.find("dismiss", at + 1)) ++found;
    return found;
}

TEST_F(StoryHooksTest, AOnceOnlyVisitorsClosingAnswerCountsTheVisitAndLetsItGoOnce) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setCharacterCounter("Hobo1", 6);
    const struct {
        const char* line;  // the line whose answer closes the visit
        const char* heard;
    } cases[] = {
        {"hobo1_bear_buddy", "dismiss"},
        {"revovure_ch1_toppings_offer", "dismiss"},
        {"halloween_vampire_day14_2", "decor-popup"},
        {"valentine_event_end", "result:Valentine_Girl+Valentine_Man"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string once = std::string("Once ") + c.line;
        Character* guest = visitor(c.line, once);
        guest->performDialogueAction(nullptr, line(c.line).options.at(0).target);
        const std::string heard = takeLog();
        EXPECT_NE(heard.find(c.heard), std::string::npos) << heard;
        EXPECT_EQ(dismissals(heard), 1) << heard;
        EXPECT_EQ(profile->getCharacterCounter(once), 1u);
    }
}

TEST_F(StoryHooksTest, TheEggplantGiftIsCountedOnceByTheAnswerAfterTheWatering) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    Character* botanist = visitor("botanist_eggplant_gift", "Botanist");
    // The gift's answer places the pot; the botanist asks for a first watering.
    botanist->performDialogueAction(nullptr, line("botanist_eggplant_gift").options.at(0).target);
    EXPECT_EQ(said(botanist), text("botanist_eggplant_water"));
    botanist->performDialogueAction(nullptr, line("botanist_eggplant_water").options.at(0).target);
    ASSERT_TRUE(story->plantDone);
    EXPECT_EQ(profile->getCharacterCounter("Botanist"), 0u) << "counted before the pot was watered";
    story->plantDone();
    EXPECT_EQ(said(botanist), text("botanist_eggplant_will_be_back"));
    takeLog();
    botanist->performDialogueAction(nullptr, line("botanist_eggplant_will_be_back").options.at(0).target);
    EXPECT_EQ(profile->getCharacterCounter("Botanist"), 1u);
    EXPECT_EQ(dismissals(takeLog()), 1);
}

}  // namespace
