// The settings popup's decisions without a scene: the volume steps, the help page's query, who sees which
// parts, the language list, the twice-asked erase, the data removal's outcomes, sign-in failures, the save
// chooser's cloud figures and the share text.
#include <gtest/gtest.h>

#include <map>

#include "core/NumberFormat.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/settings/SettingsRules.h"

namespace {

using namespace settings_rules;

TEST(SettingsSliders, LevelsFollowTheTrackInWholeSteps) {
    // Track 200 long, knob inset 10: the steps are 18 apart, from x = 10 to x = 190.
    const SliderTrack track{200.0f, 10.0f};
    struct Case {
        const char* what;
        float x;
        int level;
    };
    for (const Case c : {Case{"far left, beyond the end", -50.0f, 0}, Case{"the first step's middle", 10.0f, 0},
                         Case{"under half a step", 18.9f, 0}, Case{"just over half a step", 19.1f, 1},
                         Case{"seven steps", 136.0f, 7}, Case{"far right, beyond the end", 500.0f, 10}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(levelFromX(c.x, track), c.level);
    }
    // The knob and the fill use different scales. The knob stays inside the insets, 10 + 7 * 18 =
    // 136, while the fill is a share of the whole track, 200 * 7 / 10 = 140.
    EXPECT_FLOAT_EQ(knobOffset(7, track), 136.0f);
    EXPECT_FLOAT_EQ(fillWidth(7, track), 140.0f);
    EXPECT_FLOAT_EQ(knobOffset(0, track), 10.0f);
    // Two insets of 10 on a track of 10 leave a span of -10, so the level has to be settled before
    // anything is divided by the span.
    EXPECT_EQ(levelFromX(50.0f, SliderTrack{10.0f, 10.0f}), 0) << "a track shorter than the knob has one level";

    struct Stored {
        float volume;
        int level;
        bool muted;
    };
    // Stored volumes may lie outside 0 to 1 and are held to the ends: 3.0 gives 10 and -1.0 gives
    // 0. The value 0.05 is half a step and must come out as 0 and muted, so a half is not rounded
    // up here.
    for (const Stored s : {Stored{0.7f, 7, false}, Stored{0.0f, 0, true}, Stored{0.05f, 0, true},
                           Stored{1.0f, 10, false}, Stored{3.0f, 10, false}, Stored{-1.0f, 0, true}}) {
        SCOPED_TRACE(s.volume);
        EXPECT_EQ(levelFromVolume(s.volume), s.level);
        EXPECT_EQ(isMutedLevel(levelFromVolume(s.volume)), s.muted);
    }
    EXPECT_FLOAT_EQ(volumeOfLevel(0), 0.0f) << "level 0 is silence";
    // The text is held to 0 to 10 on its own, so a caller passing an unchecked level still shows a
    // number the slider can have.
    EXPECT_EQ(levelText(12), "10");
    EXPECT_EQ(levelText(-3), "0");
}

TEST(SettingsFullScreen, TheStoredChoiceHoldsUnlessTheCommandLineSaysWindowed) {
    struct Case {
        const char* commandLine;
        bool stored;
        bool fullScreen;
    };
    // The switch works one way only: -windowed overrides a stored full screen, but nothing on the
    // command line turns a stored windowed choice into full screen. Other arguments leave the
    // stored choice alone.
    for (const Case c : {Case{"", true, true}, Case{"", false, false}, Case{"-windowed", true, false},
                         Case{"-windowed", false, false}, Case{"-other", true, true}}) {
        SCOPED_TRACE(std::string(c.commandLine) + (c.stored ? " stored full" : " stored windowed"));
        EXPECT_EQ(opensFullScreen(c.commandLine, c.stored), c.fullScreen);
    }
}

TEST(SettingsHelpPage, EveryQueryValueIsEncoded) {
    HelpQuery query;
    // The full stops become %2E and the space %20 rather than a plus sign, while the parentheses
    // and the hyphen of pt-BR stay as they are. The expected address fixes these choices and also
    // the order of the parameters.
    query.version = "5.1.2 (317)";
    query.analyticsId = 42;
    query.day = 12;
    query.gems = 30;
    query.language = "pt-BR";
    EXPECT_EQ(helpPageAddress("https://help.example/ask?", query),
              "https://help.example/ask?game_version=5%2E1%2E2%20(317)&player_id=42&game_day=12&gems_amount=30"
              "&language=pt-BR")
        << "signed out: no account part";
    // Left as it is, the & would start a second player_id parameter and the # would turn the rest
    // of the query into a fragment. Encoded, both stay inside the account value, which stands
    // between the version and the player id.
    query.accountId = "me&player_id=1#x";
    // An empty language keeps its key with nothing after it, unlike the account part, which is
    // left out altogether when there is no account.
    query.language = "";
    EXPECT_EQ(helpPageAddress("https://help.example/ask?", query),
              "https://help.example/ask?game_version=5%2E1%2E2%20(317)&brindlex_id=me%26player_id%3D1%23x"
              "&player_id=42&game_day=12&gems_amount=30&language=");
    EXPECT_EQ(helpPageAddress("", query), "") << "no help page set: no address";
    // The two bytes \xc3\xa9 are one UTF-8 character; each byte is encoded by itself, with
    // upper-case hex digits.
    EXPECT_EQ(encodeQueryValue("a\xc3\xa9 /?"), "a%C3%A9%20%2F%3F");
}

TEST(SettingsLayoutRules, YoungAndOptedOutPlayersSeeLess) {
    struct Case {
        int32_t age;
        bool optedOut;
        bool reduced, help, sticker, dataSharing, account, analyticsId;
    };
    // The ages 15 and 16 stand on either side of the limit for the reduced layout. Opting out is a
    // separate matter: a player of 30 keeps the full layout with data sharing and the account, but
    // loses the help, the sticker and the analytics id.
    for (const Case c : {Case{15, false, true, false, false, false, false, false},
                         Case{16, false, false, true, true, true, true, true},
                         Case{30, true, false, false, false, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.age) + (c.optedOut ? " opted out" : ""));
        const Layout layout = decideLayout(c.age, c.optedOut);
        EXPECT_EQ(layout.reduced, c.reduced);
        EXPECT_EQ(layout.help, c.help);
        EXPECT_EQ(layout.sticker, c.sticker);
        EXPECT_EQ(layout.dataSharing, c.dataSharing);
        EXPECT_EQ(layout.account, c.account);
        EXPECT_EQ(layout.analyticsId, c.analyticsId);
    }
    EXPECT_EQ(bottomButtonPositions(1, true), std::vector<engine::Vec2>{engine::Vec2(0.5f, 0.289f)});
    EXPECT_NEAR(topButtonX(0, 3, false), 0.125f, 1e-5f) << "the full layout's top row fills the left half";
    EXPECT_NEAR(topButtonX(1, 3, true), 0.5f, 1e-5f) << "the young layout's top row is centred";
    // The b goes straight after the number, before the build in parentheses, not at the end of the
    // line. An id of 0 leaves out the id part even with the same flags, as the next check shows.
    EXPECT_EQ(versionLine("Version", "5.1.2 (317)", 42, true, true), "Version 5.1.2b (317) (id: 42)");
    EXPECT_EQ(versionLine("Version", "5.1.2", 0, true, true), "Version 5.1.2b") << "a version without a build";
    EXPECT_EQ(versionLine("Version", "5.1.2 (317)", 42, false, false), "Version 5.1.2 (317)");
    EXPECT_EQ(versionLine("Version", "5.1.2 (317)", 0, true, false), "Version 5.1.2 (317)");
}

TEST(SettingsLanguages, PreselectionAndReportedChoice) {
    const int english = preselectedLanguageRow("en");
    EXPECT_STREQ(languageRows()[size_t(english)].code, "en");
    struct Case {
        const char* gameLanguage;
        const char* row;
    };
    // Codes match whatever their case, with an underscore or a hyphen, and a script part in the
    // middle is passed over: ZH-Hant-TW finds zh-TW. A language without a row, or none at all,
    // falls back to English, so the result can be used as an index without a check.
    for (const Case c :
         {Case{"de", "de"}, Case{"pt_BR", "pt-BR"}, Case{"nl", "en"}, Case{"", "en"}, Case{"ZH-Hant-TW", "zh-TW"}}) {
        SCOPED_TRACE(c.gameLanguage);
        EXPECT_STREQ(languageRows()[size_t(preselectedLanguageRow(c.gameLanguage))].code, c.row);
    }
    EXPECT_EQ(chosenLanguage(english, english), std::nullopt) << "the same row reports nothing";
    // Row 4 is written out here, so reordering the language rows breaks this check even when the
    // codes are unchanged. Row 99 is past the end and reports no choice instead of reading beyond
    // the table.
    EXPECT_EQ(chosenLanguage(english, 4), std::optional<std::string>("de"));
    EXPECT_EQ(chosenLanguage(english, 99), std::nullopt);
}

// The first Erase only moves the flow on to its second question; the second one ends it. Keep and
// Close both end in Kept at either question.
TEST(SettingsErase, OnlyTheSecondRedAnswerErases) {
    using A = EraseFlow::Answer;
    using S = EraseFlow::Step;
    struct Case {
        const char* what;
        std::vector<A> answers;
        S end;
        bool erased;
    };
    const Case cases[] = {{"Keep", {A::Keep}, S::Kept, false},
                          {"close or Escape", {A::Close}, S::Kept, false},
                          {"Erase, then Keep", {A::Erase, A::Keep}, S::Kept, false},
                          {"Erase, then Escape", {A::Erase, A::Close}, S::Kept, false},
                          {"Erase twice", {A::Erase, A::Erase}, S::Erased, true},
                          {"a late third answer", {A::Erase, A::Erase, A::Erase}, S::Erased, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EraseFlow flow;
        int erases = 0;
        // answer() returns true only for the answer that erases. Counting those returns catches
        // what the end step cannot: a third Erase that reported erasing again would still end in
        // Erased, but with a count of 2.
        for (A answer : c.answers) erases += flow.answer(answer) ? 1 : 0;
        EXPECT_EQ(flow.step(), c.end);
        EXPECT_EQ(erases, c.erased ? 1 : 0) << "erased at most once";
    }
}

TEST(SettingsConsentAndLogin, OutcomesSayWhatHappened) {
    // A failed removal must not count as opted out, whereas one applied only locally does, so the
    // two need separate outcomes although neither is Removed.
    EXPECT_EQ(removalOutcome(true, true), RemovalOutcome::Removed);
    EXPECT_EQ(removalOutcome(true, false), RemovalOutcome::Failed);
    EXPECT_EQ(removalOutcome(false, false), RemovalOutcome::AppliedLocally);
    EXPECT_FALSE(optsOut(RemovalOutcome::Failed));
    EXPECT_TRUE(optsOut(RemovalOutcome::AppliedLocally));

    EXPECT_EQ(classifyLoginError(kNoAnswerCode, ""), LoginFailure::NoAnswer);
    EXPECT_EQ(classifyLoginError(3, "  \n"), LoginFailure::NoAnswer) << "an empty server text says nothing";
    EXPECT_EQ(classifyLoginError(3, "Account locked"), LoginFailure::ServerText);
    // Tidying turns the line break and the space after it into one space and drops the control
    // character \x07.
    EXPECT_EQ(loginFailureText(LoginFailure::ServerText, "Account\n locked\x07"), "Account locked");
    // The two-byte character begins at byte 200, so a cut at exactly 200 bytes would keep its
    // first half and leave invalid UTF-8. The whole character goes, and 199 letters remain.
    const std::string longText = std::string(199, 'a') + "\xc3\xa9" + "tail";
    EXPECT_EQ(tidyServerText(longText), std::string(199, 'a')) << "cut before a split character";
    for (LoginFailure failure : {LoginFailure::NoServer, LoginFailure::PlatformDown, LoginFailure::NoAnswer})
        EXPECT_FALSE(loginFailureText(failure, "").empty());
}

TEST(SettingsSaveChooser, CloudFiguresComeFromTheSummary) {
    EXPECT_EQ(cloudFigures(nullptr), std::nullopt) << "no summary: the cloud copy cannot be read";
    RemoteProfileSummary summary;
    summary.day = 31;
    // The summary counts funds in units a hundred times larger than the chooser's figures: 12345
    // becomes 1234500.
    summary.funds = 12345;
    const auto figures = cloudFigures(&summary);
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->day, 31);
    EXPECT_EQ(figures->funds, 1234500);
    EXPECT_EQ(fundsText(figures->funds), "Funds: " + formatNumber(1234500, false));
    EXPECT_EQ(dayText(31), "Day: 31");
    // Times 100 this is 200,000,000,000, far beyond 32 bits. The result must stop at the largest
    // int32 value, so the limit has to apply before the product is narrowed.
    summary.funds = 2000000000;
    EXPECT_EQ(cloudFigures(&summary)->funds, 2147483647) << "a huge figure stays in range";
}

TEST(SettingsShare, TheHashtagOutsideTheLessonAndCaptionsInIt) {
    // Outside the lesson the draw is ignored, whatever its value.
    for (int draw : {0, 7, 10}) EXPECT_EQ(shareText(false, draw), "#Fornalia");
    std::map<std::string, int> drawn;
    // Taking each index once shows the odds of an even draw: the list names one caption twice, so
    // ten different texts come out and that one is counted 2.
    for (int draw = 0; draw < int(shareCaptions().size()); ++draw) ++drawn[shareText(true, draw)];
    EXPECT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn["@pelzinora48 Thank you for coming! Enjoy the pizza! #Fornalia"], 2) << "twice as likely";
    // A draw past the end takes the last caption; it does not wrap round to the start.
    EXPECT_EQ(shareText(true, 99), shareCaptions().back());
}

}  // namespace
