// What the pass screen does when the player takes something: a box's claim with its flight and check, Claim
// All, the "Congratulations!" popups of avatar items, decorations and upgrades, and buying the missing
// tokens of the next level.
#include <algorithm>
#include <memory>
#include <utility>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "decor/RewardManager.h"
#include "engine/actions/ColorActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "events/ZuzuzPassLayerParts.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MoneyMeter.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace zuzuz_pass_claims_detail {
namespace parts = zuzuz_pass_parts;
constexpr const char* kClaimSound = "Audio/Buying upgrades";
constexpr const char* kClick = "Audio/Button Forward";
// Shared by the check mark and the "reward waits" mark, so both change at the same pace when a box
// is claimed.
constexpr float kFadeSeconds = 0.4f;
constexpr int kPopupZ = 1000;
const engine::Color3B kMessageColor(189, 40, 79);

std::string congratulations() {
    return I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup.");
}
std::string collectCaption() { return I18N::translate("Collect", "Button label for collecting a gift"); }

// The event carries no data, so a listener has to look up the new state itself.
void postCheck() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ZuzuzPassLayer::kCheckEvent);
}

// A picture row of the popup; nothing when the frame is missing.
void addPicture(CustomizedPopupLayer* popup, const std::string& frame) {
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame)) popup->addContentNode(picture);
}

}  // namespace zuzuz_pass_claims_detail

// Levels count from 0: with 30 boxes on a track, 0 to 29 give a box, while -1 and 30 give null.
// The claim code accepts that null and skips the drawing.
engine::Node* ZuzuzPassLayer::boxOf(Track track, int32_t level) const {
    const auto& boxes = track == Track::Chef ? chefBoxes_ : freeBoxes_;
    return level >= 0 && size_t(level) < boxes.size() ? boxes[size_t(level)].get() : nullptr;
}

void ZuzuzPassLayer::setRewardNotificationVisible(engine::Node* box, bool visible) {
    // The lookup goes by child name, so the box must carry its mark under exactly this name. A
    // null box or a box without the mark is left alone.
    engine::Node* notice = box ? box->getChildByName("RewardNotif") : nullptr;
    if (!notice) return;
    // A fade still running from an earlier call would go on changing the opacity against the new
    // one.
    notice->stopAllActions();
    notice->setVisible(visible);
    notice->runAction(visible
                          ? static_cast<engine::Action*>(engine::FadeIn::create(zuzuz_pass_claims_detail::kFadeSeconds))
                          : engine::FadeOut::create(zuzuz_pass_claims_detail::kFadeSeconds));
}

// progress_->claim() both decides and records. Everything after it is display, and a missing box
// or child skips only its own effect: the claim stands and the result is still true.
bool ZuzuzPassLayer::claimReward(Track track, int32_t level, bool withSound) {
    namespace d = zuzuz_pass_claims_detail;
    // hasSeason_ is tested first, so progress_ is not used without a season. A refused claim
    // returns before any animation, mark or sound.
    if (!hasSeason_ || !progress_->claim(track, level)) return false;
    const ZuzuzPassLevel& reward =
        (track == Track::Chef ? progress_->season().chefLevels : progress_->season().freeLevels)[size_t(level)];
    engine::Node* box = boxOf(track, level);
    playClaimAnimation(box, reward);
    if (engine::Node* check = box ? box->getChildByName("CheckMark") : nullptr) {
        check->setVisible(true);
        // The fade needs a transparent start; a mark left opaque would pop in at once.
        check->setOpacity(0);
        check->runAction(engine::FadeIn::create(d::kFadeSeconds));
    }
    setRewardNotificationVisible(box, false);
    // claimAll() passes false here and plays the sound once itself, instead of once per reward.
    if (withSound) AudioManager::getInstance()->playEffect(d::kClaimSound);
    return true;
}

// The level must be a valid index of the track, because the reward is read before claim() has
// judged the level.
void ZuzuzPassLayer::onBoxReleased(Track track, int32_t level) {
    if (!hasSeason_) return;
    // Taken by value before the claim, so the popup describes the reward as it stood when the box
    // was tapped.
    const ZuzuzPassLevel reward =
        (track == Track::Chef ? progress_->season().chefLevels : progress_->season().freeLevels)[size_t(level)];
    if (claimReward(track, level, true)) showRewardPopup(reward);
    // Runs after a refused claim too, so the button and the event's listeners are brought up to
    // date either way. It has to follow claimReward(), or the button would reflect the state
    // before the claim.
    refreshClaimAllButton();
    zuzuz_pass_claims_detail::postCheck();
}

void ZuzuzPassLayer::claimAll() {
    namespace d = zuzuz_pass_claims_detail;
    bool any = false;
    // Without a season the loop ends before levelCount() is asked, and only the check event goes
    // out.
    for (int32_t i = 0; hasSeason_ && i < progress_->levelCount(); ++i) {
        // The claim stands left of || on purpose. Written as "any || claimReward(...)", the first
        // success would make any true and short-circuit every later claim: with levels 0 to 2
        // waiting, only level 0 would be taken.
        any = claimReward(Track::Free, i, false) || any;
        any = claimReward(Track::Chef, i, false) || any;
    }
    if (any) {
        AudioManager::getInstance()->playEffect(d::kClaimSound);
        refreshClaimAllButton();
    }
    d::postCheck();
}

void ZuzuzPassLayer::refreshClaimAllButton() {
    // The manager is asked, covering both tracks in one answer, rather than this screen's
    // progress_. The button may not exist, hence the test.
    if (claimAllButton_) claimAllButton_->setEnabled(ZuzuzPassManager::getInstance()->hasClaimableReward());
}

void ZuzuzPassLayer::playClaimAnimation(engine::Node* box, const ZuzuzPassLevel& level) {
    // The flight starts from the box's child of this name; without it the reward is still claimed,
    // just with no flight.
    engine::Node* icon = box ? box->getChildByName("RewardIcon") : nullptr;
    if (!icon) return;
    // The meters count up to what the claim has already credited; anything else flies to the corner.
    generic_event_parts::playRewardFlight(gemMeter_.get(), moneyMeter_.get(), icon, level.id, level.amount);
}

void ZuzuzPassLayer::showRewardPopup(const ZuzuzPassLevel& level) {
    namespace d = zuzuz_pass_claims_detail;
    // Other kinds get no popup; for them the flight from the box is the feedback.
    if (level.kind != "AVATAR" && level.kind != "DECOR" && level.kind != "UPGRADE") return;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("rewardPopup");
    popup->hideCloseButton();
    // At least five green button frames wide: a frame 120 wide gives 600.
    popup->minimumWidth = int(5.0f * d::parts::frameSize("ui/greenbutton_normal").width);
    // close() has the shape of a touch handler, so the closer passes no sender and a finished
    // touch. It holds a bare pointer to the popup and may run only while the popup exists, as it
    // does from the popup's own buttons.
    auto closer = [popup] { popup->close(nullptr, engine::ui::Widget::TouchEventType::ENDED); };
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (level.kind == "AVATAR") {
        popup->setTitle(CSVManager::getInstance()->getMiscLine("social_app_title"));
        popup->addText(engine::TextHAlignment::CENTER, d::congratulations());
        if (engine::Sprite* picture =
                RewardManager::getInstance()->createRewardIcon(level.amount, false, level.id, kFramePrefix, level.kind))
            popup->addContentNode(picture);
        // The note is added only if both hold: the unlock flag is unset and chapter 3 progress is
        // below 1. The 2 fills the placeholder in the localized line.
        if (!profile->isRizevadUnlocked() && profile->getChapter3Progress() < 1)
            popup->addColoredText(engine::TextHAlignment::CENTER,
                                  formatLocalized(CSVManager::getInstance()->getPopupLine("rizevad_locked_chapter"), 2),
                                  d::kMessageColor);
        popup->addGreenButton(I18N::translate("Okay!", "Title for button in popup"), closer);
    } else if (level.kind == "DECOR") {
        // For a decoration, amount selects the subtype and is not a quantity.
        const DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(level.id, level.amount);
        if (!item.extraSheet.empty()) {
            // The extra sheet must be loaded before addPicture() below, which adds no picture when
            // the frame can't be found. Its name is kept in loadedSheets_ as a record of what this
            // screen has loaded.
            SheetHolds::getInstance()->load(item.extraSheet);
            loadedSheets_.push_back(item.extraSheet);
        }
        popup->addText(engine::TextHAlignment::CENTER, d::congratulations());
        popup->addText(engine::TextHAlignment::CENTER, I18N::translateNoComment(item.label));
        d::addPicture(popup, "icons/" + item.spriteName);
        // An empty result means the item can be activated now. Otherwise the text is the reason
        // shown to the player, and Collect is the only button.
        const std::string blocker = ZuzuzPassProgress::activationBlocker(item);
        if (!blocker.empty()) {
            popup->addColoredText(engine::TextHAlignment::CENTER, blocker, d::kMessageColor);
            popup->addGreenButton(d::collectCaption(), closer);
        } else {
            popup->addGreenAndYellowButtons(
                I18N::translate("Activate", "Button label to activate the decoration"),
                [item, closer] {
                    // The item is captured by value, since the local one is gone by the time the
                    // button is pressed. Collect merely closes: the reward was already claimed
                    // before the popup opened.
                    RewardManager::getInstance()->equipDecoration(item);
                    PlayerProfile::getInstance()->save();
                    closer();
                },
                d::collectCaption(), closer);
        }
    } else {
        const UpgradeInfo upgrade = PlayerUpgrades(*CSVManager::getInstance(), *profile).byName(level.id);
        popup->addText(engine::TextHAlignment::CENTER, d::congratulations());
        popup->addText(engine::TextHAlignment::CENTER, I18N::translateNoComment(upgrade.firstText));
        d::addPicture(popup, "icons/" + upgrade.picture);
        // Copied for the button's callback: level is a reference, and onBoxReleased() passes a
        // local that ends long before the player taps.
        const std::string name = level.id;
        popup->addGreenAndYellowButtons(
            I18N::translate("Activate", "Button label to activate the decoration"),
            [name, closer] {
                PlayerProfile::getInstance()->activateUpgrade(WriteMode::Persistent, name);
                PlayerProfile::getInstance()->save();
                closer();
            },
            d::collectCaption(), closer);
    }
    // Laid out last, once all rows and buttons are in, so that the layout takes them all into
    // account.
    popup->layout();
    addChild(popup, d::kPopupZ);
}

void ZuzuzPassLayer::showSkipLevelPopup() {
    namespace d = zuzuz_pass_claims_detail;
    if (!hasSeason_) return;
    const ZuzuzPassProgress::Offer offer = progress_->offer();
    // Every level reached: nothing is left to buy.
    if (!offer.offered) return;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("skipLevelPopup");
    popup->hideCloseButton();
    // Placed where the screen's own gem meter stands, so the popup's meter covers it; without one
    // it goes to the origin.
    popup->addCoinMeter(gemMeter_ ? gemMeter_->getPosition() : engine::Vec2::ZERO, 1.0f, false,
                        [] { AudioManager::getInstance()->playEffect(d::kClick); });
    popup->setTitle(I18N::translate("Purchase Progress", "Title for popup to purchase progression with gems"));
    popup->addText(engine::TextHAlignment::CENTER, I18N::translate("Use gems to purchase progress to the next level.",
                                                                   "popup content for purchasing progression"));
    auto closer = [popup] { popup->close(nullptr, engine::ui::Widget::TouchEventType::ENDED); };
    // The callbacks need both buttons, but the buttons exist only after the call that receives the
    // callbacks. The shared pair starts with null pointers, is filled by that call's result, and
    // lives as long as a callback holds it.
    auto buttons = std::make_shared<std::pair<AdvButton*, AdvButton*>>();
    auto disableBoth = [buttons] {
        if (buttons->first) buttons->first->setEnabled(false);
        if (buttons->second) buttons->second->setEnabled(false);
    };
    *buttons = popup->addGreenAndRedButtons(
        std::to_string(offer.gemPrice) + " [gem]",
        [this, disableBoth, closer] {
            // Disabled before the purchase, so a second tap while the popup closes can't buy
            // another level.
            disableBoth();
            if (progress_->buyNextLevel() == ZuzuzPassProgress::Purchase::Bought) {
                // The meter shows the gems left after the purchase, then refresh() moves the bar,
                // divider and box marks to the newly reached level. The new reward is not claimed
                // here; its box still has to be tapped.
                if (gemMeter_) gemMeter_->refresh(0);
                refresh();
            } else {
                FloatingTextLayer::show(I18N::translate(
                    "Not enough Zuzuz Gems.",
                    "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
            }
            closer();
        },
        I18N::translate("Cancel", "Button label to cancel"),
        [disableBoth, closer] {
            disableBoth();
            closer();
        });
    popup->layout();
    addChild(popup, d::kPopupZ);
}
