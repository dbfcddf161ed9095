// What the settings popup's buttons do: the language change, full screen, the picture quality, data sharing,
// the twice-asked erase and the account.
#include <string>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefault.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/title/GameReset.h"
#include "game/loading/GameDataLoad.h"
#include "title/AccountPopup.h"
#include "title/DataCollectionLayer.h"
#include "title/EraseDataPopup.h"
#include "title/LoginLayer.h"
#include "title/SelectLanguageLayer.h"
#include "title/SettingsLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"

namespace settings_actions_detail {
// These are the stacking values handed to openOver: the language, erase and account popups take
// 100, the sign-in 101, and the data-sharing popup and the restart notice 1000, so a notice is
// never ranked below the popup that led to it.
constexpr int kOverZ = 100;
constexpr int kLoginZ = 101;
constexpr int kNoticeZ = 1000;
constexpr const char* kGraphicsDefault = "PREFERRED_GFX";
constexpr const char* kFullscreenKey = "fullscreen_mode";
// The rivals' title keys are numbered from 1, so the loop that uses this runs from 1 to 9
// inclusive.
constexpr int kCompetitorTitles = 9;
constexpr const char* kResetReason = "MANUAL_RESET";
}  // namespace settings_actions_detail

// ---- language ---------------------------------------------------------------------------------------------------

void SettingsLayer::openLanguages() {
    // A press that arrives while the popup is already closing is dropped, so nothing new opens
    // over a popup on its way out.
    if (isClosing()) return;
    popup_parts::openOver(
        this, SelectLanguageLayer::create([this](const std::string& code) { showLanguageRestartPrompt(code); }),
        settings_actions_detail::kOverZ);
}

// Picking a language changes nothing yet; only the restart answer applies it. The code is copied
// into the prompt's callback, because the reference passed in need not outlive this call.
void SettingsLayer::showLanguageRestartPrompt(const std::string& code) {
    // Green "No" keeps the day; the red answer restarts it in the new language.
    PromptLayer* prompt = PromptLayer::create(
        I18N::translate("Changing the language requires restarting the current game day, do you want to restart now?",
                        "Confirmation dialog message"),
        I18N::translateNoComment("No"), CSVManager::getInstance()->getMiscLine("settings_menu_restart"),
        [code](bool keep) {
            if (!keep) applyLanguageChange(code);
        });
    if (prompt) prompt->setName("languagePrompt");
    popup_parts::openOver(this, prompt, settings_actions_detail::kOverZ);
}

void SettingsLayer::applyLanguageChange(const std::string& code) {
    namespace d = settings_actions_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->endProvisionalSession(false);
    profile->setCurrentLanguage(code);
    I18N::I18nUtils::getInstance().clearCatalogues();
    // The code to load is asked for again instead of being taken from the parameter, so the
    // profile must already hold the new language here. The old catalogues are cleared before this
    // line too, since clearing them after it would drop the texts just read.
    loadTranslationFile(getGameLanguageCode(false));
    GameDataLoad::getInstance()->reload();
    // The rivals' shop names are made up in the language of the day they were made.
    for (int i = 1; i <= d::kCompetitorTitles; ++i)
        profile->setString("competitor_shop_title_" + std::to_string(i), "", true);
    // One save covers the new language and the nine emptied titles, and it runs before the scene
    // change so that the title starts from a stored profile.
    profile->save();
    DayScenes::goToTitleScene();
}

// ---- full screen and picture quality ------------------------------------------------------------------------

void SettingsLayer::toggleFullscreen() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Without a view nothing is stored either, so the kept choice does not part from what the
    // screen shows.
    if (!view) return;
    // The new state comes from the view and not from the stored flag, so a press flips what is on
    // screen even when the game was started with "-windowed" against the stored choice.
    const bool fullscreen = !view->isFullscreen();
    // Kept with the profile: the next start opens the same way unless told "-windowed".
    PlayerProfile::getInstance()->setBool(settings_actions_detail::kFullscreenKey, fullscreen, true);
    if (fullscreen) {
        view->setFullscreen();
    } else {
        const engine::Size size = view->getFrameSize();
        view->setWindowed(int(size.width), int(size.height));
    }
    // The icon shows what the next press will do: in full screen it offers the window, and in a
    // window it offers full screen.
    if (fullscreenButton_) fullscreenButton_->setIcon(fullscreen ? "ui/windowed_icon" : "ui/fullscreen_icon");
}

void SettingsLayer::toggleGraphicsQuality() {
    namespace d = settings_actions_detail;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // This is the state after the press. Only a stored "HDR" counts as already on, so a missing or
    // different value turns it on: from an unset key the first press writes "HDR", the second "HD"
    // and the third "HDR" again.
    const bool sharp = defaults->getStringForKey(d::kGraphicsDefault) != "HDR";
    defaults->setStringForKey(d::kGraphicsDefault, sharp ? "HDR" : "HD");
    // The choice takes effect after a restart, so it is written out at once and does not wait for
    // a later save.
    defaults->flush();
    if (graphicsMute_) {
        // A second press can come within the 0.15 or 0.3 seconds of the last animation. Left
        // running, an earlier shrink would reach its Hide after the mark had been shown again.
        graphicsMute_->stopAllActions();
        if (!sharp) {
            graphicsMute_->setVisible(true);
            // Both directions meet at half size: the mark grows from 0.5 to 1, and the other
            // branch shrinks it to 0.5 before hiding it. Setting the scale here also covers a
            // shrink that was stopped midway.
            graphicsMute_->setScale(0.5f);
            graphicsMute_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
        } else {
            graphicsMute_->runAction(engine::Sequence::create(
                engine::EaseBackIn::create(engine::ScaleTo::create(0.15f, 0.5f)), engine::Hide::create(), nullptr));
        }
    }
    showRestartNotice(nullptr);
}

// The callback ignores which answer was given, so onOkay runs for whatever answer the prompt
// reports. An empty function is allowed and means that nothing follows.
void SettingsLayer::showRestartNotice(const std::function<void()>& onOkay) {
    PromptLayer* notice = PromptLayer::create(
        I18N::translate("You need to restart the game for the changes to take effect.", "Notification message"),
        I18N::translateNoComment("Okay"), "", [onOkay](bool) {
            if (onOkay) onOkay();
        });
    if (notice) notice->setName("restartNotice");
    popup_parts::openOver(this, notice, settings_actions_detail::kNoticeZ);
}

// ---- data sharing ---------------------------------------------------------------------------------------------

void SettingsLayer::openDataSharing() {
    if (isClosing()) return;
    // The counted reference keeps this popup alive for as long as the data-sharing popup holds the
    // callback, so the answer can still reach it.
    engine::RefPtr<SettingsLayer> self(this);
    popup_parts::openOver(this,
                          DataCollectionLayer::create([self](bool changed, const std::function<void()>& followUp) {
                              self->onDataSharingChanged(changed, followUp);
                          }),
                          settings_actions_detail::kNoticeZ);
}

// An unchanged choice ends here, without a notice and without calling followUp. A change updates
// the caption at once, while closing the popup and calling followUp wait until the notice is
// answered.
void SettingsLayer::onDataSharingChanged(bool changed, const std::function<void()>& followUp) {
    if (!changed) return;
    updateDataSharingCaption();
    engine::RefPtr<SettingsLayer> self(this);
    showRestartNotice([self, followUp] {
        // Closing goes through the close button's own click, so it takes the same path as a
        // player's press. The isClosing check keeps it from being started twice, and followUp runs
        // in either case.
        if (AdvButton* close = self->getCloseButton(); close && !self->isClosing()) close->performClick();
        if (followUp) followUp();
    });
}

// ---- erasing the save ------------------------------------------------------------------------------------------

void SettingsLayer::askToErase() {
    if (isClosing()) return;
    popup_parts::openOver(this, EraseDataPopup::create([this](bool keep) {
                              if (!keep) askToEraseAgain();
                          }),
                          settings_actions_detail::kOverZ);
}

void SettingsLayer::askToEraseAgain() {
    // The second question: green keeps the game, and only the red answer erases; closing it keeps the game.
    PromptLayer* prompt = PromptLayer::create(
        I18N::translate("Everything you built in your shop will be gone, and a new game starts. Erase everything?",
                        "Second question before erasing the player's save file"),
        I18N::translate("Keep", "Button label to cancel the erasure the player's save file"),
        I18N::translate("Erase everything", "Button label that erases the player's save file for good"), [](bool keep) {
            if (!keep) eraseSaveData();
        });
    if (prompt) prompt->setName("eraseAgainPrompt");
    popup_parts::openOver(this, prompt, settings_actions_detail::kOverZ);
}

void SettingsLayer::eraseSaveData() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The reset log tells which account left which day, so both are read before the reset.
    const std::string accountId = profile->getBrindlexId();
    const uint32_t day = profile->getDay();
    // Consent is read before the reset as well, so the choice made by the player who is leaving
    // decides whether the log is sent.
    const bool allowed = isDataCollectionAllowed();
    GameReset(*PlayerProfile::getInstance()).run(false);
    if (allowed) Analytics::getInstance()->sendResetDataLog(settings_actions_detail::kResetReason, accountId, day);
    // Analytics is reset only after the log has been handed over, and this happens whether or not
    // a log was allowed.
    Analytics::getInstance()->reset();
    // Set after the reset and before the save, so the stored profile is not taken for a fresh
    // install at the next start.
    profile->setFreshInstall(false);
    profile->save();
    DayScenes::goToTitleScene();
}

// ---- account --------------------------------------------------------------------------------------------------

void SettingsLayer::onAccountButton() {
    namespace d = settings_actions_detail;
    if (isClosing()) return;
    // The order of the checks decides what opens: a session leads to the account popup even for an
    // opted-out player, then an opt-out leads to the data-sharing question, and only a player with
    // neither goes straight to the sign-in.
    if (ServerAPI::getInstance()->hasSession()) {
        popup_parts::openOver(this, AccountPopup::create(), d::kOverZ);
        return;
    }
    if (PlayerProfile::getInstance()->isDataCollectionOptOut()) {
        // Signing in shares play data: an opted-out player is asked first, and a yes leads on to the sign-in.
        engine::RefPtr<SettingsLayer> self(this);
        popup_parts::openOver(this, DataCollectionLayer::create([self](bool changed, const std::function<void()>&) {
                                  // Unlike onDataSharingChanged, this path shows no restart notice
                                  // and ignores the follow-up it is given; it goes directly on to
                                  // the sign-in. No change, or a popup already closing, ends it
                                  // here.
                                  if (!changed || self->isClosing()) return;
                                  self->updateDataSharingCaption();
                                  self->openLogin();
                              }),
                              d::kNoticeZ);
        return;
    }
    openLogin();
}

void SettingsLayer::openLogin() {
    popup_parts::openOver(this, LoginLayer::create(nullptr), settings_actions_detail::kLoginZ);
}
