/*
 * Hands out process-wide values through accessor functions, each holding its value in a
 * function-local static. A value is built the first time its accessor runs and then lives until
 * the program ends, so callers in other files do not depend on the order in which globals are
 * initialised. The lists are const; the generator and the achievement map come back as mutable
 * references, so a change made through one is seen by every later caller. The store helper relies
 * on that map both to decide which unlocks it accepts and to list the achievements it asks the
 * store about.
 */
#include "core/SharedConstants.h"

#include <cstdio>

// Callers need the reference: each draw must advance the one shared state. A copied engine would
// repeat the numbers that the shared one is about to give.
std::mt19937& sharedRandomEngine() {
    // The lambda runs once, while the static is initialised, and one value from the device seeds
    // the engine. The language guards that first initialisation against concurrent calls, but not
    // the draws that follow.
    static std::mt19937 engine([] {
        std::random_device device;
        return device();
    }());
    return engine;
}

// If nothing has drawn yet, the call first builds the engine with its device seed and then
// replaces that state, so the sequence depends on the given seed alone.
void setRandomSeed(uint32_t seed) { sharedRandomEngine().seed(seed); }

const std::vector<std::string>& consentCountryCodes() {
    // Greece and the United Kingdom each appear under two codes, EL and GR, UK and GB, because
    // European Union usage differs from ISO 3166. Keeping both lets an exact comparison succeed
    // with either form.
    static const std::vector<std::string> codes = {
        "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "EL", "ES", "FR", "HR", "IT", "CY", "LV", "LT", "LU", "HU", "MT",
        "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "UK", "GR", "GB", "IS", "LI", "NO", "CH", "BR"};
    return codes;
}

const std::vector<std::string>& gameLanguageCodes() {
    // Only Chinese carries a region here, since its two scripts are separate entries; the other
    // thirteen codes are bare. The order is visible to callers, so a new code belongs where it
    // should be shown.
    static const std::vector<std::string> codes = {"en", "ru", "ja", "id", "it",    "fr",    "pt", "es",
                                                   "de", "pl", "tr", "ko", "zh-CN", "zh-TW", "ar"};
    return codes;
}

// Search this map with find, as setSteamAchievementProgress does. Indexing an unknown name would
// add an entry with an empty platform name, and later walks over the map would meet it.
std::map<std::string, std::string>& achievementNameMap() {
    static std::map<std::string, std::string> names = [] {
        // The numbers are written out because they have gaps (10, 14, 15, 20 and 31 are absent),
        // so a row's position does not give its number. Renumbering a row ties its internal name
        // to a different store achievement.
        static const std::pair<int, const char*> kEntries[] = {
            {1, "ACH_ZUZUZ"},
            {2, "ACH_MORE_ZUZUZ"},
            {3, "ACH_GOSH_DANG_LOOK_AT_ALL_THOSE_PIZZAS"},
            {4, "ACH_YOURE_A_BUSINESS"},
            {5, "ACH_YOURE_A_SUCCESSFUL_BUSINESS"},
            {6, "ACH_GOOD_MONEY_GREAT_MONEY"},
            {7, "ACH_TIP_TOP_SHOP"},
            {8, "ACH_TOPPINGS_FOR_DAYS"},
            {9, "ACH_YOU_TRIED"},
            {11, "ACH_BEAR_BUDDY"},
            {12, "ACH_CONSISTENT_YET_INTENSE"},
            {13, "ACH_SMELLS_OF_SKUNK"},
            {16, "ACH_HAVE_A_HEART_BUDDY"},
            {17, "ACH_BARK_BARK"},
            {18, "ACH_GOOD_SERVICE"},
            {19, "ACH_GREAT_SERVICE"},
            {21, "ACH_CHEESE_PLEASE"},
            {22, "ACH_THE_SPICE_CREW"},
            {23, "ACH_PICKY_PEOPLE"},
            {24, "ACH_SAUS"},
            {25, "ACH_SUPER_MUSHROOM_BROS"},
            {26, "ACH_I_LIVE_FOR_OLIVE"},
            {27, "ACH_DING_DONG"},
            {28, "ACH_TURNIP_ZUZUZ"},
            {29, "ACH_SUPER_DUPER_SUPREME_EXTREME"},
            {30, "ACH_ZA"},
            {32, "ACH_LAZY_DAY"},
            {33, "ACH_TOO_MANY_PIZZAS"},
            {34, "ACH_STUDENT_OF_SAUCE"},
            {35, "ACH_THE_SAUCEMAKER"},
            {36, "ACH_ZUZUZ_OF_PEACE"},
            {37, "ACH_ALL_THE_FRUIT_HOLD_THE_MEAT"},
            {38, "ACH_"},
            {39, "ACH_SOMETHING_FISHY"},
            {40, "ACH_SADDLE_UP_BUCKAROO"},
            {41, "ACH_TRANSCENDENT_ZA"},
            {42, "ACH_TWO_SIDES_BALANCED"},
            {43, "ACH_SONGS_SUNG_AND_PIES_FLUNG"},
            {44, "ACH_JACKSON_PIELLOCK"},
            {45, "ACH_ZUZUZ_POET"},
            {46, "ACH_DEEP_DISH_INTIMIDATION"},
            {47, "ACH_ZUZUZ_PINEAPPLE_APPLE_ZUZUZ"},
            {48, "ACH_EAT_WHEAT"},
            {49, "ACH_OINK"},
            {50, "ACH_BREAKFAST_ZUZUZ"},
            {51, "ACH_UNDER_THE_SEA"},
            {52, "ACH_GREEN_DREAM"},
            {53, "ACH_SEA_FRUIT"},
            {54, "ACH_GRAIN_VEGGIE_FRUIT"},
            {55, "ACH_WINNER_DINNER"},
            {56, "ACH_DELIVERY_MASTER"},
            {57, "ACH_SOCIAL_NETWORK_STAR"},
            {58, "ACH_SHOW_ME_THE_FACE"},
            {59, "ACH_TRAVEL_BUDDY"},
            {60, "ACH_RESPECT"},
            {61, "ACH_NIGHT_ENCOUNTER"},
            {62, "ACH_NO_PIZZERIA_ABOVE"},
        };
        // A std::map sorts by internal name, so walks over it do not follow the numbers above.
        std::map<std::string, std::string> map;
        char platformName[32];
        for (const auto& [number, internalName] : kEntries) {
            // Numbers are padded to at least two digits: 1 becomes "achievement01" and 62 becomes
            // "achievement62". The buffer has room for the eleven letters, any int and the
            // terminator.
            std::snprintf(platformName, sizeof platformName, "achievement%02d", number);
            map[internalName] = platformName;
        }
        return map;
    }();
    return names;
}

const std::vector<std::string>& storeProductIds() {
    // Not every pack has every variant: the "sale" suffix exists only for 120, 325, 675 and 1500
    // gems, while "plus20" and "first" cover all seven sizes. An identifier put together from a
    // size and a suffix should therefore be looked up here first.
    static const std::vector<std::string> ids = {"10pizzagems",
                                                 "30pizzagems",
                                                 "55pizzagems",
                                                 "120pizzagems",
                                                 "325pizzagems",
                                                 "675pizzagems",
                                                 "1500pizzagems",
                                                 "20pizzagemsdailydeal",
                                                 "10pizzagemsplus20",
                                                 "30pizzagemsplus20",
                                                 "55pizzagemsplus20",
                                                 "120pizzagemsplus20",
                                                 "325pizzagemsplus20",
                                                 "675pizzagemsplus20",
                                                 "1500pizzagemsplus20",
                                                 "120pizzagemssale",
                                                 "325pizzagemssale",
                                                 "675pizzagemssale",
                                                 "1500pizzagemssale",
                                                 "10pizzagemsfirst",
                                                 "30pizzagemsfirst",
                                                 "55pizzagemsfirst",
                                                 "120pizzagemsfirst",
                                                 "325pizzagemsfirst",
                                                 "675pizzagemsfirst",
                                                 "1500pizzagemsfirst",
                                                 "starterpack",
                                                 "starterpack20",
                                                 "chapter5autobuddybundle",
                                                 "adtickets60",
                                                 "pizzapasschef",
                                                 "pizzapassmaster",
                                                 "pizzapassupgrade"};
    return ids;
}
