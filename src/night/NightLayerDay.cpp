// The ways out of the night: from the receipt to the menu and back, Next Day (or the bankruptcy prompt), a
// story chapter's start through the title, and Restart Day from the day's snapshot.
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "net/Analytics.h"
#include "net/ServerAPI.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "ui/AdvButton.h"
#include "ui/DropDownPopupManager.h"
#include "ui/MoneyMeter.h"
#include "ui/PromptLayer.h"
#include "ui/SignUpReminderPopup.h"

namespace night_day_detail {

constexpr int32_t kReminderAge = 16;
constexpr const char* kSnapshotFile = "last_day.dat";

}  // namespace night_day_detail

int32_t NightLayer::leaveReceiptFunnelPoint(int32_t night) {
    switch (night) {
    case 1: return 23;
    case 2: return 48;
    case 3: return 54;
    case 4: return 58;
    case 5: return 61;
    case 6: return 63;
    case 7: return 66;
    default: return -1;
    }
}

int32_t NightLayer::leaveNightFunnelPoint(int32_t night) {
    switch (night) {
    case 1: return 25;
    case 2: return 49;
    case 3: return 55;
    case 4: return 59;
    case 7: return 67;
    default: return -1;
    }
}

void NightLayer::onReceiptContinueTouched() {
    if (PlayerProfile::getInstance()->getFunds() < 0) {
        showBankruptPrompt();
        return;
    }
    showMenuPanel();
    if (const int32_t point = leaveReceiptFunnelPoint(nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
}

void NightLayer::showMenuPanel() {
    if (receiptNode) receiptNode->setVisible(false);
    if (menuFrame) menuFrame->setVisible(true);
}

void NightLayer::onShowReceiptTouched() {
    if (menuFrame) menuFrame->setVisible(false);
    if (receiptNode) receiptNode->setVisible(true);
}

void NightLayer::onNextDayTouched() {
    // Night 1's tutorial: pepperoni first.
    if (toppingPurchaseRequired && !GameManager::getInstance()->isToppingAvailable(PEPPERONI_ID)) return;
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
        if (profile->getPlayerAge() >= d::kReminderAge && !ServerAPI::getInstance()->hasSession()) {
            if (SignUpReminderPopup* reminder =
                    SignUpReminderPopup::create([] { GameManager::getInstance()->goToTitleScene(); })) {
                reminder->setName("signUpReminder");
                addChild(reminder, 100);
                return;
            }
        }
        manager->goToTitleScene();
        return;
    }
    if (const int32_t point = leaveNightFunnelPoint(nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
    manager->goToNewsScene();
}

void NightLayer::onRestartTouched() { restartDay(); }

void NightLayer::restartDay() {
    namespace d = night_day_detail;
    if (leaving_) return;
    leaving_ = true;
    if (DayStatsEvent* stats = Analytics::getInstance()->getDayStats()) stats->reset();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->endProvisionalSession(false);
    profile->restoreFromBackup(d::kSnapshotFile, false);
    if (nightDay == 1) {
        const auto& names = achievementNameMap();
        if (const auto found = names.find("ACH_YOU_TRIED"); found != names.end())
            setSteamAchievementProgress(found->second, 100.0f);
    }
    GameManager::getInstance()->goToNewsScene();
}

void NightLayer::updateNextDayButton(int32_t funds) {
    if (!dayButton || isShopOnly()) return;
    const bool bankrupt = funds < 0;
    const std::string normal = bankrupt ? "ui/bankrupt_red_normal" : "ui/nextday_green_normal";
    const std::string pressed = bankrupt ? "ui/bankrupt_red_pressed" : "ui/nextday_green_pressed";
    dayButton->loadTextures(normal, pressed, "", engine::ui::Widget::TextureResType::PLIST);
    const std::string title = bankrupt ? I18N::translate("Bankrupt", "Button label when the player is out of funds")
                                       : I18N::translate("Next Day", "Button label to go to the next day");
    const engine::Color4B textColor(38, 18, 73, 255);
    dayButton->setTitle(title, getFontName(getGameLanguageCode(false), true), 0.45f, textColor, textColor, 0.9f, 0.9f);
}

void NightLayer::showBankruptPrompt() {
    if (getChildByName("bankruptPrompt")) return;
    std::string body = I18N::translate("You are a bankrupt! Would you like to restart day %d?",
                                       "Body of the popup shown when the player is out of funds");
    if (const size_t mark = body.find("%d"); mark != std::string::npos) body.replace(mark, 2, std::to_string(nightDay));
    PromptLayer* prompt = PromptLayer::create(
        body, I18N::translate("Restart", "Button label to restart the current day"), "", [this](bool accepted) {
            if (accepted) restartDay();
        });
    if (!prompt) return;
    prompt->addTitle(
        I18N::translate("You are out of funds!", "Title of the popup shown when the player is out of funds"), 1.0f);
    prompt->setName("bankruptPrompt");
    addChild(prompt, 100);
}

void NightLayer::popInNextDayButton() {
    if (!dayButton || dayButton->isVisible()) return;
    const float scale = nextDayScale;
    dayButton->setScale(0.65f * scale);
    dayButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { dayButton->setVisible(true); }),
        engine::ScaleTo::create(0.15f, 1.26f * scale), engine::ScaleTo::create(0.23f, scale), nullptr));
}

void NightLayer::addFunds(int32_t amount) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addFunds(amount);
    refreshMoneyMeters();
    updateNextDayButton(profile->getFunds());
}
