// The boxes on the boxing table and the warmer's hand-overs, also through the warmer's popup by mouse.
#include "engine/ui/Button.h"
#include "kitchen/WarmerInventoryView.h"
#include "kitchen/ZuzuzWarmer.h"
#include "kitchen_play/WholeOrderFixture.h"
#include "game/orders/OrderSpecParser.h"

namespace whole_order_test {

// Plays the last leg of a pizza's way, from the warmer into a box and on to the rating, in a
// kitchen opened with the warmer upgrade active. The tests store finished pizzas, set an order,
// then serve either through the popup by mouse or by calling the kitchen directly, and step the
// clock. What happened is read from the pizza's parent node, the warmer's list and host->finished,
// which gets one entry per completed order. The timings build on each other: boxed 0.65 s after
// leaving the warmer, rated 1.64 s after the last box.
class BoxingTest : public WholeOrderTest {
protected:
    void SetUp() override {
        WholeOrderTest::SetUp();
        // Each test opens its kitchen only after SetUp, so the upgrade is already active when
        // warmer() is first looked up.
        profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    }
    ZuzuzWarmer* warmer() const { return View::partAs<ZuzuzWarmer>(kitchen, "warmer"); }
    // A finished pizza stored in the warmer, as a pizza carried there is kept; the warmer takes the next one a
    // frame later.
    engine::RefPtr<Zuzuz> storeInWarmer() {
        // The returned reference keeps the pizza alive after the kitchen has let go of it, so a
        // test can still compare it or ask for its parent.
        engine::RefPtr<Zuzuz> pizza(Zuzuz::createFromCodes(true, "[tms, ch]", ""));
        pizza->setStage(6);
        EXPECT_TRUE(warmer()->addZuzuz(pizza.get(), 0.0f));
        Harness::stepFrames(2);
        return pizza;
    }
    void order(const std::string& codes) {
        kitchen->setCurrentOrder(parseOrderSpec(codes), false, true, true);
        // Completions of an earlier case are dropped, so a test that then finds one entry knows it
        // belongs to this order.
        host->finished.clear();
    }
    // A pizza that has been taken away has no parent, so that is tested before the name is read.
    static bool inABox(const Zuzuz* pizza) { return pizza->getParent() && pizza->getParent()->getName() == "zuzuzBox"; }
    // A stored pizza made to these codes.
    engine::RefPtr<Zuzuz> storeInWarmer(const std::string& codes) {
        engine::RefPtr<Zuzuz> pizza(Zuzuz::createFromCodes(true, codes, ""));
        pizza->setStage(6);
        EXPECT_TRUE(warmer()->addZuzuz(pizza.get(), 0.0f));
        Harness::stepFrames(2);
        return pizza;
    }
    // A click on the warmer, as the player opens it; the popup it opened, or null.
    WarmerInventoryView* clickWarmer() {
        const engine::Rect cabinet = warmer()->getBoundingBox();
        const Vec2 middle(cabinet.getMidX(), cabinet.getMidY());
        // The view is moved first and the point converted to screen coordinates afterwards, so the
        // click uses the position the warmer has once it is in view.
        bringIntoView(middle);
        click(screen(middle));
        Harness::step(0.3f);
        return dynamic_cast<WarmerInventoryView*>(Harness::findByName("warmerInventory"));
    }
    void tap(engine::Node* node) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(input().tapNode(node));
        Harness::stepFrames(1);
    }
};

TEST_F(BoxingTest, TheWarmersPopupServesThePickedPizzasToTheOrderBeingMade) {
    struct Case {
        const char* what;
        const char* ordered;
        bool matches;
    };
    // Both cases serve the same "[tms, ch]" pizza and only the order differs: against "[sa, ch]"
    // it must score at least 90, against "[sa, ch, pe]" less than that.
    const Case cases[] = {
        {"the pizza the customer ordered", "[sa, ch]", true},
        {"a pizza without the pepperoni ordered", "[sa, ch, pe]", false},
    };
    openKitchen();
    ASSERT_NE(warmer(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        order(c.ordered);
        engine::RefPtr<Zuzuz> stored = storeInWarmer("[tms, ch]");
        engine::RefPtr<Zuzuz> other = storeInWarmer("[tms, ch]");
        WarmerInventoryView* popup = clickWarmer();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), Harness::runningScene());
        EXPECT_EQ(popup->getLocalZOrder(), WarmerInventoryView::kZOrder);
        for (int slot = 0; slot < WarmerInventoryView::kSlots; ++slot)
            EXPECT_EQ(popup->getSlot(slot)->isEnabled(), slot < 2) << "slot " << slot;
        EXPECT_FALSE(popup->getServeButton()->isEnabled()) << "nothing picked yet";

        // The order has one pizza: a second pick is refused; unpicking frees the pick again.
        tap(popup->getSlot(1));
        tap(popup->getSlot(0));
        EXPECT_EQ(popup->getPickedCount(), 1);
        // The count of 1 above does not tell which slot is picked. Tapping slot 1 again brings it
        // to 0, which shows that the pick had stayed on slot 1 and the tap on slot 0 neither added
        // to it nor replaced it.
        tap(popup->getSlot(1));
        EXPECT_EQ(popup->getPickedCount(), 0);
        EXPECT_FALSE(popup->getServeButton()->isEnabled());
        tap(popup->getSlot(0));
        ASSERT_TRUE(popup->getServeButton()->isEnabled());
        tap(popup->getServeButton());
        Harness::step(0.5f);
        EXPECT_EQ(Harness::findByName("warmerInventory"), nullptr) << "Serve closes the popup";
        ASSERT_EQ(warmer()->pizzas.size(), 1u);
        // Slot 0 was served, so the pizza stored second has moved from index 1 to index 0.
        EXPECT_EQ(warmer()->pizzas[0], other) << "the pizza not picked stays in the warmer";

        // With the 0.5 s above this makes 3.5 s, well past the 0.65 + 1.64 = 2.29 s that boxing
        // and rating one pizza take.
        Harness::step(3.0f);
        ASSERT_EQ(host->finished.size(), 1u);
        ASSERT_EQ(host->finished[0].size(), 1u);
        EXPECT_EQ(host->finished[0][0].score() >= 90.0f, c.matches) << host->finished[0][0].score();
        // Empties the warmer for the next case, which again expects exactly slots 0 and 1 to be
        // filled.
        warmer()->removePizzas({{0, true}});
    }
}

TEST_F(BoxingTest, DiscardThrowsOnlyThePickedPizzasAway) {
    openKitchen();
    ASSERT_NE(warmer(), nullptr);
    order("[sa, ch] [sa, ch]");
    engine::RefPtr<Zuzuz> first = storeInWarmer("[tms, ch]");
    engine::RefPtr<Zuzuz> second = storeInWarmer("[tms, ch, pe]");
    engine::RefPtr<Zuzuz> third = storeInWarmer("[tms, ch]");
    WarmerInventoryView* popup = clickWarmer();
    ASSERT_NE(popup, nullptr);
    tap(popup->getSlot(1));
    tap(popup->getDiscardButton());
    ASSERT_EQ(warmer()->pizzas.size(), 2u);
    EXPECT_EQ(warmer()->pizzas[0], first);
    EXPECT_EQ(warmer()->pizzas[1], third);
    // Picks must not outlive a discard: the list has closed up, so a pick left on slot 1 would now
    // mean the third pizza.
    EXPECT_EQ(popup->getPickedCount(), 0);
    EXPECT_FALSE(popup->getSlot(2)->isEnabled()) << "the slots show the warmer as it is now";
    // The slot the thrown pizza left now holds the third one, and picking it serves that one.
    tap(popup->getSlot(1));
    tap(popup->getServeButton());
    Harness::step(1.0f);
    ASSERT_EQ(warmer()->pizzas.size(), 1u);
    EXPECT_EQ(warmer()->pizzas[0], first);
    EXPECT_TRUE(inABox(third.get()));
}

TEST_F(BoxingTest, APizzaServedAfterTheOrderIsCompleteFindsNoBoxAndGoesUnrated) {
    openKitchen();
    ASSERT_NE(warmer(), nullptr);
    order("[sa, ch]");
    engine::RefPtr<Zuzuz> first = storeInWarmer();
    engine::RefPtr<Zuzuz> second = storeInWarmer();
    kitchen->servePizzasFromWarmer({{0, true}, {1, true}});
    // The first pizza is boxed at 0.65 s and rated at about 2.29 s, while the second only leaves
    // the warmer at 2.75 s. At 3.0 s the order is therefore done and the second pizza is still on
    // its way.
    Harness::step(3.0f);
    ASSERT_EQ(host->finished.size(), 1u) << "the first completed the one-pizza order and the boxes left";
    EXPECT_EQ(View::countNamed(kitchen, "zuzuzBox"), 0);
    Harness::step(0.6f);  // the second reaches the boxing table 3.4 s after the serve
    EXPECT_EQ(second->getParent(), nullptr) << "taken away";
    EXPECT_TRUE(View::pizzas(kitchen).empty());
    EXPECT_EQ(host->finished.size(), 1u) << "and never rated";
}

TEST_F(BoxingTest, ATwoPizzaOrderIsRated1Point64SecondsAfterTheSecondBox) {
    openKitchen();
    order("[sa, ch] [sa, ch]");
    ASSERT_EQ(kitchen->getOrders().size(), 2u);
    engine::RefPtr<Zuzuz> first = storeInWarmer();
    engine::RefPtr<Zuzuz> second = storeInWarmer();
    // Each pizza is boxed 0.65 s after it comes out of the warmer, the second 2.75 s after the first.
    kitchen->servePizzasFromWarmer({{0, true}, {1, true}});
    // The steps add up to 0.7, 1.7, 3.45, 5.0 and 5.1 s after the serve. The second box is filled
    // at 2.75 + 0.65 = 3.4 s and the rating is due at 3.4 + 1.64 = 5.04 s, so the last two checks
    // stand just before and just after it. Changing one step shifts all the later ones.
    Harness::step(0.7f);
    EXPECT_TRUE(inABox(first.get()));
    Harness::step(1.0f);
    EXPECT_EQ(View::countNamed(kitchen, "zuzuzBox"), 2) << "a new box dropped in";
    Harness::step(1.75f);
    EXPECT_TRUE(inABox(second.get()));
    Harness::step(1.55f);
    EXPECT_TRUE(host->finished.empty());
    Harness::step(0.1f);
    ASSERT_EQ(host->finished.size(), 1u);
    EXPECT_EQ(host->finished[0].size(), 2u);
    EXPECT_EQ(View::countNamed(kitchen, "zuzuzBox"), 0);
}

TEST_F(BoxingTest, APizzaLetGoOverTheWarmerIsStoredAndServedBoxedLater) {
    openKitchen(KitchenOptions().with(KitchenOptions::FastOven));
    ASSERT_NE(warmer(), nullptr);
    engine::Node* deliveryBox = View::part(kitchen, "deliveryBox");
    ASSERT_NE(deliveryBox, nullptr);
    Zuzuz* pizza = bakedOnCuttingTable();
    ASSERT_NE(pizza, nullptr);
    // Once stored, the pizza is no longer among the kitchen's pizzas, yet the test goes on reading
    // it through the raw pointer.
    engine::RefPtr<Zuzuz> keep(pizza);
    const engine::Rect cabinet = warmer()->getBoundingBox();
    carry(pizza, Vec2(cabinet.getMidX(), cabinet.getMidY()));
    ASSERT_EQ(warmer()->pizzas.size(), 1u);
    EXPECT_EQ(pizza->stage, 8);
    EXPECT_TRUE(View::pizzas(kitchen).empty());
    EXPECT_GT(deliveryBox->getNumberOfRunningActions(), 0u) << "the delivery box comes down over it";
    Harness::step(4.0f);
    EXPECT_EQ(deliveryBox->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(deliveryBox->isVisible());

    order("[sa, ch]");
    kitchen->servePizzasFromWarmer({{0, true}});
    // The warmer gives the pizza up at the call itself, before any time has passed.
    EXPECT_TRUE(warmer()->pizzas.empty());
    Harness::step(0.6f);
    EXPECT_FALSE(inABox(pizza)) << "boxed 0.65 s after it starts moving";
    Harness::step(0.1f);
    EXPECT_TRUE(inABox(pizza));
    // Brings the time since the serve to 2.7 s, past the rating at about 2.29 s.
    Harness::step(2.0f);
    ASSERT_EQ(host->finished.size(), 1u);
    EXPECT_EQ(host->finished[0].size(), 1u);
}

}  // namespace whole_order_test
