/*
 * Builds a popup that pages through one topping's looks and stores the one picked. initWithSkins
 * puts the topping's own look before the given skins, finds the page matching the stored choice
 * and builds the window, leaving showPage to fill it. The arrows and the select button all report
 * to onButton, which turns the page or calls selectShownLook. page_ indexes skins_ throughout, and
 * page 0 is treated apart wherever a name or id is needed. Nothing is written to the profile until
 * a look is selected.
 */
#include "game/orders/OrderWords.h"
#include "night/SkinsMenuPopup.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/base/Log.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/night/DecorListRules.h"
#include "game/GameManager.h"
#include "kitchen/Zuzuz.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"

namespace skins_menu_popup_detail {

// Where things sit, as shares of the window (W, H) or of the preview card.
constexpr float kArrowX = 0.1f, kArrowY = 0.5f;
// kSelectWidth and kSelectHeight are no shares of the window: they multiply the button art's own
// size, so 1.6 makes it 60% wider.
constexpr float kSelectY = 0.1505f, kSelectWidth = 1.6f, kSelectHeight = 0.804f, kSelectCaption = 0.4f;
constexpr float kCardY = 0.556f;
// The topping's look stands on the card's table beside the sample pizza, about half the pizza's height.
constexpr float kIconX = 0.25f, kIconY = 0.5f, kIconHeight = 0.36f;
// kZuzuzScale is a plain scale factor for the sample, unlike the two card shares before it.
constexpr float kZuzuzX = 0.68f, kZuzuzY = 0.55f, kZuzuzScale = 0.559f;
const engine::Color4B kCaption(0, 0, 0, 255);

// The frame's size before trimming, which init uses as the popup's size. A frame the cache doesn't
// have gives 600 x 420, so the layout shares still have a window to work on.
engine::Size untrimmedSize(const char* frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame);
    return found ? found->getOriginalSize() : engine::Size(600, 420);
}

}  // namespace skins_menu_popup_detail

SkinsMenuPopup* SkinsMenuPopup::create(int32_t toppingId, std::vector<DecorItemInfo> skins) {
    return engine::autoreleaseIfInit(
        new SkinsMenuPopup(), [&](SkinsMenuPopup* popup) { return popup->initWithSkins(toppingId, std::move(skins)); });
}

engine::Scene* SkinsMenuPopup::createScene(engine::Node* background, std::function<void()> closed) {
    // Only the first group is used: its topping id and its skins go to create together, so the
    // pages belong to one topping.
    const std::vector<DecorListRules::SkinGroup> groups = DecorListRules::groupSkins(
        DecorManager::getInstance()->getItemsBySubtype("TOPPING_SKIN"), GameManager::getToppingCodeMap(), nullptr);
    SkinsMenuPopup* chooser = groups.empty() ? nullptr : create(groups.front().toppingId, groups.front().skins);
    // `closed` is dropped without being run on this path, so a caller must handle the null itself.
    if (!chooser) {
        engine::logOnce("skins-menu-scene", "Topping looks: the catalogue has no look, the chooser stays closed");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    chooser->setName("skinsMenu");
    // Set before the popup can close, since closing has to pop this scene rather than just remove
    // a popup from a running one.
    chooser->shownAsScene = true;
    chooser->onClosed = std::move(closed);
    scene->addChild(chooser);
    if (background) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        background->setPosition(visible.width / 2, visible.height / 2);
        // The negative order draws the background behind the chooser, although it is added later.
        scene->addChild(background, -1);
    }
    return scene;
}

void SkinsMenuPopup::onPopupClosed() {
    // Taken out first: the callback may open what closes this chooser's scene.
    std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    if (closed) closed();
}

SkinsMenuPopup::~SkinsMenuPopup() {
    // The flag is set only after the sheet has been loaded, so a popup whose base init failed does
    // not give back a hold it never took.
    if (sheetLoaded_) SheetHolds::getInstance()->unload(PREVIEW_SHEET);
}

// With 3 pages, +1 from page 2 gives 3 and wraps to 0, and -1 from page 0 gives -1 and wraps to 2.
// A larger step would land on the first or last page, not carry the remainder over. A count of
// zero or less gives 0.
int32_t SkinsMenuPopup::pageAfter(int32_t page, int32_t step, int32_t count) {
    if (count <= 0) return 0;
    page += step;
    if (page < 0) return count - 1;
    if (page >= count) return 0;
    return page;
}

bool SkinsMenuPopup::initWithSkins(int32_t toppingId, std::vector<DecorItemInfo> skins) {
    namespace d = skins_menu_popup_detail;
    if (!PopupView::init(PopupConfig{d::untrimmedSize(SIZE_FRAME), "temp", true, WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    GameManager* manager = GameManager::getInstance();
    // Loaded before any card or icon is made, because their frames are looked up by name further
    // down.
    SheetHolds::getInstance()->load(PREVIEW_SHEET);
    sheetLoaded_ = true;
    setCascadeOpacityEnabled(true);

    // Page 0 is the topping's own look: an empty record stands for it.
    skins_.reserve(skins.size() + 1);
    skins_.push_back(DecorItemInfo());
    for (DecorItemInfo& skin : skins) skins_.push_back(std::move(skin));
    toppingId_ = toppingId;
    // The page starts at the stored look. If no record carries the stored id, for instance because
    // that look is not among `skins`, the popup opens on page 0.
    const int32_t stored = PlayerToppings(*manager, *PlayerProfile::getInstance()).itemSkinId(toppingId);
    page_ = 0;
    for (size_t i = 0; i < skins_.size(); ++i)
        if (skins_[i].id == stored) {
            page_ = int32_t(i);
            break;
        }

    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    // Both arrows use the same art, the left one mirrored. They sit at 0.1 and 0.9 of the width,
    // at half height.
    leftArrow_ = makeArrow("left", true, engine::Vec2(d::kArrowX * W, d::kArrowY * H));
    rightArrow_ = makeArrow("right", false, engine::Vec2((1 - d::kArrowX) * W, d::kArrowY * H));

    selectButton_ = AdvButton::create("ui/nextday_green_normal", "ui/nextday_green_pressed", "ui/nextday_green_normal");
    if (selectButton_) {
        // Read before the button is resized, as the new size is a multiple of this one.
        const engine::Size size = selectButton_->getContentSize();
        selectButton_->setScale9Enabled(true);
        selectButton_->setContentSize(engine::Size(d::kSelectWidth * size.width, d::kSelectHeight * size.height));
        selectButton_->setPosition(engine::Vec2(0.5f * W, d::kSelectY * H));
        selectButton_->setName("select");
        selectButton_->setTitle(CSVManager::getInstance()->getMiscLine("select_button"),
                                getFontName(getGameLanguageCode(false), true), d::kSelectCaption, d::kCaption,
                                d::kCaption, 0.9f, 0.9f);
        selectButton_->setClickSound("Audio/Button Forward", 1.0f);
        selectButton_->setClickCallback(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButton(sender, type); });
        window->addChild(selectButton_.get(), 2);
    }

    // Without the card there is no icon or sample either; showPage checks each of them, so paging
    // and selecting work without a preview.
    previewCard_ = engine::Sprite::createWithSpriteFrameName("previews/toppingpreview");
    if (previewCard_) {
        previewCard_->setName("previewCard");
        previewCard_->setCascadeOpacityEnabled(true);
        previewCard_->setPosition(0.5f * W, d::kCardY * H);
        window->addChild(previewCard_.get(), 1);
        const engine::Size card = previewCard_->getContentSize();
        previewIcon_ = engine::Sprite::create();
        previewIcon_->setName("previewIcon");
        previewIcon_->setPosition(d::kIconX * card.width, d::kIconY * card.height);
        previewCard_->addChild(previewIcon_.get(), 1);
    }
    // Step 0 keeps the page found above and only fills it in. It comes last because it writes to
    // the button, card and icon made before it.
    showPage(0);
    return true;
}

// `name` is more than a label: onButton picks the action by it, so it must stay "left" or "right".
AdvButton* SkinsMenuPopup::makeArrow(const std::string& name, bool flipped, const engine::Vec2& at) {
    AdvButton* arrow = AdvButton::create("ui/arrow_normal", "ui/arrow_pressed", "ui/arrow_normal");
    if (!arrow) return nullptr;
    arrow->setFlippedX(flipped);
    arrow->setPosition(at);
    arrow->setName(name);
    arrow->setClickSound("Audio/Button Forward", 1.0f);
    arrow->setClickCallback(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButton(sender, type); });
    getWindow()->addChild(arrow, 2);
    return arrow;
}

void SkinsMenuPopup::showPage(int32_t step) {
    namespace d = skins_menu_popup_detail;
    GameManager* manager = GameManager::getInstance();
    // skins_ holds at least the record for page 0, so the wrapped page is a valid index.
    page_ = pageAfter(page_, step, int32_t(skins_.size()));
    const DecorItemInfo& shown = skins_[size_t(page_)];
    const ToppingInfo topping = manager->getToppingById(toppingId_);
    // These defaults describe page 0; on other pages the skin's sprite name replaces both the icon
    // and the name given to the sample.
    std::string icon = topping.iconFrame, skinName = topping.code, title;
    if (page_ == 0) {
        // A title keeps the name's capital, as the looks' own names have theirs.
        title = OrderWords::toppingName(toppingId_, false, true, false);
    } else {
        icon = skinName = shown.spriteName;
        title = I18N::translateNoComment(shown.label);
    }
    if (selectButton_)
        selectButton_->setBright(shown.id ==
                                 PlayerToppings(*manager, *PlayerProfile::getInstance()).itemSkinId(toppingId_));
    if (previewIcon_) {
        previewIcon_->setSpriteFrame("icons/" + icon);
        // Measured after the frame is swapped, since icons may differ in size. On a card 300 high,
        // an icon 90 high is scaled by 0.36 * 300 / 90 = 1.2, so it shows 108 high. The check on
        // the height avoids dividing by zero.
        const float iconHeight = previewIcon_->getContentSize().height;
        if (previewCard_ && iconHeight > 0)
            previewIcon_->setScale(d::kIconHeight * previewCard_->getContentSize().height / iconHeight);
    }

    // The old sample leaves the card first; otherwise each page turn would stack another pizza on
    // it.
    if (previewZuzuz_) previewZuzuz_->removeFromParent();
    previewZuzuz_ = nullptr;
    if (previewCard_) {
        Zuzuz* sample = nullptr;
        {
            // The sample's pages decode on the side: it shows, flattened, once they are in.
            engine::Texture2D::DeferScope deferPixels;
            sample = Zuzuz::createFromCodes(true, "[sa, ch, " + topping.code + ", 6]", skinName);
        }
        if (sample) {
            sample->setCascadeOpacityEnabled(true);
            sample->setScale(d::kZuzuzScale);
            sample->setName("previewZuzuz");
            const engine::Size card = previewCard_->getContentSize();
            sample->setPosition(d::kZuzuzX * card.width, d::kZuzuzY * card.height);
            previewCard_->addChild(sample, 2);
            previewZuzuz_ = sample;
            engine::showWhenReady(sample, [sample] { sample->prepareBakeStep(true); });
        }
    }
    if (AdvLabel* label = getTitleLabel()) label->setString(title);
    // Laid out again on every page, after the title is set, because the names differ in length.
    layoutHeader();
}

void SkinsMenuPopup::onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Taps are ignored once closing has begun, so a second tap on "select" can't save and run
    // onSelected again.
    if (type != engine::ui::Widget::TouchEventType::ENDED || isClosing()) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "left") showPage(-1);
    else if (name == "right") showPage(1);
    else if (name == "select") selectShownLook();
}

void SkinsMenuPopup::selectShownLook() {
    GameManager* manager = GameManager::getInstance();
    const DecorItemInfo& shown = skins_[size_t(page_)];
    // The topping's own look is stored as id 0 and, in the skin map, under the topping's own code.
    const int32_t skinId = page_ == 0 ? 0 : shown.id;
    const std::string skinName = page_ == 0 ? manager->getToppingById(toppingId_).code : shown.spriteName;
    // The skin map and the profile are changed together and saved before onSelected runs, so the
    // callback already finds the new choice in both.
    ToppingSkins::getInstance()->set(toppingId_, skinName);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).setItemSkinId(toppingId_, skinId, WriteMode::Active);
    PlayerProfile::getInstance()->save();
    if (onSelected) onSelected();
    // Closes by the same route as a completed tap on the close button.
    close(getCloseButton(), engine::ui::Widget::TouchEventType::ENDED);
}
