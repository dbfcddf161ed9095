// The House Special spreads of the recipe book: the overview with the player's pizza on its board, and the
// three editor spreads (dough, sauce and cheese; the first half's toppings; the second half's) with a live
// preview on the left page. The edit itself is HouseSpecialEdit; this file draws it and turns presses into it.
#include <algorithm>
#include <functional>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/orders/OrderQueue.h"
#include "game/orders/OrderWords.h"
#include "kitchen/DisplayZuzuz.h"
#include "kitchen/RecipeBook.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/toppings/PlayerToppings.h"

namespace recipe_book_editor_detail {

const engine::Color3B kPageText(79, 23, 29);
const engine::Color4B kCaptionColour(79, 23, 29, 255);
// The board is drawn at this scale. A child of the board is placed in the board's own unscaled
// size, while a sibling on the page has to multiply the board's size by this factor to line up
// with it.
constexpr float kBoardScale = 0.76f;
constexpr float kCaptionSize = 0.45f;
// The least room between a section caption and the button on its line, of the page's width.
constexpr float kCaptionGap = 0.02f;
constexpr float kPressSink = 0.1f;
// The font size of the section captions, as a share of the page's height.
constexpr float kSectionFont = 0.047f;
// The number of circles showToppingChoices() lays out, in six columns of two. They are drawn
// whatever the group offers: circles left over stay dotted and dead, and an offered topping after
// the twelfth gets none.
constexpr int kToppingButtons = 12;
constexpr int kPromptZ = 1000;
constexpr int kShadeOpacity = 96;
// The preview fills most of its board.
constexpr float kPreviewShare = 0.42f;
// enterEditor() moves the lesson on from this step only; entering the editor at any other step
// leaves the lesson where it is.
constexpr int kEnterEditorStep = 83;
// The lesson's last step: the House Special is the player's to make, saved, and the book closed.
constexpr int kMakeHouseSpecialStep = 84;
// The hand of that step, as large as the lesson's other hands in the book, over the button it points at.
constexpr float kHandScale = 0.75f;
constexpr float kHandDelay = 1.0f;
constexpr int kHandZ = 10;
constexpr const char* kCheckFrame = "ui/small-dark-green-check-mark";
// A House Special is a handful of codes; a longer stored text is damage and draws no pizza.
constexpr size_t kLongestStoredText = 4096;

// One button of the first editor spread. `name` becomes the node's name, which onEditorButton()
// and placeCheck() go by, so a rename has to be made there too. `picture` is the code text of the
// small pizza drawn on the button, and x and y are shares of the page's width and height.
struct Choice {
    const char* name;
    const char* picture;
    float x, y;
};
// Three rows (dough, sauce, cheese) in columns 0.17 of the page's width apart. In a code text the
// part before the bar is the left half, so cheese_2 is cheese on the left and cheese_1 on the
// right. The pictures of sauce_1, sauce_2 and sauce_full last only until refreshSaucePictures()
// draws them again with the chosen sauce.
constexpr Choice kBaseChoices[] = {
    {"regular", "[none, 0]", 0.205f, 0.806f},     {"wheat", "[wt, 0]", 0.375f, 0.806f},
    {"no_sauce", "[none, 0]", 0.205f, 0.535f},    {"sauce_1", "[none|sa, 0]", 0.375f, 0.535f},
    {"sauce_2", "[sa|none, 0]", 0.545f, 0.535f},  {"sauce_full", "[sa, 0]", 0.715f, 0.535f},
    {"no_cheese", "[none, 0]", 0.205f, 0.315f},   {"cheese_1", "[none|ch, 0]", 0.375f, 0.315f},
    {"cheese_2", "[ch|none, 0]", 0.545f, 0.315f}, {"cheese_full", "[ch, 0]", 0.715f, 0.315f},
};

// `name` serves twice: as the end of the picture's frame name and as the node name that
// onEditorButton() matches to find the group.
struct GroupButton {
    int32_t group;
    const char* name;
};
// How much of the page's width one group button may take: they stand 0.156 of it apart.
constexpr float kGroupButtonShare = 0.145f;
// The order here is the order on the page, left to right.
constexpr GroupButton kGroupButtons[] = {{36, "veggie"}, {35, "fruit"}, {40, "seafood"}, {41, "fungi"}, {34, "meat"}};

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

// The anchor is the mark's top left corner. Placed at a button's centre, the mark therefore hangs
// over the button's lower right quarter and leaves most of the picture visible.
engine::Sprite* checkMark() {
    engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(kCheckFrame);
    check->setAnchorPoint(engine::Vec2(0, 1));
    return check;
}

// A small cooked pizza in the middle of a choice button, replacing the one it had.
void putPicture(engine::Node* button, const std::string& codes) {
    if (!button) return;
    // The old picture goes first, so repeated calls don't stack pizzas. It also means that codes
    // which make no pizza leave the button bare.
    if (engine::Node* old = button->getChildByName("picture")) old->removeFromParent();
    Zuzuz* pizza = Zuzuz::createFromCodes(true, codes, "");
    // The radius is a divisor below, so a pizza without one is not drawn.
    if (!pizza || pizza->radius <= 0) return;
    const engine::Size size = button->getContentSize();
    // Fits the pizza's radius to 93% of half the button's width. With a button 100 wide and a
    // radius of 200 the scale is 0.2325, which draws a radius of 46.5 inside the button's 50.
    pizza->setScale(size.width * 0.5f / pizza->radius * 0.93f);
    pizza->resetCrustRotation();
    pizza->setPosition(size.width / 2, size.height / 2);
    pizza->setName("picture");
    button->addChild(pizza, 1);
}

}  // namespace recipe_book_editor_detail

// Spread 0 of the tab is the overview, and 1 to 3 are the editor. The tab has to be checked as
// well, because pageIndex_ counts the spreads of the other tabs too.
bool RecipeBook::inEditor() const { return currentTab_ == HOUSE_SPECIAL_TAB && pageIndex_ > 0; }

// Looks at direct children of the two pages only, the right page first. Nodes deeper down, such as
// the topping circles in their scroll view or whatever sits on the board, are not found here.
engine::Node* RecipeBook::editorButton(const std::string& name) const {
    for (engine::Sprite* page : {rightPage_.get(), leftPage_.get()})
        if (page)
            if (engine::Node* found = page->getChildByName(name)) return found;
    return nullptr;
}

// Moves a check to the named button and shows it. If the button is not on the current pages, the
// check keeps its old place and visibility, so the pages must be in rightPage_ and leftPage_, with
// their buttons added, before this is called.
void RecipeBook::placeCheck(engine::Sprite* check, const std::string& buttonName) {
    if (!check) return;
    engine::Node* button = editorButton(buttonName);
    if (!button) return;
    check->setPosition(button->getPosition());
    check->setVisible(true);
}

// Chooses the pages by pageIndex_, which callers set before the spread is built.
void RecipeBook::buildHouseSpecialPages(engine::Sprite* left, engine::Sprite* right) {
    if (pageIndex_ == 0) {
        // The cancel button hangs on the right background and not on a page, so it does not go
        // away with the editor's pages and has to be removed here.
        if (cancelButton_) cancelButton_->removeFromParent();
        cancelButton_ = nullptr;
        buildOverviewLeft(left);
        buildOverviewRight(right);
    } else {
        buildEditorLeft(left);
        buildEditorRight(right);
    }
    // The book's own arrows stay hidden on all House Special spreads: the overview is left through
    // its Create buttons, and the editor has its own prev and next on the right page.
    hideArrows();
}

// ---- the overview -----------------------------------------------------------------------------------------

void RecipeBook::buildOverviewLeft(engine::Sprite* page) {
    // Passing through the overview clears the choices that belong to an editing session. The
    // editor can only be entered from here, so each entry starts with no sauce type chosen and
    // with the meats as the open topping group.
    edit_.tomatoChosen = false;
    edit_.pestoChosen = false;
    toppingGroup_ = ToppingInfo::kMeats;
    addBanner(page, I18N::translate("House Special",
                                    "Title for Recipe Book House Special section, keep it short as possible"));
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("RecipeBook/hs_illustration");
    const engine::Size P = page->getContentSize();
    picture->setPosition(0.532f * P.width, 0.463f * P.height);
    page->addChild(picture, 1);
}

// Builds the board with a large round button on it and a green button below. Both are named
// "create", so onEditorButton() sends either of them to enterEditor().
void RecipeBook::buildOverviewRight(engine::Sprite* page) {
    namespace d = recipe_book_editor_detail;
    const engine::Size P = page->getContentSize();
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("RecipeBook/pizzaboard");
    board->setName("pizzaboard");
    board->setScale(d::kBoardScale);
    board->setCascadeOpacityEnabled(true);
    board->setPosition(0.479f * P.width, 0.63f * P.height);
    page->addChild(board, 1);
    const engine::Size B = board->getContentSize();

    AdvButton* boardButton = AdvButton::create("RecipeBook/zuzuz_create", "RecipeBook/zuzuz_create_green_outline",
                                               "RecipeBook/zuzuz_create");
    if (boardButton) {
        boardButton->setName("create");
        // Undoes the board's scale, which the button inherits as its child: 1 / 0.76 is about
        // 1.32, and the two multiply back to 1.
        boardButton->setScale(1 / d::kBoardScale);
        boardButton->setCascadeOpacityEnabled(true);
        boardButton->setPosition(engine::Vec2(B.width / 2, B.height / 2));
        boardButton->setClickSound(CLICK_SOUND, 1.0f);
        boardButton->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
        board->addChild(boardButton, 1);
    }

    AdvButton* green = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    const std::string stored = PlayerProfile::getInstance()->getHouseSpecialOrder();
    if (green) {
        green->setScale9Enabled(true);
        green->setContentSize(engine::Size(0.35f * B.width, 0.1f * B.height));
        green->pressSinkFraction = d::kPressSink;
        green->setName("create");
        // The same button creates or edits. The caption depends only on whether the profile holds
        // an order, even one that draws no pizza.
        const std::string caption = stored.empty()
                                        ? I18N::translate("Create", "button caption, creates House Special order")
                                        : I18N::translate("Edit", "button caption, edits House Special order");
        green->setTitle(caption, d::fontName(), d::kCaptionSize, d::kCaptionColour, d::kCaptionColour);
        const float height = green->getContentSize().height;
        // The button is a child of the page, so the board's height is scaled by hand. With a board
        // 500 high, 0.76 * 500 * 0.55 is 209, while half the drawn board is 190: the button's top
        // edge lies 19 below the board. Subtracting half the button's height turns that edge into
        // its centre.
        green->setPosition(engine::Vec2(board->getPositionX(),
                                        board->getPositionY() - d::kBoardScale * B.height * 0.55f - height * 0.5f));
        green->setClickSound(CLICK_SOUND, 1.0f);
        green->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
        page->addChild(green, 2);
    }

    // A stored text that makes no pizza leaves the board empty.
    if (stored.empty() || stored.size() > d::kLongestStoredText || !boardButton) return;
    if (Zuzuz* pizza = Zuzuz::createFromCodes(true, stored, "")) {
        if (pizza->radius <= 0) return;
        const engine::Size button = boardButton->getContentSize();
        // The pizza is a child of the round button, so it is fitted in the button's own unscaled
        // size: its radius becomes 95% of half the button's width.
        pizza->setScale(button.width / pizza->radius * 0.5f * 0.95f);
        pizza->resetCrustRotation();
        pizza->setPosition(button.width / 2, button.height / 2);
        pizza->setName("housePizza");
        boardButton->addChild(pizza, 1);
    }
}

// ---- entering and leaving the editor -------------------------------------------------------------------------

void RecipeBook::enterEditor() {
    // pageIndex_ and edit_ are both set before the turn, because the editor's pages are built from
    // them: the index picks the spread, and the edit's order fills the preview and the checks.
    // Editing works on this loaded copy, and the profile is not written until Save.
    pageIndex_ = 1;
    edit_.load(PlayerProfile::getInstance()->getHouseSpecialOrder());
    // The other tabs and the close button are hidden while the editor is open, so a touch on them
    // can't take the player away from unsaved changes past the discard prompt. leaveEditor() shows
    // them again.
    for (const char* tab : {RECIPES_TAB, TOPPINGS_TAB})
        if (auto found = tabs_.find(tab); found != tabs_.end()) found->second->setVisible(false);
    hideCloseButton();
    turnPageForward();
    TutorialSystem* lesson = TutorialSystem::getInstance();
    // The step is moved on before pointTheLessonOn(), which looks at the step reached. That call
    // also needs the editor's left page in place, as it searches it for Save, so both come after
    // the turn has been started.
    if (lesson->step == recipe_book_editor_detail::kEnterEditorStep) lesson->nextStep();
    pointTheLessonOn();
}

// The common way back to the overview for Save, a cancel without changes and a confirmed discard.
// It does not save anything itself: whatever edit_ holds is dropped unless saveHouseSpecial() has
// stored it first.
void RecipeBook::leaveEditor() {
    selectTab(HOUSE_SPECIAL_TAB);
    // Set before the turn so that the overview is built, and before pointTheLessonOn(), which then
    // finds inEditor() false and points at the close button instead of Save.
    pageIndex_ = 0;
    turnPageBackward(true);
    for (const char* tab : {RECIPES_TAB, TOPPINGS_TAB})
        if (auto found = tabs_.find(tab); found != tabs_.end()) found->second->setVisible(true);
    if (AdvButton* close = getCloseButton()) close->setVisible(true);
    pointTheLessonOn();
}

// The lesson's last step leaves the player to make the House Special: a hand shows the way on, on Save while the
// editor is open (the toppings stay free to pick), then on the book's close button, back to the customer.
void RecipeBook::pointTheLessonOn() {
    namespace d = recipe_book_editor_detail;
    TutorialSystem* lesson = TutorialSystem::getInstance();
    if (lesson->step != d::kMakeHouseSpecialStep) return;
    // The old hand is taken off before a target is looked for, so none stays behind on a button
    // that is no longer the way on, even when no new target turns up.
    lesson->clearOverlayNodes();
    engine::Node* target = nullptr;
    if (inEditor()) {
        // Searches the whole tree depth first and returns the first node named "save". It is a
        // std::function because a plain lambda can't call itself by name. Capturing by reference
        // is fine here since it is used only inside this block.
        std::function<engine::Node*(engine::Node*)> find = [&](engine::Node* node) -> engine::Node* {
            if (!node) return nullptr;
            if (node->getName() == "save") return node;
            for (engine::Node* child : node->getChildren())
                if (engine::Node* found = find(child)) return found;
            return nullptr;
        };
        target = find(leftPage_.get());
    } else {
        target = getCloseButton();
    }
    if (!target) return;
    const engine::Size size = target->getContentSize();
    // The path is a single point, the middle of the target in the target's own coordinates,
    // because the hand is added as its child and so moves along with it.
    engine::Sprite* hand = showTutorialHand({engine::Vec2(size.width / 2, size.height / 2)}, d::kHandDelay);
    if (!hand) return;
    hand->setScale(d::kHandScale);
    target->addChild(hand, d::kHandZ);
    // Registered with the lesson so that the clearOverlayNodes() call above can remove the hand
    // the next time.
    lesson->addOverlayNodes({hand});
}

// The cancel button calls this directly and not through onEditorButtonTouch(), so the check for a
// running turn is repeated here. The prompt appears only if the edit differs from the stored
// order; otherwise the editor closes at once.
void RecipeBook::onCancel() {
    if (turning_ || !inEditor()) return;
    if (edit_.hasUnsavedChanges(PlayerProfile::getInstance()->getHouseSpecialOrder())) showDiscardPrompt();
    else leaveEditor();
}

void RecipeBook::showDiscardPrompt() {
    namespace d = recipe_book_editor_detail;
    // The name set at the end of this method marks an open prompt, so pressing cancel again does
    // not put a second one on top.
    if (getChildByName("discardPrompt")) return;
    CustomizedPopupLayer* prompt = CustomizedPopupLayer::create();
    if (!prompt) return;
    prompt->addText(engine::TextHAlignment::CENTER, "");
    prompt->addText(engine::TextHAlignment::CENTER,
                    I18N::translate("All of your changes will be lost, are you sure to leave?",
                                    "Description for asking player if they really wanna discard the editing and go "
                                    "back."));
    prompt->addText(engine::TextHAlignment::CENTER, "");
    // The Leave callback keeps a counted reference to the book, because it still calls
    // leaveEditor() on it after closing the prompt.
    engine::RefPtr<RecipeBook> self(this);
    // Both buttons close the prompt by passing its own close button a finished touch, so it closes
    // the same way as by that button. Back does nothing more and the edit stays as it was; Leave
    // then returns to the overview without storing.
    const auto [back, leave] = prompt->addGreenAndRedButtons(
        I18N::translate("Back", "Button label to go back to the main night menu"),
        [prompt] { prompt->close(prompt->getCloseButton(), engine::ui::Widget::TouchEventType::ENDED); },
        I18N::translate("Leave", "Button Label to leave the current game night"),
        [prompt, self] {
            prompt->close(prompt->getCloseButton(), engine::ui::Widget::TouchEventType::ENDED);
            self->leaveEditor();
        });
    if (back) back->setName("back");
    if (leave) leave->setName("leave");
    // Called once the texts and both buttons are in, so that all of them are arranged.
    prompt->layout();
    prompt->setName("discardPrompt");
    addChild(prompt, d::kPromptZ);
}

// The order of steps matters. The profile gets the new codes first, because the queue is generated
// from it and because the overview built by leaveEditor() reads the stored order for its pizza and
// its caption.
void RecipeBook::saveHouseSpecial() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    profile->setHouseSpecialOrder(edit_.codeText());
    profile->setHouseSpecialLastChangedDay(manager->getDay());
    // The default title is only for a pizza without one; a title already in the profile is kept
    // when the order is saved again.
    if (profile->getHouseSpecialTitle().empty())
        profile->setHouseSpecialTitle(I18N::translate("House Special", "Default house special pizza name"));
    // The day's queue is drawn again so that customers ask for the new pizza.
    OrderQueue::getInstance()->generate(*manager, *profile, manager->getDay());
    leaveEditor();
}

// Clears the edit and rebuilds the editor at its first spread. The order in the profile is
// untouched, so the player can still cancel and keep the pizza stored before. The index and the
// edit are set first because the new pages are drawn from them.
void RecipeBook::resetEditOrder() {
    pageIndex_ = 1;
    edit_.reset();
    turnPageBackward(false);
}

// ---- the editor's pages -------------------------------------------------------------------------------------

void RecipeBook::buildEditorLeft(engine::Sprite* page) {
    namespace d = recipe_book_editor_detail;
    // This page is built once for a stay in the editor and again on a reset. Going from spread to
    // spread replaces only the right page, so the preview here lives on and is changed piece by
    // piece by each choice.
    const engine::Size P = page->getContentSize();
    engine::Sprite* bookmark = engine::Sprite::createWithSpriteFrameName("RecipeBook/cat_housespecial");
    bookmark->setFlippedX(true);
    bookmark->setAnchorPoint(engine::Vec2(1, 1));
    // The anchor is the bookmark's top right corner, so it reaches out over the page's left edge.
    // With a page 1000 wide and a bookmark 200 wide, the right edge lies at 110 and the remaining
    // 90 stick out on the left.
    bookmark->setPosition(0.08f * P.width + 0.15f * bookmark->getContentSize().width, 0.94f * P.height);
    page->addChild(bookmark, 1);

    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("RecipeBook/pizzaboard");
    board->setName("pizzaboard");
    board->setScale(d::kBoardScale);
    board->setCascadeOpacityEnabled(true);
    board->setPosition(0.538f * P.width, 0.63f * P.height);
    page->addChild(board, 1);
    const engine::Size B = board->getContentSize();

    // `side` is the direction from the board's middle: -1 puts Reset on the left, 1 puts Save on
    // the right. The names are what onEditorButton() goes by, and pointTheLessonOn() searches for
    // "save".
    const struct {
        const char* name;
        const char* normal;
        const char* pressed;
        const char* caption;
        const char* context;
        float side;
    } buttons[] = {
        {"reset", "ui/redbutton_normal", "ui/redbutton_pressed", "Reset",
         "button caption, resets House Special order changes", -1},
        {"save", "ui/greenbutton_normal", "ui/greenbutton_pressed", "Save",
         "button caption, saves House Special order changes", 1},
    };
    for (const auto& spec : buttons) {
        AdvButton* button = AdvButton::create(spec.normal, spec.pressed, spec.normal);
        if (!button) continue;
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(0.35f * B.width, 0.1f * B.height));
        button->pressSinkFraction = d::kPressSink;
        button->setName(spec.name);
        button->setTitle(I18N::translate(spec.caption, spec.context), d::fontName(), d::kCaptionSize, d::kCaptionColour,
                         d::kCaptionColour);
        const float height = button->getContentSize().height;
        // The same drop below the board as the overview's green button, so the buttons keep their
        // height when the page turns.
        button->setPosition(engine::Vec2(board->getPositionX() + spec.side * 0.15f * B.height,
                                         board->getPositionY() - d::kBoardScale * B.height * 0.55f - height * 0.5f));
        button->setClickSound(CLICK_SOUND, 1.0f);
        button->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
        page->addChild(button, 2);
    }

    // The preview can be null, so each method that changes it checks first and still updates the
    // edit and the checks. From here on it is not rebuilt from the order: every change to edit_
    // has to be made on the preview as well, or the two drift apart.
    shownZuzuz_ = DisplayZuzuz::createFromOrder(edit_.order);
    if (shownZuzuz_) {
        // With a board 500 wide and a radius of 200 the scale is 1.05. The pizza then has a radius
        // of 210, which is 84% of the board's width from side to side.
        if (shownZuzuz_->radius > 0) shownZuzuz_->setScale(d::kPreviewShare * B.width / shownZuzuz_->radius);
        shownZuzuz_->resetCrustRotation();
        shownZuzuz_->setPosition(B.width / 2, B.height / 2);
        shownZuzuz_->setName("preview");
        board->addChild(shownZuzuz_.get(), 1);
    }
    // Two shades, one for each half, both hidden until updateHalfMarkers() shows one. The crust's
    // height is multiplied by the preview's scale because the shade is the preview's sibling and
    // does not inherit it: a crust of 400 at 1.05 with a shade 300 high gives 0.95 * 400 * 1.05 /
    // 300 = 1.33.
    for (const char* name : {"right_shadow", "left_shadow"}) {
        engine::Sprite* shade = engine::Sprite::createWithSpriteFrameName(std::string("RecipeBook/zuzuz_shadow_") +
                                                                          (name[0] == 'r' ? "right" : "left"));
        shade->setName(name);
        shade->setVisible(false);
        shade->setOpacity(d::kShadeOpacity);
        shade->setCascadeOpacityEnabled(true);
        // The shade covers one half of the preview's crust.
        if (shownZuzuz_ && shownZuzuz_->crust && shade->getContentSize().height > 0)
            shade->setScale(0.95f * shownZuzuz_->crust->getContentSize().height * shownZuzuz_->getScale() /
                            shade->getContentSize().height);
        shade->setPosition(B.width / 2, B.height / 2);
        // Above the preview, which has order 1, so that the shade darkens the toppings too.
        board->addChild(shade, 2);
    }
    for (const char* name : {"left_arrow", "right_arrow"}) {
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("ui/red_arrow");
        arrow->setName(name);
        arrow->setAnchorPoint(engine::Vec2(0.5f, 0));
        arrow->setScale(0.3f);
        arrow->setVisible(false);
        const float side = name[0] == 'l' ? -0.15f : 0.15f;
        // The arrows hang on the page and not on the board, so they need the board's size as
        // drawn.
        const float boardWidth = d::kBoardScale * B.width, boardHeight = d::kBoardScale * B.height;
        arrow->setPosition(board->getPositionX() + side * boardWidth, board->getPositionY() + 0.2f * boardHeight);
        // Up 0.01, down 0.02 and up 0.01 of the board's height add up to nothing, so the arrow
        // bobs around its place without drifting however long it repeats. One round takes 1.6 s.
        // It also runs while the arrow is hidden.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 0.01f * boardHeight))),
            engine::EaseSineInOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -0.02f * boardHeight))),
            engine::EaseSineIn::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 0.01f * boardHeight))), nullptr)));
        page->addChild(arrow, 3);
    }
    updateHalfMarkers();
}

// Shows which half is being edited: the arrow stands over that half and the shade covers the other
// one. On spread 2 that is the left arrow with the right shade, on spread 3 the reverse, and on
// spread 1 nothing is marked. It works on leftPage_, so it can be called again after each move
// between spreads.
void RecipeBook::updateHalfMarkers() {
    if (!leftPage_) return;
    engine::Node* board = leftPage_->getChildByName("pizzaboard");
    const bool first = pageIndex_ == 2, second = pageIndex_ == 3;
    if (board) {
        if (engine::Node* shade = board->getChildByName("right_shadow")) shade->setVisible(first);
        if (engine::Node* shade = board->getChildByName("left_shadow")) shade->setVisible(second);
    }
    if (engine::Node* arrow = leftPage_->getChildByName("left_arrow")) arrow->setVisible(first);
    if (engine::Node* arrow = leftPage_->getChildByName("right_arrow")) arrow->setVisible(second);
}

// Builds what the three editor spreads share (prev, next, the dots, Cancel) and then the choices
// of the current one. Both arrows are there on each spread; at either end moveEditorSpread()
// ignores the press.
void RecipeBook::buildEditorRight(engine::Sprite* page) {
    const engine::Size P = page->getContentSize();
    for (const bool next : {true, false}) {
        AdvButton* arrow = AdvButton::create("RecipeBook/arrow", "RecipeBook/arrow", "RecipeBook/arrow");
        if (!arrow) continue;
        arrow->setName(next ? "next" : "prev");
        arrow->setScale(0.69f);
        arrow->setFlippedX(!next);
        arrow->setPosition(engine::Vec2((next ? 0.778f : 0.168f) * P.width, 0.165f * P.height));
        arrow->setClickSound(CLICK_SOUND, 1.0f);
        arrow->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
        page->addChild(arrow, 2);
    }
    const float dots[] = {0.337f, 0.473f, 0.609f};
    // Dot i stands for spread i + 1, because spread 0 is the overview and has no dot. On spread 2
    // the middle one is pink.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(
            i + 1 == pageIndex_ ? "RecipeBook/page_dot_pink" : "RecipeBook/page_dot_grey");
        dot->setName(i + 1 == pageIndex_ ? "currentDot" : "dot");
        dot->setPosition(dots[i] * P.width, 0.165f * P.height);
        page->addChild(dot, 2);
    }
    // Made once and kept while the player moves between the spreads, since it belongs to the right
    // background. buildHouseSpecialPages() clears the field on the overview, and the next entry
    // makes a new one.
    if (!cancelButton_) {
        cancelButton_ =
            AdvButton::create("RecipeBook/cancel_button", "RecipeBook/cancel_button", "RecipeBook/cancel_button");
        if (cancelButton_) {
            cancelButton_->setName("cancel");
            cancelButton_->pressSinkFraction = recipe_book_editor_detail::kPressSink;
            cancelButton_->setAnchorPoint(engine::Vec2::ZERO);
            const engine::Size cover = rightBackground_->getContentSize();
            cancelButton_->setPosition(engine::Vec2(0.92f * cover.width, 0.105f * cover.height));
            cancelButton_->setClickSound(CLICK_SOUND, 1.0f);
            cancelButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) onCancel();
            });
            rightBackground_->addChild(cancelButton_.get(), 3);
        }
    }
    if (pageIndex_ == 1) buildBaseChoices(page);
    else buildToppingChoices(page);
}

// Adds the buttons first, then the checks, and lets syncBaseChoices() move the checks to what the
// order holds. That order is needed because placeCheck() finds the buttons by name on the page.
void RecipeBook::buildBaseChoices(engine::Sprite* page) {
    namespace d = recipe_book_editor_detail;
    const engine::Size P = page->getContentSize();
    const GameManager* manager = GameManager::getInstance();
    const std::pair<std::string, float> captions[] = {
        {I18N::translate("Dough", "Zuzuz dough"), 0.912f},
        {OrderWords::toppingName(ToppingInfo::kSauceGroup, false, false, false), 0.653f},
        {OrderWords::toppingName(ToppingInfo::kCheese, false, false, false), 0.423f},
    };
    AdvLabel* sauceCaption = nullptr;
    for (const auto& [text, y] : captions) {
        AdvLabel* label = pageLabel(text, d::kSectionFont * P.height);
        if (!label) continue;
        label->setName("section");
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(0.134f * P.width, y * P.height);
        page->addChild(label, 2);
        // Recognises the sauce caption by its address, not its text, so it works in any language.
        // This holds only while the loop binds by reference: a copy would have another address.
        if (&text == &captions[1].first) sauceCaption = label;
    }
    for (const d::Choice& choice : d::kBaseChoices) {
        AdvButton* button = AdvButton::create("RecipeBook/zuzuz_unlocked", "RecipeBook/zuzuz_green_outline",
                                              "RecipeBook/zuzuz_unlocked");
        if (!button) continue;
        button->setName(choice.name);
        const float width = std::max(1.0f, button->getContentSize().width);
        // Sizes the button by the page and not by its picture. On a page 1000 wide it is drawn
        // about 154 wide, for a picture 120 wide at a scale of 1.284, which leaves some 16 between
        // columns 170 apart. The lower bound of 1 above keeps the division defined.
        button->setScale(0.072f * P.width / width * 2 * 1.07f);
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(engine::Vec2(choice.x * P.width, choice.y * P.height));
        button->setClickSound(CLICK_SOUND, 1.0f);
        button->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
        page->addChild(button, 2);
        d::putPicture(button, choice.picture);
        const std::string name = choice.name;
        // The three buttons whose pictures change with the sauce type, kept for
        // refreshSaucePictures(). "no_sauce" looks the same for either sauce and is left out.
        if (name == "sauce_1" || name == "sauce_2" || name == "sauce_full") sauceOptionPizzas_.emplace_back(button);
    }
    // The choice between the sauces appears only when pesto is available to the player. Otherwise
    // neither button nor its check is made here, which is why the code that uses tomatoCheck_ and
    // pestoCheck_ tests them for null.
    if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kPestoSauce)) {
        const struct {
            const char* name;
            const char* frame;
            float x;
        } types[] = {{"tomato", "RecipeBook/tms", 0.375f}, {"pesto", "RecipeBook/pes", 0.545f}};
        for (const auto& type : types) {
            AdvButton* button = AdvButton::create(type.frame, type.frame, type.frame);
            if (!button) continue;
            button->setName(type.name);
            button->setScale(0.65f);
            button->setPosition(engine::Vec2(type.x * P.width, 0.664f * P.height));
            button->setClickSound(CLICK_SOUND, 1.0f);
            button->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType touch) {
                onEditorButtonTouch(sender, touch);
            });
            page->addChild(button, 2);
            engine::Sprite* check = d::checkMark();
            check->setName(std::string(type.name) + "Check");
            check->setPosition(button->getPosition());
            check->setVisible(false);
            page->addChild(check, 3);
            (type.name[0] == 't' ? tomatoCheck_ : pestoCheck_) = check;
            // The sauce caption shares its line with the tomato button: a long name shrinks before it.
            if (sauceCaption && type.name[0] == 't') {
                // The space from the caption's left edge to the tomato button's, less a small gap.
                // On a page 1000 wide with a button drawn 65 wide it is 375 - 32.5 - 20 - 134 =
                // 188.5, so a caption 250 wide is scaled to 0.754. A caption that fits keeps its
                // size, and a room of zero or less is ignored because it would give a useless
                // scale.
                const float room = button->getPositionX() - 0.5f * button->getContentSize().width * button->getScale() -
                                   d::kCaptionGap * P.width - sauceCaption->getPositionX();
                const float width = sauceCaption->getContentSize().width;
                if (width > room && room > 0) sauceCaption->setScale(room / width);
            }
        }
    }
    doughCheck_ = d::checkMark();
    doughCheck_->setName("doughCheck");
    cheeseCoverageCheck_ = d::checkMark();
    cheeseCoverageCheck_->setName("cheeseCheck");
    sauceCoverageCheck_ = d::checkMark();
    sauceCoverageCheck_->setName("sauceCheck");
    for (engine::Sprite* check : {doughCheck_.get(), cheeseCoverageCheck_.get(), sauceCoverageCheck_.get()})
        page->addChild(check, 3);
    placeCheck(doughCheck_.get(), edit_.order.wheatDough ? "wheat" : "regular");
    // The cheese and sauce checks start on the empty choices, and syncBaseChoices() then moves
    // them to the order's own.
    placeCheck(cheeseCoverageCheck_.get(), "no_cheese");
    placeCheck(sauceCoverageCheck_.get(), "no_sauce");
    syncBaseChoices();
}

// Brings the buttons, checks and preview in line with the order, for example when the player comes
// back from the toppings to this spread. It goes through the same methods as a press, so they must
// leave an order unchanged when given the choice it already has.
void RecipeBook::syncBaseChoices() {
    // Read into locals before anything else, because the calls below write to edit_.
    const bool tomato = edit_.orderHasTomato(), pesto = edit_.orderHasPesto();
    edit_.tomatoChosen = tomato;
    edit_.pestoChosen = pesto;
    if (tomatoCheck_) tomatoCheck_->setVisible(tomato);
    if (pestoCheck_) pestoCheck_->setVisible(pesto);
    applySauceChoice(edit_.sauceCoverageOfOrder());
    // Pesto is passed only when it is the order's sole sauce. Tomato stands for the other cases:
    // tomato alone, both sauces, or none.
    setSauceType(pesto && !tomato ? ToppingInfo::kPestoSauce : ToppingInfo::kTomatoSauce);
    applyCheeseChoice(edit_.cheeseChoiceOfOrder());
}

// The edit works out which sauce each half gets, and the preview is given that pair. For
// "no_sauce" both kinds are taken off both halves, since either could be on the pizza.
void RecipeBook::applySauceChoice(const std::string& name) {
    const std::pair<int32_t, int32_t> sauces = edit_.applySauceCoverage(name);
    if (shownZuzuz_) {
        if (name == "no_sauce") {
            shownZuzuz_->removeFromHalves(ToppingInfo::kTomatoSauce, true, true);
            shownZuzuz_->removeFromHalves(ToppingInfo::kPestoSauce, true, true);
        } else {
            shownZuzuz_->setSauces(sauces.first, sauces.second);
        }
    }
    placeCheck(sauceCoverageCheck_.get(), name);
}

// Changes the edit first, then only the halves of the preview that differ. From full cheese,
// "cheese_1" finds the right half covered and just clears the left; from there "cheese_full" adds
// the left alone. Pressing the choice already in force changes nothing on the pizza.
void RecipeBook::applyCheeseChoice(const std::string& name) {
    edit_.applyCheese(name);
    if (DisplayZuzuz* preview = shownZuzuz_.get()) {
        constexpr int32_t kCheese = ToppingInfo::kCheese;
        if (name == "no_cheese") {
            preview->removeFromHalves(kCheese, true, true);
        } else if (name == "cheese_2") {
            if (!preview->isOnLeft()) preview->spreadOnHalves(kCheese, true, false);
            if (preview->isOnRight()) preview->removeFromHalves(kCheese, false, true);
        } else if (name == "cheese_1") {
            if (!preview->isOnRight()) preview->spreadOnHalves(kCheese, false, true);
            if (preview->isOnLeft()) preview->removeFromHalves(kCheese, true, false);
        } else if (name == "cheese_full") {
            preview->spreadOnHalves(kCheese, !preview->isOnLeft(), !preview->isOnRight());
        }
    }
    placeCheck(cheeseCoverageCheck_.get(), name);
}

// Redraws the sauce buttons from the sauces chosen in edit_. With tomato alone, sauce_2 shows
// [tms|none] and sauce_1 [none|tms]. With both, they show [tms|pes] and [pes|tms], one sauce on
// each half in either order, and sauce_full shows tomato.
void RecipeBook::refreshSaucePictures() {
    namespace d = recipe_book_editor_detail;
    const bool tomato = edit_.tomatoChosen, pesto = edit_.pestoChosen;
    const std::string full = tomato ? "[tms, 0]" : "[pes, 0]";
    const std::string second = std::string("[") + (tomato ? "tms" : "none") + "|" + (pesto ? "pes" : "none") + ", 0]";
    const std::string first = std::string("[") + (pesto ? "pes" : "none") + "|" + (tomato ? "tms" : "none") + ", 0]";
    for (const engine::RefPtr<engine::Node>& button : sauceOptionPizzas_) {
        const std::string& name = button->getName();
        d::putPicture(button.get(), name == "sauce_full" ? full : name == "sauce_2" ? second : first);
    }
}

// The edit is changed first because everything after it reads the result: the pictures and the two
// type checks use tomatoChosen and pestoChosen, and the coverage check goes to the coverage the
// edit now holds.
void RecipeBook::setSauceType(int32_t type) {
    const std::pair<int32_t, int32_t> sauces = edit_.setSauceType(type);
    refreshSaucePictures();
    if (tomatoCheck_) {
        tomatoCheck_->setVisible(edit_.tomatoChosen);
        if (engine::Node* button = editorButton("tomato")) tomatoCheck_->setPosition(button->getPosition());
    }
    if (pestoCheck_) {
        pestoCheck_->setVisible(edit_.pestoChosen);
        if (engine::Node* button = editorButton("pesto")) pestoCheck_->setPosition(button->getPosition());
    }
    if (shownZuzuz_) shownZuzuz_->setSauces(sauces.first, sauces.second);
    placeCheck(sauceCoverageCheck_.get(), edit_.sauceCoverage);
}

void RecipeBook::buildToppingChoices(engine::Sprite* page) {
    namespace d = recipe_book_editor_detail;
    const engine::Size P = page->getContentSize();
    // Spread 2 edits the left half and spread 3 the right one. The same test picks the half in
    // showToppingChoices() and chooseTopping().
    const std::string side = pageIndex_ == 2 ? I18N::translate("left", "zuzuz side name for House Special")
                                             : I18N::translate("right", "zuzuz side name for House Special");
    std::string title = I18N::translate(
        "Topping (%s1)", "House Special topping selection page title, %s1 will replaced to word left or right");
    // A translation without the placeholder is shown as it stands. Otherwise "Topping (%s1)"
    // becomes "Topping (left)" on spread 2.
    if (const size_t at = title.find("%s1"); at != std::string::npos) title.replace(at, 3, side);
    if (AdvLabel* label = pageLabel(title, d::kSectionFont * P.height)) {
        label->setName("toppingTitle");
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(0.134f * P.width, 0.902f * P.height);
        page->addChild(label, 2);
    }
    // Empty until a topping is pressed; chooseTopping() fills it in.
    toppingNameLabel_ = pageLabel("", d::kSectionFont * P.height);
    if (toppingNameLabel_) {
        toppingNameLabel_->setName("toppingName");
        toppingNameLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        toppingNameLabel_->setPosition(0.462f * P.width, 0.799f * P.height);
        page->addChild(toppingNameLabel_.get(), 2);
    }
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("RecipeBook/line");
    line->setPosition(0.462f * P.width, 0.766f * P.height);
    page->addChild(line, 1);

    for (int i = 0; i < 5; ++i) {
        const d::GroupButton& group = d::kGroupButtons[i];
        const std::string frame = std::string("ui/topping_category_") + group.name;
        AdvButton* button = AdvButton::create(frame, frame, frame);
        if (!button) continue;
        button->setName(group.name);
        // The five stand side by side in their steps, a little apart.
        const float drawn = std::max(1.0f, button->getContentSize().width);
        // Only a picture that is too wide is made smaller. On a page 1000 wide the limit is 145,
        // so one 200 wide gets 0.725 and leaves 11 to its neighbour, 156 further on.
        if (drawn > d::kGroupButtonShare * P.width) button->setBaseScale(d::kGroupButtonShare * P.width / drawn);
        button->setPosition(engine::Vec2((0.162f + 0.156f * i) * P.width, 0.3f * P.height));
        button->setClickSound(CLICK_SOUND, 1.0f);
        button->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
        page->addChild(button, 2);
        // One check for the five buttons, made at the open group and moved when another is
        // pressed. toppingGroup_ outlives the page, so the group stays open when the player goes
        // on to the other half.
        if (group.group == toppingGroup_) {
            groupCheck_ = d::checkMark();
            groupCheck_->setName("groupCheck");
            groupCheck_->setPosition(button->getPosition());
            page->addChild(groupCheck_.get(), 3);
        }
    }
    showToppingChoices();
}

// Fills the scroll view with the open group's toppings for the half being edited, replacing any
// earlier one. It draws on rightPage_, which therefore has to be the new page already when a
// spread is being built.
void RecipeBook::showToppingChoices() {
    namespace d = recipe_book_editor_detail;
    if (!rightPage_) return;
    // toppingButtons_ holds counted references, so removing the old scroll view alone would keep
    // its buttons alive. They are taken out and released first.
    for (const engine::RefPtr<AdvButton>& button : toppingButtons_) button->removeFromParent();
    toppingButtons_.clear();
    if (engine::Node* old = rightPage_->getChildByName("toppingChoices")) old->removeFromParent();
    const engine::Size P = rightPage_->getContentSize();
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setName("toppingChoices");
    view->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    view->setInertiaScrollEnabled(true);
    view->setScrollBarEnabled(false);
    const engine::Size size(0.8f * P.width, 0.368f * P.height);
    view->setContentSize(size);
    view->setPosition(engine::Vec2((P.width - size.width) / 2, 0.38f * P.height));
    // Made only to learn the circle's size, and not added to the page.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("RecipeBook/pink_circle_dotted");
    const float c = probe->getContentSize().width, ch = probe->getContentSize().height;
    // Just wide enough for six columns. With a page 1000 wide and circles of 150 the centres run
    // from 90 to 1090 and the last circle ends at 1165. The container is 1180 wide, which leaves
    // 15 at either end.
    view->setInnerContainerSize(engine::Size(P.width + 1.2f * c, 0.36f * P.height));
    rightPage_->addChild(view, 2);

    const GameManager* manager = GameManager::getInstance();
    std::vector<int32_t> offered;
    for (const ToppingInfo& topping : manager->getToppingsOfGroup(toppingGroup_))
        if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(topping.id))
            offered.push_back(topping.id);
    const int half = pageIndex_ == 2 ? 0 : 1;
    for (int i = 0; i < d::kToppingButtons; ++i) {
        AdvButton* button = AdvButton::create("RecipeBook/pink_circle_dotted", "RecipeBook/pink_circle_dotted",
                                              "RecipeBook/pink_circle_dotted");
        if (!button) continue;
        // Fills column by column, two circles each: button 5 goes to column 2, lower row. i / 2 is
        // meant to be an integer division, so that both buttons of a pair share one x.
        button->setPosition(engine::Vec2(0.2f * P.width * float(i / 2) + 0.6f * c,
                                         size.height - 0.6f * ch - 0.184f * P.height * float(i % 2)));
        engine::Sprite* check = d::checkMark();
        check->setName("check");
        check->setVisible(false);
        check->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(check, 2);
        view->getInnerContainer()->addChild(button);
        toppingButtons_.emplace_back(button);
        // From here on only circles with a topping. The others keep the dotted picture and get no
        // callback, so pressing them does nothing.
        if (i >= int(offered.size())) continue;
        const int32_t id = offered[size_t(i)];
        button->loadTextures("RecipeBook/pink_circle_full", "RecipeBook/pink_circle_full",
                             "RecipeBook/pink_circle_full", engine::ui::Widget::TextureResType::PLIST);
        engine::Sprite* icon =
            engine::Sprite::createWithSpriteFrameName("RecipeBook/" + manager->getToppingById(id).code);
        icon->setScale(0.6f);
        icon->setName("icon");
        icon->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(icon, 1);
        button->setName("select_topping");
        // All topping buttons share one name, and the tag tells them apart: chooseTopping() reads
        // the topping's id from it.
        button->setTag(id);
        // Taken from the edit, so the checks are right again after a change of group or spread,
        // though the buttons are new.
        check->setVisible(edit_.halfHolds(half, id));
        button->setClickSound(CLICK_SOUND, 1.0f);
        button->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onEditorButtonTouch(sender, type);
        });
    }
}

// A press switches the topping on or off for the current half only. The edit decides which, and
// the check and the preview follow its answer. On spread 3 a topping not yet chosen goes to the
// right half, whatever the left half holds.
void RecipeBook::chooseTopping(AdvButton* button) {
    const int32_t id = button->getTag();
    const int half = pageIndex_ == 2 ? 0 : 1;
    if (toppingNameLabel_) toppingNameLabel_->setString(OrderWords::toppingName(id, false, false, false));
    const bool on = edit_.toggleTopping(half, id);
    if (engine::Node* check = button->getChildByName("check")) check->setVisible(on);
    if (!shownZuzuz_) return;
    if (on) shownZuzuz_->ensureToppingOnHalves(id, half == 0, half == 1);
    else shownZuzuz_->removeToppingFromHalves(id, half == 0, half == 1);
}

void RecipeBook::moveEditorSpread(int step) {
    // Keeps the index within 1 to 3. Going back from spread 1 does not lead to the overview: that
    // takes Save or Cancel, so that changes can't get lost unasked.
    if ((step < 0 && pageIndex_ <= 1) || (step > 0 && pageIndex_ >= 3)) return;
    pageIndex_ += step;
    resetPageState();
    if (rightPage_) rightPage_->removeFromParent();
    // rightPage_ must hold the new page before it is filled, because placeCheck() and
    // showToppingChoices() find their page through it. The left page stays, so only its markers
    // are brought up to date afterwards. The page is swapped at once, without the folding turn.
    rightPage_ = createPage(true);
    buildEditorRight(rightPage_.get());
    updateHalfMarkers();
}

// ---- presses ------------------------------------------------------------------------------------------------

void RecipeBook::onEditorButtonTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // A press while a page turns would act on pages half taken away (a second Save would turn again).
    if (type != engine::ui::Widget::TouchEventType::ENDED || turning_ || isClosing()) return;
    if (auto* node = dynamic_cast<engine::Node*>(sender)) onEditorButton(node);
}

// Sends a press on by the name of the pressed node, so every name used in the builders has to
// match one here. A name that fits nothing is ignored.
void RecipeBook::onEditorButton(engine::Node* sender) {
    // A copy, because some branches take away the page that holds the sender.
    const std::string name = sender->getName();
    // The dough, sauce and cheese names count only on the first editor spread, where their buttons
    // and checks are.
    const bool base = pageIndex_ == 1;
    if (name == "create") {
        if (pageIndex_ == 0) enterEditor();
    } else if (name == "prev") {
        moveEditorSpread(-1);
    } else if (name == "next") {
        moveEditorSpread(1);
    } else if (base && (name == "regular" || name == "wheat")) {
        edit_.setWheat(name == "wheat");
        if (shownZuzuz_) shownZuzuz_->setDough(name == "wheat");
        placeCheck(doughCheck_.get(), name);
    } else if (base && (name == "no_sauce" || name == "sauce_1" || name == "sauce_2" || name == "sauce_full")) {
        applySauceChoice(name);
    } else if (base && (name == "no_cheese" || name == "cheese_1" || name == "cheese_2" || name == "cheese_full")) {
        applyCheeseChoice(name);
    } else if (base && (name == "tomato" || name == "pesto")) {
        setSauceType(name == "tomato" ? ToppingInfo::kTomatoSauce : ToppingInfo::kPestoSauce);
    } else if (name == "select_topping") {
        if (auto* button = dynamic_cast<AdvButton*>(sender)) chooseTopping(button);
    } else if (name == "reset") {
        resetEditOrder();
    } else if (name == "save") {
        saveHouseSpecial();
    } else {
        // What is left are the topping groups. The list is rebuilt for the new group, while the
        // group buttons stay on the page, so the sender's position can still be read to move the
        // check.
        for (const auto& group : recipe_book_editor_detail::kGroupButtons) {
            if (name != group.name) continue;
            toppingGroup_ = group.group;
            showToppingChoices();
            if (groupCheck_) groupCheck_->setPosition(sender->getPosition());
        }
    }
}
