/*
 * Fills a copy of a story line by searching it for a fixed set of bracketed placeholders and
 * replacing those it finds. The values come from the constant table of sums, from the profile and
 * from the gadget tables. The steps run one after another on the same text, so a value put in
 * early is itself searched by the later steps.
 */
#include "game/StoryPlaceholders.h"

#include <iterator>
#include <utility>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "game/GardenGadgets.h"
#include "game/RestaurantTitle.h"

namespace story_placeholders_detail {

// The story's sums of money, in hundredths, and whether they are written in whole units.
struct FixedSum {
    const char* placeholder;
    int32_t amount;
    // Handed to formatNumber with the amount: 20000 hundredths are 200 units, written whole, while
    // 10000 are 100 units written without that flag.
    bool wholeUnits;
};
// Order matters here: fill handles the first two entries before the house special and the rest
// after it, so a new sum belongs at the end unless the split in fill is changed too.
constexpr FixedSum kFixedSums[] = {{"[Vividavide Invest Fund]", 10000, false}, {"[DuVire Invest Fund]", 15000, false},
                                   {"[Car Invest Fund]", 20000, true},         {"[Second Invest Fund]", 25000, true},
                                   {"[Help Zaror Fund]", 5000, true},          {"[Zaror Primo Ad Fee]", 15000, true}};
// The gadgets whose night-shop price a line may quote.
constexpr std::pair<const char*, const char*> kGadgetPrices[] = {{"[Price Glue Price]", "oven_glue"},
                                                                 {"[Price Spray Price]", "bugs_spray"},
                                                                 {"[Price Lock Price]", "lock"},
                                                                 {"[Price Water Price]", "mountain_rain"},
                                                                 {"[Price MyPad Price]", "cleaning_machine"}};
// The first spelling holds the curly apostrophe as its three UTF-8 bytes, the second a plain one,
// and the third none; matching is exact, so each needs its own entry.
constexpr const char* kTitlePlaceholders[] = {"[Player\xE2\x80\x99s Restaurant Name]", "[Player's Restaurant Name]",
                                              "[Player Restaurant Name]"};

void replaceWhereFound(const std::string& placeholder, const std::string& value, std::string& text) {
    if (text.find(placeholder) != std::string::npos) stringReplaceAll(placeholder, value, text);
}

}  // namespace story_placeholders_detail

std::string StoryPlaceholders::fill(const std::string& source) const {
    namespace d = story_placeholders_detail;
    std::string text = source;
    for (const char* placeholder : d::kTitlePlaceholders)
        if (text.find(placeholder) != std::string::npos)
            stringReplaceAll(placeholder, RestaurantTitle(profile_).get(), text);
    // The value is an argument, so each sum is formatted even when its placeholder is absent.
    for (size_t i = 0; i < 2; ++i)
        d::replaceWhereFound(d::kFixedSums[i].placeholder,
                             formatNumber(d::kFixedSums[i].amount, d::kFixedSums[i].wholeUnits), text);
    if (text.find("[House Special]") != std::string::npos)
        stringReplaceAll("[House Special]", profile_.getHouseSpecialTitle(), text);
    for (size_t i = 2; i < std::size(d::kFixedSums); ++i)
        d::replaceWhereFound(d::kFixedSums[i].placeholder,
                             formatNumber(d::kFixedSums[i].amount, d::kFixedSums[i].wholeUnits), text);
    // Here the search comes first, so a gadget is looked up only for a line that quotes its price;
    // the price is the item's number4.
    for (const auto& [placeholder, gadget] : d::kGadgetPrices)
        if (text.find(placeholder) != std::string::npos)
            stringReplaceAll(placeholder, formatNumber(GardenGadgets(tables_, profile_).item(gadget).number4, true),
                             text);
    return text;
}
