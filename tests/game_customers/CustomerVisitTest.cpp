// Generic customers: the day's pool, who refuses which dialog, the limited stock, the customer's own wishes,
// and the visit handed to the counter, with its loops bounded when nobody or nothing suits.
#include <algorithm>
#include <set>

#include "CustomersFixture.h"
#include "core/PlayerProfile.h"
#include "game/CustomerVisit.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/QuestSystem.h"
#include "game/ToppingStock.h"

namespace {

using customers_test::dialogRow;
using Traits = CustomerTraits;

// The tests fill two shared singletons, the order queue from a written dialog table and the pool
// from customer names, and let the visit builder match one to the other. Both keep a cursor that
// moves on as dialogs and customers are taken, so the helpers put it back to 0 whenever they set
// new contents. Some tests ask for single dialogs with given traits; others create whole visits
// and follow their lines through the dialogue system.
class CustomerVisits : public customers_test::CustomersTest {
protected:
    // The loaded dialogs become the day's queue as they are.
    void queueAllDialogs() { queue().setDayQueue(queue().dialogs(), 0); }

    // The ids the customer accepts in one pass over the queue.
    std::set<int32_t> acceptedIds(const Traits& traits, int32_t day) {
        std::set<int32_t> ids;
        // Setting the queue to its own contents rewinds the cursor, so each customer is offered
        // the same dialogs from the start.
        queue().setDayQueue(queue().dayQueue(), 0);
        // There are as many calls as dialogs. A refused dialog is passed over, so later calls may
        // come round to one already taken; the set absorbs the repeats.
        for (size_t i = 0; i < queue().dayQueue().size(); ++i) {
            const OrderDialog dialog = visits().nextDialogFor(traits, day);
            if (!dialog.isEmpty()) ids.insert(dialog.dialogId);
        }
        return ids;
    }

    void usePool(std::initializer_list<const char*> names) {
        pool().setCustomers(std::vector<std::string>(names.begin(), names.end()), 0);
    }
};

TEST_F(CustomerVisits, TraitsFollowTheSheetName) {
    const struct {
        const char* id;
        bool meat, wheelchair, child;
    } cases[] = {
        {"b012", false, false, true},  {"f040", false, true, false},  {"f034", true, false, false},
        {"f041c", true, false, false}, {"m003", false, false, false},
    };
    // The first letter makes b012 a child, and f041c shows that a letter after the number does not
    // hide the trait.
    for (const auto& c : cases) {
        const Traits traits = Traits::fromId(c.id);
        EXPECT_EQ(traits.refusesMeat, c.meat) << c.id;
        EXPECT_EQ(traits.usesWheelchair, c.wheelchair) << c.id;
        EXPECT_EQ(traits.isChild, c.child) << c.id;
    }
}

TEST_F(CustomerVisits, CustomersRefuseWhatDoesNotSuitThem) {
    unlockBasics();
    useDialogs(dialogRow(1, "[tms, ch, mu]", 10, 1, "not_child") +
               dialogRow(2, "[tms, ch, on]", 10, 1, "not_wheelchair") + dialogRow(3, "[tms, ch|tms, ch, sg]") +
               dialogRow(4, "[tms, ch, ol]"));
    queueAllDialogs();
    EXPECT_EQ(acceptedIds(Traits::fromId("b012"), 5), (std::set<int32_t>{2, 3, 4}));
    EXPECT_EQ(acceptedIds(Traits::fromId("f040"), 5), (std::set<int32_t>{1, 3, 4}));
    // Dialog 3 has sg on one half and none on the other; a single meat half is enough for f034 to
    // refuse the pizza.
    EXPECT_EQ(acceptedIds(Traits::fromId("f034"), 5), (std::set<int32_t>{1, 2, 4}));
    EXPECT_EQ(acceptedIds(Traits::fromId("m001"), 5), (std::set<int32_t>{1, 2, 3, 4}));
}

TEST_F(CustomerVisits, LimitedStockCountsEighteenAPizzaAndNineAHalf) {
    unlock({"tms", "ch"});
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kGarlic, 20);
    // The garlic needed is 18 for dialog 1, 36 for the two pizzas of dialog 2, 9 + 9 = 18 for
    // dialog 3 and 9 for dialog 4. A stock of 20 therefore rules out dialog 2 alone.
    useDialogs(dialogRow(1, "[sa, ch, ga]") + dialogRow(2, "[sa, ch, ga][sa, ch, ga]") +
               dialogRow(3, "[sa, ch, ga|sa, ch, ga]") + dialogRow(4, "[sa, ch, ga|sa, ch]"));
    queueAllDialogs();
    EXPECT_EQ(acceptedIds(Traits(), 6), (std::set<int32_t>{1, 3, 4}));
    // With 17 left, one short of a whole pizza, just the single garlic half of dialog 4 can still
    // be made.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kGarlic, 17);
    EXPECT_EQ(acceptedIds(Traits(), 6), (std::set<int32_t>{4}));
}

TEST_F(CustomerVisits, WishesStartOnDayFourAndRespectTheMarkers) {
    unlockBasics();
    unlock({"pes"});
    useDialogs(dialogRow(1, "[sa, ch, pe|sa, ch, mu]") + dialogRow(2, "[sa, ch, on]", 10, 1, "no_customization") +
               dialogRow(3, "[sa, ch, ol]", 10, 1, "no_pesto"));
    queueAllDialogs();
    const auto wishes = [&](int32_t day) {
        std::set<std::string> seen;
        // Wishes are drawn at random, so many draws are needed before each possible one can be
        // expected to have turned up.
        for (int i = 0; i < 600; ++i) {
            const OrderDialog dialog = visits().nextDialogFor(Traits(), day);
            for (const ZuzuzOrder& order : dialog.orders) {
                const std::string id = std::to_string(dialog.dialogId);
                // Six slices is the usual cut and counts as no wish.
                if (order.slices != 6) seen.insert(id + ":slices " + std::to_string(order.slices));
                if (order.wellDone) seen.insert(id + ":well done");
                if (dialog.pestoSauce) seen.insert(id + ":pesto");
            }
        }
        return seen;
    };
    // Before day 4 only the pesto swap.
    EXPECT_EQ(wishes(3), (std::set<std::string>{"1:pesto"}));
    const std::set<std::string> later = wishes(8);
    for (const char* wish :
         {"1:slices 2", "1:slices 4", "1:slices 8", "1:well done", "1:pesto", "3:slices 0", "3:well done"})
        EXPECT_EQ(later.count(wish), 1u) << wish;
    for (const std::string& wish : later) {
        // rfind with position 0 returns 0 just when the text begins with "2:", so this is a prefix
        // check on the dialog id.
        EXPECT_NE(wish.rfind("2:", 0), 0u) << "no_customization: " << wish;
        EXPECT_NE(wish, "3:pesto");
        EXPECT_NE(wish, "1:slices 0") << "halves are cut at least in two";
    }
}

TEST_F(CustomerVisits, ThePoolSwapsInTheSeasonsOutfitsAndLeavesPyjamasOut) {
    // Besides the outfits, the table holds names that must stay out of the pool: Splash, f012pa,
    // x001 and fa01.
    manager->setSpriteSheetTable({{"Splash", "1"},
                                  {"f034", "1"},
                                  {"f034c", "1"},
                                  {"m002", "1"},
                                  {"m002h", "1"},
                                  {"b001", "1"},
                                  {"b001pj", "1"},
                                  {"f012pa", "1"},
                                  {"x001", "1"},
                                  {"fa01", "1"}});
    const auto built = [&] {
        buildPool();
        // Collected as a set, so the comparison does not depend on the order the pool puts its
        // customers in.
        return std::set<std::string>(pool().customers().begin(), pool().customers().end());
    };
    EXPECT_EQ(built(), (std::set<std::string>{"f034", "m002", "b001"}));
    // With both seasons on, one outfit is applied: f034 becomes f034c, while m002 keeps its plain
    // look although m002h exists.
    turnOn({"CARNIVAL_23", "HALLOWEEN_23"});  // carnival comes first
    EXPECT_EQ(built(), (std::set<std::string>{"f034c", "m002", "b001"}));
    turnOn({"HALLOWEEN_23"});
    // A character counter brings in a customer who has no sheet in the table, under the name
    // without its underscore.
    profile->setCharacterCounter("Dad_Jamison", 3);
    EXPECT_EQ(built(), (std::set<std::string>{"f034", "m002h", "b001", "DadJamison"}));
}

TEST_F(CustomerVisits, NobodyToTakeEndsTheSearchWithAnEmptyId) {
    usePool({});
    EXPECT_EQ(nextCustomer(), "");
    EXPECT_EQ(logCount("the day's pool is empty"), 1u);

    // Whoever came to the counter today is not free to come again.
    usePool({"f001", "m002", "b003"});
    QuestSystem* visits = QuestSystem::getInstance();
    for (const char* id : {"f001", "m002", "b003"}) visits->markCharacterToday(id);
    EXPECT_EQ(nextCustomer(), "");
    // The cursor went from 0 to 3, one step for each of the three names, which proves that the
    // search stops after a full round.
    EXPECT_EQ(pool().cursor(), 3u) << "one round, no more";
    EXPECT_EQ(logCount("nobody of the day's pool may come now"), 1u);

    visits->clearCharactersToday();
    for (const char* id : {"f001", "m002"}) visits->markCharacterToday(id);
    EXPECT_EQ(nextCustomer(), "b003");
    // Taking b003 from the pool does not mark it as having come today, so the next search passes
    // the two marked names and finds it again.
    EXPECT_EQ(nextCustomer(), "b003");
}

TEST_F(CustomerVisits, AQueueThatSuitsNobodyGivesTheEmptyDialogAfterTwoRounds) {
    unlockBasics();
    useDialogs(dialogRow(1, "[tms, ch, pe]"));
    queueAllDialogs();
    usePool({"f034", "f041"});  // neither eats meat
    CustomerVisit visit;
    // After the day come the requested dialog, the slices and the well-done wish; 0, -1 and false
    // ask for nothing in particular.
    visits().create(visit, 6, 0, -1, false);
    // Two customers tried twice each make four steps before the search gives up.
    EXPECT_EQ(pool().cursor(), 4u);
    EXPECT_TRUE(visit.orders.empty());
    // A failed search leaves 0 here, which differs from the -1 of a record that was never filled.
    EXPECT_EQ(visit.orderId, 0);
    EXPECT_EQ(logCount("No pizzas order: 0"), 1u);
    EXPECT_FALSE(visit.dialogueId.empty()) << "the customer still speaks";

    // A requested dialog passes over the customers who eat no meat.
    usePool({"f034", "m001"});
    // Dialog 1 is requested in eight slices and well done. f034 refuses its pepperoni, so the
    // visit goes to m001 with both wishes kept.
    visits().create(visit, 6, 1, 8, true);
    EXPECT_EQ(visit.characterName, "m001");
    ASSERT_EQ(visit.orders.size(), 1u);
    EXPECT_EQ(visit.orders[0].slices, 8);
    EXPECT_TRUE(visit.orders[0].wellDone);

    // A request the queue cannot meet is dropped; the next customer orders as usual.
    usePool({"m001"});
    // No dialog has id 99, so dialog 1, the one dialog in the queue, is served instead.
    visits().create(visit, 6, 99, 8, true);
    EXPECT_EQ(visit.orderId, 1);
}

TEST_F(CustomerVisits, TheVisitCarriesTheCustomerAndTheirWords) {
    unlockBasics();
    setTable("cookOptions.csv", "h\nBake it twice.#Well done.#Twice baked, please.#\n");
    // The three texts of a row serve the three stages of the talk: the opening line, the plainer
    // repeat and the spelled-out order. The number after them is the cut the phrase stands for.
    setTable("dazodOptions.csv", "h\nIn eight, please.#Eight slices.#Eight slices, please.#8#\n");
    setTable("sauceOptions.csv", "h\nPesto instead!#Pesto.#Use pesto.#\n");
    manager->loadCookOptions();
    manager->loadDazodOptions();
    manager->loadSauceOptions();
    // The markers are split at &&, and not_MD comes back as a tag of the visit.
    useDialogs(dialogRow(5, "[tms, ch, pe]", 10, 1, "not_MD&&no_pesto"));
    queueAllDialogs();
    usePool({"f002"});

    CustomerVisit visit;
    visits().create(visit, 6, 5, 8, true);
    EXPECT_EQ(visit.characterName, "f002");
    EXPECT_EQ(visit.appearance, "f002");
    EXPECT_EQ(visit.gender, 1);
    EXPECT_EQ(visit.orderId, 5);
    EXPECT_FALSE(visit.isStoryVisit);
    EXPECT_TRUE(visit.hasTag("not_MD"));
    EXPECT_TRUE(profile->getBool("welldone_tutorial", false)) << "the first well-done wish";

    // The first line: the dialog's text with the slices wish (the well-done hint comes with the stories);
    // "What?" leads to the plainer text, "Hint" to the whole order; each can place the order.
    DialogueSystem* lines = DialogueSystem::getInstance();
    const DialogueLine first = lines->getLine(visit.dialogueId);
    // The visit is also well done, but as this is the first such wish the cook phrase is missing
    // from the opening line.
    EXPECT_EQ(first.text, "say 5 In eight, please.");
    ASSERT_EQ(first.options.size(), 2u);
    EXPECT_EQ(first.options[0].kind, 5);
    EXPECT_EQ(first.options[1].target, "do:place_order");
    const DialogueLine second = lines->getLine(first.options[0].target);
    EXPECT_EQ(second.text, "plainly 5 Eight slices.");
    EXPECT_EQ(second.options[0].kind, 6);
    const DialogueLine spoken = lines->getLine(second.options[0].target);
    EXPECT_NE(spoken.text.find("pepperoni"), std::string::npos) << spoken.text;
    EXPECT_NE(spoken.text.find(" Eight slices, please."), std::string::npos) << spoken.text;
    EXPECT_NE(spoken.text.find(" Twice baked, please."), std::string::npos) << spoken.text;
    EXPECT_EQ(spoken.options.size(), 1u) << "kind 38 without a target is left out";

    // The next well-done wish asks in the cook options' words.
    visits().create(visit, 6, 5, -1, true);
    // The tutorial flag was set by the visit before, so the cook phrase is now spoken. With -1 for
    // the slices the cut stays at six and no slices phrase is added.
    EXPECT_EQ(lines->getLine(visit.dialogueId).text, "say 5 Bake it twice.");
    EXPECT_EQ(visit.orders[0].slices, 6);
}

TEST_F(CustomerVisits, AHouseSpecialIsServedAsItStandsToday) {
    unlockBasics();
    profile->setBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", true, false);
    useDialogs(dialogRow(1, "[house_special]"));
    queueAllDialogs();
    usePool({"m001"});
    // The special is set after the queue was filled, and the visit still gets these toppings: the
    // placeholder is resolved when the visit is made, not when the dialog is queued.
    profile->setHouseSpecialOrder("[tms, ch, ol]");
    CustomerVisit visit;
    visits().create(visit, 7, 0, -1, false);
    ASSERT_EQ(visit.orders.size(), 1u);
    EXPECT_EQ(visit.orders[0].firstHalf, (std::vector<int32_t>{0, 2, 6}));
    EXPECT_TRUE(visit.orders[0].houseSpecial);
    // The visit records its own day, 7, as the special's last appearance.
    EXPECT_EQ(profile->getInt("house_special_order_last_appeared_day", 0), 7);
}

TEST_F(CustomerVisits, ARecordCopiesWholeAndMovesOut) {
    const CustomerVisit fresh;
    EXPECT_EQ(fresh.orderId, -1);
    EXPECT_EQ(fresh.specialScore, -1.0f);
    EXPECT_EQ(fresh.priceAmount, -1);
    EXPECT_EQ(fresh.rewardAmount, -1);
    // A fresh record counts as a story visit until something says otherwise; the visits made from
    // the pool come out with false.
    EXPECT_TRUE(fresh.isStoryVisit);
    EXPECT_TRUE(fresh.tags.empty() && fresh.companions.empty() && fresh.characterName.empty());

    CustomerVisit visit;
    visit.tags = {"duvire"};
    visit.companions = {{"b002", 2}};
    visit.characterName = "Steward";
    EXPECT_TRUE(visit.hasTag("duvire"));
    EXPECT_FALSE(visit.hasTag("zazoo"));
    // Tags are compared whole, so the beginning of "duvire" does not match.
    EXPECT_FALSE(visit.hasTag("duv"));
    const CustomerVisit copy = visit;
    EXPECT_EQ(copy.companions, visit.companions);
    EXPECT_EQ(copy.tags, visit.tags);
    // The standard leaves a moved-from string valid but with unspecified contents, so the checks
    // below hold the record to a stricter rule: it must be empty after the move.
    const CustomerVisit moved = std::move(visit);
    EXPECT_EQ(moved.characterName, "Steward");
    EXPECT_TRUE(visit.tags.empty());  // NOLINT(bugprone-use-after-move): a moved-from visit is empty
    EXPECT_TRUE(visit.characterName.empty());
}

}  // namespace
