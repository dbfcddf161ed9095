// The title's decisions without pixels: the play row's chapter buttons, where the row's buttons stand, the
// deep-link table, the version text and the summer countdown's range.
#include <gtest/gtest.h>

#include "core/AppVersion.h"
#include "core/RemoteConfig.h"
#include "title/IntroLayer.h"
#include "title/TitleMenuRules.h"

namespace {

using title_rules::ChapterProgress;

// The shown buttons as text: the chapter number, "*" when it opens with the padlock animation, "L" for a
// locked teaser; e.g. "2 3L".
std::string shownChapters(const ChapterProgress& progress) {
    std::string text;
    // The text follows the order in which decideChapterButtons returns the buttons, so a changed
    // order fails the comparison as much as a changed button does.
    for (const auto& button : title_rules::decideChapterButtons(progress)) {
        // Hidden buttons are skipped before the separator is added, so they leave no stray space,
        // and a row with nothing shown gives an empty text.
        if (!button.visible) continue;
        if (!text.empty()) text += " ";
        text += std::to_string(button.chapter) + (button.isNew ? "*" : "") + (button.unlocked ? "" : "L");
    }
    return text;
}

TEST(TitleChapterButtons, ShowTheHighestChapterAndAtMostOneTeaserWithinReach) {
    struct Case {
        const char* what;
        ChapterProgress progress;
        const char* shown;
    };
    // Chapter 5 defaults to day 0 and an empty story, so rows about the earlier chapters can leave
    // it out.
    auto progress = [](uint32_t day, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, int64_t c5day = 0,
                       const char* c5story = "") {
        ChapterProgress p;
        p.day = day;
        p.chapter1 = c1;
        p.chapter2 = c2;
        p.chapter3 = c3;
        p.chapter4 = c4;
        p.chapter5StartedDay = c5day;
        p.chapter5Story = c5story;
        return p;
    };
    // The two rows at chapter-2 progress 5 without chapter 3 differ in the day alone: day 50 gives
    // "2" and day 60 gives "2 3L". Progress 1 marks chapters 2 and 3 as new ("2*", "3*"), yet
    // chapter 1 at 1 shows a plain "1".
    const Case cases[] = {
        {"a fresh game", progress(1, 1, 0, 0, 0), "1"},
        {"chapter 1 nearly done: the chapter-2 teaser", progress(30, 13, 0, 0, 0), "1 2L"},
        {"chapter 3 just unlocked: no teaser after it", progress(56, 20, 5, 1, 0), "3*"},
        {"chapter 2 at day 60: the chapter-3 teaser", progress(60, 20, 5, 0, 0), "2 3L"},
        {"chapter 2 at day 50: no teaser yet", progress(50, 20, 5, 0, 0), "2"},
        {"chapter 2 just unlocked", progress(40, 20, 1, 0, 0), "2*"},
        {"chapter 4 near its end: the chapter-5 teaser", progress(200, 20, 9, 31, 35), "4 5L"},
        {"chapter 5 by its story's first step", progress(220, 20, 9, 31, 40, 210, "act1_peppertiti_conv1"), "5*"},
        {"chapter 5 further on", progress(230, 20, 9, 31, 40, 210, "act2_start"), "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(shownChapters(c.progress), c.shown) << c.what;
}

TEST(TitlePlayRow, OneButtonStaysCentredTwoStandEitherSide) {
    // The gap is 220 / 11 = 20, so two shown buttons belong at 683 - 110 - 20 = 553 and 683 + 110
    // + 20 = 813.
    const float centre = 683, width = 220, gap = width / 11;
    // The result holds one position per flag, hidden buttons included. Comparing whole vectors
    // checks that length too, and demands the centre exactly, without rounding.
    EXPECT_EQ(title_rules::layoutPlayRow({false, true, false}, centre, width),
              (std::vector<float>{centre, centre, centre}));
    const std::vector<float> two = title_rules::layoutPlayRow({false, true, true, false}, centre, width);
    EXPECT_FLOAT_EQ(two[1], centre - width / 2 - gap);
    EXPECT_FLOAT_EQ(two[2], centre + width / 2 + gap);
    EXPECT_FLOAT_EQ(two[0], centre) << "hidden buttons keep the centre";
}

TEST(TitleDeepLinks, OpenOnlyWithTheirSwitchOn) {
    using title_rules::LinkSwitch;
    struct Case {
        const char* link;
        bool onEntry;
        LinkSwitch on;
        const char* opens;
    };
    // "children23" and "childrens23" share a switch and a target, but the first opens on entry and
    // the second from the event. "pizzapass1" under Winter22 shows that another event's switch
    // does not open a link.
    const Case cases[] = {
        {"winter22", true, LinkSwitch::Winter22, "winter_start"},
        {"winter22", true, LinkSwitch::None, ""},
        {"easter23", true, LinkSwitch::Easter23, "2023easter_start"},
        {"children23", true, LinkSwitch::ChildrensDay23, "children23_start"},
        {"children23", false, LinkSwitch::ChildrensDay23, ""},
        {"childrens23", false, LinkSwitch::ChildrensDay23, "children23_start"},
        {"grandpi1", true, LinkSwitch::RecurringEvent, "grandpi_start"},
        {"pizzapass1", true, LinkSwitch::Winter22, ""},
        {"pizzapass1", true, LinkSwitch::ZuzuzPass1, "pizza_pass"},
        {"halloween23", true, LinkSwitch::None, ""},
        {"somewhere", true, LinkSwitch::Winter22, ""},
    };
    for (const Case& c : cases) {
        // The callback says yes to one switch per row, so a link that asks for the wrong switch
        // resolves to an empty text.
        const std::string opened =
            title_rules::resolveDeepLink(c.link, c.onEntry, [&c](LinkSwitch which) { return which == c.on; });
        EXPECT_EQ(opened, c.opens) << c.link << (c.onEntry ? " on entry" : " from the event");
    }
}

TEST(AppVersionText, ReadsMajorMinorPatchAndBuild) {
    struct Case {
        const char* text;
        int major, minor, patch, build;
    };
    // The build comes from the brackets: "5.1.2" without them reads as all zeros, while "7 (12)"
    // keeps build 12 although its version part reads as zeros. A missing patch becomes 0 and a
    // fourth number is dropped.
    const Case cases[] = {
        {"5.1.2 (317)", 5, 1, 2, 317},
        {"1.4 (9)", 1, 4, 0, 9},
        {"2.0.1.7 (3)", 2, 0, 1, 3},
        {"5.1.2", 0, 0, 0, 0},
        {"N/A", 0, 0, 0, 0},
        {"7 (12)", 0, 0, 0, 12},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const AppVersion v(c.text);
        EXPECT_EQ((std::vector<int>{v.major, v.minor, v.patch, v.build}),
                  (std::vector<int>{c.major, c.minor, c.patch, c.build}))
            << c.text;
    }
    // The parts compare as numbers: 10 beats 9 here, while a text comparison would put "1.10"
    // before "1.9".
    EXPECT_TRUE(AppVersion("1.10.0 (1)").isHigherThan(AppVersion("1.9.9 (50)")));
    EXPECT_FALSE(AppVersion("1.2.3 (9)").isHigherThan(AppVersion("1.2.3 (1)"))) << "the build number is not compared";
    EXPECT_FALSE(AppVersion("0.9.0 (1)").isHigherThan(AppVersion("1.0.0 (1)")));
}

TEST(AppVersionText, TheGameNamesItsOwnVersionAndBuild) {
    const std::string text = getAppVersionString();
    const AppVersion version(text);
    // Rebuilding the text from its parsed parts demands exactly three numbers and a build. "1.4
    // (9)", for instance, would come back as "1.4.0 (9)" and fail.
    EXPECT_EQ(text, std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                        std::to_string(version.patch) + " (" + std::to_string(version.build) + ")");
    EXPECT_NE(text, "5.1.2 (317)");
}

TEST(TitleSummerCountdown, ShowsOnlyWhileThereIsTimeLeftWithinAYear) {
    EXPECT_FALSE(IntroLayer::summerTimerShows(-3600)) << "past the end";
    EXPECT_FALSE(IntroLayer::summerTimerShows(0));
    EXPECT_TRUE(IntroLayer::summerTimerShows(1));
    // The longest countdown shown is 364 days of 86400 seconds, and that limit itself still
    // counts.
    EXPECT_TRUE(IntroLayer::summerTimerShows(31449600));
    EXPECT_FALSE(IntroLayer::summerTimerShows(31449601));
}

}  // namespace
