// Orders the counter books without the kitchen ("do:auto_prepare", Help's courier), the reminder banner of a
// due delivery and the counter's steps of the delivery-app introduction.
#include <algorithm>
#include <regex>
#include <set>

#include "TutorialDeliveryFixture.h"
#include "counter/DrawerLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "game/quests/DeliveryManager.h"
#include "game/money/DayLedger.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/WarmerInventoryView.h"
#include "quests/DuvireViewItem.h"
#include "support/NodeBounds.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzWarmer.h"
#include "game/orders/OrderSpecParser.h"
#include "game/visits/QuestSystem.h"
#include "counter/CounterVisitQueue.h"
#include "support/JudgedZuzuz.h"
#include "game/orders/RecipeCatalogue.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"

namespace tutorial_delivery_test {
namespace {

// The skins of the boxes shown on the counter now, one per visible box ("" for the shop's own).
std::vector<std::string> shownBoxSkins(CounterLayer* counter) {
    // Boxes that are hidden add no entry, so the length of the result is the number of boxes shown
    // and its order is that of the interior's box list.
    std::vector<std::string> skins;
    for (const auto& box : counter->getShopInterior()->getCounterBoxes()) {
        if (!box->isVisible()) continue;
        // A box without a sprite frame gets an empty name, which cannot contain the skin's name,
        // so it counts as the shop's own.
        const std::string frame = box->getSpriteFrame() ? box->getSpriteFrame()->getName() : "";
        // The skin is looked for anywhere in the frame's name, so text around it, such as a
        // folder, makes no difference.
        skins.push_back(frame.find(CounterLayer::kDuvireBoxSkin) != std::string::npos ? "duvire" : "");
    }
    return skins;
}

// Counts the custom event while alive.
class EventCounter {
public:
    // The callback keeps this object's address, so the counter has to stay where it was built
    // until the destructor takes the listener off.
    explicit EventCounter(const char* name) {
        listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this](engine::EventCustom*) { ++count; });
    }
    // The dispatcher is reached through the shared Director and can outlive a test's local
    // variables; a listener left on it would write into a counter that is gone.
    ~EventCounter() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
    int count = 0;

private:
    engine::EventListenerCustom* listener_ = nullptr;
};

// One row of the table: first what the customer's visit carries, then, from skins on, what has to
// be found after autoPrepareOrder.
struct AutoPrepareCase {
    const char* name;
    const char* orders;
    int presetPrice;  // negative: the orders' prices
    std::vector<std::string> tags;
    const char* visitId;
    const char* dialogueId;
    // One entry per box in the order of the counter's boxes: "duvire" for the app's box, "" for
    // the shop's own. Three orders therefore need three entries.
    std::vector<std::string> skins;
    // Checked twice: as the rise of the profile's fig count and as the number of CH5_FIG_CHECK
    // events. A row with a preset price expects 0 even when its order holds fg.
    int figPizzas;
    bool valentineAnswer;
};

// Each row runs as a test of its own with its own SetUp and TearDown, so money or figs booked by
// one row do not reach the next.
class AutoPreparedOrders : public TutorialDeliveryTest, public ::testing::WithParamInterface<AutoPrepareCase> {};

TEST_P(AutoPreparedOrders, PaidAtOnceWithItsBoxesOnTheCounter) {
    const AutoPrepareCase& c = GetParam();
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    CustomerVisit visit;
    visit.orders = parseOrderSpec(c.orders);
    visit.priceAmount = c.presetPrice;
    visit.tags = c.tags;
    visit.auxText = c.visitId;
    visit.dialogueId = c.dialogueId;
    // The visit is passed by value, so this copy stays whole and its orders can still be priced
    // and counted below.
    Character* customer = placeCustomer(counter, visit);
    ASSERT_NE(customer, nullptr);

    // A preset of zero is a real price: the first row expects 0 although it orders a pizza. A
    // negative one, as in the row with two orders, means the sum of what OrderPrices asks for
    // each.
    int expected = c.presetPrice;
    if (expected < 0) {
        expected = 0;
        for (const ZuzuzOrder& order : visit.orders)
            expected += OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                            .orderPrice(order);
    }
    // The checks below compare differences, so these values have to be read before the order is
    // booked; what the new game starts with then does not matter.
    const int32_t funds = profile->getFunds();
    const int32_t revenue = DayLedger::getInstance().receipt().revenue;
    const int32_t figs = profile->getChapter5FigPizzasMade();
    // Built right before the call, so checks sent while the scene was set up are not counted.
    EventCounter figChecks("CH5_FIG_CHECK");

    // No frame is stepped between this call and the checks, so the payment, the events, the
    // ratings and the boxes all have to be there when it returns.
    counter->autoPrepareOrder();

    EXPECT_EQ(counter->getOrder().basePrice, expected);
    EXPECT_EQ(counter->getOrder().price, expected);
    EXPECT_EQ(profile->getFunds() - funds, expected);
    EXPECT_EQ(DayLedger::getInstance().receipt().revenue - revenue, expected);
    EXPECT_EQ(customer->storyValue, expected) << "the customer's pending payment";
    EXPECT_EQ(profile->getChapter5FigPizzasMade() - figs, c.figPizzas);
    EXPECT_EQ(figChecks.count, c.figPizzas);
    EXPECT_EQ(counter->getDayTally().valentineAnswerGiven, c.valentineAnswer);

    const std::vector<RatingEntry>& results = counter->getOrder().results;
    // There is one rating per order, and each also carries the size of the whole order: the row
    // with three orders expects three ratings with an orderCount of 3.
    ASSERT_EQ(results.size(), visit.orders.size());
    for (const RatingEntry& result : results) {
        EXPECT_EQ(result.penalty, 0);
        EXPECT_EQ(result.missing, 0);
        EXPECT_EQ(result.orderCount, static_cast<int>(visit.orders.size()));
    }
    // Comparing whole lists checks the number of boxes and each one's skin together.
    EXPECT_EQ(shownBoxSkins(counter), c.skins);
    EXPECT_FALSE(counter->getDrawer()->isOpen()) << "the kitchen is not opened";
}

// The lambda at the end makes a row's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores. The two app rows show that either the duvire tag or
// the intro's visit id alone can go with the app's box: the intro row has no tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPreparedOrders,
    ::testing::Values(
        AutoPrepareCase{"PresetPriceZeroBooksNothingButShowsTheBox", "[tms, ch, pe]", 0, {}, "", "", {""}, 0, false},
        AutoPrepareCase{"PresetPriceIsTakenAsItStands", "[tms, ch]", 1234, {}, "", "", {""}, 0, false},
        AutoPrepareCase{
            "PricedFromTheOrdersWithoutAPreset", "[tms, ch, pe][sa, ch, mu]", -1, {}, "", "", {"", ""}, 0, false},
        AutoPrepareCase{"TwoFigOrdersCountTwiceAndCheckTwice",
                        "[tms, ch, fg][tms, ch][sa, ch, fg]",
                        -1,
                        {},
                        "",
                        "",
                        {"", "", ""},
                        2,
                        false},
        AutoPrepareCase{"PresetPriceCountsNoFigs", "[tms, ch, fg]", 500, {}, "", "", {""}, 0, false},
        AutoPrepareCase{"CourierTagGetsTheAppBox", "[tms, ch]", 900, {"duvire"}, "DuVire", "", {"duvire"}, 0, false},
        AutoPrepareCase{"IntroVisitWithoutTheTagGetsTheAppBox",
                        "[sa, ch, pe, 6]",
                        -1,
                        {},
                        "DuVire Intro",
                        "",
                        {"duvire"},
                        0,
                        false},
        AutoPrepareCase{
            "TheValentineVisitGivesItsAnswer", "[tms, ch]", -1, {}, "Vday22_Zariz", "Vday22_Zariz6_1", {""}, 0, true}),
    [](const ::testing::TestParamInfo<AutoPrepareCase>& info) { return std::string(info.param.name); });

// A delivery-app order from the tablet's offer to the courier leaving: the courier pays the offer once, when it
// says "Coming up!"; the hand-over pays nothing more (a tip goes on the tips line), and whatever ends the order
// without a delivery gives back exactly that one payment.
TEST_F(TutorialDeliveryTest, ACourierPaysTheTabletsOfferOnceAndAnyRefundUndoesExactlyThat) {
    using test_support::madeZuzuz;
    using test_support::missingZuzuz;
    // How the order ends. The first two go through the boxes reaching the courier; the others send
    // the courier away without any.
    enum class End { ServedWell, ServedAllBad, LeftUnserved, NothingMade };
    const struct {
        const char* name;
        End end;
        bool delivered;  // the app's order ends delivered
    } cases[] = {
        {"served well", End::ServedWell, true},
        {"served with every pizza bad", End::ServedAllBad, true},
        {"left before the kitchen finished", End::LeftUnserved, false},
        {"nothing made", End::NothingMade, true},
    };
    // Revenue, refunds and tips are compared below as totals, not as differences, so this loop
    // relies on each openCounter starting with an empty receipt. Funds and customers served are
    // compared with values read in the same round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoryHost* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        DeliveryManager* deliveries = DeliveryManager::getInstance();
        ASSERT_FALSE(deliveries->getOrders().empty()) << "the day offers deliveries";
        // A copy, so it still tells the state, index and due time of the offer after the order has
        // been accepted.
        const DeliveryOrder offered = deliveries->getOrders().front();
        ASSERT_EQ(offered.state, DeliveryOrder::kOffered);
        ASSERT_TRUE(deliveries->acceptOrder(offered.index));
        // An accepted order is not active before it is due; the extra hundredth puts the time past
        // the due moment rather than exactly on it.
        deliveries->update(offered.dueTime + 0.01f);
        const std::optional<DeliveryOrder> due = deliveries->getActiveOrder();
        ASSERT_TRUE(due.has_value());
        const int offer = due->payment;
        // With an offer of zero the payment and refund checks below would hold even if nothing
        // were ever booked.
        ASSERT_GT(offer, 0);

        const CustomerVisit visit = CounterVisitQueue::deliveryAppVisit(*due);
        Character* courier = placeCustomer(counter, visit);
        ASSERT_NE(courier, nullptr);
        const int32_t funds = profile->getFunds();
        // A reference, so later reads see the ledger as it then stands, while the number served is
        // copied now to be compared afterwards.
        const DayReceipt& receipt = DayLedger::getInstance().receipt();
        const int32_t served = receipt.customersServed;

        // "Coming up!"
        courier->chainAction("do:place_order");
        advance(0.1f);
        EXPECT_EQ(receipt.revenue, offer) << "the offer, paid when the order is taken";
        EXPECT_EQ(profile->getFunds() - funds, offer);

        // These ratings stand in for the kitchen's work. They are used by the two served endings;
        // the other two leave them aside.
        std::vector<RatingEntry> results;
        for (size_t k = 0; k < visit.orders.size(); ++k) {
            RatingEntry result = c.end == End::ServedAllBad ? madeZuzuz(100) : madeZuzuz(0);
            // Each rating has to carry the size of the whole order, not its own place in it: for
            // two pizzas both say 2.
            result.orderCount = static_cast<int>(visit.orders.size());
            results.push_back(result);
        }
        int expectedRefunds = 0;
        switch (c.end) {
        case End::ServedWell:
        case End::ServedAllBad:
            counter->onZuzuzFinished(results);
            advance(1.0f);  // the boxes come to rest and the drawer is out
            dropBoxesOn(counter, courier);
            ASSERT_EQ(counter->getDayTally().ordersFinished, 1) << "the boxes reached the courier";
            // Bad pizzas give the whole offer back, yet the app's order still ends delivered,
            // because the boxes did reach the courier.
            if (c.end == End::ServedAllBad) expectedRefunds = offer;
            ASSERT_TRUE(counter->dismissCharacter(true));
            break;
        case End::LeftUnserved:
            // No ratings have come in at this point, so the courier goes with the order still
            // open, and the app's order must not end delivered.
            ASSERT_TRUE(counter->dismissCharacter(false));
            expectedRefunds = offer;
            break;
        case End::NothingMade: {
            RatingEntry none = missingZuzuz();
            // One entry speaks for the whole order: for two pizzas it says 2 missing out of 2.
            none.orderCount = none.missing = static_cast<int>(visit.orders.size());
            counter->onZuzuzFinished({none});
            ASSERT_TRUE(counter->dismissCharacter(false));
            expectedRefunds = offer + 700;
            break;
        }
        }
        // Revenue is not lowered by a refund, which has its own line on the receipt; a second
        // booking at the hand-over would show here as twice the offer.
        EXPECT_EQ(receipt.revenue, offer) << "booked once";
        if (c.end != End::NothingMade) {
            EXPECT_EQ(receipt.customersServed - served, c.end == End::LeftUnserved ? 0 : 1)
                << "a courier handed the boxes is a customer served";
        }
        EXPECT_EQ(receipt.refunds, expectedRefunds);
        // A well served courier may leave a tip, and its size is not fixed by this test; the other
        // endings must leave none.
        if (c.end != End::ServedWell) {
            EXPECT_EQ(receipt.tips, 0);
        }
        // The receipt and the purse have to agree. With an offer of 900 and a tip of 50 the funds
        // rise by 950; if the courier leaves unserved they move by 900 + 0 - 900 = 0.
        EXPECT_EQ(profile->getFunds() - funds, receipt.revenue + receipt.tips - receipt.refunds)
            << "the funds moved with the receipt";
        const std::vector<DeliveryOrder> after = deliveries->getOrders();
        // Compared as yes or no, so the case that is not delivered need not name the state it ends
        // in.
        EXPECT_EQ(after.front().state == DeliveryOrder::kDelivered, c.delivered);
    }
}

// A courier's order the kitchen cannot finish is turned down from its ticket: the courier leaves, its payment
// goes back, and the app's order is missed, so no courier comes for it again. Other customers' tickets have no
// such button.
TEST_F(TutorialDeliveryTest, ACouriersOrderIsTurnedDownFromItsTicket) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    ASSERT_FALSE(deliveries->getOrders().empty());
    const DeliveryOrder offered = deliveries->getOrders().front();
    ASSERT_TRUE(deliveries->acceptOrder(offered.index));
    deliveries->update(offered.dueTime + 0.01f);
    const std::optional<DeliveryOrder> due = deliveries->getActiveOrder();
    ASSERT_TRUE(due.has_value());
    Character* courier = placeCustomer(counter, CounterVisitQueue::deliveryAppVisit(*due));
    ASSERT_NE(courier, nullptr);
    // Read before the courier pays, so the same number serves twice: for the payment now and,
    // after the refund, for being back where it started.
    const int32_t funds = profile->getFunds();
    courier->chainAction("do:place_order");  // "Coming up!"
    advance(1.0f);
    ASSERT_EQ(profile->getFunds() - funds, due->payment);

    // As the player does: the small ticket opens the big one.
    ASSERT_TRUE(input().tapNode(Harness::findByName("orderTicket")));
    advance(0.6f);
    // The cast gives null both when the button is missing and when the node found is of another
    // type, and the next line stops the test in either case.
    auto* turnDown = dynamic_cast<AdvButton*>(Harness::findByName("turnDown"));
    ASSERT_NE(turnDown, nullptr);
    const engine::Rect button = test_support::worldBox(turnDown);
    const engine::Rect sheet = test_support::worldBox(Harness::findByName("bigTicketBottom"));
    // The y axis points up, so the button's top edge must lie no higher than the sheet's bottom
    // edge.
    EXPECT_LE(button.getMaxY(), sheet.getMinY()) << "under the sheet, clear of the order's lines";
    EXPECT_GE(button.getMinY(), 0.0f) << "on the screen";
    ASSERT_TRUE(input().tapNode(turnDown));
    advance(3.0f);
    const DayReceipt& receipt = DayLedger::getInstance().receipt();
    EXPECT_EQ(receipt.refunds, due->payment) << "the payment goes back";
    EXPECT_EQ(profile->getFunds(), funds);
    // The counter may have let go of the courier by now, so the pointer is only compared here, not
    // followed.
    EXPECT_NE(counter->getShopInterior()->getCurrentCustomer(), courier) << "the courier has left";
    EXPECT_EQ(deliveries->getOrders().front().state, DeliveryOrder::kMissed);
    EXPECT_FALSE(deliveries->getActiveOrder()) << "nobody comes for it again";
    // Turning down a second time has to report false; the same payment must not go back twice.
    EXPECT_FALSE(counter->turnDownDelivery()) << "nothing left to turn down";

    // The counterpart on the same counter: an ordinary order without the app's tag, taken and
    // opened with the same steps.
    CustomerVisit plain;
    plain.orders = parseOrderSpec("[tms, ch]");
    Character* customer = placeCustomer(counter, plain);
    ASSERT_NE(customer, nullptr);
    customer->chainAction("do:place_order");
    advance(1.0f);
    ASSERT_TRUE(input().tapNode(Harness::findByName("orderTicket")));
    advance(0.6f);
    // The big ticket must be open first; otherwise the missing button would prove nothing.
    ASSERT_NE(Harness::findByName("bigTicket"), nullptr);
    EXPECT_EQ(Harness::findByName("turnDown"), nullptr) << "only a courier's order is turned down";
}

// Help: the order is paid at once, and a delivery-app courier with one of the four robot-cook lines steps in
// front to bring it; the booked price stays refundable.
TEST_F(TutorialDeliveryTest, HelpBringsACourierWithTheOrderReadyMade) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    CustomerVisit visit;
    // The order holds fg on purpose: autoPrepareOrder counts such an order when there is no preset
    // price, and help must not.
    visit.orders = parseOrderSpec("[tms, ch, fg]");
    Character* customer = placeCustomer(counter, visit);
    ASSERT_NE(customer, nullptr);
    const int expected = OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                             .orderPrice(visit.orders.front());
    const int32_t funds = profile->getFunds();
    const int32_t figs = profile->getChapter5FigPizzasMade();
    EventCounter figChecks("CH5_FIG_CHECK");

    counter->requestHelper();

    EXPECT_EQ(profile->getFunds() - funds, expected);
    EXPECT_EQ(counter->getOrder().price, expected) << "the courier's own visit leaves the booked price alone";
    EXPECT_EQ(customer->storyValue, expected);
    EXPECT_EQ(counter->getOrder().results.size(), 1u);
    EXPECT_EQ(profile->getChapter5FigPizzasMade(), figs) << "help counts no fig pizzas";
    EXPECT_EQ(figChecks.count, 0);
    EXPECT_TRUE(shownBoxSkins(counter).empty()) << "the courier brings the boxes";

    ShopInteriorController* interior = counter->getShopInterior();
    // The customer stays in the queue behind the courier, hence two. The size is asserted before
    // front() is read.
    ASSERT_EQ(interior->getCustomerQueue().size(), 2u);
    Character* courier = interior->getCustomerQueue().front();
    ASSERT_NE(courier, customer) << "the courier stands in front";
    // A reference into the courier's own visit, so it is good only as long as the courier stays;
    // it is read again after the frames below.
    const CustomerVisit& brought = courier->getVisit();
    EXPECT_TRUE(brought.hasTag("duvire"));
    EXPECT_TRUE(brought.orders.empty());
    // The whole id has to match, so a number outside 1 to 4 or any further text fails. The name's
    // pattern allows four couriers in the same way: m1, m2, f1 and f2.
    EXPECT_TRUE(std::regex_match(brought.dialogueId, std::regex("duvire_come_megabyte[1-4]"))) << brought.dialogueId;
    EXPECT_TRUE(std::regex_match(brought.characterName, std::regex("duvire_[mf][12]"))) << brought.characterName;
    // The courier was not among the day's planned visitors, so the helper has to add its name to
    // today's characters.
    const std::vector<std::string>& today = QuestSystem::getInstance()->getCharactersToday();
    EXPECT_NE(std::find(today.begin(), today.end(), brought.characterName), today.end());
    // The courier's visit has no orders; if it had replaced the counter's visit, this would be 0.
    EXPECT_EQ(counter->getOrder().visit.orders.size(), 1u) << "the customer's visit stays the counter's";

    // Once in, the courier says its line: its scooter drives up first (1.3 s), then it rises (0.4 s and 0.75 s).
    advance(3.0f);
    // The three seconds stepped cover the 1.3 + 0.4 + 0.75 = 2.45 seconds of the entrance.
    EXPECT_EQ(lastLine(courier), spoken(brought.dialogueId));

    // Each of the four lines exists and hands the boxes over.
    for (int k = 1; k <= 4; ++k) {
        const DialogueLine line = DialogueSystem::getInstance()->getLine("duvire_come_megabyte" + std::to_string(k));
        ASSERT_FALSE(line.options.empty()) << k;
        EXPECT_EQ(line.options.front().target, "do:megabyte_put_zuzuz") << k;
    }
}

TEST_F(TutorialDeliveryTest, HelpDrawsAllFourCourierLines) {
    std::set<std::string> lines;
    // Stops as soon as all four have come up. If they are drawn evenly, 40 rounds miss one of them
    // about once in 25,000 runs, so a failure points to a line that is not drawn.
    for (int round = 0; round < 40 && lines.size() < 4; ++round) {
        StoryHost* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        CustomerVisit visit;
        visit.orders = parseOrderSpec("[tms, ch]");
        ASSERT_NE(placeCustomer(counter, visit), nullptr);
        counter->requestHelper();
        // The set drops repeats, and the courier's line is read from the front of the queue, where
        // the helper puts it.
        lines.insert(counter->getShopInterior()->getCustomerQueue().front()->getVisit().dialogueId);
    }
    // Equality also fails on an id outside these four, not just on a missing one.
    EXPECT_EQ(lines, (std::set<std::string>{"duvire_come_megabyte1", "duvire_come_megabyte2", "duvire_come_megabyte3",
                                            "duvire_come_megabyte4"}));
}

// ---- the reminder ---------------------------------------------------------------------------------------------

std::vector<engine::Node*> reminders(CounterLayer* counter) {
    // Looks by name rather than by tag, because a tapped banner loses its tag at once but stays a
    // child until it has faded.
    std::vector<engine::Node*> found;
    for (engine::Node* child : counter->getChildren())
        if (child->getName() == "deliveryReminder") found.push_back(child);
    return found;
}

TEST_F(TutorialDeliveryTest, ReminderShowsForFourSecondsAndAHalfAtTheBottom) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    const engine::Size size = counter->getContentSize();
    counter->onDeliveryReminder(0);
    std::vector<engine::Node*> shown = reminders(counter);
    ASSERT_EQ(shown.size(), 1u);
    engine::Node* panel = shown[0];
    EXPECT_EQ(panel->getTag(), CounterLayer::kReminderTag);
    EXPECT_EQ(panel->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(panel->getScale(), 2.0f);
    // On screen two thirds of the width and a fifteenth of the height, centred on the bottom edge.
    EXPECT_NEAR(panel->getContentSize().width * 2, size.width * 2 / 3, 0.01);
    EXPECT_NEAR(panel->getContentSize().height * 2, size.height / 15, 0.01);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_NEAR(panel->getPositionX(), size.width / 2, 0.01);
    // No frame has run yet: the banner starts invisible and fades in, and 0.35 s later it has to
    // be fully opaque.
    EXPECT_EQ(panel->getOpacity(), 0);
    // A panel without children gives a null label, so the test stops at the assert instead of
    // reading past an empty list.
    auto* label = dynamic_cast<engine::Label*>(panel->getChildren().empty() ? nullptr : panel->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Your Duvire order will be picked up soon.");

    step(0.35f);
    EXPECT_EQ(panel->getOpacity(), 255);
    // A second reminder while the first shows adds a second banner.
    counter->onDeliveryReminder(1);
    EXPECT_EQ(reminders(counter).size(), 2u);
    // The first banner has now lived 0.35 + 4.35 = 4.7 s and is gone, the second only 4.35 s. The
    // next 0.4 s bring the second to 4.75 s, past its own 4.6.
    step(4.35f);
    EXPECT_EQ(reminders(counter).size(), 1u) << "the first went by itself after 4.6 s";
    step(0.4f);
    EXPECT_TRUE(reminders(counter).empty());
}

TEST_F(TutorialDeliveryTest, ReminderClosesAtOnceWhenTapped) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    counter->onDeliveryReminder(0);
    step(0.5f);
    engine::Node* panel = reminders(counter).at(0);
    const engine::Size box = panel->getContentSize();
    // The point is the middle in the panel's own unscaled units; the conversion to world space
    // adds the scale and the position.
    input().tap(panel->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
    EXPECT_NE(panel->getTag(), CounterLayer::kReminderTag) << "its tag is cleared at once";
    step(0.25f);
    EXPECT_TRUE(reminders(counter).empty()) << "gone after the 0.2 s fade";
}

// ---- the delivery-app introduction --------------------------------------------------------------------------------

TEST_F(TutorialDeliveryTest, IntroductionSendsToTheKitchenOpensTheLessonAndAsksToBeServed) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    TutorialSystem* tutorials = TutorialSystem::getInstance();
    tutorials->active = true;

    // Step 7 with nobody at the counter shows nothing.
    tutorials->step = 6;
    EXPECT_EQ(tutorials->nextStep(), 7);

    CustomerVisit visit;
    visit.auxText = "DuVire Intro";
    visit.orders = parseOrderSpec("[sa, ch, pe, 6]");
    Character* customer = placeCustomer(counter, visit);
    ASSERT_NE(customer, nullptr);
    // Set back by one so that step 7 runs again, this time with a customer there to speak.
    tutorials->step = 6;
    tutorials->nextStep();
    EXPECT_EQ(lastLine(customer), spoken("duvire_intro_goto_kitchen"));

    // Step 8: the drawer opens on the kitchen's prepared lesson pizza.
    tutorials->nextStep();
    EXPECT_EQ(tutorials->step, 8);
    advance(2.0f);
    DrawerLayer* drawer = counter->getDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->isOpen());
    // Searched for under the kitchen only, so a node of that name elsewhere in the scene would not
    // do.
    EXPECT_NE(Harness::findByName(counter->getKitchen(), "duvirePizza"), nullptr);

    // Step 10: the drawer closes, then the customer asks to be served.
    tutorials->step = 9;
    tutorials->nextStep();
    // The drawer counts as closed as soon as it starts to go, while its movement still takes some
    // frames.
    EXPECT_FALSE(drawer->isOpen());
    // Read before any frame is stepped: had the customer asked at once, this would already be the
    // serving line and the last check would fail.
    const std::string before = lastLine(customer);
    advance(2.0f);
    EXPECT_EQ(lastLine(customer), spoken("duvire_intro_serveme"));
    EXPECT_NE(before, lastLine(customer)) << "said once the drawer is out";
}

// The lines the delivery-app introduction and the lessons of days 2 and 4 run.
TEST_F(TutorialDeliveryTest, TutorialLinesRunTheirLessons) {
    DialogueSystem* lines = DialogueSystem::getInstance();
    struct Case {
        const char* line;
        const char* target;
    };
    for (const Case& c :
         {Case{"new_d2_1st_customer", "do:pepperoni_tutorial"}, Case{"half_n_half_tutorial", "do:half_n_half_tutorial"},
          Case{"duvire_intro_goto_kitchen", "do:duvire_tutorial_open_kitchen"},
          Case{"duvire_intro_serveme", "do:auto_prepare&&do:duvire_tutorial_open_warmer"},
          Case{"zeviz_dazod_share_reaction", "do:share_reward"}}) {
        SCOPED_TRACE(c.line);
        const DialogueLine line = lines->getLine(c.line);
        ASSERT_FALSE(line.options.empty());
        // The targets are compared as whole texts. The serving line joins two actions with &&, so
        // dropping either one or swapping them fails.
        EXPECT_EQ(line.options.front().target, c.target);
    }
    // The half-and-half lesson is a visit of day 4 with a halved order.
    const VisitDefinition lesson = QuestSystem::getInstance()->findVisit("Half n Half Tutorial");
    EXPECT_EQ(lesson.dialogue, "half_n_half_tutorial");
    ASSERT_EQ(lesson.orders.size(), 1u);
    // A filled second half is what marks an order as halved.
    EXPECT_FALSE(lesson.orders.front().secondHalf.empty());
}

}  // namespace
}  // namespace tutorial_delivery_test

namespace tutorial_delivery_test {
namespace {

// The courier picks up a delivery order: the warmer's popup opens beside the counter, the player picks the
// order's pizza, and the kitchen completes the delivery with it.
TEST_F(TutorialDeliveryTest, TheCourierPicksUpTheOrderFromTheWarmer) {
    // The warmer is made owned and active before the counter is built, since the kitchen is
    // expected to have it as soon as the scene stands.
    profile->setHasUpgrade("ZuzuzWarmer", true, WriteMode::Active);
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ZuzuzWarmer* warmer = counter->getKitchen()->getWarmer();
    ASSERT_NE(warmer, nullptr);
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    ASSERT_FALSE(deliveries->getOrders().empty());
    ASSERT_TRUE(deliveries->acceptOrder(0));
    deliveries->update(1.0f);
    const std::optional<DeliveryOrder> due = deliveries->getActiveOrder();
    ASSERT_TRUE(due);
    // The order names its pizzas by title while a pizza is made from ingredient codes, so the
    // catalogue translates.
    const std::string codes = RecipeCatalogue::of(*manager).codesByTitle(due->pizzas.front());
    // Holding references keeps the pizzas alive after the warmer has given them out, so the
    // comparison at the end never meets a freed one.
    std::vector<engine::RefPtr<Zuzuz>> stored;
    // One more than the order wants: for an order of one pizza two are stored, which leaves one to
    // try to pick too many and to find again afterwards.
    for (size_t i = 0; i < due->pizzas.size() + 1; ++i) {
        stored.emplace_back(Zuzuz::createFromCodes(true, codes, ""));
        stored.back()->setStage(6);
        ASSERT_TRUE(warmer->addZuzuz(stored.back().get(), 0.0f));
        Harness::stepFrames(2);
    }
    // This visit carries no orders of its own; what may be picked comes from the active delivery
    // order.
    CustomerVisit courier;
    courier.tags = {"duvire"};
    courier.auxText = "DuVire";
    ASSERT_NE(placeCustomer(counter, courier), nullptr);

    counter->openPickupOrder();
    Harness::stepFrames(1);
    auto* popup = dynamic_cast<WarmerInventoryView*>(Harness::findByName("warmerInventory"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getDiscardButton(), nullptr) << "nothing is thrown away at the counter";
    EXPECT_TRUE(popup->getServeButton()->isEnabled());
    // The order being picked for hangs beside the window, wholly on screen and clear of the slots.
    engine::Node* card = Harness::findByName("deliveryOrder");
    ASSERT_NE(card, nullptr) << "the accepted order shows beside the popup";
    // Beside the warmer the card only tells what the order pays: no "In Progress", the reward across the card.
    auto* orderCard = dynamic_cast<DuvireViewItem*>(card);
    ASSERT_NE(orderCard, nullptr);
    EXPECT_FALSE(orderCard->getProgressPanel()->isVisible());
    engine::Node* reward = orderCard->getRewardPanel();
    EXPECT_TRUE(reward->isVisible());
    EXPECT_GT(reward->getContentSize().width, orderCard->getContentSize().width * 0.6f);
    const engine::Rect cardBox = test_support::worldBox(card);
    EXPECT_GE(cardBox.getMinX(), 0.0f);
    // The card must end to the left of the first slot; the loop below then checks the five slots
    // one by one for overlap.
    EXPECT_LT(cardBox.getMaxX(), test_support::worldBox(popup->getSlot(0)).getMinX());
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(test_support::overlaps(cardBox, test_support::worldBox(popup->getSlot(slot))));
    // No more pizzas than the order wants can be picked.
    for (int slot = 0; slot <= int(due->pizzas.size()); ++slot) {
        ASSERT_TRUE(input().tapNode(popup->getSlot(slot)));
        Harness::stepFrames(1);
    }
    EXPECT_EQ(popup->getPickedCount(), int(due->pizzas.size()));
    ASSERT_TRUE(input().tapNode(popup->getServeButton()));
    Harness::step(0.5f);
    EXPECT_EQ(Harness::findByName("warmerInventory"), nullptr);
    EXPECT_EQ(warmer->pizzas.size(), 1u) << "the pizza not picked stays";
    EXPECT_TRUE(counter->getOrder().boxedFromWarmer);
    // The sizes are compared first, as the loop below would pass on an empty list.
    ASSERT_EQ(counter->getOrder().results.size(), due->pizzas.size());
    for (const RatingEntry& result : counter->getOrder().results) EXPECT_EQ(result.missing, 0) << "delivered";
    // The slots tapped first held the pizzas stored first, so the one left over has to be the last
    // one stored.
    EXPECT_EQ(warmer->pizzas.front(), stored.back()) << "the pizzas picked went out";
}

}  // namespace
}  // namespace tutorial_delivery_test
