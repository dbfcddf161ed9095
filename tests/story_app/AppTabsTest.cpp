// The collection app as the player opens it: the tabs a profile gives, the badges the new entries light,
// how leaving a tab uses them up and what is written back when the app closes.
#include <functional>
#include <string>
#include <vector>

#include "StoryAppFixture.h"

namespace {

using story_app_test::StoryAppTest;

// ---- the tabs a profile gives ------------------------------------------------------------------------

struct TabsCase {
    const char* name;
    std::function<void(PlayerProfile&)> seed;
    const char* tabs;
};

class TabsByProfile : public StoryAppTest, public ::testing::WithParamInterface<TabsCase> {};

TEST_P(TabsByProfile, TheSideBarListsWhatHasContent) {
    GetParam().seed(*profile);
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(tabs(app), GetParam().tabs);
    EXPECT_EQ(app->getCurrentTab(), Ch5InvestigationLayer::kCharactersTab);
    EXPECT_TRUE(shown("page_characters"));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, TabsByProfile,
    ::testing::Values(
        TabsCase{"Empty", [](PlayerProfile&) {}, "tab_character"},
        TabsCase{"AnItem", [](PlayerProfile& p) { p.setChapter5ItemCollected(26, true); }, "tab_character tab_item"},
        TabsCase{"AnItemTheTableLacks", [](PlayerProfile& p) { p.setChapter5ItemCollected(99, true); },
                 "tab_character"},
        TabsCase{"FoundEvidence", [](PlayerProfile& p) { p.setCh5EvidenceStep(0, "letter"); },
                 "tab_character tab_evidence"},
        TabsCase{"UsedEvidenceAlone", [](PlayerProfile& p) { p.setCh5EvidenceStep(-2, "knife"); },
                 "tab_character tab_evidence"},
        TabsCase{"ALoggedDay", [](PlayerProfile& p) { p.setCh5InvestigatedDays("4"); }, "tab_character tab_log"},
        TabsCase{"Everything",
                 [](PlayerProfile& p) {
                     p.setCh5InvestigatedDays("4");
                     p.setCh5EvidenceStep(0, "knife");
                     p.setChapter5ItemCollected(3, true);
                 },
                 "tab_character tab_item tab_evidence tab_log"}),
    [](const ::testing::TestParamInfo<TabsCase>& info) { return std::string(info.param.name); });

// ---- the badges of the buffer ---------------------------------------------------------------------------

struct BadgeCase {
    const char* name;
    const char* buffer;
    std::vector<std::string> badges;  // tab and card badges shown
    const char* writtenBack;          // after closing from the Characters tab
};

class BadgesFromBuffer : public StoryAppTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgesFromBuffer, ShowAndAreWrittenBackWhileUnread) {
    profile->setChapter5ItemCollected(3, true);
    profile->setCh5EvidenceStep(0, "letter");
    profile->setCollectionAppNotifBuffer(GetParam().buffer);
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    std::vector<std::string> lit;
    for (const char* tab : {"tab_character", "tab_item", "tab_evidence"})
        if (tabBadgeShown(tab)) lit.push_back(tab);
    // The cards' own marks (their pages are not on screen yet).
    for (const char* card : {"evidence:letter", "item:3"})
        if (find(card) && find(card)->isVisible()) lit.push_back(card);
    EXPECT_EQ(lit, GetParam().badges);
    closeApp(app);
    EXPECT_EQ(profile->getCollectionAppNotifBuffer(), GetParam().writtenBack);
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, BadgesFromBuffer,
    ::testing::Values(BadgeCase{"TheSameEntryTwice",
                                "evidence:letter,evidence:letter",
                                {"tab_evidence", "evidence:letter"},
                                "evidence:letter"},
                      BadgeCase{"AFactTheTableLacks", "description:nobody", {"tab_character"}, ""},
                      BadgeCase{
                          "AKnownFact", "description:keh_1,description:keh_1", {"tab_character"}, "description:keh_1"},
                      BadgeCase{"AnEntryWithoutAColon", "garbage,item:3", {"tab_item", "item:3"}, "item:3"},
                      BadgeCase{"AnItemNotCollected", "item:13", {"tab_item"}, ""},
                      BadgeCase{"AnotherKind", "photo:letter", {}, ""}),
    [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

// ---- using the entries up -------------------------------------------------------------------------------

class AppTabs : public StoryAppTest {};

TEST_F(AppTabs, LeavingATabUsesUpItsEntriesButNotAnUnsolvedPuzzle) {
    profile->setChapter5ItemCollected(3, true);
    profile->setCh5EvidenceStep(0, "letter");
    profile->setCh5EvidenceStep(0, "diary_entry");
    profile->setCollectionAppNotifBuffer("item:3,evidence:diary_entry,evidence:letter,description:keh_1");
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);

    // The Items tab, then back to Characters: the item is seen.
    input().tapNode(find("tab_item"));
    step(0.1f);
    EXPECT_TRUE(shown("item:3"));
    input().tapNode(find("tab_character"));
    step(0.1f);
    EXPECT_FALSE(tabBadgeShown("tab_item"));
    EXPECT_FALSE(find("item:3")->isVisible());

    // Closing on the Evidence tab sees the letter; the locked diary keeps its mark and the tab's.
    input().tapNode(find("tab_evidence"));
    step(0.1f);
    closeApp(app);
    EXPECT_EQ(profile->getCollectionAppNotifBuffer(), "description:keh_1,evidence:diary_entry")
        << "facts first, then the puzzles still waiting";

    app = openApp();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(shown("item:3"));
    EXPECT_TRUE(tabBadgeShown("tab_evidence"));
}

TEST_F(AppTabs, ACardOpensItsPageAndTheTabAgainLeavesIt) {
    profile->setCh5EvidenceStep(0, "letter");
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    input().tapNode(find("tab_evidence"));
    step(0.1f);
    input().tapNode(find("evidence_card_letter"));
    step(0.1f);
    EXPECT_TRUE(shown("evidence_panel_letter"));
    EXPECT_TRUE(shown("back"));
    EXPECT_FALSE(shown("page_evidence"));

    // Selecting the tab that is already current (its button is held down) leaves the page, as the back button
    // does.
    app->selectTab(Ch5InvestigationLayer::kEvidenceTab);
    step(0.1f);
    EXPECT_FALSE(shown("evidence_panel_letter"));
    EXPECT_FALSE(shown("back"));
    EXPECT_TRUE(shown("page_evidence"));
    input().tapNode(find("evidence_card_letter"));
    step(0.1f);
    input().tapNode(find("back"));
    step(0.1f);
    EXPECT_FALSE(shown("evidence_panel_letter"));
    EXPECT_TRUE(shown("page_evidence"));
}

}  // namespace
