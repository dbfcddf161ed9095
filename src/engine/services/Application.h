#pragma once
// The application loop. The game derives its delegate from Application and overrides the launch, background
// and foreground calls; main() makes the delegate, gives it the command line and calls run(). run() lets the
// delegate launch (it creates the GLView and the first scene), then steps the Director once per animation
// interval until the Director or the window ends the game, or a frame fails: when a scheduled callback
// threw (the scheduler keeps the failure), the loop stops after that frame, getFailure() says what failed
// and run() returns kFailedRunExitCode, so the program can write its crash report. When the window is minimised or loses focus the
// delegate hears applicationDidEnterBackground, and applicationWillEnterForeground when it comes back.
//
// Development switches (environment): FORNALIA_HEADLESS=1 draws into an invisible window and advances each
// frame by exactly one animation interval without sleeping; FORNALIA_FRAMES=N quits after N frames;
// FORNALIA_SCREENSHOT=path.png writes the last frame as a PNG.
//
// One instance at a time, reached through getInstance(). Unlike the engine's singletons (engine::Singleton) it is
// not made on demand: main() makes the game's own subclass, and getInstance() answers that one while it lives
// (nullptr before and after).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class GLView;

class Application {
public:
    enum class LanguageType {
        ENGLISH,
        CHINESE,
        FRENCH,
        ITALIAN,
        GERMAN,
        SPANISH,
        DUTCH,
        RUSSIAN,
        KOREAN,
        JAPANESE,
        HUNGARIAN,
        PORTUGUESE,
        ARABIC,
        NORWEGIAN,
        POLISH,
        TURKISH,
        UKRAINIAN,
        ROMANIAN,
        BULGARIAN,
        SWEDISH,
        CZECH,
        GREEK,
        FINNISH,
        DANISH,
        THAI,
        INDONESIAN,
        VIETNAMESE,
        OTHER
    };

    Application();
    virtual ~Application();
    static Application* getInstance();

    // --- what the game overrides ------------------------------------------------------------------
    // Creates the view and the first scene; false ends the program at once.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // Once, when the loop ends because the game or the player asked (Director::end, the window's close), before
    // the view goes: what must outlive the run is put away here. Not after a failed frame or a frame limit.
    virtual void applicationWillEnd() {}
    // Called before the view is made, to set GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Where the frame readout's lines go besides the engine log (FORNALIA_FRAME_STATS=1); nothing by default.
    virtual void onFrameStatsLine(const std::string& /*line*/) {}
    // Draws the frame that FORNALIA_SCREENSHOT keeps; the director's drawing by default. A game that draws
    // something that belongs on the screen but not in a picture of it (its own mouse pointer) leaves it out here.
    virtual void drawScreenshotFrame();

    // --- the loop ---------------------------------------------------------------------------------
    // Runs until the game ends; returns the exit code (0 unless the game set another, kFailedRunExitCode
    // when a frame failed).
    int run();
    // What made the last run fail ("" when it did not).
    const std::string& getFailure() const { return failure_; }
    // The exit code of a run that failed, the same as an exception leaving the loop gives.
    static constexpr int kFailedRunExitCode = -1;
    // The code run() returns: a launch that fails, or a game that ends itself because it cannot go on, sets
    // it before returning false or ending the Director.
    void setExitCode(int code) { exitCode_ = code; }
    int getExitCode() const { return exitCode_; }
    // The time between frames (forwarded to the Director, which the loop reads every frame).
    virtual void setAnimationInterval(float interval);

    // The command line as one UTF-8 text (arguments joined by single blanks).
    void setStartupParameters(const std::string& parameters) { startupParameters_ = parameters; }
    const std::string& getStartupParameters() const { return startupParameters_; }

    // --- platform ---------------------------------------------------------------------------------
    // The user's language from the environment (LC_ALL, LC_MESSAGES, LANG), as a two-letter code ("en" when
    // unset or "C").
    std::string getCurrentLanguageCode() const;
    LanguageType getCurrentLanguage() const;
    // Opens a web address in the desktop's browser. Only http and https addresses are opened, by running
    // xdg-open directly (no shell); false for anything else or when the browser could not be started.
    virtual bool openURL(const std::string& url);

    // Replaces how addresses are handed to the desktop (tests record the argument vector instead).
    using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;
    static void setUrlLauncher(UrlLauncher launcher);
    // True for an address openURL accepts.
    static bool isOpenableUrl(const std::string& url);
    // The language code of a locale name such as "pt_BR.UTF-8" ("en" for "", "C" and "POSIX").
    static std::string languageCodeFromLocale(const std::string& locale);
    // The user's locale name: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; "" when none.
    static std::string getLocaleName();

private:
    void onFocusChanged(bool inBackground);

    std::string startupParameters_;
    RefPtr<GLView> view_;
    int exitCode_ = 0;
    std::string failure_;
};

}  // namespace engine
