#pragma once
// The recipe book: a popup drawn as an open book, pushed in a scene of its own by the night menu and the pause
// menu. Bookmark tabs at the right edge choose what the spreads show: the recipes (six cooked pizzas a spread,
// a touch shows one large with its ingredients), the toppings by group (known ones in colour, the others dim
// and nameless), and, once its lesson is due or seen, the House Special with its three-spread editor. Arrows
// turn the spreads; a turn folds the leaving page over the spine and takes 0.4 s, during which every press on
// the book is dropped.
//
// The shell (creation, tabs, pages, turns, arrows, keys, banner, the lesson's hooks) is RecipeBook.cpp; the
// recipes and toppings spreads RecipeBookPages.cpp; the House Special spreads RecipeBookEditor.cpp, with the
// edit itself in HouseSpecialEdit. Holds the "RecipeBook" sheet while it lives.
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "game/Recipe.h"
#include "kitchen/HouseSpecialEdit.h"
#include "quests/TutorialSystem.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
class Sprite;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace engine
class AdvButton;
class AdvLabel;
class DisplayZuzuz;

class RecipeBook : public PopupView, public TutorialSystem::TutorialListener {
public:
    static constexpr const char* SHEET = "RecipeBook";
    static constexpr const char* PIZZA_SHEET = "Zuzuz";
    static constexpr const char* RECIPES_TAB = "recipes";
    static constexpr const char* TOPPINGS_TAB = "toppings";
    static constexpr const char* HOUSE_SPECIAL_TAB = "housespecial";
    // The profile flag of the House Special lesson, set when the player has been through it.
    static constexpr const char* HOUSE_SPECIAL_SEEN = "HAS_SEEN_HOUSE_SPECIAL_TUTORIAL";
    static constexpr int RECIPES_PER_SPREAD = 6;
    static constexpr int TOPPING_SPREADS = 5;
    static constexpr int HOUSE_SPECIAL_SPREADS = 4;
    static constexpr float HALF_TURN_SECONDS = 0.2f;
    // The dim under the book when a picture of the opener lies behind it.
    static constexpr int BACKDROP_DIM_OPACITY = 178;
    // Dims `backdrop`, the still picture of the opener under the book, by BACKDROP_DIM_OPACITY. A picture that
    // takes a colour (a sprite or a render texture) is darkened itself and the book's own dim layer is hidden:
    // the same pixels, and each frame covers the screen once less. Any other picture gets the dim layer.
    void dimBackdrop(engine::Node* backdrop);

    // A scene holding a new book over `backdrop` (a picture of the opener, may be null), closing pops it.
    // Null when the book cannot be built (its pictures are missing): the caller pushes nothing.
    static engine::Scene* createScene(engine::Node* backdrop);
    static RecipeBook* create();
    using PopupView::init;
    virtual bool init(bool fromMenu);
    ~RecipeBook() override;

    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    // The House Special lesson points at the tab, then at the Create button.
    void showHouseSpecialHint(Hint hand) override;
    engine::Node* getHouseSpecialButton() override;
    void showCreateRecipeHint(Hint hand) override;
    engine::Node* getCreateRecipeButton() override;

    const std::string& getCurrentTab() const { return currentTab_; }
    int getPageIndex() const { return pageIndex_; }
    int getPageCount() const { return pageCount_; }
    bool isTurning() const { return turning_; }
    // The tab buttons' names in the column, top first.
    std::vector<std::string> getTabNames() const;
    engine::Node* getSpread() const { return spread_.get(); }
    engine::Sprite* getLeftPage() const { return leftPage_.get(); }
    engine::Sprite* getRightPage() const { return rightPage_.get(); }
    const HouseSpecialEdit& getEdit() const { return edit_; }
    // The codes of the recipe the detail shows; empty when none.
    const std::string& getShownRecipeCodes() const { return currentRecipeCodes_; }
    // The toppings the detail lists, in slot order.
    const std::vector<int32_t>& getShownIngredients() const { return shownIngredients_; }

    // The ten groups of the toppings tab, in page order.
    static const std::vector<int32_t>& toppingTabGroups();
    // The toppings a group shows on its page (cheese, sauces and the hidden ones not yet known left out),
    // at most twelve.
    static std::vector<int32_t> shownToppingsOfGroup(int32_t group);
    // The toppings of a recipe the detail lists: no cheese, no sauce, ascending, at most fourteen.
    static std::vector<int32_t> listedIngredients(const std::string& codes);

protected:
    RecipeBook() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ---- shell (RecipeBook.cpp) ----
    bool hasItsPictures() const;
    void buildBook();
    void addTab(const std::string& frame, const std::string& name);
    void selectTab(const std::string& name);
    void onTabTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    engine::Sprite* createPage(bool right);
    void resetPageState();
    void buildSpread(engine::Sprite* left, engine::Sprite* right);
    // The leaving pages kept for the fold, the new spread built behind them.
    void startTurn();
    void turnPageForward();
    void turnPageBackward(bool animated);
    void onArrow(bool right);
    void showArrows();
    void hideArrows();
    void addBanner(engine::Sprite* page, const std::string& title);
    void highlight(engine::Node* target, Hint hand);
    AdvButton* makeButton(const std::string& normal, const std::string& pressed, const std::string& name);

    // ---- recipes and toppings (RecipeBookPages.cpp) ----
    void buildRecipesPages(engine::Sprite* left, engine::Sprite* right);
    void fillRecipeSlots();
    bool onBookTouchBegan(engine::Touch* touch);
    void showRecipe(const std::string& title, const std::string& codes);
    void clearRecipe();
    void buildToppingsPages(engine::Sprite* left, engine::Sprite* right);
    void buildToppingGroup(engine::Sprite* page, int position, float x0);
    AdvLabel* pageLabel(const std::string& text, float fontSize);

    // ---- House Special (RecipeBookEditor.cpp) ----
    void buildHouseSpecialPages(engine::Sprite* left, engine::Sprite* right);
    void buildOverviewLeft(engine::Sprite* page);
    void buildOverviewRight(engine::Sprite* page);
    void buildEditorLeft(engine::Sprite* page);
    void buildEditorRight(engine::Sprite* page);
    void buildBaseChoices(engine::Sprite* page);
    void buildToppingChoices(engine::Sprite* page);
    void showToppingChoices();
    void syncBaseChoices();
    void onEditorButtonTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onEditorButton(engine::Node* sender);
    void enterEditor();
    void applySauceChoice(const std::string& name);
    void applyCheeseChoice(const std::string& name);
    void setSauceType(int32_t type);
    void chooseTopping(AdvButton* button);
    void moveEditorSpread(int step);
    void updateHalfMarkers();
    void saveHouseSpecial();
    void resetEditOrder();
    void leaveEditor();
    // At the House Special lesson's last step, a hand on the way on (RecipeBookEditor.cpp).
    void pointTheLessonOn();
    void showDiscardPrompt();
    void onCancel();
    bool inEditor() const;
    void placeCheck(engine::Sprite* check, const std::string& buttonName);
    engine::Node* editorButton(const std::string& name) const;
    void refreshSaucePictures();

    // The catalogue, read once when the book is built.
    std::vector<Recipe> recipes_;
    std::vector<engine::RefPtr<engine::Sprite>> ingredientSlots_;
    std::vector<engine::RefPtr<engine::Sprite>> ingredientIcons_;
    std::vector<engine::RefPtr<engine::Node>> recipeSlotItems_;
    std::vector<engine::RefPtr<AdvButton>> toppingButtons_;
    std::map<std::string, engine::RefPtr<AdvButton>> tabs_;
    std::vector<std::string> tabOrder_;
    std::vector<engine::RefPtr<engine::Node>> sauceOptionPizzas_;
    std::string currentTab_;
    std::string currentRecipeCodes_;
    std::vector<int32_t> shownIngredients_;
    int pageIndex_ = 0;
    int pageCount_ = 1;
    bool turning_ = false;
    int32_t toppingGroup_ = 34;
    engine::RefPtr<AdvButton> leftArrow_, rightArrow_;
    engine::RefPtr<engine::Node> tabColumn_;
    engine::RefPtr<engine::Sprite> leftBackground_, rightBackground_;
    engine::RefPtr<engine::Sprite> leftPage_, rightPage_;
    engine::RefPtr<engine::Sprite> leavingLeftPage_, leavingRightPage_;
    engine::RefPtr<engine::Sprite> selectionMarker_;
    engine::RefPtr<engine::Sprite> sauceCheck_, cheeseCheck_, zuzuzPlaceholder_;
    engine::RefPtr<engine::Sprite> tomatoCheck_, pestoCheck_, sauceCoverageCheck_, cheeseCoverageCheck_, doughCheck_,
        groupCheck_;
    engine::RefPtr<AdvLabel> recipeTitleLabel_;
    engine::RefPtr<AdvLabel> toppingNameLabel_;
    engine::RefPtr<DisplayZuzuz> shownZuzuz_;
    engine::RefPtr<AdvButton> cancelButton_;
    HouseSpecialEdit edit_;
    engine::RefPtr<engine::Node> spread_;
    engine::RefPtr<engine::ui::ScrollView> ingredientScroll_;
    bool sheetLoaded_ = false;
    bool fromMenu_ = false;
};
