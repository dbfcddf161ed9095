#pragma once
// The first scene of every run, and of every restart after a long absence. It shows the splash picture, then
// the loading screen with the ticket sliding into its rail and a funny progress line, and meanwhile runs the
// loading sequence: the remote configuration, the game data and translations, the store platform, the
// version check and the login with the stored session. It hands over to the title (or the scene
// FORNALIA_START_SCENE names) on the first frame on which three steps are done: the minimum display time
// (2.2 s), the store-platform step and the login step, and once the scene it hands over to has its pictures.
//
// The loading waits on the server (the configuration, the version check, the sign-in) for at most
// kMostServerWaitSeconds in all, measured on the clock (a slow machine's long frames count as long as they
// took, headless or windowed), with the activity indicator showing once the loading screen has nothing else
// to wait for; past that it goes on offline, as it does with no server, and later answers are let go.
//
// It holds the "Splash" sheet while it lives and loads "UI Sprites" for the rest of the run. It hears the
// store platform through StorePlatformListener: when the store is not running, a prompt holds the hand-over
// until the player acknowledges it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/StorePlatformListener.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "ui/BaseScene.h"

namespace engine {
class Sprite;
}  // namespace engine
class AdvLabel;
class PopupView;

class SplashScene : public BaseScene, public StorePlatformListener {
public:
    static constexpr float kMinimumDisplaySeconds = 2.2f;
    static constexpr float kSplashPictureSeconds = 1.0f;
    static constexpr float kRetryLoginSeconds = 5.0f;
    static constexpr int32_t kStoreMinimumAge = 16;
    static constexpr uint32_t kVersionCheckIntervalSeconds = 86400;
    static constexpr const char* kResourceCompleteKey = "SPLASH_RESOURCE_COMPLETE";
    static constexpr const char* kRetryLoginKey = "retry_login_cooldown";
    static constexpr const char* kGameId = "vexo";
    // The most the loading waits on the server, all its requests together: a server that accepts and never
    // answers costs this, not each request's own time-outs one after another.
    static constexpr float kMostServerWaitSeconds = 10.0f;
    // Where the ticket ends: its top-right corner at these fractions of the loading background, at this scale.
    static constexpr float kTicketEndX = 0.416f, kTicketEndY = 0.94f, kTicketEndScale = 0.745f;

    // A new engine scene holding a new splash scene.
    static engine::Scene* createScene();
    static SplashScene* create();
    ~SplashScene() override;
    bool init() override;
    // The hand-over test.
    void update(float dt) override;

    void onLoggedIn() override;
    void onLoggedOut() override;
    void onLoginError() override;
    void onServiceDisabled() override;

    // The ticket's flight for a stored average loading time in milliseconds: 60% of it, in seconds; 0 when
    // no average was measured yet (0 or less).
    static float ticketDurationFor(float averageMs);
    // The new average: the measured time at the first measurement, else (stored x 4 + measured) / 5.
    static float nextAverageLoadingTime(float storedMs, float measuredMs);

    bool isResourcesReady() const { return resourcesReady_; }
    bool isPlatformStepDone() const { return platformStepDone_; }
    bool isLoginStepDone() const { return loginStepDone_; }
    // True once the loading stopped waiting on a server that did not answer in time.
    bool hasGivenUpOnServer() const { return serverGivenUp_; }

protected:
    SplashScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildScreen();
    // Shows the splash picture, once its page is in, and starts the picture's second, its fade and the loading
    // lines that follow.
    void showSplashPicture();
    // The loading sequence, one step a frame once the splash is on screen and the configuration answered:
    // the services, the sounds (one a frame), the profile, the translations, the game data (once its tables are out of
    // the archive), then the store platform, the version check and the login (once the UI sheet is in).
    enum class LoadingStep { Services, Sounds, Profile, Translations, GameData, PlatformAndLogin, Done };
    // Runs the step due (or waits a frame for what it needs); false once the sequence is through.
    bool runLoadingStep();
    void checkVersionThenLogin();
    void onVersionStatus(uint32_t status);
    void runLoginStep();
    void onLoginFailed(const std::string& message, int errorCode);
    void showLoginProblem(const std::string& text, const std::string& buttonCaption,
                          const std::function<void(PopupView*)>& action);
    void setProgressText(const std::string& text);
    void handOver();
    // Lets go of the splash's own sheet (once).
    void releaseSheet();
    // Whether a request of the loading is in flight.
    bool waitingOnServer() const { return !configAnswered_ || versionAwaited_ || loginAwaited_; }
    // Counts the time on the clock since the last frame against the server's allowance; past it the loading
    // goes on offline.
    void watchServerWait();
    void showWaitIndicator(bool show);

    int64_t startTimeMs_ = 0;
    engine::RefPtr<AdvLabel> progressLabel_;
    bool resourcesReady_ = false;
    bool platformStepDone_ = false;
    bool loginStepDone_ = false;
    engine::RefPtr<engine::Sprite> splashPicture_;
    bool pictureShown_ = false;
    engine::RefPtr<engine::Sprite> loadingBackground_;
    // The prompt shown while the store is not running; its closing (any way) finishes the store step.
    engine::RefPtr<PopupView> storePrompt_;
    bool handedOver_ = false;
    // Whether the splash still holds its own sheet: it lets go before the next scene is built, so that scene
    // (a day scene holds every sheet held while it is built) never takes the splash's pictures along.
    bool sheetHeld_ = false;
    // Whether the pages of the popups' common parts were asked for (once the UI sheet is in).
    bool popupPagesAsked_ = false;
    // The scene handed over to, built once the loading is done and shown once its pictures are in.
    engine::RefPtr<engine::Scene> startScene_;
    // The remote configuration has answered; the loading sequence starts once the splash has been shown.
    bool configAnswered_ = false;
    bool loadingStarted_ = false;
    LoadingStep loadingStep_ = LoadingStep::Services;
    int stepWaitFrames_ = 0;     // frames the step due has waited for work on the side
    double pictureAskedAt_ = 0;  // when the splash's pictures were asked for, on the work clock
    size_t soundsPreloaded_ = 0;
    int framesShown_ = 0;
    // The version check and the sign-in are in flight; how long the loading waited on the server so far;
    // whether it gave up on it; whether this scene shows the activity indicator.
    bool versionAwaited_ = false;
    bool loginAwaited_ = false;
    float serverWaitSeconds_ = 0.0f;
    int64_t serverWaitClockMs_ = -1;  // the clock at the last frame that counted the wait; -1 before the first
    bool serverGivenUp_ = false;
    bool waitIndicatorShown_ = false;
    // Lets a completion that arrives after the scene went know it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
