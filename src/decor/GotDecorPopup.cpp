/*
 * Shows a gift decoration in a popup where the player can put it away or use it at once.
 * initWithItem sets up the window, then buildContent loads the item's sprite sheet and adds the
 * heading, icon, buttons and, for tables without the needed upgrade, a note in place of the second
 * button. Collect just presses the close button; Activate first writes the choice to the profile,
 * saves, announces a reload and then closes the same way. The sheet is held until the destructor,
 * which also calls the owner's callback.
 */
#include "decor/GotDecorPopup.h"

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace got_decor_popup_detail {
constexpr const char* kDefaultSheet = "Night Sprites";
constexpr const char* kFanfare = "Audio/fanfare banner";
// Buttons: 0.8 of their frame's height, 2.5 heights wide; the caption's height and box.
constexpr float kButtonFrameShare = 0.8f, kButtonWidthInHeights = 2.5f;
constexpr float kCaptionHeight = 0.45f, kCaptionBoxWidth = 0.9f, kCaptionBoxHeight = 0.8f;
// The two button centres lie 0.17 of the width either side of the middle.
constexpr float kButtonY = 0.2f, kCollectX = 0.33f, kActivateX = 0.67f;
// The icon pops in, then breathes: squeezed one way, then the other, two seconds each.
constexpr float kIconFadeIn = 0.25f, kIconPopIn = 0.5f, kIconBreath = 2.0f;
constexpr float kIconSqueeze = 0.975f, kIconStretch = 1.025f;
const engine::Color3B kNoteColor(189, 40, 79);
}  // namespace got_decor_popup_detail

GotDecorPopup* GotDecorPopup::create(const DecorItemInfo& item, const ClosedCallback& onClosed) {
    return engine::autoreleaseIfInit(new GotDecorPopup(),
                                     [&](GotDecorPopup* popup) { return popup->initWithItem(item, onClosed); });
}

engine::Scene* GotDecorPopup::createScene(engine::Node* background, const DecorItemInfo& item,
                                          const ClosedCallback& onClosed) {
    engine::Scene* scene = engine::Scene::create();
    GotDecorPopup* popup = create(item, onClosed);
    if (!scene || !popup) return nullptr;
    popup->shownAsScene = true;
    // The background is optional; added before the popup, it is drawn beneath.
    if (background) {
        const engine::Size size = scene->getContentSize();
        background->setPosition(0.5f * size.width, 0.5f * size.height);
        scene->addChild(background);
    }
    scene->addChild(popup);
    return scene;
}

GotDecorPopup::~GotDecorPopup() {
    // Pairs with the load in buildContent. The name is still empty if init failed before that, and
    // then there is nothing to give back.
    if (!sheetName.empty()) SheetHolds::getInstance()->unload(sheetName);
    if (onClosed) {
        // The callback is moved out and cleared before the call. It comes with the popup's
        // destruction, not with the press of a button, so it must not touch the popup.
        const ClosedCallback callback = std::move(onClosed);
        onClosed = nullptr;
        callback();
    }
}

bool GotDecorPopup::initWithItem(const DecorItemInfo& gift, const ClosedCallback& onClosedCallback) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(SIZE_FRAME);
    frameSize = frame ? frame->getOriginalSize() : engine::Size();
    onClosed = onClosedCallback;
    if (!PopupView::init(PopupConfig{frameSize, gift.label, false, THICKER_WINDOW_FRAME, RIBBON_FRAME})) {
        // Nothing to tell anybody: the popup never showed.
        onClosed = nullptr;
        return false;
    }
    // buildContent reads item, so it has to be filled first.
    item = gift;
    buildContent();
    return true;
}

void GotDecorPopup::buildContent() {
    namespace d = got_decor_popup_detail;
    // The chosen name is kept so the destructor releases the same sheet, whether it came from the
    // item or is the default. Loading comes before the icon is made, so frames from this sheet can
    // be found by name.
    sheetName = item.extraSheet.empty() ? d::kDefaultSheet : item.extraSheet;
    SheetHolds::getInstance()->load(sheetName);

    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string font = getFontName(getGameLanguageCode(false), false);

    AdvLabel* heading =
        AdvLabel::create(font, I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup."),
                         engine::TextHAlignment::CENTER);
    if (heading) {
        heading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        heading->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        heading->setFontSize(0.05f * h);
        heading->setPosition(0.5f * w, 0.8f * h);
        heading->setColor(CustomizedPopupLayer::TEXT_COLOR);
        heading->setDimensions(0.82f * w, 0.3f * h);
        heading->setName("heading");
        window->addChild(heading);
    }

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icons/" + item.spriteName)) {
        icon->setPosition(0.5f * w, 0.5f * h);
        icon->setOpacity(0);
        icon->setScale(0);
        icon->setName("icon");
        window->addChild(icon);
        // One breath cycle takes 4 s: width 0.975 with height 1.025, then the reverse.
        auto* breathe = engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(d::kIconBreath, d::kIconSqueeze, d::kIconStretch)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(d::kIconBreath, d::kIconStretch, d::kIconSqueeze)),
            nullptr));
        // The pop-in lasts 0.5 s, and without this reference the unused action would be released
        // at the end of the current frame. The lambda's copy keeps it alive until it is started.
        // An endless action cannot be a step of a sequence, hence the callback.
        engine::RefPtr<engine::Action> forever(breathe);
        icon->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(d::kIconFadeIn),
                                  engine::EaseBackOut::create(engine::ScaleTo::create(d::kIconPopIn, 1.0f)), nullptr),
            engine::CallFunc::create([icon, forever] { icon->runAction(forever.get()); }), nullptr));
    }

    const std::string collectCaption = I18N::translate("Collect", "Button label for collecting a gift");
    collectButton_ = makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", collectCaption,
                                engine::Vec2(d::kCollectX * w, d::kButtonY * h));
    if (collectButton_) {
        collectButton_->setName("collect");
        collectButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Reacts on release, and isClosing drops a second tap while the popup is going away.
            // Going through the close button gives Collect the same way out as a plain close; the
            // profile is left alone.
            if (type != engine::ui::Widget::TouchEventType::ENDED || isClosing()) return;
            if (AdvButton* close = getCloseButton()) close->performClick();
        });
    }
    const std::string activateCaption = I18N::translate("Activate", "Button label for collecting a gift");
    activateButton_ = makeButton("ui/lightyellowbutton_normal", "ui/lightyellowbutton_pressed", activateCaption,
                                 engine::Vec2(d::kActivateX * w, d::kButtonY * h));
    if (activateButton_) {
        activateButton_->setName("activate");
        activateButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && !isClosing()) activate();
        });
    }

    const bool table = item.subType == "T_ITEM" || item.isTableSet();
    // A table item can still be collected without the MoreTables upgrade, but Activate is hidden
    // and Collect moves from 0.33 to 0.5 of the width, so the remaining button is centred.
    if (table && !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MoreTables")) {
        if (activateButton_) activateButton_->setVisible(false);
        if (collectButton_) collectButton_->setPositionX(0.5f * w);
        const std::string text = formatLocalized(
            I18N::translate("*Please unlock Tables upgrade to activate %s1.",
                            "Description for getting an decoration from a gift box, but can't use it now because "
                            "of no tables upgrade, %s1 is item name."),
            item.label);
        if (AdvLabel* note = AdvLabel::create(font, text, engine::TextHAlignment::LEFT, int(0.9f * w))) {
            note->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            note->setAlignment(engine::TextHAlignment::LEFT);
            note->setFontSize(0.032f * h);
            note->setPosition(0.08f * w, 0.09f * h);
            note->setColor(d::kNoteColor);
            note->setName("tablesNote");
            window->addChild(note);
        }
    }
    AudioManager::getInstance()->playEffect(d::kFanfare);
}

AdvButton* GotDecorPopup::makeButton(const char* normalFrame, const char* pressedFrame, const std::string& caption,
                                     const engine::Vec2& position) {
    namespace d = got_decor_popup_detail;
    AdvButton* button = AdvButton::create(normalFrame, pressedFrame, normalFrame);
    if (!button) return nullptr;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normalFrame);
    // A frame 100 high gives a button 80 high and 200 wide. If the frame is missing the height is
    // 0 and so is the width.
    const float height = d::kButtonFrameShare * (frame ? frame->getOriginalSize().height : 0.0f);
    // Nine-slice drawing keeps the corners in shape when the frame is stretched to this width.
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(d::kButtonWidthInHeights * height, height));
    button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    button->setPosition(position);
    const engine::Color4B color(CustomizedPopupLayer::TEXT_COLOR, 255);
    button->setTitle(caption, getFontName(getGameLanguageCode(false), false), d::kCaptionHeight, color, color,
                     d::kCaptionBoxWidth, d::kCaptionBoxHeight);
    getWindow()->addChild(button);
    return button;
}

void GotDecorPopup::activate() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t id = uint32_t(item.id);
    // Wall, floor and box have one current choice each, so setting the new id replaces the old
    // one.
    if (item.category == "1_SHOP_WALL") {
        profile->setCurrentWall(id, WriteMode::Persistent);
    } else if (item.category == "2_SHOP_FLOOR") {
        profile->setCurrentFloor(id, WriteMode::Persistent);
    } else if (item.category == "3_KITCHEN_PIZZABOX") {
        profile->setCurrentZuzuzBox(id, WriteMode::Persistent);
    } else if (item.category != "4_EXTERIOR_ITEM") {
        // A shop decoration takes its slot: whatever shares the slot comes down first.
        DecorManager* decor = DecorManager::getInstance();
        // Items are compared by slot, and the new one is left out by id so that it is not taken
        // down itself.
        for (const DecorItemInfo& placed : decor->getAvailableItemsInCategory("0_SHOP_ITEM"))
            if (placed.id != item.id && decor->doSlotsConflict(placed.slot, item.slot))
                profile->deactivateDecor(placed.id, WriteMode::Persistent);
        profile->activateDecor(item.id, WriteMode::Persistent);
    }
    // Exterior items skip the branches above and come straight here with nothing changed.
    profile->save();
    // Sent after the profile is changed, so listeners that reload from it find the new choice.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("INTERIOR_RELOAD");
    if (AdvButton* close = getCloseButton()) close->performClick();
}
