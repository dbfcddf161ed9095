// The Evidence page as the player reads it: what is still available and what is used up, the hint icons,
// a step the table has no row for, and the Examine button's mark on the slab.
#include <string>

#include "StoryAppFixture.h"
#include "engine/scene/Label.h"
#include "ui/AdvButton.h"

namespace {

using story_app_test::StoryAppTest;

// Stores evidence steps on the profile, opens the investigation app on its Evidence tab, and reads
// the built nodes by name. Steps are written before openEvidence runs, and a later change to the
// profile is checked by closing the app and opening it again. x turns cards and the separator into
// world coordinates, so the tests can tell which section a card stands in.
class EvidencePages : public StoryAppTest {
protected:
    // A null from openApp is passed on for the caller to assert on. The step gives the tab switch
    // a frame before nodes are read.
    Ch5InvestigationLayer* openEvidence() {
        Ch5InvestigationLayer* app = openApp();
        if (app) app->selectTab(Ch5InvestigationLayer::kEvidenceTab);
        step(0.1f);
        return app;
    }
    // The position is relative to the parent, so the parent does the conversion; a missing node
    // reads as -1.
    static float x(const std::string& name) {
        engine::Node* node = find(name);
        return node ? node->getParent()->convertToWorldSpace(node->getPosition()).x : -1;
    }
};

TEST_F(EvidencePages, AvailableAndUsedStandInTheirOwnSections) {
    profile->setCh5EvidenceStep(0, "letter");
    profile->setCh5EvidenceStep(-2, "knife");
    profile->setCh5EvidenceStep(-3, "pomperonii_photo");
    // Both pieces are in the news buffer, so the knife's missing mark can only come from its used
    // step.
    profile->setCollectionAppNotifBuffer("evidence:knife,evidence:letter");
    ASSERT_NE(openEvidence(), nullptr);
    EXPECT_TRUE(shown("evidence_available"));
    EXPECT_TRUE(shown("evidence_used"));
    EXPECT_EQ(find("evidence_card_diary_entry"), nullptr) << "not found yet";
    const float separator = x("separator");
    EXPECT_LT(x("evidence_card_letter"), separator);
    EXPECT_GT(x("evidence_card_knife"), separator);
    EXPECT_GT(x("evidence_card_pomperonii_photo"), separator) << "any step below -1 is used up";
    EXPECT_TRUE(shown("evidence:letter"));
    EXPECT_FALSE(shown("evidence:knife")) << "used evidence is never new";
}

TEST_F(EvidencePages, UsedEvidenceAloneStartsAtTheLeftWithoutTheOtherSection) {
    profile->setCh5EvidenceStep(-2, "knife");
    ASSERT_NE(openEvidence(), nullptr);
    EXPECT_EQ(find("evidence_available"), nullptr);
    EXPECT_EQ(find("separator"), nullptr);
    EXPECT_TRUE(shown("evidence_used"));
    // The bound is the page's own x plus half its width, so the check fixes the side and not an
    // exact margin.
    EXPECT_LT(x("evidence_card_knife"), x("page_evidence") + 0.5f * find("page_evidence")->getContentSize().width);
}

TEST_F(EvidencePages, HintIconsShowOnceUnlockedAndAStepWithoutARowKeepsItsCard) {
    profile->setCh5EvidenceStep(1, "letter");
    profile->setCh5EvidenceStep(7, "knife");
    Ch5InvestigationLayer* app = openEvidence();
    ASSERT_NE(app, nullptr);
    // Both icons exist while locked and are only hidden, so existence and visibility are checked
    // apart.
    ASSERT_NE(find("hint_paper"), nullptr);
    ASSERT_NE(find("hint_ink"), nullptr);
    EXPECT_FALSE(shown("hint_paper"));
    // The label is searched for inside the knife's card, because "name" does not tell one card
    // from another.
    auto* name = dynamic_cast<engine::Label*>(find(find("evidence_card_knife"), "name"));
    ASSERT_NE(name, nullptr) << "the card stays";
    EXPECT_EQ(name->getString(), "");
    auto* card = dynamic_cast<AdvButton*>(find("evidence_card_knife"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getIcon(), nullptr) << "no picture stands in for a step without a row";

    // Unlocking counts from the next opening.
    profile->setBool("ch5_evidence_hints_unlocked", true, false);
    closeApp(app);
    ASSERT_NE(openEvidence(), nullptr);
    EXPECT_TRUE(shown("hint_paper"));
    EXPECT_TRUE(shown("hint_ink"));
}

TEST_F(EvidencePages, TheSlabsExamineMarkWaitsForAllSevenPieces) {
    profile->setCh5EvidenceStep(0, "stone_slab");
    // Six of seven is the closest case below the limit; only piece 7 is left for the second
    // opening.
    for (int piece = 1; piece <= 6; ++piece) profile->setChapter5StonePieceCollected(piece, true);
    Ch5InvestigationLayer* app = openEvidence();
    ASSERT_NE(app, nullptr);
    input().tapNode(find("evidence_card_stone_slab"));
    step(0.1f);
    engine::Node* examine = find(find("evidence_panel_stone_slab"), "button");
    ASSERT_NE(examine, nullptr) << "the button is always there";
    EXPECT_FALSE(shown(find(examine, "evidence:stone_slab")));
    closeApp(app);

    profile->setChapter5StonePieceCollected(7, true);
    app = openEvidence();
    ASSERT_NE(app, nullptr);
    input().tapNode(find("evidence_card_stone_slab"));
    step(0.1f);
    EXPECT_TRUE(shown(find(find(find("evidence_panel_stone_slab"), "button"), "evidence:stone_slab")));
    closeApp(app);

    // All seven pieces are still collected here, so the step alone takes the mark away.
    profile->setCh5EvidenceStep(111111, "stone_slab");
    app = openEvidence();
    ASSERT_NE(app, nullptr);
    input().tapNode(find("evidence_card_stone_slab"));
    step(0.1f);
    engine::Node* whole = find(find("evidence_panel_stone_slab"), "button");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(shown(find(whole, "evidence:stone_slab"))) << "a whole slab needs nothing more";
}

}  // namespace
