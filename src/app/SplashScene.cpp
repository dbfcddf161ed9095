#include "app/SplashScene.h"

#include <algorithm>
#include <iterator>

#include "app/GameDataLoading.h"
#include "app/ProgressNotice.h"
#include "app/StartScene.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "engine/base/Utils.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/FrameStats.h"
#include "engine/services/Scheduler.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/events/TimedEventStarts.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "title/LoginLayer.h"
#include "title/UpdateAvailableLayer.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupView.h"
#include "ui/PromptLayer.h"
#include "platform/GameLogFile.h"

namespace splash_scene_detail {

constexpr const char* kSplashSheet = "Splash";
constexpr const char* kCloseButtonFrame = "ui/xbutton_normal";
constexpr const char* kUiSheet = "UI Sprites";
constexpr const char* kSplashFrame = "splash_screen";
constexpr const char* kLoadingFrame = "loading_screen";
constexpr const char* kTicketPicture = "loading_screen_ticket.ccz";
constexpr const char* kLastUpdateCheckKey = "last_update_check";
constexpr const char* kAverageLoadingTimeKey = "average_loading_time";
constexpr const char* kFunnyComment = "Funny loading progress description";
constexpr const char* kLoginTitleComment = "Popup title for player id is active in another device.";
constexpr int kPopupZ = 1000;
constexpr int kLoginPopupZ = 1001;
constexpr int kUpdatePopupZ = 4;
constexpr float kPromptFadeSeconds = 0.2f;
constexpr float kSplashFadeSeconds = 0.2f;
constexpr float kProgressStepSeconds = 0.5f;
// Work per frame spent loading the first scene's sheets, so the splash's frames stay smooth.
constexpr double kSheetLoadSliceSeconds = 0.012;
// The most frames a loading step waits for the work it needs from the side (the tables out of the archive, the
// UI sheet's pictures); past them it takes what is missing itself, so a slow machine loads late but never stalls.
constexpr int kMostWaitFrames = 30;
// The splash's picture is waited for at least as long as those frames take at the game's pace, however fast the
// frames come (a run without a window makes them as fast as it can): decoding it in a frame holds that frame.
constexpr double kLeastPictureWaitSeconds = 0.5;
// The sounds the loading readies for the first pizza's painting.
constexpr const char* kPreloadedSounds[] = {"Audio/Painting toppings 01", "Audio/Painting toppings 02"};

// The ticket's start: its top-right corner on the background's left edge, just below the rail.
constexpr float kTicketStartY = 0.918f;
constexpr float kLabelRaise = 0.015f;
constexpr float kLabelSize = 0.03f;

// Login answers that the sequence handles by code.
constexpr int kLoginErrorFailedData = 1;
constexpr int kLoginErrorInvalidSession = 4;
constexpr int kLoginErrorActiveElsewhere = 7;

// The loading lines of the start-up go to the engine log and to "game.log" (once: the game log takes the
// engine's lines too while it runs).
void traceLine(const char* line) {
    engine::log("%s", line);
    if (!platform::GameLogFile::isCapturing()) appendToGameLog(line);
}

// The larger of the two ratios: the picture covers the whole scene.
float coverScale(const engine::Size& scene, const engine::Size& picture) {
    if (picture.width <= 0 || picture.height <= 0) return 1.0f;
    return std::max(scene.width / picture.width, scene.height / picture.height);
}

}  // namespace splash_scene_detail

engine::Scene* SplashScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashScene* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() { return engine::createAndInit<SplashScene>(); }

SplashScene::~SplashScene() {
    *alive_ = false;
    releaseSheet();
}

void SplashScene::releaseSheet() {
    if (!sheetHeld_) return;
    sheetHeld_ = false;
    // What the splash shows keeps its pictures until it goes.
    SheetHolds::getInstance()->unload(splash_scene_detail::kSplashSheet);
}

float SplashScene::ticketDurationFor(float averageMs) { return averageMs > 0 ? averageMs / 1000.0f * 0.6f : 0.0f; }

float SplashScene::nextAverageLoadingTime(float storedMs, float measuredMs) {
    return storedMs > 0 ? (storedMs * 4 + measuredMs) / 5 : measuredMs;
}

bool SplashScene::init() {
    namespace d = splash_scene_detail;
    if (!BaseScene::init()) return false;
    setName("splash");
    startTimeMs_ = engine::utils::getTimeInMilliseconds();

    d::traceLine("Loading spritesheets...");
    GameManager* game = GameManager::getInstance();
    game->readSpriteSheetTable();
    {
        // The splash's pictures decode on the side while the rest of the launch runs; the first frames take
        // them in a slice at a time.
        engine::Texture2D::DeferScope deferPixels;
        pictureAskedAt_ = engine::work_budget::now();
        SheetHolds::getInstance()->load(d::kSplashSheet);
        sheetHeld_ = true;
        buildScreen();
    }

    // The remote configuration first; the rest of the sequence follows whatever it answered, but never before
    // the splash's first frame is on screen: the player sees the game start at once, the loading after it.
    std::weak_ptr<bool> alive = alive_;
    RemoteConfig::getInstance()->request([this, alive](bool) {
        engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, alive] {
            if (auto living = alive.lock(); living && *living) configAnswered_ = true;
        });
    });

    scheduleOnce([this](float) { resourcesReady_ = true; }, kMinimumDisplaySeconds, kResourceCompleteKey);
    scheduleUpdate();
    return true;
}

void SplashScene::buildScreen() {
    namespace d = splash_scene_detail;
    const engine::Size scene = getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // The splash picture first: it shows alone first, so its page is the first to decode.
    splashPicture_ = engine::Sprite::createWithSpriteFrameName(d::kSplashFrame);
    splashPicture_->setName("splashPicture");
    splashPicture_->setScale(d::coverScale(scene, splashPicture_->getContentSize()));
    splashPicture_->setPosition(scene.width / 2, scene.height / 2);
    addChild(splashPicture_, 2);

    loadingBackground_ = engine::Sprite::createWithSpriteFrameName(d::kLoadingFrame);
    loadingBackground_->setName("loadingBackground");
    const engine::Size background = loadingBackground_->getContentSize();
    const float m = d::coverScale(scene, background);
    loadingBackground_->setScale(m);
    loadingBackground_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    loadingBackground_->setPosition(scene.width / 2, scene.height);
    addChild(loadingBackground_, 0);

    engine::Sprite* ticket = engine::Sprite::create(d::kTicketPicture);
    if (!ticket) ticket = engine::Sprite::createWithSpriteFrameName(d::kTicketPicture);
    ticket->setName("ticket");
    ticket->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    ticket->setPosition(0, background.height * d::kTicketStartY);
    loadingBackground_->addChild(ticket);
    const float flight = ticketDurationFor(PlayerProfile::getInstance()->getAverageLoadingTime());
    ticket->runAction(engine::EaseSineOut::create(engine::Spawn::create(
        engine::MoveTo::create(flight, engine::Vec2(background.width * kTicketEndX, background.height * kTicketEndY)),
        engine::ScaleTo::create(flight, kTicketEndScale), nullptr)));

    progressLabel_ =
        AdvLabel::create(getFontName(getGameLanguageCode(false), true), "", engine::TextHAlignment::CENTER);
    progressLabel_->setName("progressLabel");
    progressLabel_->setFontSize(background.height * d::kLabelSize * m);
    progressLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    progressLabel_->setPosition(scene.width / 2,
                                scene.height / 2 - visible.height / 2 + background.height * d::kLabelRaise * m);
    addChild(progressLabel_, 3);

    // Nothing shows until the splash picture is in (showSplashPicture); the picture is opaque and covers the
    // scene, so what lies under it is drawn from its fade on.
    splashPicture_->setVisible(false);
    loadingBackground_->setVisible(false);
}

void SplashScene::showSplashPicture() {
    namespace d = splash_scene_detail;
    pictureShown_ = true;
    splashPicture_->setVisible(true);
    engine::FrameStats::noteFirstPicture();
    auto say = [this](const char* text) {
        return engine::CallFunc::create([this, text] { setProgressText(I18N::translate(text, d::kFunnyComment)); });
    };
    auto uncover = engine::CallFunc::create([this] { loadingBackground_->setVisible(true); });
    // Once faded out the picture lets go of its page, so its 4 MB are not held while the first scene loads.
    auto letGo = engine::CallFunc::create([this] {
        splashPicture_->setVisible(false);
        splashPicture_->setTexture(nullptr);
    });
    splashPicture_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSplashPictureSeconds), uncover, engine::FadeOut::create(d::kSplashFadeSeconds),
        letGo, say("Preparing toppings..."), engine::DelayTime::create(d::kProgressStepSeconds),
        say("Warming up the oven..."), engine::DelayTime::create(d::kProgressStepSeconds), say("Kneading the dough..."),
        nullptr));
}

void SplashScene::setProgressText(const std::string& text) {
    if (progressLabel_) progressLabel_->setString(text);
}

bool SplashScene::runLoadingStep() {
    namespace d = splash_scene_detail;
    // One step a frame, each short enough to keep the loading screen moving; false once the sequence is through
    // (or the game is ending).
    switch (loadingStep_) {
    case LoadingStep::Services:
        ServerAPI::getInstance()->setGameId(kGameId);
        Analytics::getInstance()->startStatsSession();
        EventSystem::getInstance()->updateStoryStates();
        TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                         *PlayerProfile::getInstance())
            .initRecurringEvent(false);
        loadingStep_ = LoadingStep::Sounds;
        return true;
    case LoadingStep::Sounds:
        // The sound's libraries are mapped on the side since the splash showed; the frames wait for them a while.
        if (AudioManager::getInstance()->isPreparing() && ++stepWaitFrames_ <= d::kMostWaitFrames) return true;
        stepWaitFrames_ = 0;
        // Each sound decodes whole here, a good part of a frame's time: one a frame.
        if (soundsPreloaded_ == 0) d::traceLine("Preload sounds...");
        AudioManager::getInstance()->preloadEffects({d::kPreloadedSounds[soundsPreloaded_]});
        if (++soundsPreloaded_ == std::size(d::kPreloadedSounds)) loadingStep_ = LoadingStep::Profile;
        return true;
    case LoadingStep::Profile: {
        d::traceLine("Loading profile...");
        // The launch has read the profile already (its volumes are set from it); a restart keeps the one in use.
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (!profile->getActiveStorage()) profile->load();
        d::traceLine("Init analytics...");
        Analytics::getInstance();
        Analytics::sendStorageDiagnostics();
        loadingStep_ = LoadingStep::Translations;
        return true;
    }
    case LoadingStep::Translations:
        d::traceLine("Loading translation file");
        loadTranslationFile(getGameLanguageCode(false));
        d::traceLine("Done");
        loadingStep_ = LoadingStep::GameData;
        return true;
    case LoadingStep::GameData:
        // The tables' members come out of the archive on the side; the frames wait for them a while.
        if (DataArchiveSession::isTakingOutInBackground() && ++stepWaitFrames_ <= d::kMostWaitFrames) return true;
        stepWaitFrames_ = 0;
        if (!loadGameDataOrExplain()) {
            // Nothing can be played without the game's tables: the game ends once the player has read why.
            loadingStep_ = LoadingStep::Done;
            if (engine::Application* application = engine::Application::getInstance()) application->setExitCode(1);
            engine::Director::getInstance()->end();
            return true;
        }
        tellAboutUnreadableProgress();
        loadingStep_ = LoadingStep::PlatformAndLogin;
        return true;
    case LoadingStep::PlatformAndLogin:
        // The store's prompt and the login's popups draw on the UI sheet: it has come in a part a frame since
        // the splash showed, and is held for the rest of the run from here.
        if (SheetHolds::getInstance()->runPreload(d::kSheetLoadSliceSeconds) && ++stepWaitFrames_ <= d::kMostWaitFrames)
            return true;
        stepWaitFrames_ = 0;
        SheetHolds::getInstance()->load(d::kUiSheet);
        loadingStep_ = LoadingStep::Done;
        if (PlayerProfile::getInstance()->getPlayerAge() < kStoreMinimumAge) platformStepDone_ = true;
        else initSteam();  // answers through the listener operations before it returns
        // The first scene's sheets load a slice a frame while the splash shows; it hands over once they are in.
        preloadStartSceneSheets();
        checkVersionThenLogin();
        return true;
    case LoadingStep::Done: return false;
    }
    return false;
}

void SplashScene::checkVersionThenLogin() {
    namespace d = splash_scene_detail;
    // A sync that ends while the loading screen shows (after the chooser, or a sign-in from the login popup)
    // ends the login step here: the loading screen hands over to the title itself.
    std::weak_ptr<bool> stillHere = alive_;
    ServerAPI::getInstance()->setSyncHandOver([this, stillHere] {
        if (auto living = stillHere.lock(); living && *living) loginStepDone_ = true;
    });
    // The server did not answer the configuration in time: the rest goes on offline.
    if (serverGivenUp_) {
        loginStepDone_ = true;
        return;
    }
    uint32_t last = 0;
    engine::parseIntegerStrict(PlayerProfile::getInstance()->getString(d::kLastUpdateCheckKey, "0"), last);
    if (uint64_t(last) + kVersionCheckIntervalSeconds >= uint64_t(getServerTime())) {
        runLoginStep();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    versionAwaited_ = true;
    ServerAPI::getInstance()->checkVersion(getPlatformName(), getAppVersionString(),
                                           normalizeLanguageCode(getGameLanguageCode(false)),
                                           [this, alive](uint32_t status, const std::string&) {
                                               if (auto living = alive.lock(); !living || !*living) return;
                                               // Too late: the loading went on without it.
                                               if (!versionAwaited_) return;
                                               versionAwaited_ = false;
                                               onVersionStatus(status);
                                           });
}

void SplashScene::onVersionStatus(uint32_t status) {
    namespace d = splash_scene_detail;
    if (status == 2 || status == 3) {
        // The notice, then the login; the check is asked again at the next start.
        if (UpdateAvailableLayer* notice = UpdateAvailableLayer::create([this] { runLoginStep(); })) {
            addChild(notice, d::kUpdatePopupZ);
            resetMouseCursor();
        } else {
            runLoginStep();
        }
        return;
    }
    if (status > 3) engine::log("Version check: unknown status %u; loading goes on", status);
    PlayerProfile::getInstance()->setUInt(d::kLastUpdateCheckKey, getServerTime(), false);
    runLoginStep();
}

void SplashScene::runLoginStep() {
    ServerAPI* server = ServerAPI::getInstance();
    const std::string session = server->getSession();
    if (session.empty()) {
        loginStepDone_ = true;
        return;
    }
    if (serverGivenUp_) {
        loginStepDone_ = true;
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    loginAwaited_ = true;
    server->loginWithSession(
        session,
        [this, alive](uint32_t revision, const std::map<std::string, std::string>& data) {
            if (auto living = alive.lock(); !living || !*living || !loginAwaited_) return;
            loginAwaited_ = false;
            // The login step ends with the cloud-save decision: at once, or once the player chose in the
            // chooser (the sync's hand-over, set in checkVersionThenLogin, ends it then).
            ServerAPI* api = ServerAPI::getInstance();
            api->handleLoginData(data, revision);
            if (!api->isSyncChoiceOpen()) loginStepDone_ = true;
        },
        [this, alive](const std::string& message, int errorCode) {
            if (auto living = alive.lock(); !living || !*living || !loginAwaited_) return;
            loginAwaited_ = false;
            engine::log("Failed! %s", message.c_str());
            onLoginFailed(message, errorCode);
        });
}

void SplashScene::onLoginFailed(const std::string&, int errorCode) {
    namespace d = splash_scene_detail;
    switch (errorCode) {
    case d::kLoginErrorActiveElsewhere:
        showLoginProblem(I18N::translate("Your ID is active in another game session. Please wait for a few minutes and "
                                         "try again.",
                                         "Description in situation when player logged in on another device, and try "
                                         "play on previous device."),
                         I18N::translate("Try Again", "Button caption"), [this](PopupView* popup) {
                             popup->close(popup, engine::ui::Widget::TouchEventType::ENDED);
                             if (ActivityIndicator* spinner = ActivityIndicator::create()) spinner->show("");
                             scheduleOnce(
                                 [this](float) {
                                     ActivityIndicator::hide();
                                     runLoginStep();
                                 },
                                 kRetryLoginSeconds, kRetryLoginKey);
                         });
        return;
    case d::kLoginErrorInvalidSession:
        // The session is no good any more. The progress on this computer stays: the login's cloud-save
        // decision settles which progress wins.
        ServerAPI::getInstance()->clearAccount();
        showLoginProblem(I18N::translate("Please login again to continue.",
                                         "Description in situation when login data is obsolete or invalid"),
                         I18N::translate("Login", "Button caption"), [this](PopupView* popup) {
                             if (LoginLayer* login = LoginLayer::create([this](bool) {
                                     if (!ServerAPI::getInstance()->isSyncChoiceOpen()) loginStepDone_ = true;
                                 })) {
                                 addChild(login, d::kLoginPopupZ);
                             } else {
                                 loginStepDone_ = true;
                             }
                             popup->close(popup, engine::ui::Widget::TouchEventType::ENDED);
                         });
        return;
    case d::kLoginErrorFailedData:
        showLoginProblem(I18N::translate("It seems your game progress was failed to load from the server. Please "
                                         "continue with the local progress. Our support team has been notified and "
                                         "are looking for a fix.",
                                         "Popup description for when player logged in but the remote data has errors"),
                         I18N::translate("Okay", ""), [this](PopupView* popup) {
                             popup->close(popup, engine::ui::Widget::TouchEventType::ENDED);
                             loginStepDone_ = true;
                         });
        return;
    default: loginStepDone_ = true; return;
    }
}

void SplashScene::showLoginProblem(const std::string& text, const std::string& buttonCaption,
                                   const std::function<void(PopupView*)>& action) {
    namespace d = splash_scene_detail;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    popup->setName("loginProblem");
    popup->hideCloseButton();
    popup->setTitle(I18N::translate("Can't Log-in", d::kLoginTitleComment));
    popup->addText(engine::TextHAlignment::CENTER, text);
    popup->addGreenButton(buttonCaption, [popup, action] {
        if (!popup->isClosing()) action(popup);
    });
    popup->minimumWidth = int(engine::Director::getInstance()->getVisibleSize().width / 3);
    popup->layout();
    addChild(popup, d::kPopupZ);
}

void SplashScene::onLoggedIn() {
    splash_scene_detail::traceLine("Connected to Steam!");
    ServerAPI* server = ServerAPI::getInstance();
    if (server->hasEmailLogin() && !server->isLinkedToSteam())
        server->linkSteam(getSteamAppIdString(), getSteamAuthTicketHex(), true, nullptr);
    platformStepDone_ = true;
}

void SplashScene::onLoggedOut() {
    namespace d = splash_scene_detail;
    engine::log("[Debug] No store platform - loading");
    d::traceLine("Can't connect to Steam.");
    PromptLayer* prompt = PromptLayer::create(
        I18N::translate("Can't connect to Steam. Looks like Steam app isn't running.", "Error message"),
        I18N::translate("Okay", ""), "", [this](bool) { platformStepDone_ = true; }, "", engine::Size(), 1.0f, false);
    if (!prompt) {
        platformStepDone_ = true;
        return;
    }
    prompt->setName("storePrompt");
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kPromptFadeSeconds));
    addChild(prompt, d::kPopupZ);
    storePrompt_ = prompt;
}

void SplashScene::onLoginError() { platformStepDone_ = true; }

void SplashScene::onServiceDisabled() {
    splash_scene_detail::traceLine("Can't connect to Steam.");
    engine::log("[Debug] No store platform - loading");
    platformStepDone_ = true;
}

void SplashScene::update(float /*dt*/) {
    namespace d = splash_scene_detail;
    // Escape closes the prompt without an answer; the player has seen it all the same.
    if (storePrompt_ && storePrompt_->isClosing()) {
        platformStepDone_ = true;
        storePrompt_ = nullptr;
    }
    if (handedOver_) return;
    if (!pictureShown_) {
        // The splash's pages decode on the side and go to the graphics card a slice a frame, a big one band by
        // band; the window stays dark until they are in, so no frame waits for a whole page (a slow machine
        // shows the picture once the wait runs out, and its first frame takes in what is missing).
        if (engine::Texture2D::finishPendingTextures(d::kSheetLoadSliceSeconds) &&
            (++stepWaitFrames_ <= d::kMostWaitFrames ||
             engine::work_budget::now() - pictureAskedAt_ < d::kLeastPictureWaitSeconds))
            return;
        stepWaitFrames_ = 0;
        showSplashPicture();
    }
    // Updates run before the frame is drawn: the second frame's update is the first after the splash showed.
    // From there the tables come out of the archive and the sound's libraries are mapped on the side, and the UI
    // sheet comes in a part a frame.
    if (framesShown_ == 1) {
        DataArchiveSession::takeOutAllInBackground();
        AudioManager::getInstance()->prepare();
        SheetHolds::getInstance()->preload({d::kUiSheet}, false);
    }
    if (configAnswered_ && !loadingStarted_ && framesShown_ > 0) loadingStarted_ = true;
    ++framesShown_;
    watchServerWait();
    if (handedOver_) return;
    // A frame that runs a step of the loading sequence loads no sheet part besides.
    if (loadingStarted_ && runLoadingStep()) return;
    if (loadingStarted_ && !popupPagesAsked_) {
        // The loading sequence is through, so the UI sheet is in: the pages of every popup's window, ribbon and
        // close button decode on the side from here and come in a few a frame, so the first popup opened waits
        // for none of them. A frame of its own, as each of the steps below.
        popupPagesAsked_ = true;
        engine::Texture2D::DeferScope deferPixels;
        for (const char* frame : {PopupView::WINDOW_FRAME, PopupView::RIBBON_FRAME, d::kCloseButtonFrame})
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return;
    }
    const bool loadingSheets = SheetHolds::getInstance()->runPreload(d::kSheetLoadSliceSeconds);
    if (!loadingStarted_) return;
    if (!resourcesReady_ || !platformStepDone_ || !loginStepDone_ || loadingSheets) return;
    if (!startScene_) {
        releaseSheet();
        // Built behind the loading screen; its other pictures decode on the side.
        engine::Texture2D::DeferScope deferPixels;
        startScene_ = makeStartScene();
        // Pages the build asked for that the scene does not show stay asleep until drawn; the popups' common
        // pages, asked for ahead, come in all the same.
        engine::SpriteFrameCache::getInstance()->sleepComingPagesNotShownBy(startScene_.get());
        for (const char* frame : {PopupView::WINDOW_FRAME, PopupView::RIBBON_FRAME, d::kCloseButtonFrame})
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        // With nothing of it left to take in, it shows at once; else the next frames take the rest.
        if (!engine::BuildSteps::anyPending() && engine::Texture2D::pendingTextureCount() == 0) handOver();
        return;
    }
    // Then, a slice a frame, the parts of its build it queued for later and its pictures; it shows once all are in.
    if (engine::BuildSteps::anyPending()) {
        engine::BuildSteps::runSlice(d::kSheetLoadSliceSeconds);
        return;
    }
    if (engine::Texture2D::finishPendingTextures(d::kSheetLoadSliceSeconds)) return;
    handOver();
}

void SplashScene::watchServerWait() {
    // The clock, not the frames' time: a headless run steps every frame as one interval however long it took.
    const int64_t now = engine::utils::getTimeInMilliseconds();
    const int64_t sinceLastFrameMs = serverWaitClockMs_ < 0 ? 0 : std::max<int64_t>(0, now - serverWaitClockMs_);
    serverWaitClockMs_ = now;
    if (serverGivenUp_ || !waitingOnServer()) {
        showWaitIndicator(false);
        return;
    }
    serverWaitSeconds_ += float(sinceLastFrameMs) / 1000.0f;
    // Once the loading screen has shown its minimum time, the player is shown that it waits on the server
    // (not over the store's prompt, which waits on the player).
    showWaitIndicator(resourcesReady_ && !storePrompt_);
    if (serverWaitSeconds_ <= kMostServerWaitSeconds) return;
    splash_scene_detail::traceLine("The server did not answer in time; loading goes on offline");
    serverGivenUp_ = true;
    showWaitIndicator(false);
    const bool inSequence = versionAwaited_ || loginAwaited_;
    versionAwaited_ = false;
    loginAwaited_ = false;
    // The configuration's own completion may still come: the cached configuration serves until then.
    configAnswered_ = true;
    if (inSequence) loginStepDone_ = true;
}

void SplashScene::showWaitIndicator(bool show) {
    if (show == waitIndicatorShown_) return;
    if (show) {
        ActivityIndicator* indicator = ActivityIndicator::create();
        if (!indicator) return;
        indicator->show("");
    } else {
        ActivityIndicator::hide();
    }
    waitIndicatorShown_ = show;
}

void SplashScene::handOver() {
    namespace d = splash_scene_detail;
    handedOver_ = true;
    showWaitIndicator(false);
    // From here on a finished sync opens the title by itself.
    ServerAPI::getInstance()->setSyncHandOver(nullptr);
    unscheduleUpdate();
    const float elapsed = float(engine::utils::getTimeInMilliseconds() - startTimeMs_);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Into the main storage and the day's copy; saved with the profile's next save.
    profile->setFloat(d::kAverageLoadingTimeKey, nextAverageLoadingTime(profile->getAverageLoadingTime(), elapsed),
                      true);
    engine::Scene* start = startScene_.get();
    if (!start) releaseSheet();
    engine::Director::getInstance()->replaceScene(start ? start : makeStartScene());
    startScene_ = nullptr;
}
