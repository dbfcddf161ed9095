/*
 * Builds the popup that offers a newer game version and resumes the caller when it goes away. init
 * takes hold of the sprite sheet, sets up the base popup, stores the callback and lets buildBody
 * fill the window. The accept button opens the store page without closing anything, while the
 * decline text closes the popup. The destructor then gives the sheet back and runs the callback,
 * so both follow the object's lifetime and not a particular button.
 */
#include "title/UpdateAvailableLayer.h"

#include "core/CSVManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "game/SheetHolds.h"
#include "platform/GameSettings.h"
#include "title/UpdatePopupParts.h"
#include "title/UpdateRewardLayer.h"

namespace update_available_detail {
const engine::Color3B kDeclineColor(255, 84, 81);

}  // namespace update_available_detail

UpdateAvailableLayer* UpdateAvailableLayer::create(const std::function<void()>& callback) {
    return engine::createAndInit<UpdateAvailableLayer>(callback);
}

bool UpdateAvailableLayer::init(const std::function<void()>& callback) {
    // Must come before the frame lookup below and before buildBody, which create sprites by frame
    // name.
    SheetHolds::getInstance()->load(SHEET);
    // Tells the destructor that there is a hold to give back, even if init fails further down.
    sheetLoaded_ = true;
    const engine::Size size =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(UpdateRewardLayer::FRAME)->getOriginalSize();
    if (!PopupView::init(PopupConfig{size, CSVManager::getInstance()->getPopupLine("update_popup_title"), true,
                                     WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("updateAvailable");
    // Stored only once the base popup is ready, so a popup whose init failed never runs the
    // callback from its destructor.
    callback_ = callback;
    setCascadeOpacityEnabled(true);
    buildBody();
    // Leaves the decline text as the control built here that closes the popup.
    hideCloseButton();
    return true;
}

void UpdateAvailableLayer::buildBody() {
    namespace d = update_available_detail;
    CSVManager* lines = CSVManager::getInstance();
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    update_popup_parts::addPizzaBoy(this);
    update_popup_parts::addText(window, lines->getPopupLine("update_popup_body"), engine::Vec2(0.5f * W, 0.78f * H),
                                engine::Size(0.82f * W, 0.39f * H), 0.05f * H);
    // Positions are fractions of the window width. The old and new icons share their columns, 0.28
    // and 0.72, with the decline text and the accept button below them.
    const struct {
        const char* frame;
        float x;
    } kIcons[] = {{"UpdateReward/icon_old", 0.28f}, {"UpdateReward/arrow", 0.5f}, {"UpdateReward/icon_new", 0.72f}};
    for (const auto& icon : kIcons) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon.frame);
        sprite->setPosition(icon.x * W, 0.51f * H);
        window->addChild(sprite);
    }

    declineLabel_ =
        update_popup_parts::addText(window, lines->getPopupLine("update_popup_decline_label"),
                                    engine::Vec2(0.28f * W, 0.18f * H), engine::Size(0.3f * W, 0.1f * H), 0.05f * H);
    if (declineLabel_) {
        declineLabel_->setColor(d::kDeclineColor);
        declineLabel_->enableUnderline();
        // The text sits on a touch area of its size: a touch that begins and ends on it closes the popup, one
        // that slides off lets the player change their mind.
        engine::ui::Widget* area = engine::ui::Widget::create();
        area->setName("decline");
        // Needed before setting the size, otherwise the widget would use a size of its own instead
        // of the label's.
        area->ignoreContentAdaptWithSize(false);
        area->setContentSize(declineLabel_->getContentSize());
        area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Read while the label still has its position in the window. Below, the label is centred
        // again in the area's own coordinates.
        area->setPosition(declineLabel_->getPosition());
        // Removing the label drops the window's reference, so this one spans the move and is
        // released once the area holds the label.
        declineLabel_->retain();
        declineLabel_->removeFromParent();
        declineLabel_->setPosition(0.5f * area->getContentSize().width, 0.5f * area->getContentSize().height);
        area->addChild(declineLabel_.get());
        declineLabel_->release();
        area->setTouchEnabled(true);
        area->addTouchEventListener(
            [this](engine::Ref*, engine::ui::Widget::TouchEventType type) { close(this, type); });
        window->addChild(area, 1);
    }

    acceptButton_ = update_popup_parts::makeGreenButton(lines->getPopupLine("update_popup_accept_label"), "");
    if (acceptButton_) {
        acceptButton_->setName("accept");
        acceptButton_->setPosition(engine::Vec2(0.72f * W, 0.18f * H));
        acceptButton_->setClickCallback([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // The listener hears each phase of a touch. Without this test the page would open when
            // the finger goes down as well.
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // Only a web address of our own settings ever reaches the browser.
            const std::string page = platform::GameSettings::getInstance().storePageUrl();
            if (engine::Application* app = engine::Application::getInstance(); app && !page.empty()) app->openURL(page);
        });
        window->addChild(acceptButton_.get(), 1);
    }
}

UpdateAvailableLayer::~UpdateAvailableLayer() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
    if (callback_) {
        // Moved to a local first, so the call doesn't run on a member of the object being
        // destroyed. The callback must not use this popup any more.
        const std::function<void()> callback = std::move(callback_);
        callback();
    }
}
