#pragma once
// The game's application: it lives on the stack of runApplication for the whole run. When the engine has
// started it creates the window (a window for "-windowed", else full screen), picks the asset set (HD or
// HDR) and the content scale, sets the texture key and the volumes, and starts the splash scene, which does
// the rest of the loading. When the game goes to the background it stops the frames and the sound and puts
// away the played time, the saved profile and the statistics; when it comes back after more than an hour (or the session turns
// out to be gone) it starts again at the splash scene, so the configuration and the session are fetched anew.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Application.h"

class AppDelegate : public engine::Application {
public:
    // An asset set: its folders, in search order, the screen height its art is drawn for, and the art's
    // pixels per point.
    struct AssetSet {
        std::string name;
        std::vector<std::string> searchPaths;
        float designHeight = 768;
        float artScale = 1;
    };
    static constexpr uint32_t kHdrMemoryAboveGiB = 11;
    static constexpr float kHdrScreenHeight = 1024;
    static constexpr int32_t kRestartAfterSeconds = 3600;
    static constexpr double kFrameInterval = 1.0 / 90.0;
    static constexpr const char* kPreferredGfxKey = "PREFERRED_GFX";
    // The exit code of a copy that found the save folder in use by another copy of the game.
    static constexpr int kAlreadyRunningExitCode = 1;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    // Called once by the engine when the application has started; false (with the exit code set) when the
    // game cannot run.
    bool onLaunchFinished();
    void onEnterBackground();
    void onEnterForeground();
    // The context the view is made with: 8-bit colour and alpha, 24-bit depth, 8-bit stencil, no multisampling.
    void setGLContextAttributes();

    // Only the whole command line "-windowed" asks for a window.
    static bool wantsWindowedView(const std::string& commandLine);
    // HDR on machines with more than 11 GiB whose screen is at least 1024 high or whose player prefers "HDR";
    // HD otherwise.
    static AssetSet chooseAssetSet(uint32_t memoryGiB, float visibleHeight, const std::string& preference);
    // The asset set's design height over the visible height.
    static float contentScaleFor(const AssetSet& set, float visibleHeight);

    bool isPaused() const { return paused_; }

    // Takes the save folder's lock for this run (platform::SingleInstanceLock); when another copy holds it,
    // tells the player in a message box and returns false, having written nothing.
    static bool claimSaveFolder();

    // The engine's names for the calls above.
    bool applicationDidFinishLaunching() override { return onLaunchFinished(); }
    void applicationDidEnterBackground() override { onEnterBackground(); }
    void applicationWillEnterForeground() override { onEnterForeground(); }
    // Closing the window (or the game's own end) saves what the profile holds first; an end that failed (the
    // tables could not be read) leaves the files as they are.
    void applicationWillEnd() override {
        if (getExitCode() == 0) keepProgress();
    }
    void initGLContextAttrs() override { setGLContextAttributes(); }
    // The frame readout goes to "game.log" too, beside the start-up and loading steps.
    void onFrameStatsLine(const std::string& line) override;
    // The screenshot shows the screen without the game's mouse pointer.
    void drawScreenshotFrame() override;

private:
    bool createView();
    static void restartAtSplash();
    // Saves the profile (grants, persistent settings) before the game leaves the screen or ends.
    static void keepProgress();

    uint32_t pauseTime_ = 0;
    bool paused_ = false;
};

// Connects the game's layers, runs the application with the command line (arguments joined by blanks) and
// returns the loop's exit code; a run that ended on a failed frame first writes the crash report.
int runApplication(const std::string& commandLine);
