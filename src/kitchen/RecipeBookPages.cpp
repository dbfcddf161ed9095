// The recipes and toppings spreads of the recipe book: six recipes a spread on the left page with the touched
// one cooked large on the right, and two topping groups a spread.
#include <algorithm>
#include <cstdio>
#include <set>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/orders/OrderSpecParser.h"
#include "game/orders/OrderWords.h"
#include "kitchen/DisplayZuzuz.h"
#include "kitchen/RecipeBook.h"
#include "ui/AdvLabel.h"
#include "game/toppings/PlayerToppings.h"

namespace recipe_book_pages_detail {

// Both sections of the book use this colour for their text. It also tints the icons of toppings
// the player has not had yet.
const engine::Color3B kPageText(79, 23, 29);
// Keep this even: the detail lays the circles out in two rows and takes half of this as its column
// count. listedIngredients stops at the same number, so no listed ingredient goes without a
// circle.
constexpr int kIngredientSlots = 14;
// An upper limit only; buildRecipesPages goes below it when the view is too small.
constexpr float kIngredientScale = 0.8f;
// Four columns by three rows in buildToppingGroup. shownToppingsOfGroup stops at the same number,
// so the grid has a slot for each topping it returns.
constexpr int kToppingSlots = 12;
// Recipe values: 0 not found yet, 1 found and not looked at, anything else seen (2 is written).
constexpr uint32_t kRecipeNew = 1;
// Written when a found recipe is touched. Since only the value 1 brings the exclamation mark, the
// next fill of the slots draws none.
constexpr uint32_t kRecipeSeen = 2;
constexpr float kSlotHeight = 0.198f;
// The recipe slots' columns lie this share of two pages' width apart.
constexpr float kColumnStep = 0.141f;
// A slot's disc fills at most this share of the column step, so neighbours keep a gap between them.
constexpr float kSlotFill = 0.9f;
// The selection ring's width against a slot's picture.
constexpr float kMarkerShare = 1.04f;
// Counted in disc radii, from the disc's centre down to the caption's centre, so 1 would be the
// disc's rim.
constexpr float kCaptionDrop = 1.25f;
// Out of 255, so an unknown topping's icon shows at about a quarter of full strength.
constexpr int kUnknownIconOpacity = 63;

// One topping group as a page shows it. The group number selects the toppings, and the icon name
// serves both as the picture's name and, where there is no title, as the key of the text line.
struct ToppingGroupPage {
    int32_t group;
    const char* icon;
    const char* title;  // translated with "Topping type"; null: the misc line keyed by the icon name
};
// The order here is the order of the pages: spread n shows entries 2n and 2n + 1, so spread 0
// holds 34 and 40. toppingTabGroups hands out the same order, so moving an entry moves its page as
// well.
constexpr ToppingGroupPage kToppingGroups[] = {
    {34, "topping_category_meat", "Meat"},    {40, "topping_category_seafood", "Seafood"},
    {35, "topping_category_fruit", "Fruit"},  {36, "topping_category_veggie", "Veggie"},
    {41, "topping_category_fungi", "Fungi"},  {45, "topping_category_spicy", nullptr},
    {46, "topping_category_stinky", nullptr}, {42, "topping_category_red", nullptr},
    {43, "topping_category_green", nullptr},  {44, "topping_category_white", nullptr},
};

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

// The width of a recipe slot's disc: its share of the book's height, unless the page is too narrow for discs that
// tall to stand apart in their three columns.
float slotDiameter(float bookHeight, float pageWidth) {
    // For a book 1000 high with pages 700 wide, the height allows 198 and the columns allow 0.9 *
    // 0.141 * 1400 = 177.7, so the disc is 177.7 wide. With pages 800 wide the columns would allow
    // 203, and the height's 198 decides.
    return std::min(kSlotHeight * bookHeight, kSlotFill * kColumnStep * 2 * pageWidth);
}

}  // namespace recipe_book_pages_detail

// ---- rules of the pages -----------------------------------------------------------------------------------

const std::vector<int32_t>& RecipeBook::toppingTabGroups() {
    // Built from kToppingGroups on the first call and kept for the program's life, so the returned
    // reference stays valid and the two lists cannot drift apart.
    static const std::vector<int32_t> groups = [] {
        std::vector<int32_t> list;
        for (const auto& page : recipe_book_pages_detail::kToppingGroups) list.push_back(page.group);
        return list;
    }();
    return groups;
}

std::vector<int32_t> RecipeBook::shownToppingsOfGroup(int32_t group) {
    namespace d = recipe_book_pages_detail;
    const GameManager* manager = GameManager::getInstance();
    std::vector<int32_t> shown;
    for (const ToppingInfo& topping : manager->getToppingsOfGroup(group)) {
        // Cheese and sauces get no slot even when the group contains them.
        if (topping.id == ToppingInfo::kCheese || manager->getToppingGroup(topping.id) == ToppingInfo::kSauceGroup)
            continue;
        // A topping the story keeps secret stays off the page until the player has had it.
        if (!topping.column12Off && !PlayerToppings(*manager, *PlayerProfile::getInstance()).hasEverHad(topping.id))
            continue;
        // A page has room for twelve.
        if (int(shown.size()) == d::kToppingSlots) break;
        // Only toppings that passed the tests above are counted, so skipped ones do not use up any
        // of the twelve places.
        shown.push_back(topping.id);
    }
    return shown;
}

// Turns a recipe's codes into the ingredients for the detail's circles. Sauces and cheese are left
// out because the two check marks stand for them.
std::vector<int32_t> RecipeBook::listedIngredients(const std::string& codes) {
    namespace d = recipe_book_pages_detail;
    const GameManager* manager = GameManager::getInstance();
    // The set merges repeats and sorts by id. A topping on both halves, or in several orders of
    // the same codes, is listed once, and the circles follow id order rather than the order in the
    // codes.
    std::set<int32_t> ids;
    for (const ZuzuzOrder& order : parseOrderSpec(codes))
        for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
            for (int32_t id : *half) ids.insert(id);
    std::vector<int32_t> listed;
    for (int32_t id : ids) {
        // This comes before the lookup below, so ids from kNoTopping upwards, and the sauce
        // group's own number used as an id, are never looked up as toppings.
        if (id == ToppingInfo::kCheese || id == ToppingInfo::kSauceGroup || id >= ToppingInfo::kNoTopping) continue;
        if (manager->getToppingById(id).hasGroup(ToppingInfo::kSauceGroup)) continue;
        // The detail has fourteen circles; a longer recipe shows its first fourteen.
        if (int(listed.size()) == d::kIngredientSlots) break;
        listed.push_back(id);
    }
    return listed;
}

// Makes a centred, unwrapped label in the page's font and colour. It may return null, so callers
// test it before use, and they add anchor, box and shrinking themselves.
AdvLabel* RecipeBook::pageLabel(const std::string& text, float fontSize) {
    AdvLabel* label = AdvLabel::create(recipe_book_pages_detail::fontName(), text, engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    label->setColor(recipe_book_pages_detail::kPageText);
    label->enableWrap(false);
    label->setCascadeOpacityEnabled(true);
    return label;
}

// ---- recipes ----------------------------------------------------------------------------------------------

void RecipeBook::buildRecipesPages(engine::Sprite* left, engine::Sprite* right) {
    namespace d = recipe_book_pages_detail;
    // Letter sizes follow the height of the whole spread, while positions are shares of the left
    // page's size. The right page's items use the left page's size too, so both pages are laid out
    // alike.
    const float H = spread_->getContentSize().height;
    const engine::Size P = left->getContentSize();
    addBanner(left, I18N::translate("Recipes", "Title for Recipe Book popup, keep it short as possible"));
    // pageIndex_ counts from 0 and the reader from 1: index 0 of 4 spreads reads "1/4". The fixed
    // text takes 26 characters and two ints at most 22 more, so the buffer is large enough.
    char counter[64];
    std::snprintf(counter, sizeof counter, " [color:0xba284f]%d[/color]/%d", pageIndex_ + 1, pageCount_);
    const std::string page =
        I18N::translate("Page", "used before page/pages counter (for example: Page 1/12") + counter;
    if (AdvLabel* label = pageLabel(page, H / 25)) {
        label->setName("pageCounter");
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(0.548f * P.width, 0.125f * P.height);
        left->addChild(label, 2);
    }
    selectionMarker_ = engine::Sprite::createWithSpriteFrameName("RecipeBook/zuzuz_green_outline");
    selectionMarker_->setName("selectionMarker");
    // Hidden until onBookTouchBegan moves it onto the touched slot.
    selectionMarker_->setVisible(false);
    // The ring lies around the touched pizza, over it: under it the pizza would hide it.
    const float markerWidth = std::max(1.0f, selectionMarker_->getContentSize().width);
    // With a slot 198 wide and a ring picture 300 wide, the scale is 1.04 * 198 / 300 = 0.686.
    selectionMarker_->setScale(d::kMarkerShare * d::slotDiameter(H, P.width) / markerWidth);
    left->addChild(selectionMarker_.get(), 3);

    // The detail of the touched recipe.
    zuzuzPlaceholder_ = engine::Sprite::createWithSpriteFrameName("RecipeBook/zuzuz_unlocked");
    // showRecipe takes the cooked pizza's centre and size from this picture, so moving or resizing
    // it moves or resizes the pizza too.
    zuzuzPlaceholder_->setName("placeholder");
    zuzuzPlaceholder_->setPosition(0.464f * P.width, 0.768f * P.height);
    right->addChild(zuzuzPlaceholder_.get(), 1);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("RecipeBook/line");
    line->setPosition(0.464f * P.width, 0.486f * P.height);
    right->addChild(line, 1);
    // The letters take 0.6 of the title box's height: in a book 1000 high, letters of 48 in a box
    // of 80. A title too long for the box is shrunk to fit.
    recipeTitleLabel_ = pageLabel("???", 2 * H / 25 * 0.6f);
    if (recipeTitleLabel_) {
        recipeTitleLabel_->setName("recipeTitle");
        recipeTitleLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        recipeTitleLabel_->setDimensions(0.8f * P.width, 2 * H / 25);
        recipeTitleLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        recipeTitleLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        recipeTitleLabel_->setPosition(0.464f * P.width, 0.534f * P.height);
        right->addChild(recipeTitleLabel_.get(), 2);
    }

    // "Sauce" and "Cheese", each with its check mark, fitted side by side.
    AdvLabel* sauce = pageLabel(OrderWords::toppingName(ToppingInfo::kSauceGroup, false, true, false), H / 25);
    AdvLabel* cheese = pageLabel(OrderWords::toppingName(ToppingInfo::kCheese, false, true, false), H / 25);
    sauceCheck_ = engine::Sprite::createWithSpriteFrameName("ui/small-dark-green-check-mark");
    cheeseCheck_ = engine::Sprite::createWithSpriteFrameName("ui/small-dark-green-check-mark");
    sauceCheck_->setName("sauceCheck");
    cheeseCheck_->setName("cheeseCheck");
    // Each check mark stands as high as its label's letters: the picture is drawn for larger boards.
    const float checkScale = (H / 25) / std::max(1.0f, sauceCheck_->getContentSize().height);
    sauceCheck_->setScale(checkScale);
    cheeseCheck_->setScale(checkScale);
    if (sauce && cheese) {
        const float checkWidth = sauceCheck_->getContentSize().width * checkScale;
        const float free = 0.254f * P.width - checkWidth;
        const float sauceWidth = std::max(1.0f, sauce->getContentSize().width);
        const float cheeseWidth = std::max(1.0f, cheese->getContentSize().width);
        // Both labels share one scale, so their letters stay the same size and the longer word
        // decides. With 138 free and words 120 and 172 wide, the scale is 138 / 172 = 0.80; words
        // that already fit are not enlarged.
        const float scale = std::min({1.0f, free / sauceWidth, free / cheeseWidth});
        const float gap = 0.3f * cheese->getContentSize().height * scale;
        const std::pair<AdvLabel*, engine::Sprite*> rows[] = {{sauce, sauceCheck_.get()}, {cheese, cheeseCheck_.get()}};
        const float centres[] = {0.292f, 0.646f};
        for (int i = 0; i < 2; ++i) {
            AdvLabel* label = rows[i].first;
            engine::Sprite* check = rows[i].second;
            label->setScale(scale);
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            const float labelWidth = label->getContentSize().width * scale;
            // Label, gap and check mark are centred together as one strip. On a page 700 wide,
            // with a label of 96, a gap of 10 and a mark of 40, the first strip starts at 204.4 -
            // 73 = 131.4 and its mark at 237.4.
            const float x = centres[i] * P.width - (labelWidth + gap + checkWidth) / 2;
            label->setPosition(x, 0.443f * P.height);
            check->setAnchorPoint(engine::Vec2(0, 0.5f));
            check->setPosition(x + labelWidth + gap, 0.443f * P.height);
            right->addChild(label, 2);
        }
    }
    for (engine::Sprite* check : {sauceCheck_.get(), cheeseCheck_.get()}) {
        // Both marks start hidden; showRecipe turns on the ones the recipe calls for.
        check->setVisible(false);
        right->addChild(check, 2);
    }

    // Fourteen ingredient circles in two rows of seven. The circles are drawn at 0.8 of their picture, smaller
    // when seven across and two high would not fit the view: a circle half cut off at the view's edge reads as a
    // missing ingredient.
    ingredientSlots_.clear();
    // Both lists are emptied together because index i must mean the same circle in each:
    // showRecipe hides the dotted one and shows the full one at the same index.
    ingredientIcons_.clear();
    ingredientScroll_ = engine::ui::ScrollView::create();
    ingredientScroll_->setName("ingredients");
    ingredientScroll_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    ingredientScroll_->setScrollBarEnabled(false);
    const engine::Size view(0.72f * P.width, 0.32f * P.height);
    ingredientScroll_->setContentSize(view);
    ingredientScroll_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ingredientScroll_->setPosition(engine::Vec2(0.47f * P.width, 0.26f * P.height));
    // Only measured for the circle's width; it is not added to the page.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("RecipeBook/pink_circle_dotted");
    const float c = std::max(1.0f, probe->getContentSize().width), g = 0.2f * c;
    constexpr int kColumns = d::kIngredientSlots / 2;
    // Seven circles need 7 * (c + g) + g across, and two need 2 * c + g in height. With c = 100, g
    // = 20 and a view of 504 by 224, the limits are 0.8, 504 / 860 = 0.586 and 224 / 220 = 1.018,
    // so s is 0.586.
    const float s = std::min({d::kIngredientScale, view.width / ((c + g) * kColumns + g), view.height / (2 * c + g)});
    // Since s already respects the view's width, the row is no wider than the view, apart from
    // rounding. The larger of the two below therefore comes out as the view's width.
    const float rowWidth = (c + g) * kColumns * s + s * g;
    ingredientScroll_->setInnerContainerSize(engine::Size(std::max(rowWidth, view.width), view.height));
    // The rows stand in the middle of the view.
    const float margin = std::max(0.0f, (view.width - rowWidth) / 2);
    for (int i = 0; i < d::kIngredientSlots; ++i) {
        // Circles fill column by column: 0 is top left, 1 lies below it and 2 starts the next
        // column. A recipe with three ingredients takes two columns at the left.
        const int column = i / 2, row = i % 2;
        const float x = margin + (0.5f * c + g) * s + (c + g) * s * column;
        const float y = view.height / 2 + (row == 0 ? 1 : -1) * (c + g) * s / 2;
        engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("RecipeBook/pink_circle_dotted");
        engine::Sprite* full = engine::Sprite::createWithSpriteFrameName("RecipeBook/pink_circle_full");
        // The dotted and the full circle lie on the same spot, and one of the two is visible at a
        // time: dotted for an empty place, full for an ingredient.
        for (engine::Sprite* slot : {empty, full}) {
            slot->setScale(s);
            slot->setCascadeOpacityEnabled(true);
            slot->setPosition(x, y);
            ingredientScroll_->getInnerContainer()->addChild(slot);
        }
        full->setVisible(false);
        ingredientSlots_.emplace_back(empty);
        ingredientIcons_.emplace_back(full);
    }
    right->addChild(ingredientScroll_.get(), 2);

    // Must come after the detail is built: it calls clearRecipe, which resets the title, check
    // marks and circles made above. It puts the slots on leftPage_, not on the left argument, and
    // adds none while leftPage_ is null.
    fillRecipeSlots();
    showArrows();
}

// Rebuilds the current spread's slots from recipes_ and the player's profile. recipeSlotItems_
// then holds the pizzas and locked discs that onBookTouchBegan tests against.
void RecipeBook::fillRecipeSlots() {
    namespace d = recipe_book_pages_detail;
    for (const engine::RefPtr<engine::Node>& item : recipeSlotItems_) item->removeFromParent();
    recipeSlotItems_.clear();
    // Done before the page is checked, so the detail is reset even when there is no left page to
    // fill.
    clearRecipe();
    if (!leftPage_) return;
    const float W = spread_->getContentSize().width, H = spread_->getContentSize().height;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const size_t first = size_t(RECIPES_PER_SPREAD) * size_t(pageIndex_);
    // The last spread may be short: with 14 recipes and six a spread, index 2 covers recipes 12
    // and 13. An index past the end gives an end below first, and the loop does not run.
    const size_t end = std::min(recipes_.size(), first + RECIPES_PER_SPREAD);
    for (size_t i = first; i < end; ++i) {
        const Recipe& recipe = recipes_[i];
        // Slots run left to right, then down. Recipe 10 on the spread starting at 6 has k = 4, so
        // column 1 and row 1, with its centre at 0.275 of two pages' width and 0.397 of the book's
        // height.
        const int k = int(i - first), column = k % 3, row = k / 3;
        // Across the page: the book's width is two pages, and a page may be narrower than its cover.
        const float across = 2 * leftPage_->getContentSize().width;
        const engine::Vec2 centre(across * (0.134f + d::kColumnStep * column), H * (0.669f - 0.272f * row));
        const float diameter = d::slotDiameter(H, leftPage_->getContentSize().width);
        const uint32_t opened = profile->getRecipeOpenedValue(recipe.id);
        if (opened != 0) {
            Zuzuz* pizza = Zuzuz::createFromCodes(true, recipe.codes, "");
            // A recipe whose codes make no pizza leaves its slot empty.
            if (!pizza || pizza->radius <= 0) continue;
            // A pizza is measured by its radius, hence the half: a diameter of 198 and a radius of
            // 120 give 0.825.
            const float scale = diameter / pizza->radius * 0.5f;
            pizza->setScale(scale);
            pizza->resetCrustRotation();
            pizza->setPosition(centre);
            // onBookTouchBegan cuts this prefix off to get the recipe's id back, so both places
            // must change together.
            pizza->setName("recipe_" + recipe.id);
            leftPage_->addChild(pizza, 2);
            if (AdvLabel* caption = pageLabel(recipe.title, H / 30)) {
                caption->setName("caption");
                caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                caption->setDimensions(0.115f * W, 0);
                caption->setOverflow(engine::Label::Overflow::SHRINK);
                caption->setPosition(centre.x, centre.y - d::kCaptionDrop * pizza->radius * scale);
                caption->setTag(int(i));
                leftPage_->addChild(caption, 2);
            }
            if (opened == d::kRecipeNew) {
                engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("RecipeBook/notification");
                mark->setName("exclamation");
                // The mark is the pizza's child and takes on its scale. Dividing by that scale
                // keeps the mark at 1.33 on the page however large the pizza's own radius is.
                mark->setScale(1.33f / scale);
                mark->setPosition(0.78f * pizza->radius, 0.65f * pizza->radius);
                pizza->addChild(mark, 10);
            }
            recipeSlotItems_.emplace_back(pizza);
        } else {
            engine::Sprite* locked = engine::Sprite::createWithSpriteFrameName("RecipeBook/zuzuz_unlocked");
            const float height = std::max(1.0f, locked->getContentSize().height);
            locked->setScale(diameter / height);
            locked->setPosition(centre);
            locked->setName("locked");
            leftPage_->addChild(locked, 2);
            if (AdvLabel* caption = pageLabel("???", H / 30)) {
                caption->setName("caption");
                caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                caption->setDimensions(0.13f * W, 0);
                caption->setOverflow(engine::Label::Overflow::SHRINK);
                // Half the scaled height is the disc's radius, so this drop equals the one under a
                // pizza: 0.625 * 198 = 123.75 for a slot 198 wide. Captions of found and locked
                // recipes line up.
                caption->setPosition(centre.x, centre.y - 0.5f * d::kCaptionDrop * height * locked->getScale());
                leftPage_->addChild(caption, 2);
            }
            recipeSlotItems_.emplace_back(locked);
        }
    }
}

// Returns true when the touch lands on a slot and false otherwise. It also refuses touches while a
// page is turning, while the book closes, or when there is no left page.
bool RecipeBook::onBookTouchBegan(engine::Touch* touch) {
    namespace d = recipe_book_pages_detail;
    if (turning_ || isClosing() || !leftPage_ || !touch) return false;
    // Slot positions are in the left page's coordinates, so the touch is brought there before
    // distances are taken.
    const engine::Vec2 at = leftPage_->convertToNodeSpace(touch->getLocation());
    for (const engine::RefPtr<engine::Node>& item : recipeSlotItems_) {
        const float distance = item->getPosition().distance(at);
        // The item's type tells a found recipe from a locked one. Each is tested as a circle: a
        // pizza by its scaled radius, a locked disc by half its scaled width.
        if (auto* pizza = dynamic_cast<Zuzuz*>(item.get())) {
            if (distance >= pizza->getScale() * pizza->radius) continue;
            if (selectionMarker_) {
                selectionMarker_->setPosition(pizza->getPosition());
                selectionMarker_->setVisible(true);
            }
            const std::string id = pizza->getName().substr(std::string("recipe_").size());
            for (const Recipe& recipe : recipes_) {
                if (recipe.id != id) continue;
                // The mark goes at once and the profile is updated next, so the recipe counts as
                // seen both on this page and when the slots are next filled.
                if (engine::Node* mark = pizza->getChildByName("exclamation")) mark->removeFromParent();
                PlayerProfile::getInstance()->setRecipeOpened(recipe.id, d::kRecipeSeen);
                showRecipe(recipe.title, recipe.codes);
                break;
            }
            return true;
        }
        if (distance < item->getScale() * item->getContentSize().width * 0.5f) {
            if (selectionMarker_) {
                selectionMarker_->setPosition(item->getPosition());
                selectionMarker_->setVisible(true);
            }
            clearRecipe();
            return true;
        }
    }
    return false;
}

// Fills the right page from one recipe: title, large pizza, check marks and ingredient circles.
void RecipeBook::showRecipe(const std::string& title, const std::string& codes) {
    // The old recipe is cleared first, because clearRecipe also resets the title and codes and
    // would wipe the new ones if called later. It also takes the last recipe's icons out of the
    // circles.
    clearRecipe();
    currentRecipeCodes_ = codes;
    if (recipeTitleLabel_) recipeTitleLabel_->setString(title);
    if (!rightPage_ || !zuzuzPlaceholder_) return;
    if (DisplayZuzuz* pizza = DisplayZuzuz::createFromCodes(codes)) {
        // With a placeholder 400 wide, a starting scale of 1 and a radius of 160, the scale
        // becomes 200 / 160 = 1.25 and the pizza spans the placeholder. A pizza without a radius
        // keeps its scale, which avoids dividing by zero.
        if (pizza->radius > 0)
            pizza->setScale(0.5f * zuzuzPlaceholder_->getContentSize().width / (pizza->getScale() * pizza->radius));
        pizza->resetCrustRotation();
        pizza->setPosition(zuzuzPlaceholder_->getPosition());
        pizza->setName("shownZuzuz");
        rightPage_->addChild(pizza, 2);
        shownZuzuz_ = pizza;
    }
    // One sauce on either half of any order is enough for the mark. The codes may name the sauce
    // group itself or a topping belonging to it, so both are tested.
    bool sauce = false;
    for (const ZuzuzOrder& order : parseOrderSpec(codes))
        for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
            for (int32_t id : *half)
                sauce |= id == ToppingInfo::kSauceGroup ||
                         GameManager::getInstance()->getToppingGroup(id) == ToppingInfo::kSauceGroup;
    bool cheese = false;
    for (const ZuzuzOrder& order : parseOrderSpec(codes)) cheese |= order.hasTopping(ToppingInfo::kCheese);
    if (sauceCheck_) sauceCheck_->setVisible(sauce);
    if (cheeseCheck_) cheeseCheck_->setVisible(cheese);
    zuzuzPlaceholder_->setVisible(false);

    shownIngredients_ = listedIngredients(codes);
    // Bounded by both lists, so nothing is touched if the circles have not been built.
    for (size_t i = 0; i < shownIngredients_.size() && i < ingredientIcons_.size(); ++i) {
        ingredientSlots_[i]->setVisible(false);
        engine::Sprite* full = ingredientIcons_[i].get();
        full->setVisible(true);
        const std::string code = GameManager::getInstance()->getToppingById(shownIngredients_[i]).code;
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("RecipeBook/" + code);
        icon->setName("icon");
        icon->setScale(0.75f);
        icon->setPosition(full->getContentSize().width / 2, full->getContentSize().height / 2);
        // The icon hangs on its circle, so clearRecipe can empty the circle without knowing which
        // ingredient it held.
        full->addChild(icon);
    }
}

// Returns the detail to its state with no recipe chosen. It can run at any time, even twice in a
// row or before the pages exist, since each item is tested first. The selection ring is left as it
// is.
void RecipeBook::clearRecipe() {
    if (recipeTitleLabel_) recipeTitleLabel_->setString("???");
    if (sauceCheck_) sauceCheck_->setVisible(false);
    if (cheeseCheck_) cheeseCheck_->setVisible(false);
    if (zuzuzPlaceholder_) zuzuzPlaceholder_->setVisible(true);
    currentRecipeCodes_.clear();
    shownIngredients_.clear();
    // The pizza is taken off the page before the pointer is dropped; afterwards nothing here could
    // find it.
    if (shownZuzuz_) shownZuzuz_->removeFromParent();
    shownZuzuz_ = nullptr;
    for (const engine::RefPtr<engine::Sprite>& empty : ingredientSlots_) empty->setVisible(true);
    for (const engine::RefPtr<engine::Sprite>& full : ingredientIcons_) {
        full->setVisible(false);
        // Without this, the next recipe's icon would be drawn on top of the old one in the same
        // circle.
        full->removeAllChildren();
    }
}

// ---- toppings ---------------------------------------------------------------------------------------------

void RecipeBook::buildToppingsPages(engine::Sprite* left, engine::Sprite* right) {
    addBanner(left, I18N::translate("Toppings", "Title for Recipe Book Toppings section, keep it short as possible"));
    // Spread 2 takes positions 4 and 5, fungi and spicy. The last argument is where the page's
    // contents start, as a share of its width, and the left page starts further in than the right.
    buildToppingGroup(left, 2 * pageIndex_, 0.194f);
    buildToppingGroup(right, 2 * pageIndex_ + 1, 0.134f);
    showArrows();
}

void RecipeBook::buildToppingGroup(engine::Sprite* page, int position, float x0) {
    namespace d = recipe_book_pages_detail;
    constexpr int kGroups = int(sizeof d::kToppingGroups / sizeof d::kToppingGroups[0]);
    // A position outside the list adds nothing to the page, as would happen on the right page of
    // the last spread if the number of groups were odd.
    if (position < 0 || position >= kGroups) return;
    const d::ToppingGroupPage& group = d::kToppingGroups[position];
    const engine::Size P = page->getContentSize();
    const GameManager* manager = GameManager::getInstance();

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(std::string("ui/") + group.icon);
    icon->setName("group_" + std::to_string(group.group));
    icon->setPosition(x0 * P.width, 0.725f * P.height);
    page->addChild(icon, 2);
    const std::string title =
        group.title ? I18N::translate(group.title, "Topping type") : CSVManager::getInstance()->getMiscLine(group.icon);
    if (AdvLabel* label = AdvLabel::create(d::fontName(), title)) {
        label->setName("groupTitle");
        label->setColor(d::kPageText);
        label->setFontSize(0.75f * label->getFontSize());
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(icon->getPositionX() + 0.7f * icon->getContentSize().width, icon->getPositionY());
        page->addChild(label, 2);
    }

    const std::vector<int32_t> shown = shownToppingsOfGroup(group.group);
    for (int i = 0; i < d::kToppingSlots; ++i) {
        // i / 4 is a whole-number division that gives the row. On the left page slot 5 is column
        // 1, row 1, at 0.434 of the width and 0.41 of the height.
        const engine::Vec2 at((0.2f * (i % 4) + x0 + 0.04f) * P.width, (0.595f - 0.185f * (i / 4)) * P.height);
        const bool filled = i < int(shown.size());
        // filled is tested first, so the list is not read past its end.
        const bool known =
            filled && PlayerToppings(*manager, *PlayerProfile::getInstance()).hasEverHad(shown[size_t(i)]);
        engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName(known ? "RecipeBook/pink_circle_full"
                                                                               : "RecipeBook/pink_circle_dotted");
        slot->setCascadeOpacityEnabled(true);
        slot->setPosition(at);
        page->addChild(slot, 2);
        // Places beyond the group's toppings keep their dotted circle, so the page shows all
        // twelve however short the group is.
        if (!filled) continue;
        const int32_t id = shown[size_t(i)];
        slot->setName("topping_" + std::to_string(id));
        engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName("RecipeBook/" + manager->getToppingById(id).code);
        picture->setName("icon");
        picture->setScale(0.6f);
        picture->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
        if (!known) {
            picture->setColor(d::kPageText);
            picture->setOpacity(d::kUnknownIconOpacity);
        }
        slot->addChild(picture);
        AdvLabel* caption =
            AdvLabel::create(d::fontName(), known ? OrderWords::toppingName(id, false, false, false) : "???",
                             engine::TextHAlignment::CENTER);
        if (!caption) continue;
        caption->setName("caption");
        caption->setColor(d::kPageText);
        caption->setFontSize(0.4f * caption->getFontSize());
        caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        caption->enableWrap(false);
        caption->setMaxLineWidth(0.18f * P.width);
        caption->setDimensions(0.18f * P.width, 0);
        caption->setOverflow(engine::Label::Overflow::SHRINK);
        // Kept with its slot: the slot's centre less 0.09 of the page's height.
        caption->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2 - 0.09f * P.height);
        slot->addChild(caption, 3);
    }
}
