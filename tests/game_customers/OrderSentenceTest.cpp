// What customers say: topping names in their forms and languages, the topping list phrase, the spoken order, the
// text macros and form tokens, voices and talk sounds.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CustomersFixture.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core_texts/TextsFixture.h"
#include "game/quests/DeliveryManager.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/dialogue/TextMacros.h"
#include "game/days/DayRules.h"
#include "game/orders/OrderSpecParser.h"
#include "game/days/ClockText.h"
#include "core/PlayerProfile.h"
#include "game/orders/OrderWords.h"
#include "game/toppings/PlayerToppings.h"

namespace {

class OrderWordsTest : public customers_test::CustomersTest {
protected:
    void TearDown() override {
        // The catalogues sit in a shared instance, so one left behind would translate names and
        // separators that later tests expect in English.
        I18N::I18nUtils::getInstance().clearCatalogues();
        CustomersTest::TearDown();
    }

    static void useCatalogue(const std::vector<texts_test::MoMessage>& messages) {
        // These bytes belong to a local and are gone when the helper returns. The plural rule
        // below picks form 0 of 1 for every amount, so each message needs just one translation.
        const std::vector<uint8_t> mo = texts_test::buildMo(messages, false);
        I18N::I18nUtils::getInstance().addCatalogue(
            mo.data(), mo.size(), [](int) { return 0; }, 1, "default");
    }

    // Every sentence the orders can be put in (the templates are drawn at random).
    std::set<std::string> sentences(const std::string& orderText) {
        const std::vector<ZuzuzOrder> orders = parseOrderSpec(orderText);
        std::set<std::string> seen;
        // The order is parsed once and the wording is drawn anew each round. With five equally
        // likely wordings, 200 draws miss a given one with a chance of 0.8^200, about 4 in 10^20,
        // which is why callers can compare the result with the full set.
        for (int i = 0; i < 200; ++i) seen.insert(OrderWords(*manager).orderSentence(orders));
        return seen;
    }

    // The text with the macros filled in, in the female forms.
    std::string macros(const std::string& text) const {
        // The running order is looked up on each call, so a test can take on an order between two
        // calls and see the text change.
        return TextMacros(*manager, *CSVManager::getInstance(), *profile,
                          DeliveryManager::getInstance()->getRunningOrder())
            .fill(text, true);
    }
};

// `declension` can bring the singular back although `plural` is set: 14 is "eggplants" with plural
// alone and "eggplant" with both. 27 reads "figs" even when the singular is asked for. Without
// keepCase the English names come in lower case, and 31 and -1 give an empty string.
TEST_F(OrderWordsTest, ToppingNamesByFormAndLanguage) {
    profile->setCurrentLanguage("en");
    const struct {
        int32_t id;
        bool plural, keepCase, declension;
        const char* name;
    } cases[] = {
        {5, false, false, false, "mushroom"},
        {5, true, false, false, "mushrooms"},
        {5, true, true, false, "Mushrooms"},
        {14, true, false, true, "eggplant"},
        {14, true, false, false, "eggplants"},
        {20, true, false, true, "jalapeno"},
        {27, false, false, false, "figs"},
        {48, true, true, true, "Any"},
        {48, false, false, false, "any"},
        {30, false, false, false, "nothing"},
        {31, false, false, false, ""},
        {-1, true, false, false, ""},
        // Spoken of as a mass on a pizza, in both plural forms.
        {3, true, false, false, "pepperoni"},
        {3, true, false, true, "pepperoni"},
        {4, true, false, false, "sausage"},
        {4, true, false, true, "sausage"},
        {15, true, false, false, "shrimp"},
        {28, true, false, true, "zucchini"},
        {11, true, false, false, "anchovies"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderWords::toppingName(c.id, c.plural, c.keepCase, c.declension), c.name) << c.id;

    // The context separates singular from plural, so each entry serves one form only. The entry
    // for "Any" fits the plural lookup of topping 48 below, which must come back in English all
    // the same.
    useCatalogue({{"Name for a singlular topping", "Cheese", "", {"K\u00e4se"}},
                  {"Name for a singlular topping", "Mushroom", "", {"\u0413\u0440\u0438\u0431"}},
                  {"Name for a plural topping", "Any", "", {"Alle"}}});
    profile->setCurrentLanguage("de");
    EXPECT_EQ(OrderWords::toppingName(2, false, false, false), "K\u00e4se") << "German keeps its capitals";
    EXPECT_EQ(OrderWords::toppingName(48, true, false, false), "Any") << "never translated";
    // The catalogue is the same, but in this language names are put in lower case again, and only
    // the letters A-Z change: "K" becomes "k", while the Cyrillic capital stays as it is.
    profile->setCurrentLanguage("ru");
    EXPECT_EQ(OrderWords::toppingName(5, false, false, false), "\u0413\u0440\u0438\u0431") << "A-Z only";
    EXPECT_EQ(OrderWords::toppingName(2, false, false, false), "k\u00e4se");
}

// Two names are joined by " and ". From three on, ", " stands between the earlier names and ", and
// " before the last. An empty list gives a phrase of its own, not an empty string, and a repeated
// id is named again, as 14 is here.
TEST_F(OrderWordsTest, ListPhrasesJoinNamesWithTheCataloguesSeparators) {
    const struct {
        std::vector<int32_t> ids;
        bool declension;
        const char* phrase;
    } cases[] = {
        {{}, false, "nothing on it"},
        {{5}, false, "mushrooms"},
        {{5, 6}, false, "mushrooms and olives"},
        {{5, 6, 7}, false, "mushrooms, olives, and onions"},
        {{5, 6, 7, 8}, false, "mushrooms, olives, onions, and bell peppers"},
        {{14, 20, 14}, true, "eggplant, jalapeno, and eggplant"},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderWords::toppingListPhrase(c.ids, c.declension), c.phrase);
    // Only two separators are translated. The comma between earlier items and the names themselves
    // have no entry and stay English, hence "mushrooms, olives + onions".
    useCatalogue({{"List separator for a list of 2 items", " and ", "", {" & "}},
                  {"List separator between the last two items in a list of 3 or more items", ", and ", "", {" + "}}});
    EXPECT_EQ(OrderWords::toppingListPhrase({5, 6}, false), "mushrooms & olives");
    EXPECT_EQ(OrderWords::toppingListPhrase({5, 6, 7}, false), "mushrooms, olives + onions");
}

TEST_F(OrderWordsTest, APizzaWithoutCheeseIsToldOnlyInThePlainWords) {
    // The comparison works both ways: both wordings have to turn up among the draws, and no third
    // one may. With ch on the same pizza there are five.
    EXPECT_EQ(sentences("[tms, pe]"), (std::set<std::string>{"Tomato sauce and pepperoni. That\u2019s it.",
                                                             "Ok. I want tomato sauce and pepperoni."}));
    EXPECT_EQ(sentences("[tms, ch, pe]").size(), 5u);
    EXPECT_EQ(OrderWords(*manager).orderSentence({}), "");
}

TEST_F(OrderWordsTest, TwoPizzasInEveryWording) {
    const std::string first = "tomato sauce, cheese, and pepperoni";
    const std::string second = "tomato sauce, cheese, and mushrooms";
    // Both lists are in lower case except where a wording opens with the first one, which then
    // starts with "Tomato".
    EXPECT_EQ(sentences("[tms, ch, pe][tms, ch, mu]"),
              (std::set<std::string>{
                  "Tomato sauce, cheese, and pepperoni for one, and " + second + " for the other. That\u2019s it.",
                  "Just make one pizza with " + first + ", and another with " + second + ".",
                  "I need one pizza " + first + ", and another " + second + ".",
                  "Please get me one pizza with " + first + ", and one more with " + second + ".",
                  "Ok. I want one pizza with " + first + ", and another with " + second + ".",
              }));
}

TEST_F(OrderWordsTest, HalvesAreToldHalfAndHalfInTheSlotsDeclension) {
    const std::set<std::string> told = sentences("[tms, ch, ep|tms, ch, ja]");
    EXPECT_EQ(told.count("Just make a pizza with half tomato sauce, cheese, and eggplant and half tomato sauce, "
                         "cheese, and jalapeno."),
              1u);
    EXPECT_EQ(told.count("Ok. I want half tomato sauce, cheese, and eggplants and half tomato sauce, cheese, and "
                         "jalapenos."),
              1u);
}

// Any courier line may open the first delivery ever: none greets the shop as an old acquaintance. (The line of
// a mixed order is kept for orders of more than one recipe by the counter.)
TEST_F(OrderWordsTest, NoCourierGreetsTheShopAsAnOldAcquaintance) {
    std::map<std::string, std::string> lines;
    std::istringstream table(customers_test::shippedTableText("stories.csv"));
    std::string row;
    while (std::getline(table, row)) {
        const size_t cut = row.find('#');
        // The id ends at the first hash and the text at the second. For "duvire_come_single1" the
        // first hash is at 19, so the text starts at 20. If a row had no second hash, the length
        // would come out huge and substr would stop at the end of the row.
        if (cut != std::string::npos && row.rfind("duvire_come_", 0) == 0)
            lines[row.substr(0, cut)] = row.substr(cut + 1, row.find('#', cut + 1) - cut - 1);
    }
    std::vector<std::string> drawn;
    // The 7 + 11 = 18 ids are spelled out by number, so a line added to the table is checked only
    // once these bounds include it.
    for (int n = 1; n <= 7; ++n) drawn.push_back("duvire_come_single" + std::to_string(n));
    for (int n = 1; n <= 11; ++n) drawn.push_back("duvire_come_multiple" + std::to_string(n));
    for (const std::string& id : drawn) {
        // This has to come before `lines[id]`, which would insert an empty text for a missing id,
        // and an empty text passes all the searches below.
        ASSERT_EQ(lines.count(id), 1u) << id;
        std::string text = lines[id];
        // Lower case lets "Again" at the start of a sentence match. The search is for parts of
        // words too, so "against" would also fail.
        toLowerInPlace(text);
        for (const char* words : {"again", "as usual", "as always", "back so soon"})
            EXPECT_EQ(text.find(words), std::string::npos) << id << ": " << lines[id];
    }
}

TEST_F(OrderWordsTest, DoughSlicesAndBakeFollowTheFirstPizza) {
    // The third column is the sentence, the slice rows then give their number, and "Multiple"
    // marks the row for an order of several pizzas. The tables are put in place before the two
    // load calls that read them.
    setTable("dazodOptions.csv", "h\nx#x#Eight slices.#8#\nx#x#Eight slices each.#8#Multiple\nx#x#Uncut.#0#\n");
    setTable("cookOptions.csv", "h\nx#x#Bake it twice.#\nx#x#Bake them twice.#Multiple\n");
    manager->loadDazodOptions();
    manager->loadCookOptions();
    for (const std::string& sentence : sentences("[tms, ch, pe, wt, wd, 8]"))
        EXPECT_NE(sentence.find(". Wheat Dough. Eight slices. Bake it twice."), std::string::npos) << sentence;
    // Only the first pizza has wd and 8, yet both sentences are spoken, and two pizzas in the
    // order bring up the "Multiple" rows.
    for (const std::string& sentence : sentences("[tms, ch, wd, 8][tms, ch, pe]"))
        EXPECT_NE(sentence.find(". Eight slices each. Bake them twice."), std::string::npos) << sentence;
    // No row for four slices: nothing is said about them.
    for (const std::string& sentence : sentences("[tms, pe, 4]"))
        EXPECT_EQ(sentence.find("  "), std::string::npos) << sentence;
    // The exact text also rules out a space left at the end, which the search for two spaces would
    // miss.
    EXPECT_EQ(sentences("[tms, pe, 4]").count("Ok. I want tomato sauce and pepperoni."), 1u);
}

// After the amount come pairs of condition and text, and the first condition that fits wins. 21
// ends in 1 and fits "*1", 3 lies in "2-4", 12 fits "10+", and 0 falls through to "any". When
// nothing fits, as with 7 against "1" alone, the token becomes empty text. Brackets that are not
// form tokens, such as [color:...] and [order], stay untouched.
TEST_F(OrderWordsTest, FormTokensPickByAmountOrGender) {
    const struct {
        const char* text;
        bool female;
        const char* result;
    } cases[] = {
        {"[amount:21:*1:one:2-4:few:any:many] pizzas", false, "one pizzas"},
        {"[amount:3:*1:one:2-4:few:any:many]", false, "few"},
        {"[amount:0:*1:one:2-4:few:any:many]", false, "many"},
        {"[amount:12:10+:lots:1:one]", false, "lots"},
        {"[amount:1:10+:lots:1:one]", false, "one"},
        {"[amount:7:1:one]", false, ""},
        {"[m:his:f:her] pizza", false, "his pizza"},
        {"[m:his:f:her] pizza", true, "her pizza"},
        {"[m:his]", true, ""},
        {"[color:ff0000]red[/color]", false, "[color:ff0000]red[/color]"},
        {"[order] stays, [m:a:f:b] goes", true, "[order] stays, b goes"},
    };
    for (const auto& c : cases) EXPECT_EQ(applyFormTokens(c.text, c.female), c.result) << c.text;
    // Keys and values alternate, and a last key without a value is kept with an empty one.
    EXPECT_EQ(parseFormToken("a:1:b"), (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}}));
}

TEST_F(OrderWordsTest, MacrosReplaceEveryOccurrence) {
    // Pepperoni is unlocked here, which is why the list of missing toppings below starts with
    // sausage.
    unlock({"tms", "ch", "pe"});
    PlayerToppings(*manager, *PlayerProfile::getInstance()).setSauceSlot(1, 0);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).setSauceSlot(2, 1);
    // [pause] becomes one \x07 and [pause_no_sfx] two. A hex escape in a literal takes in all hex
    // digits that follow, so a letter from a to f right after \x07 would need the literal split in
    // two. With no order running yet, [duvire_time] fills in nothing and leaves "Back at .".
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"Wait[pause]... [pause_no_sfx]ok[pause]", "Wait\x07... \x07\x07ok\x07"},
        {"one[newline]two\\nthree", "one\ntwo\nthree"},
        {"[sauce2] or [sauce1]? [sauce1]!", "pesto sauce or tomato sauce? tomato sauce!"},
        {"Still missing: [missing ch1 toppings].",
         "Still missing: sausage, mushrooms, olives, onions, and bell peppers."},
        {"Back at [duvire_time].", "Back at ."},
        {"[m:He:f:She] said [pause]", "She said \x07"},
    };
    for (const auto& c : cases) EXPECT_EQ(macros(c.text), c.result) << c.text;

    // Once a delivery order is taken on, the courier's time is the order's due time on the shop's clock.
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(600);
    ASSERT_FALSE(deliveries->getOrders().empty());
    ASSERT_TRUE(deliveries->acceptOrder(1));
    const float due = deliveries->getOrders()[1].dueTime;
    // The expected text is built with the same ClockText and closing hour, so this checks which
    // time is filled in, not how a time of day is written.
    EXPECT_EQ(macros("Back at [duvire_time]."),
              "Back at " + ClockText::format(due, DayRules(*manager, *profile).getClosingHour(), true) + ".");
    // The accepted order lives in this singleton, and keeping it would give [duvire_time] a value
    // in a later test that expects none.
    DeliveryManager::destroyInstance();
}

TEST_F(OrderWordsTest, VoicesAndTalkSounds) {
    // An id of a letter and a number goes by its letter, in either case: "b012" and "B1" both give
    // 2. Named customers have voices of their own, and an id that fits neither way, the empty one
    // included, gives 3.
    const struct {
        const char* id;
        int32_t voice;
    } cases[] = {{"b012", 2},       {"f034", 1}, {"m001", 0}, {"Scorpio", 2},  {"Witch", 1}, {"BatCat", 1},
                 {"DadJamison", 0}, {"X", 3},    {"", 3},     {"Revovure", 3}, {"B1", 2},    {"q1", 1}};
    for (const auto& c : cases) EXPECT_EQ(CustomerVoices::customerGender(c.id), c.voice) << c.id;
    EXPECT_EQ(CustomerVoices::genderToCode(1), "f");
    EXPECT_EQ(CustomerVoices::genderToCode(2), "b");
    // 3 has no code of its own and turns into "m", so it does not survive the way to a code and
    // back: "m" reads as 0.
    EXPECT_EQ(CustomerVoices::genderToCode(3), "m");
    EXPECT_EQ(CustomerVoices::genderFromCode("M"), 0);

    CustomerVoices* voices = CustomerVoices::getInstance();
    // One counter serves both voices and is stepped before each sound; the file number is its
    // remainder plus one, by 18 for female and by 8 for male. From 16 it goes to 17 (female 18),
    // 18 (female 01) and 19, where 19 % 8 = 3 gives male 04. From 6 it goes to 7 (male 08), 8
    // (male 01) and 9 (female 10).
    voices->startTalkAt(16);
    EXPECT_EQ(voices->nextTalkSound(true), "Audio/Female 18");
    EXPECT_EQ(voices->nextTalkSound(true), "Audio/Female 01");
    EXPECT_EQ(voices->nextTalkSound(false), "Audio/Male talk 04");
    voices->startTalkAt(6);
    EXPECT_EQ(voices->nextTalkSound(false), "Audio/Male talk 08");
    EXPECT_EQ(voices->nextTalkSound(false), "Audio/Male talk 01");
    EXPECT_EQ(voices->nextTalkSound(true), "Audio/Female 10");
}

}  // namespace
