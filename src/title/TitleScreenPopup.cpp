/*
 * Builds a title-screen popup from one table row: a picture or a live preview, a description and
 * an action button, with timers for events. Init takes a hold on the popup's sheet, opens the
 * window and hands over to buildContent, which picks a layout by the row's kind. The layouts place
 * a picture or a clipped preview and pass its height to addDescription, so the text starts right
 * below it. Sheet holds gathered on the way are given back in the destructor, which also drops the
 * store callbacks registered for this popup.
 */
#include "title/TitleScreenPopup.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "decor/ShopInteriorController.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "garden/GardenDecorController.h"
#include "ui/PopupParts.h"

const engine::Color3B TitleScreenPopup::TEXT_COLOR(79, 23, 29);
// Sets off the "already own" line from an ordinary description.
const engine::Color3B TitleScreenPopup::HIGHLIGHT_COLOR(189, 40, 79);

namespace title_popup_detail {
// Applies to the flat picture of the standard layout. The previews pass their own 0.87, so a
// change here does not reach them.
constexpr float kPictureScale = 0.87f;
constexpr float kFitFraction = 0.8f;

// The lookup's result is used without a test, so the name must belong to a frame that is already
// loaded.
engine::Size frameSize(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name)->getOriginalSize();
}

// Descriptions under these keys hold a place for a number and must go through formatLocalized with
// the owned count.
bool isOwnedCountKey(const std::string& key) { return key == "check_decor_owned" || key == "check_upgrade_owned"; }

// A label of the language's font in the popups' manner.
AdvLabel* makeLabel(const std::string& text, float fontSize, engine::TextHAlignment alignment) {
    AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text, alignment);
    if (label) label->setFontSize(fontSize);
    return label;
}
}  // namespace title_popup_detail

TitleScreenPopup* TitleScreenPopup::create(const TitlePopupInfo& row) {
    return engine::createAndInit<TitleScreenPopup>(row);
}

engine::Scene* TitleScreenPopup::createScene(const TitlePopupInfo& row, engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    TitleScreenPopup* popup = create(row);
    // The scene goes back without a popup if the popup could not be made, and a null scene is
    // passed on as null.
    if (!scene || !popup) return scene;
    // Tells the popup that it stands in a scene of its own rather than over another one.
    popup->shownAsScene = true;
    if (background) {
        background->setPosition(engine::Vec2(scene->getContentSize().width / 2, scene->getContentSize().height / 2));
        // Added before the popup at the same depth, so it is drawn behind it.
        scene->addChild(background);
    }
    scene->addChild(popup);
    return scene;
}

bool TitleScreenPopup::init(const TitlePopupInfo& row) {
    SheetHolds::getInstance()->load(SHEET);
    // Recorded before the base init, which may fail: the destructor then still gives back the one
    // hold taken above.
    sheetLoaded_ = true;
    if (!PopupView::init(PopupConfig{title_popup_detail::frameSize("ui/frames/title_popup_frame"),
                                     getTitleText(row.titleKey), true, WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("titlePopup");
    // Must come before buildContent, as the layouts, the ribbon and the timers read the row from
    // this member. The title above is taken from the argument because the member is not filled
    // yet.
    popupInfo_ = row;
    buildContent();
    fitToScreen(title_popup_detail::kFitFraction, 0);
    setCascadeOpacityEnabled(true);
    return true;
}

TitleScreenPopup::~TitleScreenPopup() {
    // The store may still hold callbacks for this popup under its address; they go first, before
    // anything they could use is torn down.
    platform::StoreProducts::getInstance()->forget(this);
    platform::StoreProducts::getInstance()->forgetPurchases(this);
    SheetHolds* holds = SheetHolds::getInstance();
    if (sheetLoaded_) holds->unload(SHEET);
    // One unload for each load that loadSheet made, so a sheet named twice is released twice.
    for (const std::string& sheet : loadedSheets_) holds->unload(sheet);
    loadedSheets_.clear();
    if (onDestroyed) {
        // Moved to a local and run last, when the sheet holds have already been given back.
        const std::function<void()> destroyed = std::move(onDestroyed);
        destroyed();
    }
}

void TitleScreenPopup::loadSheet(const std::string& names) {
    // An item names its sheet first, then what else it animates with.
    const std::string name = names.substr(0, names.find(','));
    if (name.empty()) return;
    SheetHolds::getInstance()->load(name);
    loadedSheets_.push_back(name);
}

// Two bundle titles go through the translation call; the other keys are looked up in the popup
// table.
std::string TitleScreenPopup::getTitleText(const std::string& key) {
    if (key == "2021winter_premium_bundle_title") return I18N::translate("Festive Bundle", "Title for IAP bundle pack");
    if (key == "2020winter_premium_bundle_title")
        return I18N::translate("Winter Holidays Bundle", "Title for IAP bundle pack");
    return CSVManager::getInstance()->getPopupLine(key);
}

void TitleScreenPopup::buildContent() {
    addRibbonDecoration(popupInfo_.ribbonDecoration);
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width;
    // Made before the layout is chosen and set up after it, so a layout can already count on the
    // button's place.
    actionButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    if (actionButton_) {
        actionButton_->setName("action");
        actionButton_->setScale9Enabled(true);
        // Three times as wide as high. In a window 800 wide it is 188 by about 63, with its centre
        // about 69 above the bottom edge.
        actionButton_->setContentSize(engine::Size(0.235f * W, 0.235f * W / 3));
        actionButton_->setPosition(engine::Vec2(0.5f * W, 1.1f * actionButton_->getContentSize().height));
        window->addChild(actionButton_.get(), 10);
    }
    switch (popupInfo_.kind) {
    case TitlePopupInfo::DecorSet: buildDecorSetLayout(); break;
    case TitlePopupInfo::PremiumSale: buildPremiumSaleLayout(); break;
    case TitlePopupInfo::StarterBundles: buildStarterBundleOffer(); break;
    case TitlePopupInfo::BundleSet: buildBundleSetOffer(); break;
    case TitlePopupInfo::PreEvent:
    // The standard layout returns its picture, and the timer banners are hung on that sprite.
    case TitlePopupInfo::StartEvent: addEventTimers(buildStandardLayout()); break;
    case TitlePopupInfo::GardenSet: buildGardenSetLayout(); break;
    case TitlePopupInfo::Ch5Autobuddy: buildAutobuddyOffer(); break;
    default: buildStandardLayout(); break;
    }
    setupActionButton();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Counts each popup built, so making one counts as a viewing even if its scene is never run.
    profile->setPopupTitleSeen(popupInfo_.id, profile->getPopupTitleSeen(popupInfo_.id) + 1);
    askForPrices();
}

// Puts the text under a picture given by its centre and its height as shown, not its unscaled
// height. The label grows no taller than boxHeight; longer text shrinks to fit.
AdvLabel* TitleScreenPopup::addDescription(const std::string& text, float pictureCentreY, float pictureHeight,
                                           float boxHeight, const engine::Color3B& color) {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    const float fontSize = 0.055f * H;
    AdvLabel* label = title_popup_detail::makeLabel(text, fontSize, engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setName("description");
    // Anchored by its top edge, so the text begins at the same distance from the picture however
    // many lines it has.
    label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    label->enableWrap(true);
    label->setColor(color);
    label->setDimensions(0.8f * W, boxHeight);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    // In a window 500 high the font size is 27.5. A picture centred at 325 and 200 high puts the
    // top of the text at 325 - 100 - 4.1, about 221, and a box of 0.22 of the height ends near
    // 111.
    label->setPosition(0.5f * W, pictureCentreY - 0.5f * pictureHeight - 0.15f * fontSize);
    window->addChild(label, 1);
    descriptionLabel_ = label;
    return label;
}

engine::Sprite* TitleScreenPopup::buildStandardLayout() {
    namespace d = title_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    engine::Sprite* image = engine::Sprite::create(popupInfo_.image + ".ccz");
    // An empty sprite stands in for a picture that cannot be loaded, so the calls below and the
    // timers still have a node to work on.
    if (!image) image = engine::Sprite::create();
    image->setName("picture");
    image->setScale(d::kPictureScale);
    image->setPosition(0.5f * W, 0.65f * H);
    image->setCascadeOpacityEnabled(true);
    window->addChild(image);
    // The content size ignores the sprite's scale, so the height is multiplied by it here.
    addDescription(CSVManager::getInstance()->getPopupLine(popupInfo_.descriptionKey), 0.65f * H,
                   d::kPictureScale * image->getContentSize().height, 0.22f * H, TEXT_COLOR);
    return image;
}

void TitleScreenPopup::buildDecorSetLayout() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    std::vector<DecorItemInfo> items;
    // Items of all the named sets go into one list, in the order the row names them, and are shown
    // together in a single shop.
    for (const std::string& set : popupInfo_.items)
        for (DecorItemInfo& item : DecorManager::getInstance()->getItemsBySet(set)) items.push_back(std::move(item));
    const engine::Size shown = buildShopPreview(items, engine::Vec2(0.5f * W, 0.63f * H), 0.87f, window);
    std::string text = CSVManager::getInstance()->getPopupLine(popupInfo_.descriptionKey);
    engine::Color3B color = TEXT_COLOR;
    if (title_popup_detail::isOwnedCountKey(popupInfo_.descriptionKey)) {
        // "You already own ..." is news only when something is owned: with none, the set speaks for itself.
        const int32_t owned = title_popups::ownedCount(items);
        // The count replaces the placeholder in the table's line. The label is made even for an
        // empty text.
        text = owned > 0 ? formatLocalized(text, owned) : std::string();
        color = HIGHLIGHT_COLOR;
    }
    addDescription(text, 0.63f * H, shown.height, 0.18f * H, color);
}

void TitleScreenPopup::buildPremiumSaleLayout() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    std::vector<DecorItemInfo> items;
    for (const std::string& reference : popupInfo_.items) {
        // A reference such as "chair-12" splits at its first dash into the subtype "chair" and the
        // number 12. One without a dash is skipped.
        const size_t dash = reference.find('-');
        if (dash == std::string::npos) continue;
        items.push_back(DecorManager::getInstance()->getItemOfSubtype(reference.substr(0, dash),
                                                                      stringToInt(reference.substr(dash + 1))));
    }
    const engine::Size shown = buildShopPreview(items, engine::Vec2(0.5f * W, 0.63f * H), 0.87f, window);
    addDescription(CSVManager::getInstance()->getPopupLine(popupInfo_.descriptionKey), 0.63f * H, shown.height,
                   0.22f * H, TEXT_COLOR);
}

void TitleScreenPopup::buildGardenSetLayout() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    std::vector<DecorItemInfo> items;
    // The set is fixed here and the row's item list is not consulted. Only garden pieces are kept,
    // since the set may hold other categories that the garden picture has no use for.
    for (DecorItemInfo& item : DecorManager::getInstance()->getItemsBySet("EARTH_23"))
        if (item.category == "5_GARDEN_ITEM") items.push_back(std::move(item));
    const engine::Size shown = buildGardenPreview(items, engine::Vec2(0.5f * W, 0.63f * H), 0.87f, window);
    addDescription(CSVManager::getInstance()->getPopupLine(popupInfo_.descriptionKey), 0.63f * H, shown.height,
                   0.22f * H, TEXT_COLOR);
}

void TitleScreenPopup::addEventTimers(engine::Sprite* image) {
    // With no keys there is no countdown either, which is what lets updateEventCountdown take the
    // first key without a test.
    if (!image || popupInfo_.timerKeys.empty()) return;
    const engine::Size picture = image->getContentSize();
    const float B = title_popup_detail::frameSize("BundleTemplate/time_label_bg").height;
    // Adds a strip as wide as the picture, held at the given corner, with a centred label that
    // shrinks to 0.9 of the width. As children of the picture the strips take on its scale, so
    // sizes here are unscaled. The strip stays even when its label cannot be made and nullptr is
    // returned.
    auto banner = [&](const engine::Vec2& anchor, const engine::Vec2& position, const char* name) -> AdvLabel* {
        engine::ui::Scale9Sprite* back =
            engine::ui::Scale9Sprite::createWithSpriteFrameName("BundleTemplate/time_label_bg");
        back->setName(name);
        back->setCascadeOpacityEnabled(true);
        back->setPreferredSize(engine::Size(picture.width, B));
        back->setAnchorPoint(anchor);
        back->setPosition(position);
        image->addChild(back, 1);
        AdvLabel* label = title_popup_detail::makeLabel("", B, engine::TextHAlignment::CENTER);
        if (!label) return nullptr;
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setDimensions(0.9f * picture.width, B);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(0.5f * picture.width, 0.5f * B);
        back->addChild(label);
        return label;
    };
    CSVManager* tables = CSVManager::getInstance();
    // Three keys mean countdown target, first day and end date, in that order. With another number
    // of keys the date strip is left out and just the countdown is shown.
    if (popupInfo_.timerKeys.size() == 3) {
        const int64_t start = getDateTimeThisYear(getRemoteConfigString(popupInfo_.timerKeys[1]));
        // The last day shown is the day before the event's end date.
        const int64_t end = getDateTimeThisYear(getRemoteConfigString(popupInfo_.timerKeys[2])) - 3601;
        dateLabel_ = banner(engine::Vec2(1, 1), engine::Vec2(picture.width, picture.height), "dateBanner");
        if (dateLabel_)
            dateLabel_->setString(formatLocalized(tables->getMiscLine("event_time"),
                                                  formatLocalized(tables->getMiscLine("date_mmdd_to_mmdd"),
                                                                  formatShortDate(start), formatShortDate(end))));
    }
    countdownLabel_ = banner(engine::Vec2(1, 0), engine::Vec2(picture.width, 0), "countdownBanner");
    if (!countdownLabel_) return;
    countdownLabel_->setName("countdown");
    // Fills in the text at once; the schedule alone would leave the strip blank for the first
    // second. A countdown already at zero is stopped by the first tick, as the timer starts after
    // this call.
    updateEventCountdown();
    schedule([this](float) { updateEventCountdown(); }, 1.0f, kTimerScheduleKey);
}

void TitleScreenPopup::updateEventCountdown() {
    if (!countdownLabel_) return;
    const std::string prefix =
        popupInfo_.kind == TitlePopupInfo::StartEvent
            ? I18N::translate("Event ends in:", "timer prefix description, followed by a timer")
            : I18N::translate("Event starts in:", "timer prefix description, followed by a timer");
    // The target is worked out again at each tick, so a changed remote value is picked up while
    // the popup is open.
    const int64_t target = getNextOccurrenceTime(getRemoteConfigString(popupInfo_.timerKeys.front()));
    // Measured against the server's time, not the clock of the player's device.
    const int64_t left = title_popups::secondsLeft(target, getServerTime());
    countdownLabel_->setString(prefix + " [color:0xEE4B2B]" + formatCountdown(left, true) + "[/color]");
    // At its end the countdown rests at zero.
    if (left == 0) unschedule(kTimerScheduleKey);
}

// Shows a shop furnished with the given items, clipped to a rounded panel centred on the given
// point. The return value is the panel's size, which the callers use to place the text below.
engine::Size TitleScreenPopup::buildShopPreview(const std::vector<DecorItemInfo>& items, const engine::Vec2& centre,
                                                float scale, engine::Node* parent) {
    // Sorts the items by role: box, floor, wall and tablet skin each go to their own setting, and
    // the rest are placed as decorations.
    const title_popups::ShopPreviewParts parts = title_popups::shopPreviewParts(items);
    previewItems_ = parts.decorations;
    ShopInteriorConfig config;
    config.boxSheet = parts.box.spriteName;
    config.floorTexture = parts.floor.spriteName + ".ccz";
    config.wallTexture = parts.wall.spriteName + ".ccz";
    config.items = parts.decorations;
    config.animated = 1;
    config.withCounterProps = 1;
    config.previewMode = 1;
    config.venueKind = 0;
    ShopInteriorController* interior = ShopInteriorController::create(3, 0, config);
    const engine::Size maskSize = title_popup_detail::frameSize("ui/frames/title_popup_image") * scale;
    engine::ui::Scale9Sprite* mask =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/char_collection_panelmask");
    mask->setPreferredSize(maskSize);
    // The mask's corner sits on the clip's own origin, so mask and content share coordinates from
    // 0 to maskSize.
    mask->setAnchorPoint(engine::Vec2::ZERO);
    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    clip->setName("shopPreview");
    clip->setAlphaThreshold(0);
    clip->setCascadeOpacityEnabled(true);
    clip->setContentSize(maskSize);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clip->setPosition(centre);
    parent->addChild(clip, 1);
    // Without an interior the panel stays empty, yet the size still comes back and the text keeps
    // its place.
    if (!interior) return maskSize;
    if (!parts.tabletSkin.empty()) interior->setMypadSkin(parts.tabletSkin);
    if (parts.boxShown) interior->showCounterBox(1, "", false);
    interior->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Keeps the divisions below away from zero if the interior reports no width.
    const float width = std::max(interior->getContentSize().width, 1.0f);
    // The shop is treated as having the screen's proportions. With a mask of 400 by 250, an
    // interior 1000 wide and a screen of 1600 by 900, its height counts as 562.5, so the limits
    // are 0.4 and 0.444 and the smaller, 0.4, shows all of it.
    const float fit = std::min(maskSize.width / width, maskSize.height / (visible.height * width / visible.width));
    interior->setScale(fit);
    // Hung from the middle of the panel's top edge, so any spare height is left at the bottom.
    interior->setPosition(0.5f * maskSize.width, maskSize.height);
    clip->addChild(interior);
    return maskSize;
}

// The garden's counterpart of buildShopPreview, with one difference in the panel: its width is cut
// to that of the scaled picture.
engine::Size TitleScreenPopup::buildGardenPreview(const std::vector<DecorItemInfo>& items, const engine::Vec2& centre,
                                                  float scale, engine::Node* parent) {
    previewItems_ = title_popups::gardenPreviewItems(items);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The garden's own picture with these decorations in place of what the player has placed.
    GardenDecorController* garden = GardenDecorController::create(-1, false);
    // The size is zero here and no panel is added, so the description moves up to just below the
    // preview's centre line.
    if (!garden) return engine::Size();
    garden->setCascadeOpacityEnabled(true);
    // Clears what the garden was created with before the preview's pieces go in; otherwise both
    // would be shown together.
    garden->removeDecorations();
    for (const DecorItemInfo& item : previewItems_) garden->addDecoration(item);
    const float pictureWidth = std::max(garden->getContentSize().width, 1.0f);
    engine::Size maskSize = title_popup_detail::frameSize("ui/frames/title_popup_image") * scale;
    const float fit =
        std::min(maskSize.width / pictureWidth, maskSize.height / (visible.height * pictureWidth / visible.width));
    // Narrows the panel when height is the limit, so no bare strips remain at the sides. For a
    // mask of 400 by 250, a picture 1000 wide and a screen of 1200 by 900, the fit is 250 / 750
    // and the panel becomes about 333 wide.
    maskSize.width = fit * pictureWidth;
    engine::ui::Scale9Sprite* mask =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/char_collection_panelmask");
    mask->setPreferredSize(maskSize);
    mask->setAnchorPoint(engine::Vec2::ZERO);
    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    clip->setName("gardenPreview");
    clip->setAlphaThreshold(0);
    clip->setCascadeOpacityEnabled(true);
    clip->setContentSize(maskSize);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clip->setPosition(centre);
    garden->setScale(fit);
    // Anchor and position use the same 0.4, so that level of the garden meets the same level of
    // the panel, and any difference in height splits 40 to 60 between bottom and top.
    garden->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
    garden->setPosition(0.5f * maskSize.width, 0.4f * maskSize.height);
    clip->addChild(garden);
    parent->addChild(clip, 1);
    return maskSize;
}
