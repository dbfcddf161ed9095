/*
 * Draws an open book on top of the popup base and turns its pages. init loads the sheets and
 * checks the pictures, then buildBook lays out the covers, tabs, arrows and first spread. After
 * that a press on a tab or an arrow first sets currentTab_ or pageIndex_ and then asks for a turn;
 * startTurn reads both to build the new pages while the old ones are still in place. An animated
 * turn has two halves, one page folding to the spine and another unfolding from it, and turning_
 * drops further presses until the second half is over.
 */
#include "kitchen/RecipeBook.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "kitchen/DisplayZuzuz.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/TouchEffectManager.h"
#include "game/orders/RecipeCatalogue.h"

namespace recipe_book_detail {

// The pictures without which the book cannot be drawn at all.
constexpr const char* kNeededFrames[] = {"RecipeBook/background", "RecipeBook/page", "RecipeBook/cat_recipes",
                                         "RecipeBook/arrow", "RecipeBook/close_button"};
// The right cover overlaps the left one a little at the spine.
constexpr float kRightCoverX = 0.995f;
// Shares of one cover's width and height, since the close button and the tab column both hang on
// the right cover.
constexpr float kCloseX = 0.92f, kCloseY = 0.105f;
constexpr float kTabColumnX = 0.92f, kTabColumnY = 0.94f;
// The book fills at most this share of the screen either way.
constexpr float kScreenShare = 0.8f;
// How far a page folds towards the spine, in degrees of skew.
constexpr float kFoldSkew = 15.0f;
// The share of its width a page keeps when fully folded: the leaving page shrinks to it and the
// arriving one starts from it.
constexpr float kFolded = 0.01f;
constexpr float kArrowPress = 0.1f;
// The banner's place is a share of its page, but its width is a share of the whole two-cover
// spread.
constexpr float kBannerX = 0.548f, kBannerY = 0.91f, kBannerWidth = 0.319f;
constexpr int kHintZ = 1000;
// The lesson's steps that reach the book.
constexpr int kOpenBookStep = 81;
// Any forward turn at this step moves the lesson on, whether a tab or an arrow started it.
constexpr int kTurnToHouseSpecialStep = 82;
const engine::Color4B kBannerShadow(92, 24, 56, 255);

}  // namespace recipe_book_detail

// ---- creation ---------------------------------------------------------------------------------------------

engine::Scene* RecipeBook::createScene(engine::Node* backdrop) {
    RecipeBook* book = create();
    if (!book) {
        engine::logOnce("recipe-book-not-built", "Recipe book: its pictures are missing, the book stays closed");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    book->shownAsScene = true;
    scene->addChild(book);
    if (backdrop) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        // Added after the book, yet drawn beneath it because of the negative order.
        scene->addChild(backdrop, -1);
        book->dimBackdrop(backdrop);
    }
    return scene;
}

// Darkens the backdrop by tinting its picture, so that the dim layer can be hidden. A render
// texture is tinted through the sprite inside it. A backdrop with no sprite to tint keeps the
// layer, set to the same opacity.
void RecipeBook::dimBackdrop(engine::Node* backdrop) {
    engine::LayerColor* dim = getDimLayer();
    engine::Sprite* picture = dynamic_cast<engine::Sprite*>(backdrop);
    if (auto* copy = dynamic_cast<engine::RenderTexture*>(backdrop)) picture = copy->getSprite();
    if (!picture) {
        if (dim) dim->setOpacity(BACKDROP_DIM_OPACITY);
        return;
    }
    // Black at that opacity over an opaque picture leaves this much of each colour.
    const auto kept = uint8_t(255 - BACKDROP_DIM_OPACITY);
    // With an opacity of 180, say, kept is 75 and a white pixel comes out as 75, just as it would
    // under the black layer.
    picture->setColor(engine::Color3B(kept, kept, kept));
    if (dim) dim->setVisible(false);
}

RecipeBook* RecipeBook::create() {
    return engine::autoreleaseIfInit(new RecipeBook(), [](RecipeBook* book) { return book->init(true); });
}

RecipeBook::~RecipeBook() {
    if (sheetLoaded_) {
        SheetHolds::getInstance()->unload(SHEET);
        SheetHolds::getInstance()->unload(PIZZA_SHEET);
    }
    TouchEffectManager::getInstance()->detach();
}

// Looks the frames up in the cache, so the sheets have to be loaded first.
bool RecipeBook::hasItsPictures() const {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* name : recipe_book_detail::kNeededFrames)
        if (!frames->getSpriteFrameByName(name)) return false;
    return true;
}

bool RecipeBook::init(bool fromMenu) {
    fromMenu_ = fromMenu;
    {
        // The pages decode on the side while the book is built; its first drawing takes them in.
        engine::Texture2D::DeferScope deferPixels;
        SheetHolds::getInstance()->load(SHEET);
        // The cooked pizzas on every page are drawn from the pizza sheet.
        SheetHolds::getInstance()->load(PIZZA_SHEET);
    }
    // Set before the checks that can fail, so the destructor also gives the sheets back for a book
    // that was not finished.
    sheetLoaded_ = true;
    // buildBook uses the cover and page sprites without testing them for null, so a missing
    // picture has to end init here.
    if (!hasItsPictures()) return false;
    // The window's size hardly matters: buildBook takes the window out and keeps only the close
    // button.
    if (!PopupView::init(PopupConfig{engine::Size(100, 100), "", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setName("recipeBook");
    setCascadeOpacityEnabled(true);
    buildBook();
    TouchEffectManager::getInstance()->attach(this);
    return true;
}

// An empty pressed frame falls back to the normal one, which also serves as the third picture.
// Gives null when the button cannot be created.
AdvButton* RecipeBook::makeButton(const std::string& normal, const std::string& pressed, const std::string& name) {
    AdvButton* button = AdvButton::create(normal, pressed.empty() ? normal : pressed, normal);
    if (!button) return nullptr;
    button->setName(name);
    button->setCascadeOpacityEnabled(true);
    return button;
}

void RecipeBook::buildBook() {
    namespace d = recipe_book_detail;
    spread_ = engine::Node::create();
    spread_->setName("spread");
    spread_->setCascadeOpacityEnabled(true);
    // The spread scales from its lower left corner, which the centring at the end of this method
    // relies on.
    spread_->setAnchorPoint(engine::Vec2::ZERO);

    leftBackground_ = engine::Sprite::createWithSpriteFrameName("RecipeBook/background");
    rightBackground_ = engine::Sprite::createWithSpriteFrameName("RecipeBook/background");
    rightBackground_->setFlippedX(true);
    const engine::Size cover = leftBackground_->getContentSize();
    for (engine::Sprite* background : {leftBackground_.get(), rightBackground_.get()}) {
        background->setCascadeOpacityEnabled(true);
        background->setAnchorPoint(engine::Vec2::ZERO);
        spread_->addChild(background, -1);
    }
    leftBackground_->setPosition(engine::Vec2::ZERO);
    rightBackground_->setPosition(d::kRightCoverX * cover.width, 0);
    // Two full covers, with the overlap not taken off: with covers 1000 wide W is 2000, while the
    // right cover starts at 995 and ends at 1995.
    const float W = 2 * cover.width, H = cover.height;
    spread_->setContentSize(engine::Size(W, H));
    addChild(spread_.get(), 1);

    // The popup's close button becomes the book's, in the right cover's lower corner; the window goes.
    if (AdvButton* close = getCloseButton()) {
        close->loadTextures("RecipeBook/close_button", "RecipeBook/close_button", "RecipeBook/close_button",
                            engine::ui::Widget::TextureResType::PLIST);
        close->setAnchorPoint(engine::Vec2::ZERO);
        close->setPosition(d::kCloseX * cover.width, d::kCloseY * cover.height);
        // Holds the button while it has no parent; without this reference removeFromParent could
        // free it before the right cover takes it.
        engine::RefPtr<AdvButton> keep(close);
        close->removeFromParent();
        rightBackground_->addChild(close, 3);
    }
    if (getWindow()) getWindow()->removeFromParent();

    tabColumn_ = engine::Node::create();
    tabColumn_->setName("tabColumn");
    tabColumn_->setPosition(d::kTabColumnX * cover.width, d::kTabColumnY * cover.height);
    rightBackground_->addChild(tabColumn_.get());
    addTab("RecipeBook/cat_recipes", RECIPES_TAB);
    addTab("RecipeBook/cat_toppings", TOPPINGS_TAB);
    const TutorialSystem* lesson = TutorialSystem::getInstance();
    // The lesson's step counts as well as the profile's flag, so the tab is also there for a
    // player who has not seen it yet. Without the tab, selectTab ignores its name and
    // getHouseSpecialButton returns null.
    if (PlayerProfile::getInstance()->getBool(HOUSE_SPECIAL_SEEN, false) || lesson->step == d::kOpenBookStep)
        addTab("RecipeBook/cat_housespecial", HOUSE_SPECIAL_TAB);

    // Has to come after the tabs are added and before the pages are made: selectTab ignores names
    // it does not know, and createPage reads currentTab_ to put the marker on the right page.
    selectTab(RECIPES_TAB);
    leftPage_ = createPage(false);
    rightPage_ = createPage(true);
    recipes_ = RecipeCatalogue::of(*GameManager::getInstance()).all();
    // Rounds up and keeps at least one spread: at 4 recipes a spread, 9 recipes would give (9 + 3)
    // / 4 = 3, and an empty list gives 0, raised to 1.
    pageCount_ = std::max(1, int((recipes_.size() + RECIPES_PER_SPREAD - 1) / RECIPES_PER_SPREAD));

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Touches the book takes still go on to the other listeners.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onBookTouchBegan(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, spread_.get());

    for (const bool right : {false, true}) {
        AdvButton* arrow = AdvButton::create("RecipeBook/arrow", "", "");
        if (!arrow) continue;
        arrow->pressEffect = 0;
        arrow->pressSinkFraction = d::kArrowPress;
        arrow->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        arrow->setCascadeOpacityEnabled(true);
        arrow->setFlippedX(!right);
        arrow->setName(right ? "rightArrow" : "leftArrow");
        // Each arrow stands outside the book against its edge: the right one begins at W, the left
        // one ends at 0.
        arrow->setAnchorPoint(engine::Vec2(right ? 0.0f : 1.0f, 0.5f));
        arrow->setPosition(right ? W : 0.0f, 0.5f * H);
        arrow->setClickCallback([this, right](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onArrow(right);
        });
        spread_->addChild(arrow, 2);
        (right ? rightArrow_ : leftArrow_) = arrow;
    }

    buildRecipesPages(leftPage_.get(), rightPage_.get());

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The smaller ratio fits both ways. A spread of 2000 by 1400 on a screen of 1920 by 1080 gets
    // min(864 / 1400, 1536 / 2000) = 0.617, so it shows about 1234 by 864 with margins of 343 at
    // the sides and 108 above and below.
    const float scale = std::min(d::kScreenShare * visible.height / H, d::kScreenShare * visible.width / W);
    spread_->setScale(scale);
    spread_->setPosition((visible.width - W * scale) / 2, (visible.height - H * scale) / 2);

    // Moved on only now, because the step was still needed above to decide on the third tab.
    if (lesson->step == d::kOpenBookStep) TutorialSystem::getInstance()->nextStep();
}

// ---- tabs -------------------------------------------------------------------------------------------------

void RecipeBook::addTab(const std::string& frame, const std::string& name) {
    AdvButton* tab = AdvButton::create(frame, frame, frame, false, 0);
    if (!tab) return;
    tab->setAnchorPoint(engine::Vec2(0, 1));
    tab->setName(name);
    tab->setClickCallback(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onTabTouch(sender, type); });
    // tabOrder_ does not hold this tab yet, so its size is the number of tabs above: at a height
    // of 120 the third tab hangs at -240.
    tab->setPosition(0, -float(tabOrder_.size()) * tab->getContentSize().height);
    tabColumn_->addChild(tab);
    tabs_[name] = tab;
    tabOrder_.push_back(name);
}

std::vector<std::string> RecipeBook::getTabNames() const { return tabOrder_; }

// Changes only the state and the column; the pages follow with the next turn. The chosen tab's
// button is hidden because createPage draws a marker for it on the right page, and the one chosen
// before shows again.
void RecipeBook::selectTab(const std::string& name) {
    if (!tabs_.count(name)) return;
    for (auto& [tabName, button] : tabs_) button->setVisible(tabName != name);
    currentTab_ = name;
}

void RecipeBook::onTabTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || turning_) return;
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab || !tabs_.count(tab->getName())) return;
    selectTab(tab->getName());
    // The new tab may have fewer spreads than the old index, so it opens at its first. The turn is
    // what builds its pages.
    pageIndex_ = 0;
    turnPageForward();
}

// ---- pages and turns --------------------------------------------------------------------------------------

engine::Sprite* RecipeBook::createPage(bool right) {
    engine::Sprite* page = engine::Sprite::createWithSpriteFrameName("RecipeBook/page");
    page->setFlippedX(right);
    page->setCascadeOpacityEnabled(true);
    page->setName(right ? "rightPage" : "leftPage");
    // Each page is anchored at the spine, so that scaling and skewing fold it there and not about
    // its middle. With covers 1000 wide the left page's hinge lies at 1000 and the right page's at
    // 995, where the right cover starts.
    if (right) {
        page->setAnchorPoint(engine::Vec2::ZERO);
        page->setPosition(rightBackground_->getPosition());
    } else {
        page->setAnchorPoint(engine::Vec2(1, 0));
        page->setPosition(leftBackground_->getPositionX() + leftBackground_->getContentSize().width,
                          leftBackground_->getPositionY());
    }
    spread_->addChild(page);
    // The chosen tab lies pulled out of the column onto the right page (not inside the editor).
    auto current = tabs_.find(currentTab_);
    if (right && current != tabs_.end() && !(currentTab_ == HOUSE_SPECIAL_TAB && pageIndex_ > 0)) {
        AdvButton* tab = current->second.get();
        engine::Sprite* marker =
            engine::Sprite::createWithSpriteFrameName(currentTab_ == RECIPES_TAB    ? "RecipeBook/cat_recipes"
                                                      : currentTab_ == TOPPINGS_TAB ? "RecipeBook/cat_toppings"
                                                                                    : "RecipeBook/cat_housespecial");
        marker->setAnchorPoint(engine::Vec2(0, 1));
        marker->setName("tabMarker");
        // Tab and marker are both placed by their top left corner, so the tab's position can be
        // carried over through world space and then moved left by a quarter of its width. The page
        // has to be in the spread already, and not yet folded, for the conversion to fit.
        const engine::Vec2 world = tabColumn_->convertToWorldSpace(tab->getPosition());
        marker->setPosition(page->convertToNodeSpace(world) - engine::Vec2(0.25f * tab->getContentSize().width, 0));
        page->addChild(marker, 5);
    }
    return page;
}

// Lets go of what belonged to the old spread before the next one is built. The topping buttons are
// also taken out of the scene at once, without waiting for the turn to end.
void RecipeBook::resetPageState() {
    recipeSlotItems_.clear();
    sauceOptionPizzas_.clear();
    selectionMarker_ = nullptr;
    sauceCoverageCheck_ = nullptr;
    cheeseCoverageCheck_ = nullptr;
    doughCheck_ = nullptr;
    groupCheck_ = nullptr;
    toppingNameLabel_ = nullptr;
    tomatoCheck_ = nullptr;
    pestoCheck_ = nullptr;
    for (const engine::RefPtr<AdvButton>& button : toppingButtons_) button->removeFromParent();
    toppingButtons_.clear();
}

// Sets pageCount_ anew on each turn, because it depends on the tab and onArrow wraps by it. The
// recipes are counted as in buildBook, the other two tabs have fixed counts.
void RecipeBook::buildSpread(engine::Sprite* left, engine::Sprite* right) {
    if (currentTab_ == RECIPES_TAB) {
        pageCount_ = std::max(1, int((recipes_.size() + RECIPES_PER_SPREAD - 1) / RECIPES_PER_SPREAD));
        buildRecipesPages(left, right);
    } else if (currentTab_ == TOPPINGS_TAB) {
        pageCount_ = TOPPING_SPREADS;
        buildToppingsPages(left, right);
    } else if (currentTab_ == HOUSE_SPECIAL_TAB) {
        pageCount_ = HOUSE_SPECIAL_SPREADS;
        buildHouseSpecialPages(left, right);
    }
}

// Puts the new pages into the spread next to the old ones, which the caller has to remove before
// it clears turning_. The old pages are saved first, as the members are then overwritten; a second
// start during a turn would lose them the same way. currentTab_ and pageIndex_ must already hold
// the new place.
void RecipeBook::startTurn() {
    leavingLeftPage_ = leftPage_;
    leavingRightPage_ = rightPage_;
    turning_ = true;
    resetPageState();
    // The detail's nodes live on the leaving right page; forget them before the new spread builds its own.
    shownZuzuz_ = nullptr;
    leftPage_ = createPage(false);
    rightPage_ = createPage(true);
    buildSpread(leftPage_.get(), rightPage_.get());
}

void RecipeBook::turnPageForward() {
    namespace d = recipe_book_detail;
    startTurn();
    // The leaving right page covers the new right page, which comes into view as the old one folds
    // away. The new left page waits hidden and later unfolds over the old left page, which
    // therefore stays until the very end.
    leavingLeftPage_->setLocalZOrder(0);
    leftPage_->setLocalZOrder(1);
    leavingRightPage_->setLocalZOrder(1);
    leftPage_->setVisible(false);
    AudioManager::getInstance()->playEffect("Audio/Book Open");

    // The callback keeps its own reference, so it unfolds the page made for this turn.
    engine::RefPtr<engine::Sprite> arriving = leftPage_;
    auto unfold = [this, arriving] {
        if (leavingRightPage_) leavingRightPage_->removeFromParent();
        leavingRightPage_ = nullptr;
        // Takes over where the first half stopped, at the same narrow width, but with the opposite
        // skew because this page lies on the other side of the spine.
        arriving->setScale(d::kFolded, 1);
        arriving->setSkewY(-d::kFoldSkew);
        arriving->setVisible(true);
        arriving->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::Spawn::create(
                                                         engine::SkewTo::create(HALF_TURN_SECONDS, 0, 0),
                                                         engine::ScaleTo::create(HALF_TURN_SECONDS, 1, 1), nullptr)),
                                                     engine::CallFunc::create([this] {
                                                         if (leavingLeftPage_) leavingLeftPage_->removeFromParent();
                                                         leavingLeftPage_ = nullptr;
                                                         // Only here are presses taken again, two half turns
                                                         // after the start.
                                                         turning_ = false;
                                                     }),
                                                     nullptr));
    };
    leavingRightPage_->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::Spawn::create(engine::SkewTo::create(HALF_TURN_SECONDS, 0, d::kFoldSkew),
                                                         engine::ScaleTo::create(HALF_TURN_SECONDS, d::kFolded, 1),
                                                         nullptr)),
        engine::CallFunc::create(unfold), nullptr));

    TutorialSystem* lesson = TutorialSystem::getInstance();
    if (lesson->step == d::kTurnToHouseSpecialStep) lesson->nextStep();
}

// The mirror image of turnPageForward: the left page folds away and the new right page unfolds. It
// leaves the lesson's step alone.
void RecipeBook::turnPageBackward(bool animated) {
    namespace d = recipe_book_detail;
    startTurn();
    // Swaps the pages on the spot. No action runs that could clear turning_ later, so it is
    // cleared here, or the tabs and arrows would stay dead.
    if (!animated) {
        leavingLeftPage_->removeFromParent();
        leavingRightPage_->removeFromParent();
        leavingLeftPage_ = nullptr;
        leavingRightPage_ = nullptr;
        turning_ = false;
        return;
    }
    // The new left page lies under the folding one, and the old right page stays below until the
    // new one has covered it.
    leavingRightPage_->setLocalZOrder(0);
    rightPage_->setLocalZOrder(1);
    leavingLeftPage_->setLocalZOrder(1);
    rightPage_->setVisible(false);
    AudioManager::getInstance()->playEffect("Audio/Book Open");

    engine::RefPtr<engine::Sprite> arriving = rightPage_;
    auto unfold = [this, arriving] {
        if (leavingLeftPage_) leavingLeftPage_->removeFromParent();
        leavingLeftPage_ = nullptr;
        arriving->setScale(d::kFolded, 1);
        arriving->setSkewY(d::kFoldSkew);
        arriving->setVisible(true);
        arriving->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::Spawn::create(
                                                         engine::ScaleTo::create(HALF_TURN_SECONDS, 1, 1),
                                                         engine::SkewTo::create(HALF_TURN_SECONDS, 0, 0), nullptr)),
                                                     engine::CallFunc::create([this] {
                                                         if (leavingRightPage_) leavingRightPage_->removeFromParent();
                                                         leavingRightPage_ = nullptr;
                                                         turning_ = false;
                                                     }),
                                                     nullptr));
    };
    leavingLeftPage_->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::Spawn::create(engine::ScaleTo::create(HALF_TURN_SECONDS, d::kFolded, 1),
                                                         engine::SkewTo::create(HALF_TURN_SECONDS, 0, -d::kFoldSkew),
                                                         nullptr)),
        engine::CallFunc::create(unfold), nullptr));
}

// Wraps at both ends: with 3 spreads, right from index 2 goes to 0 and left from 0 goes to 2. With
// a single spread the index stays 0 and the turn still plays. The index is set first because the
// turn builds its pages from it.
void RecipeBook::onArrow(bool right) {
    if (turning_) return;
    if (right) {
        pageIndex_ = pageIndex_ >= pageCount_ - 1 ? 0 : pageIndex_ + 1;
        turnPageForward();
    } else {
        pageIndex_ = pageIndex_ <= 0 ? pageCount_ - 1 : pageIndex_ - 1;
        turnPageBackward(true);
    }
}

// Either arrow may be null, as buildBook carries on without one it could not create.
void RecipeBook::showArrows() {
    if (leftArrow_) leftArrow_->setVisible(true);
    if (rightArrow_) rightArrow_->setVisible(true);
}

void RecipeBook::hideArrows() {
    if (leftArrow_) leftArrow_->setVisible(false);
    if (rightArrow_) rightArrow_->setVisible(false);
}

void RecipeBook::addBanner(engine::Sprite* page, const std::string& title) {
    namespace d = recipe_book_detail;
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("RecipeBook/banner");
    banner->setCascadeOpacityEnabled(true);
    banner->setName("banner");
    const engine::Size P = page->getContentSize();
    banner->setPosition(d::kBannerX * P.width, d::kBannerY * P.height);
    const engine::Size B = banner->getContentSize();
    // Sized by the spread, whatever the picture's own width: a banner 800 wide in a spread of 2000
    // gets 0.319 * 2000 / 800 = 0.7975. The test keeps an empty picture from dividing by zero.
    if (B.width > 0) banner->setScale(d::kBannerWidth * spread_->getContentSize().width / B.width);
    page->addChild(banner, 2);

    const std::string language = getGameLanguageCode(false);
    AdvLabel* label = AdvLabel::create(getFontName(language, false), title, engine::TextHAlignment::CENTER);
    // Without a label the banner stays on the page, only untitled.
    if (!label) return;
    label->setName("bannerTitle");
    label->setColor(engine::Color3B::WHITE);
    // Edged in the banner's deep rose, so the white reads on its pale pink.
    label->enableOutline(engine::Color4B(140, 40, 70, 255), 2);
    label->setCascadeOpacityEnabled(true);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->enableWrap(false);
    // The box is in the banner's own units, as the label is its child and is scaled along with it.
    // A title too long for it shrinks instead of wrapping.
    label->setDimensions(0.8f * B.width, 0.75f * B.height);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    // The scripts with tall glyphs sit smaller and lower in the banner.
    const std::string code = normalizeLanguageCode(language);
    // A share of the banner's height: the title's centre sits at 0.6 by default, at 0.55 for ko,
    // ja and zh-TW, and at 0.58 for zh-CN.
    float lowered = 0;
    if (code == "ko" || code == "ja" || code == "zh-TW") {
        label->setScale(0.8f);
        lowered = 0.05f;
    } else if (code == "zh-CN") {
        label->setScale(0.8f);
        lowered = 0.02f;
    }
    label->enableShadow(d::kBannerShadow, engine::Size(0, -0.05f * label->getContentSize().height), 0);
    label->setPosition(0.5f * B.width, (0.6f - lowered) * B.height);
    banner->addChild(label);
}

// ---- keys -------------------------------------------------------------------------------------------------

void RecipeBook::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    // Escape during a turn would close or leave over half-built pages: it is dropped like every press.
    if (turning_ && key == engine::EventKeyboard::KeyCode::KEY_ESCAPE) {
        if (event) event->stopPropagation();
        return;
    }
    // Outside the editor the popup base handles the key, Escape included.
    if (!inEditor()) {
        PopupView::onKeyPressed(key, event);
        return;
    }
    // In the editor Escape is kept from the popup base and runs onCancel with a click sound; other
    // keys are left for other listeners.
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    if (event) event->stopPropagation();
    if (turning_) return;
    onCancel();
    AudioManager::getInstance()->playEffectWithVolume(CLICK_SOUND, CLICK_VOLUME);
}

// ---- the House Special lesson ------------------------------------------------------------------------------

void RecipeBook::highlight(engine::Node* target, Hint hand) {
    namespace d = recipe_book_detail;
    // A missing target is normal here: both lookups below return null when their button is not
    // there, and the hint is then skipped.
    if (!target || !hand) return;
    const engine::Size size = target->getContentSize();
    const engine::Vec2 centre = target->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // The overlay is added to the book, outside the scaled spread, so it needs the size as seen on
    // screen: a target 200 wide at a scale of 0.6 gets 120. Only the spread's scale is counted, so
    // the target should have none of its own.
    const float scale = spread_->getScale();
    TutorialOverlay* overlay =
        TutorialOverlay::create(centre, engine::Size(size.width * scale, size.height * scale), nullptr);
    if (overlay) addChild(overlay, d::kHintZ);
    // As a child of the target the hand moves and scales with it, while the overlay stays where it
    // was put.
    target->addChild(hand);
    TutorialSystem::getInstance()->addOverlayNodes({overlay, hand});
}

void RecipeBook::showHouseSpecialHint(Hint hand) { highlight(getHouseSpecialButton(), hand); }

engine::Node* RecipeBook::getHouseSpecialButton() {
    auto found = tabs_.find(HOUSE_SPECIAL_TAB);
    return found == tabs_.end() ? nullptr : found->second.get();
}

void RecipeBook::showCreateRecipeHint(Hint hand) { highlight(getCreateRecipeButton(), hand); }

// Finds the button by its name on the current right page, so the builder of that page has to keep
// the name. During a turn this is already the arriving page, and a spread without the button gives
// null.
engine::Node* RecipeBook::getCreateRecipeButton() {
    return rightPage_ ? rightPage_->getChildByName("create") : nullptr;
}
