// A whole seeded day at the counter, written out and compared with the transcript it has always given: the
// queue, then each customer with what they order and say. A change in how the rules draw shows up here as a
// changed line.
#include <sstream>

#include "CustomersFixture.h"
#include "game/dialogue/DialogueSystem.h"

namespace {

using customers_test::dialogRow;

// A fixed seed, pool and dialog table are played through six visits, and everything the customers
// order and say is gathered into one text for a single comparison. All draws come from one shared
// generator, so the order of the steps after seeding is part of the expected result: an added or
// moved draw can change every line after it.
class DayTranscript : public customers_test::CustomersTest {};

// "0,2,3|0,2,5 /8 wd": the ids of each half, then the slices and the well-done wish when asked for.
std::string describeOrder(const ZuzuzOrder& order) {
    std::string text;
    for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf}) {
        // A whole pizza leaves its second half empty; skipping it keeps the bar for real halves.
        if (half->empty()) continue;
        if (!text.empty()) text += '|';
        for (size_t i = 0; i < half->size(); ++i) text += (i ? "," : "") + std::to_string((*half)[i]);
    }
    // The usual six slices are left out, while an uncut pizza shows as "/0".
    if (order.slices != 6) text += " /" + std::to_string(order.slices);
    if (order.wellDone) text += " wd";
    return "[" + text + "]";
}

// f034 eats no meat and passes over dialogs 3 and 4, so the first order is 5. The pool has four
// customers, which is why f034 and m002 return for the last two visits. The pesto wish shows in
// the ids too: 38 gives way to 1.
const char* const kExpectedTranscript = R"(queue: 3 4 5 1 2 6
f034 #5: [2,5,6,7,8,38]
  say 5
  plainly 5
  Cheese, mushrooms, olives, onions, bell peppers, and sauce. That’s it.
m002 #1: [2,3,1]
  say 1 Pesto instead!
  plainly 1 With pesto.
  Ok. I want cheese, pepperoni, and pesto sauce.
f001 #2: [0,2,5,6 wd]
  say 2 Bake it twice.
  plainly 2 Well done.
  Just make a pizza with tomato sauce, cheese, mushrooms, and olives. Twice baked.
b003 #6: [0,2,8]
  say 6
  plainly 6
  Ok. I want tomato sauce, cheese, and bell peppers.
f034 #5: [2,5,6,7,8,1 wd]
  say 5 Pesto instead! Bake it twice.
  plainly 5 With pesto. Well done.
  Cheese, mushrooms, olives, onions, bell peppers, and pesto sauce. Twice baked. That’s it.
m002 #1: [2,3,38 /0]
  say 1 Leave it whole.
  plainly 1 Uncut.
  Ok. I want cheese, pepperoni, and sauce. Uncut, please.
)";

TEST_F(DayTranscript, ASeededDayPlaysTheSameEveryTime) {
    unlockBasics();
    unlock({"pes", "bn"});
    setTable("dazodOptions.csv",
             "h\nCut it in four.#Four slices.#Four slices, please.#4#\n"
             "Leave it whole.#Uncut.#Uncut, please.#0#\n"
             "Eight, please.#Eight slices.#Eight slices, please.#8#\n"
             "Two each.#Two each.#Two slices each.#2#Multiple\n");
    // Rows ending in Multiple hold the wording for several pizzas; each of the six visits orders
    // one, so none of it appears.
    setTable("cookOptions.csv",
             "h\nBake it twice.#Well done.#Twice baked.#\nBake them twice.#Well done.#Both twice.#Multiple\n");
    setTable("sauceOptions.csv", "h\nPesto instead!#With pesto.#Pesto.#\n");
    manager->loadDazodOptions();
    manager->loadCookOptions();
    manager->loadSauceOptions();
    // With the tutorial already seen, even the first well-done customer speaks the cook phrase.
    profile->setBool("welldone_tutorial", true, false);
    useDialogs(dialogRow(1, "[sa, ch, pe]", 30) + dialogRow(2, "[tms, ch, mu, ol]", 20) +
               dialogRow(3, "[sa, ch, bn|sa, ch, on]", 15) + dialogRow(4, "[tms, ch, sg][tms, ch]", 10) +
               dialogRow(5, "[sa, ch, any_veggie]", 10, 1, "not_child") +
               dialogRow(6, "[tms, ch, bp]", 25, 1, "no_customization"));
    // SetUp has seeded the generator already; seeding again here keeps the preparation above from
    // influencing the day.
    setRandomSeed(5);
    manager->setSpriteSheetTable({{"f001", "1"}, {"m002", "1"}, {"b003", "1"}, {"f034", "1"}});
    // The profile's day must agree with the 8 passed to the queue and to each visit. It is late
    // enough for the slices and well-done wishes, which begin on day 4.
    profile->setDay(8);
    buildPool();
    queue().generate(*manager, *profile, 8);

    std::ostringstream out;
    out << "queue:";
    for (int32_t id : queueIds()) out << ' ' << id;
    out << '\n';
    DialogueSystem* lines = DialogueSystem::getInstance();
    for (int i = 0; i < 6; ++i) {
        CustomerVisit visit;
        // Each call uses a new builder, yet the day moves on, because the positions are kept in
        // the queue and the pool.
        visits().create(visit, 8, 0, -1, false);
        out << visit.characterName << " #" << visit.orderId << ':';
        for (const ZuzuzOrder& order : visit.orders) out << ' ' << describeOrder(order);
        out << '\n';
        const DialogueLine first = lines->getLine(visit.dialogueId);
        // Using at() makes a line without options throw instead of reading past the end.
        const DialogueLine second = lines->getLine(first.options.at(0).target);
        out << "  " << first.text << "\n  " << second.text << "\n  " << lines->getLineText(second.options.at(0).target)
            << '\n';
    }
    EXPECT_EQ(out.str(), kExpectedTranscript);
}

}  // namespace
