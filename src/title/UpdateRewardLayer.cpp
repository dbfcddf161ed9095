/*
 * Builds the update gift popup and grants its booster in the destructor, not on the Claim click.
 * init() takes a hold on the sprite sheet, reads the window frame's size, sets up the base popup
 * and fills its window through buildBody(). sheetLoaded_ and built_ record how far that got, and
 * the destructor reads them to decide what to grant and what to give back before it runs the
 * closed callback.
 */
#include "title/UpdateRewardLayer.h"

#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "title/TitleScreenPopupRules.h"
#include "title/UpdatePopupParts.h"
#include "ui/PopupParts.h"

UpdateRewardLayer* UpdateRewardLayer::create() { return engine::createAndInit<UpdateRewardLayer>(); }

bool UpdateRewardLayer::init() {
    SheetHolds::getInstance()->load(SHEET);
    // Set right after the load, so the destructor gives the hold back even when the base init
    // below fails.
    sheetLoaded_ = true;
    const engine::Size size =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(FRAME)->getOriginalSize();
    if (!PopupView::init(PopupConfig{size, I18N::translate("New Update", "Title for Update Reward popup"), true,
                                     WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    // From here on destruction grants the booster; a failed base init returns before this and
    // leaves the profile untouched.
    built_ = true;
    setName("updateReward");
    setCascadeOpacityEnabled(true);
    buildBody();
    hideCloseButton();
    return true;
}

void UpdateRewardLayer::buildBody() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    update_popup_parts::addPizzaBoy(this);
    update_popup_parts::addText(window,
                                I18N::translate("Thank you for updating!\nHere is a little gift for you.",
                                                "Message for the Update Reward popup"),
                                engine::Vec2(0.5f * W, 0.8f * H), engine::Size(0.82f * W, 0.2f * H), 0.05f * H);

    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("UpdateReward/dottedline");
    line->setPosition(0.5f * W, 0.66f * H);
    window->addChild(line);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("UpdateReward/panel");
    panel->setPosition(0.5f * W, 0.45f * H);
    panel->setCascadeOpacityEnabled(true);
    window->addChild(panel);
    const engine::Size P = panel->getContentSize();
    engine::Sprite* jar = engine::Sprite::createWithSpriteFrameName("UpdateReward/tipjar");
    jar->setPosition(0.2f * P.width, 0.5f * P.height);
    panel->addChild(jar);
    struct PanelText {
        std::string text;
        float x, y, size;
    };
    // x, y and size are fractions of the panel: on one 200 high the middle text stands at y 100
    // with font size 60. The doubled percent sign in its format prints as one, giving "+50%".
    const PanelText texts[] = {
        {I18N::translate("Tips", "Description for Update Reward Secion"), 0.62f, 0.78f, 0.2f},
        {formatLocalized(I18N::translate("+%d%%", "%d is extra tip amount as update reward, initialy was set to 50"),
                         50),
         0.62f, 0.5f, 0.3f},
        {I18N::translate("30 mins", "Description for Update Reward Section"), 0.62f, 0.2f, 0.18f},
    };
    for (const PanelText& text : texts)
        update_popup_parts::addText(panel, text.text, engine::Vec2(text.x * P.width, text.y * P.height),
                                    engine::Size(0.7f * P.width, 0.3f * P.height), text.size * P.height);

    claimButton_ = update_popup_parts::makeGreenButton(
        I18N::translate("Claim", "Button label for the Update Reward Claim button"), "ui/greenbutton_disabled");
    if (claimButton_) {
        claimButton_->setName("claim");
        claimButton_->setPosition(engine::Vec2(0.5f * W, 0.18f * H));
        claimButton_->setClickCallback(
            [this](engine::Ref*, engine::ui::Widget::TouchEventType type) { close(this, type); });
        window->addChild(claimButton_.get(), 1);
    }
}

UpdateRewardLayer::~UpdateRewardLayer() {
    if (built_) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setExtraTipEndedTime(
            title_popups::extraTipEndAfterClaim(getServerTime(), profile->getExtraTipEndedTime()));
        // Comes after the new end time is set; called earlier, it would store the old one.
        profile->save();
    }
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
    if (closedCallback_) {
        // Runs last, after the booster is saved and the sheet released, so what it starts finds
        // both done. The popup is already being destroyed here, so the callback must not use it.
        const std::function<void()> closed = std::move(closedCallback_);
        closed();
    }
}
