// The social hub's avatar section: the own figure, the editor beside it, save, revert and the buy button of a
// previewed item.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialHubRules.h"
#include "social/AvatarCharacter.h"
#include "social/AvatarSubPanel.h"
#include "social/SocialLayer.h"
#include "social/SocialLayerParts.h"
#include "core/AudioManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MoneyMeter.h"
#include "ui/PopupParts.h"

namespace social_layer_avatar_detail {

// Multiplied by the height of the frame image to get its border thickness, so the inset follows
// the size of the art: an image 700 high gives a border of 40.
constexpr float kBorderShare = 0.057142857f;
constexpr float kButtonShare = 0.8f;  // of the green button's frame
constexpr const char* kSaveEffect = "AvatarSaveEffects.plist";
// One level above the figure and the editor panel, which are added at 1, so the effect is not
// hidden behind the figure.
constexpr int kEffectZ = 2;
// The sub-tabs hang below the editor's panel: this share of the section's height is kept free for them.
constexpr float kSubTabRoom = 0.12f;

}  // namespace social_layer_avatar_detail

// Creates the figure first, because the frame's scale is worked out from its size and the editor
// panel is handed a pointer to it. The panel also gets avatarBadge_ as it is at this moment, so a
// badge made later would not reach it. The figure, the panel and the buttons may each be missing;
// the other methods of this section check for null before they use them.
engine::LayerColor* SocialLayer::buildAvatarSection(const engine::Size& size) {
    namespace d = social_layer_avatar_detail;
    using d::kSubTabRoom;
    using social_parts::frameSize;
    engine::LayerColor* section = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    avatarSection_ = section;
    // The figure starts from the server API's avatar string, while revertAvatar goes back to the
    // string kept in the player profile.
    ownFigure_ = AvatarCharacter::createWithAvatarString(ServerAPI::getInstance()->getOwnAvatarString());
    const float m = getMargin();
    const engine::Size button = frameSize("ui/greenbutton_pressed") * d::kButtonShare;
    // A missing figure, or one with a width of zero, is replaced here by the size of a portrait
    // image, so that the scale below is not divided by zero.
    const engine::Size figure = ownFigure_ && ownFigure_->getContentSize().width > 0 ? ownFigure_->getContentSize()
                                                                                     : frameSize("portraits/avatar_1");
    const engine::Size tab = frameSize("ui/frames/frame_avatar_menu_tab");
    const float tabStrip = 0.15f * tab.width;
    // The figure in its frame above the save and revert row takes the left part; the editor and its tab
    // strip the rest.
    const float figureArea = std::max(1.0f, size.width * 0.32f);
    const float border = d::kBorderShare * frameSize("Social/frame_discover").height;
    // The three margins lie under the buttons, between the buttons and the frame, and above the
    // frame. With a height of 600, a margin of 10 and buttons 80 high, the frame is 490 high,
    // starts at 100 and ends at 590.
    const engine::Size frameBox(figureArea - 2 * m, size.height - 3 * m - button.height);
    // The smaller ratio wins, so the figure fits inside the border both ways. For a frame of 300 x
    // 490 with a border of 20 and a figure of 400 x 900 the ratios are 0.65 and 0.5, and 0.5 is
    // used.
    figureScale_ =
        std::min((frameBox.width - 2 * border) / figure.width, (frameBox.height - 2 * border) / figure.height);
    // Keeps the scale positive when the section is so small that the two borders use up the whole
    // frame.
    figureScale_ = std::max(figureScale_, 0.1f);
    const float figureX = figureArea / 2;
    const float frameBottom = 2 * m + button.height;
    if (engine::ui::Scale9Sprite* back = engine::ui::Scale9Sprite::createWithSpriteFrameName("Social/frame_friend")) {
        back->setPreferredSize(frameBox);
        back->setAnchorPoint(engine::Vec2(0.5f, 0));
        back->setPosition(figureX, frameBottom);
        section->addChild(back);
    }
    if (ownFigure_) {
        // The figure's layers are centred on its origin.
        ownFigure_->setName("own_figure");
        ownFigure_->setScale(figureScale_);
        ownFigure_->setAnchorPoint(engine::Vec2::ZERO);
        ownFigure_->setPosition(figureX, frameBottom + frameBox.height / 2);
        section->addChild(ownFigure_, 1);
    }
    avatarPanel_ = AvatarSubPanel::create();
    // With a section 1000 wide, a margin of 10 and a tab strip of 30, the figure takes 320 and the
    // panel 630. It starts at 330 and ends at 960, which leaves the strip and one margin on the
    // right.
    const float panelWidth = size.width - figureArea - 2 * m - tabStrip;
    // The height matches the position set below: the panel starts at one margin plus the room for
    // the sub-tabs and ends exactly one margin below the section's top.
    if (avatarPanel_ && avatarPanel_->init(panelWidth, (1 - kSubTabRoom) * size.height - 2 * m, ownFigure_.get(),
                                           getGemMeter(), getFundsMeter(), avatarBadge_.get(), startTutorial_)) {
        avatarPanel_->setAnchorPoint(engine::Vec2::ZERO);
        avatarPanel_->setPosition(figureArea + m, m + kSubTabRoom * size.height);
        section->addChild(avatarPanel_, 1);
    } else {
        // A panel that failed to initialise is dropped, so a non-null avatarPanel_ means a usable
        // one everywhere else.
        avatarPanel_ = nullptr;
    }

    const float buttonsY = m + button.height / 2;
    saveButton_ = social_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", button, "",
                                           "Audio/Button Forward", [this] { saveAvatar(); });
    revertButton_ = social_parts::makeButton("ui/redbutton_normal", "ui/redbutton_pressed", button, "",
                                             "Audio/Button Back", [this] { revertAvatar(); });
    // As wide as save and revert together with the gap between them, since it takes their place
    // during a preview, but never wider than the figure's column inside its margins.
    buyButton_ =
        social_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                 engine::Size(std::min(2 * button.width + m, figureArea - 2 * m), button.height), "",
                                 "Audio/Button Forward", [this] {
                                     if (avatarPanel_) avatarPanel_->buyPreviewedItem();
                                 });
    if (saveButton_) {
        saveButton_->setName("save");
        saveButton_->setIcon("avatar_menu/save");
        saveButton_->setIconScale(0.9f);
        // Save and revert sit on either side of the figure's centre with one margin between them:
        // buttons 100 wide and a margin of 10 put the centres 55 to the left and 55 to the right.
        saveButton_->setPosition(engine::Vec2(figureX - button.width / 2 - m / 2, buttonsY));
        section->addChild(saveButton_, 2);
    }
    if (revertButton_) {
        revertButton_->setName("revert");
        revertButton_->setIcon("avatar_menu/reverse");
        revertButton_->setIconScale(0.9f);
        revertButton_->setPosition(engine::Vec2(figureX + button.width / 2 + m / 2, buttonsY));
        section->addChild(revertButton_, 2);
    }
    if (buyButton_) {
        buyButton_->setName("buy");
        buyButton_->setIcon("ui/gem_icon");
        buyButton_->setPosition(engine::Vec2(figureX, buttonsY));
        // Shares its place with save and revert, so it starts hidden; onAvatarPreview shows either
        // this button or the other two.
        buyButton_->setVisible(false);
        section->addChild(buyButton_, 2);
    }
    return section;
}

// Stores the look in the profile first and only then sends the event and the server request, so a
// listener that reads the profile finds the new string.
void SocialLayer::saveAvatar() {
    namespace d = social_layer_avatar_detail;
    if (!ownFigure_) return;
    PlayerProfile::getInstance()->setAvatarString(ownFigure_->getAvatarString());
    social_parts::dispatch("AVATAR_CHANGED");
    if (avatarPanel_) avatarPanel_->refreshCheckMarks();
    engine::RefPtr<SocialLayer> self(this);
    // The profile already holds the avatar at this point, so a refusal loses nothing on the device
    // and only changes which line the toast shows.
    ServerAPI::getInstance()->setAvatar(ownFigure_->getAvatarString(), [self](bool stored) {
        social_parts::toastLine(stored ? "avatar_save_success" : "avatar_save_locally");
    });
    if (avatarSection_) {
        if (engine::ParticleSystemQuad* sparkles = engine::ParticleSystemQuad::create(d::kSaveEffect)) {
            sparkles->setName("save_sparkles");
            sparkles->setPosition(0.145f * sectionSize_.width, 0.5f * sectionSize_.height);
            // The effect has its natural size on a view 768 high and grows with the view: a height
            // of 1536 doubles it.
            sparkles->setScale(engine::Director::getInstance()->getVisibleSize().height / 768.0f);
            // Each save adds a new effect node; without this the finished ones would pile up in
            // the section.
            sparkles->setAutoRemoveOnFinish(true);
            avatarSection_->addChild(sparkles, d::kEffectZ);
        }
    }
    AudioManager::getInstance()->playEffect("Audio/fanfare banner");
}

// Drops unsaved changes without asking the server. The figure gets the profile's string before the
// panel is reset, so that the panel does not follow the discarded look.
void SocialLayer::revertAvatar() {
    if (ownFigure_) ownFigure_->setAvatarString(PlayerProfile::getInstance()->getAvatarString());
    if (avatarPanel_) {
        avatarPanel_->resetToFigure();
        avatarPanel_->refreshCheckMarks();
    }
    social_parts::toastLine("avatar_load_last_saved");
}

void SocialLayer::refreshBuyButton() {
    if (!buyButton_ || !avatarPanel_) return;
    const social_hub::PriceTag tag = social_hub::priceTagOf(avatarPanel_->getPreviewedItem().price);
    buyButton_->setTitle(std::to_string(tag.amount), popup_parts::regularFont(), 0.45f, social_parts::captionColour(),
                         social_parts::captionColour(), 0.9f, 0.9f);
    buyButton_->setIcon(tag.gems ? "ui/gem_icon" : "ui/money_icon");
    // Has to be set before updateLayout, which places the icon and the new caption.
    buyButton_->centreIconAndCaption = true;
    buyButton_->updateLayout();
    // The button stays centred under the figure for both currencies, inside the figure's column.
    if (ownFigure_) buyButton_->setPositionX(ownFigure_->getPositionX());
}

// Enabling a preview updates the price and swaps save and revert for the buy button, and disabling
// swaps them back without touching the price. Any other event passed in only refreshes the price
// and leaves the visibility alone.
void SocialLayer::onAvatarPreview(const std::string& event) {
    const bool enable = event == "ENABLE_AVATAR_UNLOCK_PREVIEW";
    const bool disable = event == "DISABLE_AVATAR_UNLOCK_PREVIEW";
    if (enable || !disable) refreshBuyButton();
    if (enable || disable) {
        if (saveButton_) saveButton_->setVisible(disable);
        if (revertButton_) revertButton_->setVisible(disable);
        if (buyButton_) buyButton_->setVisible(enable);
    }
}
