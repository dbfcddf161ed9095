// Searching the shops: the taps of an investigation visit on Revovure's box, items and seed bag, and on Keh's
// curtain, items and chain mock-up; a visit that is not a search takes none.
#include <string>
#include <vector>

#include "VisitSceneFixture.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/ArtRecipe.h"
#include "engine/render/Image.h"
#include "support/WiredLayers.h"

namespace {

using visits_test::VisitSceneTest;

// Drives Revovure's and Keh's shops with taps at screen points and checks what each leaves in the
// profile, on the nodes and on the visit's clock. SetUp puts a recorder in place of the got-item
// screen, so a collected item adds its name to shown_ instead of opening a scene. The tap tests
// set the evidence steps before they open a shop, because the shop's content depends on them. A
// tap that hits nothing costs 20 seconds, so the clock tells a miss from a hit. Two further tests
// only measure where Keh's mock-up stands.
class ShopTaps : public VisitSceneTest {
protected:
    void SetUp() override {
        VisitSceneTest::SetUp();
        // The recorder hands back a null scene and never calls the close callback, so a test stays
        // in the shop after collecting an item.
        links_.slots.gotItemScene = [this](const std::string& name, const std::string&, const std::string&,
                                           const screen_links::CloseCallback&) {
            shown_.push_back(name);
            return static_cast<engine::Scene*>(nullptr);
        };
        links_.apply();
    }
    // The tag of a hotspot is the item's id, the same number that isChapter5ItemCollected takes.
    // Null means no such spot, so callers assert before they tap.
    static engine::Node* hotspot(const std::vector<engine::Node*>& spots, int tag) {
        for (engine::Node* spot : spots)
            if (spot->getTag() == tag) return spot;
        return nullptr;
    }

    std::vector<std::string> shown_;
    // Declared after shown_ and so destroyed before it: the recorder writes to shown_ through
    // this.
    test_support::ScopedScreenLinks links_;
};

TEST_F(ShopTaps, RevovuresBoxHoldsItsItemAndTheSeedBag) {
    // Step -1 means not found yet and 0 is the first step after finding. The photo starts at
    // 399999, one below the lowest step that the bag leaves alone.
    profile->setCh5EvidenceStep(-1, "zucchini_seed_bag");
    profile->setCh5EvidenceStep(399999, "photo_revovure");
    SceneRevovureShop* shop = openShop<SceneRevovureShop>("Ch5_act2_revovure_conv3", true);
    ASSERT_NE(shop, nullptr);
    // The first search visit asks Revovure's leave, once.
    EXPECT_NE(engine::testing::Harness::findByName(shop, "searchPermitted"), nullptr);
    EXPECT_TRUE(profile->getBool("CH5_REVOVURE_VISIT_INTERACTABLE", false));
    engine::testing::Harness::findByName(shop, "searchPermitted")->removeFromParent();
    // Gets the clock well away from zero, as a missed tap is free until the clock has moved.
    advance(5.0f);

    engine::Node* recipeCard = hotspot(shop->getHotspots(), 3);
    ASSERT_NE(recipeCard, nullptr);
    // The tap itself steps the game by 0.05 s, which the tolerance of 0.2 s below absorbs.
    const float before = shop->getClock().elapsed();
    tapOn(recipeCard);
    EXPECT_FALSE(profile->isChapter5ItemCollected(3)) << "the card lies in the shut box";
    EXPECT_NEAR(shop->getClock().elapsed(), before + 20.0f, 0.2f) << "so the tap hit nothing";

    tapOn(shop->getBox());
    // Tag 2 marks the open box. Only from here on does a tap on the same card collect it.
    EXPECT_EQ(shop->getBox()->getTag(), 2);
    EXPECT_TRUE(shop->getSeedBag()->isVisible());
    tapOn(recipeCard);
    EXPECT_TRUE(profile->isChapter5ItemCollected(3));
    // Exactly one entry: the earlier tap on the shut box must not have asked for the screen
    // either.
    EXPECT_EQ(shown_, std::vector<std::string>{"Old recipe card"});

    tapOn(shop->getSeedBag());
    EXPECT_EQ(profile->getCh5EvidenceStep("zucchini_seed_bag"), 0);
    EXPECT_EQ(profile->getCh5EvidenceStep("photo_revovure"), 400100);
    EXPECT_FALSE(shop->getSeedBag()->isVisible());
}

TEST_F(ShopTaps, TheSeedBagMovesRevovuresPhotoOnlyWhileItIsBehind) {
    // The photo moves to 400100 only from below 400000. So 400000 itself stays, although it is
    // less than 400100, and 400200 is not pulled back.
    const std::pair<int, int> cases[] = {{-1, 400100}, {399999, 400100}, {400000, 400000}, {400200, 400200}};
    for (const auto& [photoBefore, photoAfter] : cases) {
        profile->setBool("CH5_REVOVURE_VISIT_INTERACTABLE", true, false);
        profile->setCh5EvidenceStep(0, "zucchini_seed_bag");  // found in an earlier visit
        profile->setCh5EvidenceStep(photoBefore, "photo_revovure");
        SceneRevovureShop* shop = openShop<SceneRevovureShop>("Ch5_act3_revovure_conv1", true);
        ASSERT_NE(shop, nullptr);
        tapOn(shop->getBox());
        EXPECT_FALSE(shop->getSeedBag()->isVisible()) << "nothing left in the box";
        // The bag is hidden in this visit, yet a photo that is behind must still end at 400100:
        // the move does not depend on finding the bag now.
        tapOn(shop->getSeedBag());
        EXPECT_EQ(profile->getCh5EvidenceStep("photo_revovure"), photoAfter) << photoBefore;
        // Each pass takes its shop off again, so the next one is pushed over the same scene; the
        // step lets the switch happen.
        engine::Director::getInstance()->popScene();
        step(0.1f);
    }
}

TEST_F(ShopTaps, KehsCurtainItemsAndMockup) {
    profile->setCh5EvidenceStep(-1, "zuzuz_chain_mockup");
    profile->setCh5EvidenceHighlight("zuzuz_chain_mockup", true);
    profile->setCh5EvidenceStep(5, "photo_keh");
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->getEvidenceHighlight(), nullptr) << "the mock-up sparkles";
    tapOn(shop->getCurtain());
    // The curtain needs a moment before its tag is read, unlike Revovure's box, which is checked
    // straight after the tap.
    advance(0.5f);
    EXPECT_EQ(shop->getCurtain()->getTag(), 2);

    engine::Node* keys = hotspot(shop->getHotspots(), 20);
    ASSERT_NE(keys, nullptr);
    tapOn(keys);
    EXPECT_TRUE(profile->isChapter5ItemCollected(20));

    tapOn(shop->getMockup());
    EXPECT_EQ(profile->getCh5EvidenceStep("zuzuz_chain_mockup"), 0);
    EXPECT_EQ(profile->getCh5EvidenceStep("photo_keh"), 131210);
    // The node is hidden, not removed, so its place can still be measured and tapped below.
    EXPECT_FALSE(shop->getMockup()->isVisible());
    EXPECT_FALSE(shop->getEvidenceHighlight()->isVisible());

    // Found once, its place is nothing any more: a missed tap, and the photo stays where it is.
    profile->setCh5EvidenceStep(7, "photo_keh");
    advance(5.0f);
    const float before = shop->getClock().elapsed();
    // Its left end, clear of Keh standing behind it (a tap on him is a talk).
    const engine::Rect place = shop->getMockup()->getBoundingBox();
    // The bounding box is in the parent's space, so the point goes through the parent to reach the
    // screen. It lies a tenth of the width in from the left, where tapOn would have used the
    // centre.
    input().tap(shop->getMockup()->getParent()->convertToWorldSpace(
        engine::Vec2(place.getMinX() + 0.1f * place.size.width, place.getMidY())));
    step(0.05f);
    EXPECT_NEAR(shop->getClock().elapsed(), before + 20.0f, 0.2f);
    EXPECT_EQ(profile->getCh5EvidenceStep("photo_keh"), 7);
}

// The mock-up is a price card on the back wall: it stands whole, clear of the doorway Keh stands in.
TEST_F(ShopTaps, KehsMockupStandsClearOfHisDoorway) {
    profile->setCh5EvidenceStep(-1, "zuzuz_chain_mockup");
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    // The two bounding boxes can be compared only while both nodes share a parent.
    ASSERT_EQ(shop->getMockup()->getParent(), shop->getCurtain()->getParent());
    EXPECT_LE(shop->getMockup()->getBoundingBox().getMaxX(), shop->getCurtain()->getBoundingBox().getMinX());
}

// The pot's steam drifts up beside the price card, never over it: in every frame of its loop the last column the
// steam shows lies left of the card.
TEST_F(ShopTaps, KehsPotSteamStaysOffTheMockup) {
    profile->setCh5EvidenceStep(-1, "zuzuz_chain_mockup");
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    // Looked up among the mock-up's siblings, so that the x values of both boxes are in one space.
    engine::Node* steam = shop->getMockup()->getParent()->getChildByName("sauceSmoke");
    ASSERT_NE(steam, nullptr);
    const float cardLeft = shop->getMockup()->getBoundingBox().getMinX();
    const float steamLeft = steam->getBoundingBox().getMinX();
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    for (int frame = 1; frame <= 7; ++frame) {
        const std::string name = "KehShopSprites/sauce_smoke0" + std::to_string(frame);
        SCOPED_TRACE(name);
        const engine::ArtRecipe* recipe = art->findFrame(name);
        ASSERT_NE(recipe, nullptr);
        engine::Image image;
        art->renderRecipe(*recipe, image);
        ASSERT_GT(image.getWidth(), 0);
        // Converts columns of the rendered image to points: a rect 60 points wide rendered 120
        // pixels wide gives 0.5.
        const float pointsPerPixel = recipe->storedRect().size.width / float(image.getWidth());
        int lastColumn = -1;
        // Each row is scanned from the right and only down to the best column so far, so
        // lastColumn can only grow. Pixels with an alpha of 8 or less count as empty.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = image.getWidth() - 1; x > lastColumn; --x)
                if (image.getPixel(x, y).a > 8) lastColumn = x;
        // A blank frame would leave -1 and could pass the comparison below without proving
        // anything.
        ASSERT_GE(lastColumn, 0) << "the frame shows some steam";
        // The +1 takes the right edge of the last column: at 0.5 points per pixel, column 99 ends
        // 50 points from the left of the stored rect.
        EXPECT_LT(steamLeft + recipe->storedRect().origin.x + float(lastColumn + 1) * pointsPerPixel, cardLeft);
    }
}

TEST_F(ShopTaps, AVisitThatIsNotASearchTakesNoTap) {
    profile->setCh5EvidenceStep(-1, "zuzuz_chain_mockup");
    profile->setCh5EvidenceStep(-1, "zucchini_seed_bag");
    SceneKehShop* keh = openKeh(sealing::kFirstVisit, false);
    ASSERT_NE(keh, nullptr);
    tapOn(keh->getCurtain());
    tapOn(keh->getMockup());
    // The same wait that lets the curtain open in a search, so the check below cannot pass merely
    // by looking too early.
    advance(0.5f);
    EXPECT_NE(keh->getCurtain()->getTag(), 2);
    EXPECT_EQ(profile->getCh5EvidenceStep("zuzuz_chain_mockup"), -1);
    engine::Director::getInstance()->popScene();
    step(0.1f);

    SceneRevovureShop* revovure = openShop<SceneRevovureShop>("Ch5_act2_revovure_conv3", false);
    ASSERT_NE(revovure, nullptr);
    EXPECT_EQ(engine::testing::Harness::findByName(revovure, "searchPermitted"), nullptr);
    tapOn(revovure->getBox());
    EXPECT_NE(revovure->getBox()->getTag(), 2);
    // The dialogue may make it a search after all.
    revovure->makeSceneInteractable();
    // The same shop object and the same box as before: only makeSceneInteractable lies between the
    // refused tap and this one.
    tapOn(revovure->getBox());
    EXPECT_EQ(revovure->getBox()->getTag(), 2);
}

}  // namespace
