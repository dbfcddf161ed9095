// The title popup's store offers: the starter bundle and the chapter-5 helper bundle (a background with the
// contents, their boxes, the offer's clock and the prices at the button) and a bundle of the in-game store (its
// contents in a list, a preview of its decorations and the offer's countdown).
#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/orders/OrderWords.h"
#include "title/TitleScreenPopup.h"
#include "ui/CaptionContrast.h"
#include "ui/PopupParts.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace title_offer_detail {

struct ContentBox {
    std::string background;
    std::string icon;
    float iconFit = 1.0f;  // of the box's size
    std::string amount;    // written at the box's corner when not empty
};

// Returns null when no label could be created, so callers test the result before they place the
// text. The colour and size are set here, while box, anchor and overflow are left to the caller.
AdvLabel* label(const std::string& text, float fontSize, engine::TextHAlignment alignment,
                const engine::Color3B& color) {
    AdvLabel* made = AdvLabel::create(popup_parts::regularFont(), text, alignment);
    if (!made) return nullptr;
    made->setFontSize(fontSize);
    made->setColor(color);
    return made;
}

// Scales evenly by the tighter of the two ratios, so the node keeps its proportions and fits the
// box both ways. A 200x100 picture in a 100x100 box gets min(0.5, 1) = 0.5 and shows as 100x50; a
// picture smaller than the box is enlarged. A node without a size is left as it is, which also
// avoids dividing by zero.
void fitInto(engine::Node* node, const engine::Size& box) {
    const engine::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    node->setScale(std::min(box.width / size.width, box.height / size.height));
}

// Measures against the server's time, not the device's clock, and lets the offer's form pick
// between the two formats. Both kinds of offer take their text from here.
std::string offerCountdownText(const title_popups::OfferEnd& end) {
    const int64_t left = title_popups::secondsLeft(end.end, getServerTime());
    return end.form == title_popups::CountdownForm::Timer ? formatTimer(left) : formatCountdown(left, true);
}

}  // namespace title_offer_detail

// The view stays at the window's origin, so whatever is placed in it uses window coordinates.
// Opacity is cascaded so that a fade of the window reaches the view's children too.
engine::Node* TitleScreenPopup::addViewNode(const std::string& name, bool visible) {
    engine::Node* view = engine::Node::create();
    view->setName(name);
    view->setVisible(visible);
    view->setCascadeOpacityEnabled(true);
    getWindow()->addChild(view, 1);
    return view;
}

// The button swaps previewNode_ and mainNode_. For the swap to work the two have to start with
// opposite visibility, as both callers set them up: preview hidden, main view shown.
void TitleScreenPopup::addPreviewToggle(const std::string& normal, const std::string& pressed, float sizeFactor) {
    engine::ui::Scale9Sprite* window = getWindow();
    const engine::Size W = window->getContentSize();
    previewButton_ = AdvButton::create(normal, pressed, normal);
    if (!previewButton_) return;
    previewButton_->setName("previewToggle");
    previewButton_->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    // The store bundle's toggle is drawn large and shown at a fifth of its size.
    previewButton_->setBaseScale(sizeFactor);
    // The content size doesn't include the scale, so it is multiplied here to find the shown size.
    // With a factor of 0.2 a 500-wide picture shows 100 wide and its centre goes to x = 50, flush
    // with the window's left edge; the top edge is met the same way.
    const engine::Size B = previewButton_->getContentSize() * sizeFactor;
    previewButton_->setPosition(engine::Vec2(0.5f * B.width, W.height - 0.5f * B.height));
    previewButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Reacts to the finished touch alone, and needs both views, since hiding one without the
        // other to show would leave the window empty.
        if (type != engine::ui::Widget::TouchEventType::ENDED || !previewNode_ || !mainNode_) return;
        // Read once before either view changes, so both calls below work from the same state and
        // exactly one view ends up visible.
        const bool previewWasShown = previewNode_->isVisible();
        previewNode_->setVisible(!previewWasShown);
        mainNode_->setVisible(previewWasShown);
    });
    // Lies above the views, which are at z 1, so it can still be pressed while the preview is
    // shown.
    window->addChild(previewButton_.get(), 10);
}

// Shared by the starter bundle and the helper bundle. The picture with its contents goes into
// viewNode and disappears with it when the preview is toggled; the description goes on the window
// and the prices on the action button, so they stay in both views.
void TitleScreenPopup::buildOfferFrame(const std::string& iconFrame, const std::string& valueKey, bool showAdBadge,
                                       const std::vector<std::string>& contentLines,
                                       const std::vector<std::pair<std::string, std::string>>& boxes,
                                       const std::string& timerName, const std::string& descriptionKey,
                                       engine::Node* viewNode) {
    namespace d = title_offer_detail;
    CSVManager* tables = CSVManager::getInstance();
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;

    engine::Sprite* background = engine::Sprite::create("startbundle_bg.ccz");
    // An empty sprite stands in when the picture can't be loaded, because everything below needs a
    // parent to hang on.
    if (!background) background = engine::Sprite::create();
    background->setName("offerBackground");
    background->setScale(0.87f);
    background->setPosition(0.5f * W, 0.65f * H);
    background->setCascadeOpacityEnabled(true);
    viewNode->addChild(background);
    // These are the unscaled sizes. Children of the background are laid out in them and shrink to
    // 0.87 together with it.
    const float BW = background->getContentSize().width, BH = background->getContentSize().height;

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    icon->setPosition(0.22f * BW, 0.59f * BH);
    icon->setScale(1.3f);
    background->addChild(icon, 1);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("BundleTemplate/StartBundle/white_bg");
    panel->setAnchorPoint(engine::Vec2(0, 0.5f));
    panel->setPosition(0.35f * BW, 0.9f * BH);
    panel->setCascadeOpacityEnabled(true);
    background->addChild(panel, 1);
    const engine::Size P = panel->getContentSize();
    AdvLabel* value =
        d::label(tables->getPopupLine(valueKey), 0.8f * P.height, engine::TextHAlignment::LEFT, TEXT_COLOR);
    if (value) {
        value->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The words start at 0.2 of the panel's width and may run to 0.9 of it; longer text
        // shrinks to stay inside.
        value->setDimensions(0.7f * P.width, P.height);
        value->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        value->setOverflow(engine::Label::Overflow::SHRINK);
        value->setPosition(0.2f * P.width, 0.5f * P.height);
        panel->addChild(value);
    }
    // Both Chinese languages share one badge picture; the other languages use the plain one.
    const std::string language = getGameLanguageCode(false);
    const std::string badgeFrame =
        std::string("BundleTemplate/StartBundle/adIcon") + (language == "zh-CN" || language == "zh-TW" ? "_cn" : "");
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(badgeFrame);
    // Centred on the panel's right end, so half of the badge covers the panel and half hangs over
    // it. The badge is created even when it is hidden.
    badge->setPosition(P.width, 0.5f * P.height);
    badge->setVisible(showAdBadge);
    panel->addChild(badge, 1);
    // The badge sits on the panel's right end: the words end before it and the list starts under it.
    float listTop = 0.85f * BH;
    if (showAdBadge) {
        const engine::Size B = badge->getBoundingBox().size;
        // Leaves 0.02 of the panel's width between words and badge. For a 400-wide panel and a
        // 100-wide badge the box is 400 - 50 - 88 = 262 wide: it starts at 80 and ends at 342,
        // with the badge beginning at 350.
        if (value) value->setDimensions(std::max(0.0f, P.width - 0.5f * B.width - 0.22f * P.width), P.height);
        // The panel's centre is at 0.9 of the height, so the list starts below the taller of panel
        // and badge. With a height of 500, a panel of 50 and a badge of 80, the top moves from 425
        // down to 450 - 40 = 410.
        listTop = std::min(listTop, 0.9f * BH - 0.5f * std::max(P.height, B.height));
    }

    std::string contents;
    // The line break goes between lines and not after the last one, so the text has no empty line
    // at its end that would take up room in the shrinking box.
    for (size_t i = 0; i < contentLines.size(); ++i)
        contents += "[gift_icon] " + contentLines[i] + (i + 1 < contentLines.size() ? "\n" : "");
    if (AdvLabel* text = d::label(contents, 0.08f * BH, engine::TextHAlignment::LEFT, TEXT_COLOR)) {
        text->setName("contents");
        text->setAnchorPoint(engine::Vec2(0, 1));
        // The height loses as much as the top was lowered, which keeps the bottom at 0.45 of the
        // background's height, clear of the boxes. With a height of 500 and the top at 410, the
        // box is 200 - 15 = 185 high and ends at 225.
        text->setDimensions(0.5f * BW, 0.4f * BH - (0.85f * BH - listTop));
        text->setOverflow(engine::Label::Overflow::SHRINK);
        text->setPosition(0.45f * BW, listTop);
        background->addChild(text, 1);
    }

    addOfferBoxes(background, boxes);
    buildOfferTimer(background, timerName);

    if (AdvLabel* description =
            d::label(tables->getPopupLine(descriptionKey), 0.084f * BH, engine::TextHAlignment::CENTER, TEXT_COLOR)) {
        description->setName("description");
        description->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        description->setDimensions(0.9f * BW, 0);
        // The background is drawn at 0.87, so its lower edge lies 0.435 of BH under its centre;
        // 0.512 puts the middle of the text a little below that edge. The factor has to follow if
        // the background's scale changes.
        description->setPosition(0.5f * W, background->getPositionY() - 0.512f * BH);
        window->addChild(description, 1);
        descriptionLabel_ = description;
    }

    styleOfferButton(W);
}

// Lays the boxes out in a row from left to right, in the order given. The first of each pair is
// the box's frame, the second the picture in it.
void TitleScreenPopup::addOfferBoxes(engine::Node* background,
                                     const std::vector<std::pair<std::string, std::string>>& boxes) {
    namespace d = title_offer_detail;
    const float BW = background->getContentSize().width, BH = background->getContentSize().height;
    float x = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The funds are recognised by their frame name, which must match the one
        // buildStarterBundleOffer passes; otherwise the picture fills the box and no amount is
        // written.
        const bool money = boxes[i].second == "BundleTemplate/money_icon";
        engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(boxes[i].first);
        const engine::Size S = box->getContentSize();
        // The first box's left edge lines up with the contents text at 0.45 of the width. With a
        // background 800 wide and boxes 100 wide, the centres fall at 410, 520 and 630, leaving a
        // gap of a tenth of a box.
        if (i == 0) x = 0.45f * BW + 0.5f * S.width;
        box->setName("contentBox");
        box->setCascadeOpacityEnabled(true);
        box->setPosition(x, 0.32f * BH);
        x += 1.1f * S.width;
        engine::Sprite* content = engine::Sprite::createWithSpriteFrameName(boxes[i].second);
        // The funds' banknote stands above its amount, which takes the box's foot.
        d::fitInto(content, S * (money ? 0.55f : 1.0f));
        content->setPosition(0.5f * S.width, (money ? 0.62f : 0.5f) * S.height);
        box->addChild(content);
        if (money) {
            // The amount is fixed here and again in the text line of buildStarterBundleOffer, so
            // the two have to be changed together.
            if (AdvLabel* amount = d::label("100", 0.3f * S.height, engine::TextHAlignment::RIGHT, TEXT_COLOR)) {
                amount->setAnchorPoint(engine::Vec2(1, 0));
                amount->setPosition(0.95f * S.width, 0);
                box->addChild(amount, 1);
            }
        }
        background->addChild(box, 1);
    }
}

// Sets up what tickOfferTimer works on: the label, the clock's hand and the offer's end. They must
// be in place before the tick is scheduled at the end of this method.
void TitleScreenPopup::buildOfferTimer(engine::Node* background, const std::string& timerName) {
    namespace d = title_offer_detail;
    const float BW = background->getContentSize().width, BH = background->getContentSize().height;
    engine::Sprite* timerBox = engine::Sprite::createWithSpriteFrameName("BundleTemplate/StartBundle/timerbox");
    timerBox->setName("timerBox");
    timerBox->setAnchorPoint(engine::Vec2::ZERO);
    timerBox->setPosition(0.06f * BW, 0.08f * BH);
    timerBox->setCascadeOpacityEnabled(true);
    background->addChild(timerBox, 1);
    const engine::Size T = timerBox->getContentSize();
    countdownLabel_ = d::label("", 0.7f * T.height, engine::TextHAlignment::CENTER, TEXT_COLOR);
    if (countdownLabel_) {
        countdownLabel_->setName("countdown");
        countdownLabel_->setDimensions(0.8f * T.width, 0.85f * T.height);
        countdownLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        countdownLabel_->setPosition(0.5f * T.width, 0.617f * T.height);
        timerBox->addChild(countdownLabel_.get(), 1);
    }
    // Face and hand hang on one node placed at the box's left edge, so the bounce below moves them
    // together and leaves the time alone.
    engine::Node* clock = engine::Node::create();
    clock->setCascadeOpacityEnabled(true);
    clock->setPosition(0, 0.617f * T.height);
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("BundleTemplate/StartBundle/timerclock");
    clock->addChild(face);
    // The clock hangs over the box's left end: the time starts right of it (and of its bounce), not under it.
    if (countdownLabel_ && face) {
        // The clock's centre is at x = 0 and it swells to 1.2, so its face reaches 0.5 * 1.2 = 0.6
        // of its width into the box. With a face of 60 and a box of 200, the time gets the space
        // from 36 to 190: 154 wide, centred at 113. If the face leaves no room, the label keeps
        // its first box.
        const float left = 0.6f * face->getContentSize().width, right = 0.95f * T.width;
        if (right > left) {
            countdownLabel_->setDimensions(right - left, 0.85f * T.height);
            countdownLabel_->setPositionX(0.5f * (left + right));
        }
    }
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("BundleTemplate/StartBundle/timerhand");
    hand->setName("timerHand");
    hand->setPosition(0, -0.08f * hand->getContentSize().height);
    clock->addChild(hand, 1);
    clockHand_ = hand;
    // One round lasts 0.25 + 0.5 + 1.4 = 2.15 seconds: a quick swell, a bouncing return and a
    // rest. It runs on apart from the countdown, so the end of the offer doesn't stop it.
    clock->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseCubicActionIn::create(engine::ScaleTo::create(0.25f, 1.2f)),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.0f)), engine::DelayTime::create(1.4f), nullptr)));
    timerBox->addChild(clock, 2);
    offerEnd_ = title_popups::offerEnd(timerName);
    // Written at once, so the box isn't empty during the second before the first tick.
    if (countdownLabel_) countdownLabel_->setString(d::offerCountdownText(offerEnd_));
    schedule([this](float) { tickOfferTimer(); }, 1.0f, kTimerScheduleKey);
}

// Runs after the offer's frame is laid out and adds two empty price labels to the action button.
// Without a button there is nothing to style and no price label is made.
void TitleScreenPopup::styleOfferButton(float windowWidth) {
    namespace d = title_offer_detail;
    if (!actionButton_) return;
    const float W = windowWidth;
    actionButton_->loadTextures("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal",
                                engine::ui::Widget::TextureResType::PLIST);
    // Read after the new textures are loaded, so that the enlargement starts from the green
    // button's own size.
    const engine::Size B = actionButton_->getContentSize();
    actionButton_->setContentSize(engine::Size(1.5f * B.width, 1.4f * B.height));
    // The labels below are sized and placed by the enlarged button, hence the second reading.
    const engine::Size NB = actionButton_->getContentSize();
    actionButton_->setPosition(engine::Vec2(0.5f * W, 0.9f * NB.height));
    actionButton_->setCascadeOpacityEnabled(true);
    strikePriceLabel_ = d::label("", 0.32f * NB.height, engine::TextHAlignment::CENTER, HIGHLIGHT_COLOR);
    if (strikePriceLabel_) {
        strikePriceLabel_->setName("strikePrice");
        strikePriceLabel_->enableStrikethrough();
        strikePriceLabel_->setAnchorPoint(engine::Vec2(0.5f, 0));
        // The old price stands on its lower edge just above the button's top, outside the green
        // face, while the current price is on the face itself.
        strikePriceLabel_->setPosition(0.5f * NB.width, 1.015f * NB.height);
        actionButton_->addChild(strikePriceLabel_.get(), 2);
    }
    priceLabel_ = d::label("", 0.5f * NB.height, engine::TextHAlignment::CENTER, TEXT_COLOR);
    if (priceLabel_) {
        priceLabel_->setName("price");
        // The price sits on the green button as its caption would: white, edged in the button's dark shade.
        if (engine::Color3B face; CaptionContrast::faceColour("ui/greenbutton_normal", face)) {
            // The edge is derived from the face colour found for the button's frame. When none is
            // found, the label keeps TEXT_COLOR and gets no outline.
            const engine::Color3B edge = CaptionContrast::edgeFor(face, engine::Color3B::WHITE);
            priceLabel_->setColor(engine::Color3B::WHITE);
            priceLabel_->enableOutline(engine::Color4B(edge.r, edge.g, edge.b, 255), 2);
        }
        priceLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        priceLabel_->setPosition(0.5f * NB.width, 0.6f * NB.height);
        actionButton_->addChild(priceLabel_.get(), 2);
        actionButton_->addFollowerNode(priceLabel_.get());
    }
}

// Draws first and checks for the end afterwards, so the last tick still updates the label before
// the schedule is dropped. The end used for stopping is the one read when the timer was built.
void TitleScreenPopup::tickOfferTimer() {
    // The one offer tick the game has: the label to the time left, the hand a step further.
    if (popupInfo_.kind == TitlePopupInfo::Ch5Autobuddy)
        autobuddyBundleCountdownTick(countdownLabel_.get(), clockHand_.get());
    else starterBundleCountdownTick(countdownLabel_.get(), clockHand_.get());
    // At the offer's end the clock rests at zero.
    if (title_popups::secondsLeft(offerEnd_.end, getServerTime()) == 0) unschedule(kTimerScheduleKey);
}

void TitleScreenPopup::buildStarterBundleOffer() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    // Both views have to exist before they are filled, and the preview starts hidden, which is the
    // state the toggle counts on.
    previewNode_ = addViewNode("previewView", false);
    mainNode_ = addViewNode("mainView", true);
    addPreviewToggle("BundleTemplate/StartBundle/preview_iconbutton",
                     "BundleTemplate/StartBundle/preview_iconbutton_pressed", 1.0f);

    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo first = decor->getItemInCategory("0_SHOP_ITEM", 26);
    const DecorItemInfo second = decor->getItemInCategory("0_SHOP_ITEM", 7);
    // The items' icons are drawn with the night shop's.
    loadSheet("Night Sprites");
    // An item's frames come from its own sheets, which must be loaded before addOfferBoxes asks
    // for its icon by name.
    for (const DecorItemInfo* item : {&first, &second}) loadSheet(item->spriteSheets);
    // Kept in the same order as the boxes below, so the words and the pictures tell of the same
    // contents.
    const std::vector<std::string> lines = {I18N::translateNoComment(first.label),
                                            I18N::translateNoComment(second.label),
                                            "100 " + I18N::translate("Zuzuz Funds", "IAP Store item category")};
    const std::vector<std::pair<std::string, std::string>> boxes = {
        {"BundleTemplate/StartBundle/box_purple", "icons/" + first.spriteName},
        {"BundleTemplate/StartBundle/box_purple", "icons/" + second.spriteName},
        {"BundleTemplate/StartBundle/box_green", "BundleTemplate/money_icon"}};
    buildOfferFrame("BundleIcons/starter_bundle", "starter_bundle_value_label", true, lines, boxes,
                    "STARTER_BUNDLE_TIME", "starter_bundle_description", mainNode_.get());
    // Uses the same centre and scale as the offer's background, so the preview takes its place
    // when the player toggles.
    buildShopPreview({first, second}, engine::Vec2(0.5f * W, 0.65f * H), 0.87f, previewNode_.get());
}

// This offer has a main view but no preview and no toggle. The lines and boxes grow in the same
// loop, which keeps each helper's name and picture at the same place in both lists.
void TitleScreenPopup::buildAutobuddyOffer() {
    loadSheet("Night Sprites");
    mainNode_ = addViewNode("mainView", true);
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const char* name : {"FigsBuddy", "ZucchiniBuddy", "ArtichokeBuddy"}) {
        const UpgradeInfo helper =
            PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName(name);
        lines.push_back(I18N::translateNoComment(helper.firstText));
        boxes.push_back({"BundleTemplate/StartBundle/box_purple", "icons/" + helper.picture});
    }
    // The ad badge is turned off here, so the value text keeps its full width and the contents
    // start at their usual height.
    buildOfferFrame("BundleIcons/" + popupInfo_.image, "chapter5_autobuddy_bundle_value", false, lines, boxes,
                    "CH5_AUTOBUDDY_TIME", "chapter5_autobuddy_bundle_description", mainNode_.get());
}

void TitleScreenPopup::buildBundleSetOffer() {
    const std::string storeItem = popupInfo_.items.empty() ? std::string() : popupInfo_.items.front();
    // Must be filled before buildBundleContents, which takes the rows, the owned counts and the
    // choice of preview from it.
    bundle_ = title_popups::bundleContents(CSVManager::getInstance()->getIapStoreItem(storeItem).rewards);
    loadSheet("Night Sprites");
    buildBundleContents();
}

// Fills the main view with the icon and a scrolling list, gathers the decorations for the preview
// on the way, and puts description, mark and countdown on the window so that they stay when the
// views are swapped.
void TitleScreenPopup::buildBundleContents() {
    namespace d = title_offer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    previewNode_ = addViewNode("previewView", false);
    mainNode_ = addViewNode("mainView", true);
    addPreviewToggle("BundleTemplate/preview_button_open", "BundleTemplate/preview_button_closed", 0.2f);

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("BundleIcons/" + popupInfo_.image);
    icon->setName("bundleIcon");
    icon->setPosition(0.2f * W, 0.66f * H);
    icon->setScale(1.3f);
    mainNode_->addChild(icon);

    // The height of one row's background sets the size of the list, while the rows are spaced by
    // their own height. The two agree as long as the other backgrounds are as high as the purple
    // one.
    const float R = engine::SpriteFrameCache::getInstance()
                        ->getSpriteFrameForSprite("BundleTemplate/bundle_bg_purple")
                        ->getOriginalSize()
                        .height;
    const size_t count = bundle_.entries.size();
    visibleRows_ = title_popups::visibleListRows(count);
    const engine::Size listSize(0.5f * W, R * 1.2f * visibleRows_);
    // Not smaller than the list itself, so a few rows still hang from the top. With R at 100, five
    // entries and three visible rows, the list is 360 high and the inner container 600.
    const float innerHeight = std::max(float(count) * 1.2f * R, listSize.height);
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setName("contentsList");
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(false);
    list->setScrollBarEnabled(false);
    list->setCascadeOpacityEnabled(true);
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setContentSize(listSize);
    list->setInnerContainerSize(engine::Size(listSize.width, innerHeight));
    // The list is half the window wide, so its centre falls at W - 0.37 W = 0.63 W and it spans
    // 0.38 W to 0.88 W.
    list->setPosition(engine::Vec2(W - 0.74f * listSize.width, 0.65f * H));
    mainNode_->addChild(list, 1);
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName("BundleTemplate/boxframe");
    frame->setPreferredSize(listSize);
    frame->setPosition(list->getPosition());
    // The frame is a sibling above the list and not part of its inner container, so it stays put
    // while the rows scroll under it.
    mainNode_->addChild(frame, 2);

    std::vector<DecorItemInfo> previewList;
    for (size_t i = 0; i < count; ++i) {
        const title_popups::BundleEntry& entry = bundle_.entries[i];
        // The entry's icon may be drawn on a sheet of its own, so this comes before the sprites
        // are created.
        loadSheet(entry.spriteSheet);
        engine::Sprite* row = engine::Sprite::createWithSpriteFrameName(entry.background);
        row->setName("bundleRow");
        row->setCascadeOpacityEnabled(true);
        const engine::Size S = row->getContentSize();
        // Rows are counted down from the top, 1.2 heights apart with a tenth of a height free
        // above the first. With an inner height of 600 and rows of 100 the centres are 540, 420
        // and so on; the fifth lies at 60.
        row->setPosition(0.58f * S.width, innerHeight - (1.2f * float(i) + 0.6f) * S.height);
        engine::Sprite* rowIcon = engine::Sprite::createWithSpriteFrameName(entry.icon);
        rowIcon->setScale(entry.iconScale);
        rowIcon->setPosition(0.5f * S.width, 0.5f * S.height);
        row->addChild(rowIcon);
        if (!entry.name.empty()) {
            if (AdvLabel* name = d::label(entry.name, 0.3f * S.height, engine::TextHAlignment::LEFT, TEXT_COLOR)) {
                name->setName("rowName");
                name->setAnchorPoint(engine::Vec2(0, 0.5f));
                name->setDimensions(std::max(0.9f * listSize.width - S.width, 1.0f), 0.4f * S.height);
                name->setOverflow(engine::Label::Overflow::SHRINK);
                name->setPosition(1.2f * S.width, 0.5f * S.height);
                row->addChild(name, 1);
            }
        }
        // A single piece is shown without a number.
        if (entry.amount > 1) {
            if (AdvLabel* amount = d::label(std::to_string(entry.amount), 0.2f * S.height,
                                            engine::TextHAlignment::RIGHT, TEXT_COLOR)) {
                amount->setName("rowAmount");
                amount->setAnchorPoint(engine::Vec2(1, 0));
                amount->setPosition(0.95f * S.width, 0);
                row->addChild(amount, 1);
            }
        }
        if (entry.owned) {
            const std::string collected =
                "[checkmark]" +
                I18N::translate("Collected", "Label in decor boost which totals how many decors player has collected");
            if (AdvLabel* owned = d::label(collected, 0.2f * S.height, engine::TextHAlignment::RIGHT, TEXT_COLOR)) {
                owned->setAnchorPoint(engine::Vec2(1, 0));
                // The label belongs to the row, so a point of the list is turned into the row's
                // coordinates by taking off the row's left edge. With a list of 400 and a row
                // background of 100, the row's centre is at 58 and the text ends at 384 - 58 + 50
                // = 376, which is 384 in the list.
                owned->setPosition(0.96f * listSize.width - row->getPositionX() + 0.5f * S.width, 0);
                row->addChild(owned, 1);
            }
        }
        // An entry without an item type isn't a decoration: it gets no requirement note and takes
        // no part in the preview.
        if (!entry.item.type.empty()) {
            addRequirementNote(entry.item, row);
            previewList.push_back(entry.item);
        }
        engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("BundleTemplate/divider");
        divider->setScaleX(0.7f);
        // Rows stand 0.2 of a height apart, so -0.1 puts the line in the middle of the gap. The x
        // shift is the one used for the collected label.
        divider->setPosition(0.5f * listSize.width - row->getPositionX() + 0.5f * S.width, -0.1f * S.height);
        row->addChild(divider);
        list->getInnerContainer()->addChild(row);
    }
    list->jumpToTop();

    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("BundleTemplate/notification_mark");
    const float iconLeft = icon->getPositionX() - 0.5f * icon->getContentSize().width;
    mark->setPosition(iconLeft + 0.5f * mark->getContentSize().width, 0.33f * H);
    mark->setCascadeOpacityEnabled(true);
    // The lines of these two keys take the owned count and the total. When the player owns none,
    // the text is cleared rather than shown with its places unfilled; other keys show their line
    // as it is, without the mark.
    const bool ownedKey =
        popupInfo_.descriptionKey == "check_decor_owned" || popupInfo_.descriptionKey == "check_upgrade_owned";
    // The owned count and its mark only when the player owns some of the bundle already.
    const bool ownsSome = ownedKey && bundle_.ownedCount > 0;
    mark->setVisible(ownsSome);
    window->addChild(mark, 1);
    std::string text = CSVManager::getInstance()->getPopupLine(popupInfo_.descriptionKey);
    if (ownsSome) text = formatLocalized(text, bundle_.ownedCount, bundle_.decorationCount);
    else if (ownedKey) text.clear();
    if (AdvLabel* description = d::label(text, 0.035f * H, engine::TextHAlignment::LEFT, TEXT_COLOR)) {
        description->setName("description");
        description->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Measured from the mark's right edge to the list's right edge, while the text starts
        // slightly inside the mark's box. With W = 1000, the icon's left at 100 and a mark of 40,
        // the box is 880 - 100 - 40 = 740 wide and runs from 134 to 874.
        const float width = (list->getPositionX() + 0.5f * listSize.width) - iconLeft - mark->getContentSize().width;
        description->setDimensions(std::max(width, 1.0f), 0.1f * H);
        description->setOverflow(engine::Label::Overflow::SHRINK);
        description->setPosition(mark->getPositionX() + 0.35f * mark->getContentSize().width, mark->getPositionY());
        window->addChild(description, 1);
        descriptionLabel_ = description;
    }

    // Decided from the decorations gathered above, so it has to come after the loop over the rows.
    switch (title_popups::previewKindOf(previewList)) {
    case title_popups::PreviewKind::Shop:
        // The added item appears in the preview alone, since the list's rows are already built and
        // the bundle's entries aren't touched.
        if (bundle_.tableItemOffered && !bundle_.tableSetOffered)
            previewList.push_back(DecorManager::getInstance()->getItemInCategory("0_SHOP_ITEM", 18));
        buildShopPreview(previewList, engine::Vec2(0.5f * W, 0.65f * H), 0.87f, previewNode_.get());
        break;
    case title_popups::PreviewKind::Garden:
        buildGardenPreview(previewList, engine::Vec2(0.5f * W, 0.65f * H), 0.87f, previewNode_.get());
        break;
    case title_popups::PreviewKind::None:
        // With no decorations to show, the toggle would lead to an empty view.
        if (previewButton_) previewButton_->setVisible(false);
        break;
    }

    if (!popupInfo_.timerKeys.empty()) {
        // Has to be set before the first update below, which reads it. A bundle without a timer
        // key gets neither label nor schedule.
        offerEnd_ = title_popups::offerEnd(popupInfo_.timerKeys.front());
        countdownLabel_ = d::label("", 0.035f * H, engine::TextHAlignment::CENTER, TEXT_COLOR);
        if (countdownLabel_) {
            countdownLabel_->setName("countdown");
            countdownLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            countdownLabel_->setDimensions(0.484f * W, 0);
            countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
            countdownLabel_->setPosition(0.5f * W, 0.23f * H);
            window->addChild(countdownLabel_.get(), 1);
            // Fills the label before the first tick. If the offer is already over, the schedule is
            // still started after this call, and its first tick takes it off again.
            updateOfferCountdown();
            schedule([this](float) { updateOfferCountdown(); }, 1.0f, kTimerScheduleKey);
        }
    }

    if (actionButton_) {
        // Keeps the button three times as wide as high: 335 by about 112 in a window 1000 wide.
        // The position below reads the new height, so it has to follow.
        actionButton_->setContentSize(engine::Size(0.335f * W, 0.335f * W / 3));
        actionButton_->setPosition(engine::Vec2(0.5f * W, 0.9f * actionButton_->getContentSize().height));
    }
}

// The store bundle's tick, and also its first fill. The text is written before the schedule is
// dropped, so the label is left showing the finished countdown.
void TitleScreenPopup::updateOfferCountdown() {
    if (!countdownLabel_) return;
    const int64_t left = title_popups::secondsLeft(offerEnd_.end, getServerTime());
    countdownLabel_->setString(I18N::translate("Time Left:", "First part of countdown timer") + " [color:0xe61029]" +
                               title_offer_detail::offerCountdownText(offerEnd_) + "[/color]");
    if (left == 0) unschedule(kTimerScheduleKey);
}

// Tells the player what is still missing before a decoration can be used. The kinds are tested in
// order and the first match decides both the condition and the name in the note.
void TitleScreenPopup::addRequirementNote(const DecorItemInfo& item, engine::Node* rowBackground) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    // Starts as met, so an item of none of the kinds below gets no note.
    bool met = true;
    std::string named;
    if (item.subType == "MYPAD") {
        met = profile->hasUpgrade("MyPad");
        named =
            I18N::translateNoComment(PlayerUpgrades(*CSVManager::getInstance(), *profile).byName("MyPad").firstText);
    } else if (item.slot == "WARMER") {
        met = profile->hasUpgrade("ZuzuzWarmer");
        named = I18N::translateNoComment(
            PlayerUpgrades(*CSVManager::getInstance(), *profile).byName("ZuzuzWarmer").firstText);
    } else if (item.subType == "PLANT_POT") {
        met = profile->isPlantReceived("eggplant");
        named = CSVManager::getInstance()->getMiscLine("plant_pot_name");
    } else if (item.category == "9_TOPPING_SKIN") {
        // For a topping skin the slot holds the code of the topping it belongs to, and the
        // condition is that this topping is unlocked.
        const ToppingInfo topping = manager->getToppingByCode(item.slot);
        met = PlayerToppings(*manager, *profile).isUnlocked(topping.keyName);
        named = OrderWords::toppingName(topping.id, false, false, false);
    }
    if (met) return;
    const engine::Size S = rowBackground->getContentSize();
    AdvLabel* note =
        title_offer_detail::label(formatLocalized(CSVManager::getInstance()->getMiscLine("item_required"), named),
                                  0.2f * S.height, engine::TextHAlignment::LEFT, HIGHLIGHT_COLOR);
    if (!note) return;
    note->setName("requirement");
    note->setAnchorPoint(engine::Vec2::ZERO);
    // Stands at the row's foot, right of its picture and below the name, which is centred on the
    // row's height.
    note->setPosition(1.1f * S.width, 0);
    rowBackground->addChild(note, 1);
}
