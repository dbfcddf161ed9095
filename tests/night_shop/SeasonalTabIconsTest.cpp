// Every seasonal tab of the night menu shows its own icon: the decorations row asks for the icon alone, the
// garden row for the icon and its pressed twin, and each is a recipe (no placeholder box in the column).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ArtLibrary.h"
#include "night/SeasonalTabRules.h"

namespace {

TEST(SeasonalTabIcons, EveryTabsIconIsDrawnFromARecipe) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    ASSERT_FALSE(SeasonalTabRules::tabs().empty());
    for (const SeasonalTabRules::Tab& tab : SeasonalTabRules::tabs()) {
        SCOPED_TRACE(tab.key);
        EXPECT_NE(art->findFrame(tab.icon), nullptr) << tab.icon;
        if (tab.garden) {
            EXPECT_NE(art->findFrame(tab.icon + "_pressed"), nullptr) << tab.icon << "_pressed";
        }
    }
}

}  // namespace
