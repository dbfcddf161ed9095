#include "app/AppDelegate.h"

#include <cstdlib>

#include "app/GameDataLoading.h"
#include "app/ProgressNotice.h"
#include "app/ScreenWiring.h"
#include "app/SplashScene.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/services/AudioEngine.h"
#include "core/CursorFreeDrawing.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefault.h"
#include "engine/services/ZipUtils.h"
#include "game/days/PlayedTime.h"
#include "game/events/NotificationSchedule.h"
#include "game/settings/SettingsRules.h"
#include "game/events/LocalNotificationRegistry.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/money/StorePurchases.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "platform/CrashReporter.h"
#include "platform/GameLogFile.h"
#include "platform/GameSettings.h"
#include "platform/SingleInstanceLock.h"
#include "platform/SystemMessageBox.h"
#include "ui/MouseHoverDispatcher.h"

namespace app_delegate_detail {

constexpr const char* kTitle = "Fornalia!";
constexpr const char* kAudioExtension = ".mp3";
constexpr const char* kPlayedTimeStampKey = "PLAYED_TIME_LAST_TIME_STAMP";
// Ping answers that mean the session is gone: invalid, or in use in another game.
constexpr int kSessionInvalid = 4;
constexpr int kSessionActiveElsewhere = 7;

// The launch's lines go to the engine log and to "game.log" (once: the game log takes the engine's lines too
// while it runs).
void traceLine(const char* line) {
    engine::log("%s", line);
    if (!platform::GameLogFile::isCapturing()) appendToGameLog(line);
}

}  // namespace app_delegate_detail

bool AppDelegate::wantsWindowedView(const std::string& commandLine) { return commandLine == "-windowed"; }

AppDelegate::AssetSet AppDelegate::chooseAssetSet(uint32_t memoryGiB, float visibleHeight,
                                                  const std::string& preference) {
    if (memoryGiB > kHdrMemoryAboveGiB && (visibleHeight >= kHdrScreenHeight || preference == "HDR"))
        return AssetSet{"HDR", {"HDR", "HDR/Fonts"}, 1536, 2};
    return AssetSet{"HD", {"HD", "HD/Fonts"}, 768, 1};
}

float AppDelegate::contentScaleFor(const AssetSet& set, float visibleHeight) {
    return visibleHeight > 0 ? set.designHeight / visibleHeight : 1.0f;
}

// The loop has put the line in the engine log; the game log takes those lines itself while it captures them.
void AppDelegate::onFrameStatsLine(const std::string& line) {
    if (!platform::GameLogFile::isCapturing()) appendToGameLog(line);
}

void AppDelegate::drawScreenshotFrame() {
    engine::Director* director = engine::Director::getInstance();
    withCursorHidden(director->getRunningScene(), [director] { director->drawScene(); });
}

void AppDelegate::setGLContextAttributes() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::createView() {
    namespace d = app_delegate_detail;
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView()) return true;
    engine::GLView* view = nullptr;
    // "-windowed" wins; otherwise the player's last choice in the settings (full screen until one was made).
    if (!settings_rules::opensFullScreen(getStartupParameters(),
                                         PlayerProfile::getInstance()->getBool("fullscreen_mode", true))) {
        d::traceLine("Attempt to create window");
        view = engine::GLViewImpl::createWithScreenSize(d::kTitle, true);
    } else {
        d::traceLine("Attempt to create fullscreen view");
        view = engine::GLViewImpl::createWithFullScreen(d::kTitle);
    }
    d::traceLine("Done");
    if (!view) {
        d::traceLine("Can't create GLView!");
        platform::SystemMessageBox::show("Error", "Can't create GLView!\nCheck your video driver!");
        // Nothing else is set up: the game cannot show anything.
        setExitCode(1);
        return false;
    }
    const std::string driver = view->describeDriver();
    engine::log("Graphics: %s", driver.c_str());
    platform::CrashReporter::setDetail("graphics", driver);
    d::traceLine("Lock and hide cursor");
    view->setCursorVisible(false);
    view->setCursorLocked(true);
    director->setAnimationInterval(kFrameInterval);
    director->setOpenGLView(view);
    return true;
}

bool AppDelegate::onLaunchFinished() {
    namespace d = app_delegate_detail;
    d::traceLine("Launching");
    // The art recipes are read on the side while the window opens; the splash's pictures are the first to
    // need them.
    engine::ArtLibrary::getInstance()->loadAhead();
    // The settings hold the keys of the player's files; the profile holds the volumes set below.
    wireSaveFailureNotice();
    loadSettingsAndSaves();
    if (!createView()) return false;
    engine::Director* director = engine::Director::getInstance();
    director->setDepthTest(false);

    const engine::Size visible = director->getVisibleSize();
    const AssetSet set = chooseAssetSet(getInstalledMemoryGiB(), visible.height,
                                        engine::UserDefault::getInstance()->getStringForKey(kPreferredGfxKey, ""));
    engine::FileUtils::getInstance()->setSearchPaths(set.searchPaths);
    engine::ArtLibrary::getInstance()->setScale(set.artScale);
    director->setContentScaleFactor(contentScaleFor(set, visible.height));
    MouseHoverDispatcher::install();

    // Our art is not enciphered; the key still comes from the settings, never from here.
    const uint32_t* textureKey = platform::GameSettings::getInstance().textureKey();
    for (int part = 0; part < 4; ++part) engine::ZipUtils::setPvrEncryptionKeyPart(part, textureKey[part]);

    AudioManager* audio = AudioManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    audio->setEffectVolume(profile->getSfxVolume());
    audio->setEffectExtension(d::kAudioExtension);
    audio->setMusicVolume(profile->getMusicVolume());
    audio->setMusicExtension(d::kAudioExtension);

    d::traceLine("Loading splash screen...");
    engine::Scene* splash = SplashScene::createScene();
    if (director->getRunningScene()) {
        director->replaceScene(splash);
    } else {
        d::traceLine("Run scene...");
        director->runWithScene(splash);
    }
    GameManager::getInstance();
    // What the store sells is delivered whichever screen is up when its answer comes.
    StorePurchases::listenToTheStore(*CSVManager::getInstance(), *profile, *DecorManager::getInstance());
    profile->setUInt(d::kPlayedTimeStampKey, getServerTime(), true);
    profile->save();
    d::traceLine("Loading is done");
    return true;
}

void AppDelegate::restartAtSplash() { engine::Director::getInstance()->replaceScene(SplashScene::createScene()); }

void AppDelegate::keepProgress() {
    // The saved storage only: a running day's own copy is still the day's to keep or drop at its end.
    PlayerProfile::getInstance()->save();
}

void AppDelegate::onEnterBackground() {
    engine::log("onPause");
    paused_ = true;
    pauseTime_ = getServerTime();
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::pauseAll();
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    keepProgress();
    Analytics::getInstance()->saveCache();
    Analytics::getInstance()->saveFastCache();
    if (PlayerProfile::getInstance()->isNotifyEnabled()) {
        NotificationSchedule(GameManager::getInstance()->localNotifications(), *PlayerProfile::getInstance())
            .scheduleInto(*LocalNotificationRegistry::getInstance());
        LocalNotificationRegistry::getInstance()->flush();
    }
}

void AppDelegate::onEnterForeground() {
    namespace d = app_delegate_detail;
    engine::log("onResume");
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::resumeAll();
    if (!paused_) return;
    paused_ = false;
    const int32_t away = static_cast<int32_t>(getServerTime() - pauseTime_);
    engine::log("RELOAD: %d", away);
    ServerAPI* server = ServerAPI::getInstance();
    if (away > static_cast<int32_t>(ServerAPI::kPingIntervalSeconds - server->secondsSinceLastPing())) {
        server->ping([](ServerMessage* answer) {
            const int code = ServerAPI::errorCodeOf(answer);
            if (code == d::kSessionInvalid || code == d::kSessionActiveElsewhere) restartAtSplash();
        });
    }
    // A clock moved back by as much counts as a long absence too.
    if (std::abs(int64_t(away)) > kRestartAfterSeconds) {
        RemoteConfig::getInstance()->clearValues();
        restartAtSplash();
    }
}

bool AppDelegate::claimSaveFolder() {
    // Before anything is written there: a copy turned away leaves every file of the folder as it found it.
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (platform::SingleInstanceLock::forThisRun().acquire(folder) !=
        platform::SingleInstanceLock::Result::HeldElsewhere)
        return true;
    platform::SystemMessageBox::show("Fornalia",
                                     "Fornalia is already running.\nOnly one game can use the save folder "
                                     "at a time; switch to the game that is open.");
    return false;
}

int runApplication(const std::string& commandLine) {
    if (!AppDelegate::claimSaveFolder()) return AppDelegate::kAlreadyRunningExitCode;
    // The folder is ours: this run's part of the game log begins, and the reports of an earlier crash get their
    // stack named now that no signal handler is in the way; the player is told of them once, and where they are.
    const std::string logFolder = platform::GameLogFile::folder();
    platform::GameLogFile::startRun(logFolder, FORNALIA_VERSION_TEXT);
    platform::CrashReporter::setDetail("version", FORNALIA_VERSION_TEXT);
    platform::CrashReporter::setDetail("build id", platform::GameLogFile::buildId());
    platform::CrashReporter::resolveReports(logFolder);
    const std::vector<std::string> crashReports = platform::CrashReporter::reportsToTell(logFolder);
    if (!crashReports.empty()) {
        platform::SystemMessageBox::show("Fornalia", platform::CrashReporter::noticeFor(crashReports));
        for (const std::string& report : crashReports) platform::CrashReporter::markTold(report);
    }
    // The rules open the scenes above them through the screen's slots; they are wired before anything runs.
    wireScreenLinks();
    AppDelegate app;
    app.setStartupParameters(commandLine);
    const int exitCode = app.run();
    // Work still running on the side ends before the program does: the libraries it uses (the archive's
    // decryption, the sound's) tidy themselves away as the program ends, and a worker still in them would crash.
    DataArchiveSession::finishBackgroundTakeOut();
    engine::AudioEngine::finishOpeningLibraries();
    // A frame that failed ended the run: it is reported like a crash, never taken for a normal end.
    if (!app.getFailure().empty()) platform::CrashReporter::writeReport(app.getFailure());
    return exitCode;
}
