// The shop's decoration factory placing the playful pieces: which piece each catalogue sprite name becomes
// and where it stands, the row of oil lamps, the neon table lights' glow, and pieces whose pictures are
// missing.
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "decor/AnimatedDecorSprites.h"
#include "decor/HalloweenDecor.h"
#include "decor/InteractableDecorItems.h"
#include "interior/DecorViewFixture.h"

namespace decor_view_test {
namespace {

// The fixture drives the decoration factory directly: a test registers the picture frames a piece
// needs, hands the factory a hand-built record, then looks the result up by id and inspects its
// node. Frames must be registered before the record is handed over, since a piece whose pictures
// are missing is not placed. Parent, anchor and position are checked on the live nodes under the
// shop's view or counter.
class PlayfulPlacing : public DecorViewTest {
protected:
    // Scans the factory's list for the first entry with this id. The pointer leads into that list,
    // so look the piece up again after another createDecorNode.
    const PlacedDecor* placed(int id) const {
        for (const PlacedDecor& p : factory->getPlacedDecor())
            if (p.info.id == id) return &p;
        // Null means "not placed", which the missing-pictures check relies on; other callers
        // assert against it before dereferencing.
        return nullptr;
    }
    // Numbers are padded to two digits: a count of 15 registers base01 to base09, then base10 to
    // base15.
    static void addNumbered(const std::string& base, int count) {
        for (int n = 1; n <= count; ++n) addFrame(base + (n < 10 ? "0" : "") + std::to_string(n), 60, 60);
    }
};

TEST_F(PlayfulPlacing, EachSpriteNameBecomesItsPieceInItsPlace) {
    addNumbered("sprites/capsule_machine", 5);
    addNumbered("sprites/clawmachine", 15);
    addNumbered("sprites/sleepy_bears", 2);
    addNumbered("sprites/north_pole_express", 4);
    addNumbered("sprites/carrot_wall_light", 2);
    // This name carries a word instead of a number, so addNumbered cannot build it.
    addFrame("sprites/frosty_reindeer_lights_off", 60, 60);
    // (record, the piece's class, on the counter, anchor, position as shares of the view or counter)
    const struct {
        DecorItemInfo record;
        // Compared with the node's exact runtime class, so a subclass or a plain base sprite would
        // fail.
        const std::type_info& piece;
        // Selects both the expected parent and the size that `at` is multiplied by.
        bool onCounter;
        // For the bears, {1, 0.75} means the counter's full width and three quarters of its
        // height.
        engine::Vec2 anchor, at;
    } pieces[] = {
        {record(54, "DECORATION", "capsule_machine", "RS"), typeid(CapsuleMachine), false, {0, 1}, {0, 1}},
        {record(55, "DECORATION", "clawmachine", "LS"), typeid(ClawMachine), false, {0, 1}, {0, 1}},
        {record(417, "C_ITEM", "sleepy_bears", "CI"), typeid(SleepyBears), true, {1, 0.5f}, {1, 0.75f}},
        {record(523, "DECORATION", "frosty_reindeer_lights", "WI"),
         typeid(FrostyReindeerLights),
         false,
         {0, 1},
         {0, 1}},
        {record(525, "DECORATION", "north_pole_express", "CEILING_DECOR", "", 4),
         typeid(NorthPoleExpress),
         false,
         {0, 1},
         {0, 1}},
        {record(524, "DECORATION", "carrot_wall_light", "WII", "", 2),
         typeid(ActivatableInteractableItem),
         false,
         {0.5f, 0.5f},
         {0.897f, 0.845f}},
    };
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.record.spriteName);
        factory->createDecorNode(p.record, true);
        const PlacedDecor* shown = placed(p.record.id);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->node, nullptr);
        EXPECT_EQ(typeid(*shown->node), p.piece);
        const engine::Size room =
            p.onCounter ? engine::Size(kCounterWidth, kCounterHeight) : engine::Size(kViewWidth, kViewHeight);
        // The cast gives both arms of the conditional one pointer type.
        EXPECT_EQ(shown->node->getParent(),
                  p.onCounter ? static_cast<engine::Node*>(shop->counter.get()) : shop->view.get());
        EXPECT_EQ(shown->node->getAnchorPoint(), p.anchor);
        EXPECT_NEAR(shown->node->getPosition().x, p.at.x * room.width, 0.01f);
        EXPECT_NEAR(shown->node->getPosition().y, p.at.y * room.height, 0.01f);
    }

    // A piece whose pictures are missing is not placed, and holds no sheet.
    factory->createDecorNode(record(522, "C_ITEM", "scaredy_cat", "CX", "Scaredy Test Sheet"), true);
    EXPECT_EQ(placed(522), nullptr);
    EXPECT_EQ(users("Scaredy Test Sheet"), 0);
}

TEST_F(PlayfulPlacing, FiveOilLampsHangInARowUnderTheCeiling) {
    addNumbered("sprites/oil_lamps", 7);
    factory->createDecorNode(record(478, "DECORATION", "oil_lamps", "CEILING_FRONT"), true);
    const PlacedDecor* lamps = placed(478);
    ASSERT_NE(lamps, nullptr);
    // The first lamp is the entry's own node and the other four are extras, five in all.
    ASSERT_EQ(lamps->extraNodes.size(), 4u);
    // Shares of the view's width, unevenly spaced: the gap from 0.48 to 0.65 is the widest, so
    // each lamp needs its own value.
    const float xs[] = {0.291f, 0.389f, 0.48f, 0.65f, 0.741f};
    for (size_t i = 0; i < 5; ++i) {
        // For i = 3 this reads extraNodes[2], expected at 0.65 of the width.
        engine::Node* lamp = i == 0 ? lamps->node : lamps->extraNodes[i - 1];
        EXPECT_NE(dynamic_cast<OilLamp*>(lamp), nullptr) << i;
        EXPECT_EQ(lamp->getParent(), shop->view.get()) << i;
        EXPECT_NEAR(lamp->getPosition().x, xs[i] * kViewWidth, 0.01f) << i;
        EXPECT_NEAR(lamp->getPosition().y, 0.905f * kViewHeight, 0.01f) << i;
    }
    // Another ceiling piece in the slot takes all five down.
    addFrame("sprites/fac_ceiling");
    factory->createDecorNode(record(40, "DECORATION", "fac_ceiling", "CEILING_FRONT"), true);
    // Searches the view itself rather than `lamps`, whose entry described the piece just replaced.
    for (engine::Node* lamp : shop->view->getChildren()) EXPECT_EQ(dynamic_cast<OilLamp*>(lamp), nullptr);
}

TEST_F(PlayfulPlacing, TheNeonTableLightsEachCarryTheirGlow) {
    addFrame("sprites/tables_bistro");
    for (int i = 1; i <= 5; ++i) {
        // These names are not padded: i = 3 gives table_neon3 and table_neon3_glow.
        addFrame("sprites/table_neon" + std::to_string(i), 40, 50);
        addFrame("sprites/table_neon" + std::to_string(i) + "_glow", 40, 50);
    }
    factory->createDecorNode(record(56, "TABLES", "tables_bistro", "TABLES"), true);
    factory->createDecorNode(record(383, "T_ITEM", "table_neon", "T_ITEM", "NEON"), true);
    const PlacedDecor* lights = placed(383);
    ASSERT_NE(lights, nullptr);
    // The placed node is a holder, with one child for each of the five pictures.
    ASSERT_EQ(lights->node->getChildrenCount(), 5u);
    for (engine::Node* piece : lights->node->getChildren()) {
        // Must stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(piece->getChildrenCount(), 1u);
        auto* glow = dynamic_cast<NeonController*>(piece->getChildren().front());
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getAnchorPoint(), engine::Vec2::ZERO);
    }
}

}  // namespace
}  // namespace decor_view_test
