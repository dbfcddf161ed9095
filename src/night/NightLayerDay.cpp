// The ways out of the night: from the receipt to the menu and back, Next Day (or the bankruptcy prompt), a
// story chapter's start through the title, and Restart Day from the day's snapshot.
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "night/NightDayEndRules.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/DropDownPopupManager.h"
#include "ui/FestivalRewardPopup.h"
#include "ui/MoneyMeter.h"
#include "ui/PromptLayer.h"
#include "ui/SignUpReminderPopup.h"

namespace night_day_detail {

constexpr int32_t kReminderAge = 16;
// Chapter 1's progress when its festival reaches its last day, and the flag that it paid.
constexpr uint32_t kFinalDayProgress = 22;
constexpr const char* kFinalDayShownKey = "festival_final_day_shown";
constexpr const char* kSnapshotFile = "last_day.dat";
// The Next Day button's two looks share the caption's size, box and colour and the click.
constexpr const char* kNextDayNormal = "ui/nextday_green_normal";
constexpr const char* kNextDayPressed = "ui/nextday_green_pressed";
constexpr const char* kBankruptNormal = "ui/night_bankruptbutton_normal";
constexpr const char* kBankruptPressed = "ui/night_bankruptbutton_pressed";
constexpr float kCaptionSize = 0.45f;
constexpr float kCaptionBox = 0.9f;
const engine::Color4B kCaptionColor(38, 18, 73, 255);
constexpr const char* kClickSound = "Audio/Button Back";
// The out-of-funds prompt.
constexpr const char* kPromptFrame = "ui/frames/nofunds_frame";
constexpr const char* kPromptPicture = "bankrupt_popup_pig.ccz";
constexpr float kPromptTextScale = 0.55f;
constexpr float kPromptTitleScale = 0.7f;
constexpr float kPromptFadeSeconds = 0.3f;
// The Next Day button's pop-in: from 0.65 of its size, after 0.3 s, up to 1.26 and back.
constexpr float kPopStartScale = 0.65f;
constexpr float kPopPeakScale = 1.26f;
constexpr float kPopDelay = 0.3f;
constexpr float kPopGrowSeconds = 0.15f;
constexpr float kPopSettleSeconds = 0.23f;

}  // namespace night_day_detail

void NightLayer::onReceiptContinueTouched() {
    if (PlayerProfile::getInstance()->getFunds() < 0) {
        showBankruptPrompt();
        return;
    }
    showMenuPanel();
    if (const int32_t point = NightDayEndRules::leaveReceiptFunnelPoint(nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
}

void NightLayer::showMenuPanel() {
    if (receiptScreen_.node) receiptScreen_.node->setVisible(false);
    if (menu_.frame) menu_.frame->setVisible(true);
}

void NightLayer::onShowReceiptTouched() {
    if (menu_.frame) menu_.frame->setVisible(false);
    if (receiptScreen_.node) receiptScreen_.node->setVisible(true);
}

void NightLayer::onNextDayTouched() {
    // Night 1's tutorial: pepperoni first.
    if (menuFlags_.toppingPurchaseRequired && !GameManager::getInstance()->isToppingAvailable(PEPPERONI_ID)) return;
    if (PlayerProfile::getInstance()->getFunds() < 0) showBankruptPrompt();
    else goToNextDay();
}

void NightLayer::goToNextDay() {
    namespace d = night_day_detail;
    if (leaving_) return;
    leaving_ = true;
    DropDownPopupManager::getInstance()->setPaused(true);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A day that ended below the rent left its session open; leaving the night settles it, so no session runs
    // into the next day and the next day's snapshot is taken from this one's end.
    if (profile->isInProvisionalSession()) profile->endProvisionalSession(true);
    GameManager* manager = GameManager::getInstance();

    const bool chapterStarts = profile->getChapter4Progress() == 1 || profile->getChapter3Progress() == 1 ||
                               profile->getChapter2StartedDay() == uint32_t(nightDay + 1);
    if (chapterStarts) {
        // A chapter start goes to the title, after the account reminder for a grown-up without an account.
        auto remindThenLeave = [this] {
            PlayerProfile* player = PlayerProfile::getInstance();
            if (player->getPlayerAge() >= night_day_detail::kReminderAge && !ServerAPI::getInstance()->hasSession()) {
                if (SignUpReminderPopup* reminder = SignUpReminderPopup::create([] { DayScenes::goToTitleScene(); })) {
                    addChild(reminder, 100);
                    return;
                }
            }
            DayScenes::goToTitleScene();
        };
        // The festival's last day pays its reward once, before anything else.
        if (profile->getChapter1Progress() == d::kFinalDayProgress && !profile->getBool(d::kFinalDayShownKey, false)) {
            profile->setBool(d::kFinalDayShownKey, true, true);
            profile->save();
            const std::string title = CSVManager::getInstance()->getPopupLine("festival_final_day");
            if (FestivalRewardPopup* reward =
                    FestivalRewardPopup::create(title, d::kFinalDayProgress, remindThenLeave)) {
                addChild(reward, 100);
                return;
            }
        }
        remindThenLeave();
        return;
    }
    if (const int32_t point = NightDayEndRules::leaveNightFunnelPoint(nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
    DayScenes(*manager, *PlayerProfile::getInstance()).goToNewsScene();
}

void NightLayer::onRestartTouched() { restartDay(); }

void NightLayer::restartDay() {
    namespace d = night_day_detail;
    if (leaving_) return;
    leaving_ = true;
    if (DayStatsEvent* stats = Analytics::getInstance()->getDayStats()) stats->resetCounters();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->endProvisionalSession(false);
    profile->restoreFromBackup(d::kSnapshotFile, false);
    if (nightDay == 1) {
        const auto& names = achievementNameMap();
        if (const auto found = names.find("ACH_YOU_TRIED"); found != names.end())
            setSteamAchievementProgress(found->second, 100.0f);
    }
    DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).goToNewsScene();
}

void NightLayer::updateNextDayButton(int32_t funds) {
    namespace d = night_day_detail;
    // A screen opened away from a played day keeps its button as it was made.
    AdvButton* dayButton = menu_.dayButton;
    if (!dayButton || isShopOnly()) return;
    const bool bankrupt = funds < 0;
    dayButton->loadTextures(bankrupt ? d::kBankruptNormal : d::kNextDayNormal,
                            bankrupt ? d::kBankruptPressed : d::kNextDayPressed, "",
                            engine::ui::Widget::TextureResType::PLIST);
    const std::string title = bankrupt
                                  ? I18N::translate("Bankrupt",
                                                    "Button label to close the pizza shop if the player does not have "
                                                    "enough money to continue playing")
                                  : I18N::translate("Next Day", "Button label to continue to the next day");
    dayButton->setTitle(title, getFontName(getGameLanguageCode(false), true), d::kCaptionSize, d::kCaptionColor,
                        d::kCaptionColor, d::kCaptionBox, d::kCaptionBox);
    if (AdvLabel* caption = dayButton->getCaption()) caption->enableWrap(false);
    dayButton->setClickSound(d::kClickSound, 1.0f);
}

void NightLayer::showBankruptPrompt() {
    namespace d = night_day_detail;
    if (getChildByName(BANKRUPT_PROMPT_NAME)) return;
    AudioManager::getInstance()->playEffect(d::kClickSound);
    std::string body = I18N::translate("You are a bankrupt! Would you like to restart day %d?",
                                       "Dialog shown if the player does not have enough money to continue playing");
    if (const size_t mark = body.find("%d"); mark != std::string::npos) body.replace(mark, 2, std::to_string(nightDay));
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kPromptFrame);
    const engine::Size frameSize = frame ? frame->getOriginalSize() : engine::Size();
    // No green button: the only answer is the red "Restart", which replays the day just played.
    PromptLayer* prompt = PromptLayer::create(
        body, "",
        I18N::translate("Restart",
                        "Button label to restart from last day if the player does not have enough "
                        "money to continue playing"),
        [this](bool accepted) {
            if (!accepted) restartDay();
        },
        d::kPromptPicture, frameSize, d::kPromptTextScale, true);
    if (!prompt) return;
    prompt->setName(BANKRUPT_PROMPT_NAME);
    addChild(prompt, 100);
    prompt->addTitle(I18N::translate("You are out of funds!",
                                     "Title of dialog shown if the player does not have "
                                     "enough money to continue playing"),
                     d::kPromptTitleScale);
    if (getScale() > 0) prompt->setScale(1.0f / getScale());
    // The night layer itself sits at the visible origin; the prompt covers the visible area from there.
    prompt->setPosition(convertToNodeSpace(engine::Director::getInstance()->getVisibleOrigin()));
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kPromptFadeSeconds));
}

void NightLayer::popInNextDayButton() {
    namespace d = night_day_detail;
    AdvButton* dayButton = menu_.dayButton;
    if (!dayButton || dayButton->isVisible()) return;
    // The button rests at the scale the menu gave it when it was made.
    const float scale = scales_.nextDayScale;
    dayButton->setScale(d::kPopStartScale * scale);
    dayButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(d::kPopDelay), engine::CallFunc::create([dayButton] { dayButton->setVisible(true); }),
        engine::EaseQuarticActionOut::create(engine::ScaleTo::create(d::kPopGrowSeconds, d::kPopPeakScale * scale)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(d::kPopSettleSeconds, scale)), nullptr));
}

void NightLayer::addFunds(int32_t amount) {
    DayLedger::getInstance().adjustFunds(amount);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The meters' refresh leaves a sold pizzeria's meter as it was written.
    refreshMoneyMeters();
    updateNextDayButton(profile->getFunds());
}
