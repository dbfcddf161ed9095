/*
 * Drives the game from launch to shutdown and answers questions about the desktop around it. run()
 * lets the delegate launch, takes hold of the view, then repeats events, one Director step, the
 * wait for the frame and pacing until something ends the loop; the closing steps follow while the
 * view still exists. Language lookup goes from the environment's locale name to a code and then to
 * an enum value. Opening an address checks it first, then hands an argument vector to the
 * replaceable launcher or to a detached process.
 */
#include "engine/services/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/ProcessClock.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/services/Director.h"
#include "engine/services/FrameStats.h"
#include "engine/services/GLView.h"
#include "engine/services/Scheduler.h"

namespace engine {

namespace application_detail {
Application* g_instance = nullptr;
Application::UrlLauncher g_urlLauncher;

// Gives -1 for no limit. The whole text must be a positive number: "120" gives 120, while "12x",
// "0" and "-5" give -1.
long frameLimitFromEnvironment() {
    const char* value = std::getenv("FORNALIA_FRAMES");
    if (!value || !*value) return -1;
    char* end = nullptr;
    long frames = std::strtol(value, &end, 10);
    return (end && *end == '\0' && frames > 0) ? frames : -1;
}

// The full path of an executable found on PATH ("" when none).
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The test is <= so that a start just past a final colon is still a valid position: for "/a:"
    // the last piece starts at 3, is empty and is skipped.
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            struct stat st;
            // Directories can carry the execute bit too, hence the test for a regular file.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

// Starts argv[0] (looked up on PATH) detached from the game: the intermediate child exits at once, so the
// browser's process is never our zombie. No shell is involved, so the address cannot become a command.
bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // The lookup comes before the fork, so a missing program is reported by the caller's own
    // process.
    std::string program = findOnPath(argv[0]);
    if (program.empty()) {
        logOnce("application.xdg-open", "Application: %s is not installed", argv[0].c_str());
        return false;
    }
    // execv() wants an array of pointers ended by a null. The pointers borrow the strings in argv,
    // which stay alive through the call.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            ::execv(program.c_str(), args.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    // Waits for the short-lived intermediate child and tries again when a signal interrupts the
    // wait. Success means the second fork worked; the program's own exit status is not seen here.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace application_detail

Application::Application() { application_detail::g_instance = this; }

Application::~Application() {
    // A newer instance may have taken the place, and destroying an older one must not clear it.
    if (application_detail::g_instance == this) application_detail::g_instance = nullptr;
}

Application* Application::getInstance() { return application_detail::g_instance; }

void Application::drawScreenshotFrame() { Director::getInstance()->drawScene(); }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

void Application::onFocusChanged(bool inBackground) {
    if (inBackground) applicationDidEnterBackground();
    else applicationWillEnterForeground();
}

int Application::run() {
    // The failure text is reset but exitCode_ is kept, so a code set before run() or during the
    // launch is still returned.
    failure_.clear();
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return exitCode_;
    Director* director = Director::getInstance();
    // Keep the view before the first frame drains the autorelease pool.
    view_ = director->getOpenGLView();
    if (!view_) {
        log("Application: the game made no view");
        return 1;
    }
    view_->setFocusCallback([this](bool inBackground) { onFocusChanged(inBackground); });

    const bool headless = GLView::isHeadless();
    const long frameLimit = application_detail::frameLimitFromEnvironment();
    const char* screenshotEnv = std::getenv("FORNALIA_SCREENSHOT");
    const std::string screenshotPath = screenshotEnv ? screenshotEnv : "";

    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame = Clock::now();
    long frames = 0;
    std::unique_ptr<FrameStats> stats;
    if (FrameStats::isRequested())
        stats = std::make_unique<FrameStats>([this](const std::string& line) {
            log("%s", line.c_str());
            onFrameStatsLine(line);
        });
    Scene* lastScene = nullptr;
    while (!director->isEndRequested() && !view_->isClosed()) {
        const Clock::time_point frameStart = Clock::now();
        view_->pollEvents();
        // The events just handled may have closed the window or ended the game, so no further
        // frame is stepped.
        if (director->isEndRequested() || view_->isClosed()) break;
        // The interval is read anew for each frame, so a change applies without restarting the
        // loop.
        double interval = director->getAnimationInterval();
        if (interval <= 0) interval = Director::DEFAULT_ANIMATION_INTERVAL;

        if (headless) {
            // Every frame is exactly one interval long, as fast as the machine goes.
            if (director->isAnimating()) director->stepFrame(float(interval));
        } else if (director->isAnimating()) {
            director->mainLoop();
        } else {
            // In the background: wait for the window without burning a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Moving the deadline along keeps the pause from counting as lag. The continue also
            // leaves these rounds out of the frame count, so they use up none of the frame limit.
            nextFrame = Clock::now();
            continue;
        }
        view_->waitForFrame();
        ++frames;
        // Tested before statistics and the frame limit, so a failure in the last allowed frame is
        // still reported as one. It replaces any exit code the game had set.
        if (director->getScheduler()->hasFailed()) {
            failure_ = director->getScheduler()->getFailure();
            exitCode_ = kFailedRunExitCode;
            log("Application: the game cannot go on after a failed frame (%s)", failure_.c_str());
            break;
        }
        if (stats) {
            // When the first frame, and the first that shows a picture, were done.
            auto reportMoment = [this](const char* what) {
                char line[96];
                std::snprintf(line, sizeof line, "frame stats: %s %.0f ms after the process started", what,
                              millisecondsSinceProcessStart());
                log("%s", line);
                onFrameStatsLine(line);
            };
            if (frames == 1) reportMoment("first frame");
            if (FrameStats::takeFirstPictureNote()) reportMoment("first picture");
            // A view inside a scene ends with the scene.
            if (director->getRunningScene() != lastScene) FrameStats::setView("");
            // Updated after the comparison above, so a changed scene clears the view label before
            // this frame is booked under the new scene.
            lastScene = director->getRunningScene();
            stats->addFrame(FrameStats::labelOf(lastScene),
                            std::chrono::duration<double>(Clock::now() - frameStart).count());
        }
        if (frameLimit > 0 && frames >= frameLimit) break;

        if (!headless) {
            // The deadline advances from the previous deadline, not from now, so small delays do
            // not add up: at 20 ms per frame, one that ends 5 ms late leaves 15 ms until the next.
            // More than 250 ms behind, it starts again from now.
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
            Clock::time_point now = Clock::now();
            if (nextFrame < now - std::chrono::milliseconds(250)) nextFrame = now;  // do not race to catch up
            std::this_thread::sleep_until(nextFrame);
        }
    }

    if (stats) stats->finish();
    // A failed frame or a reached frame limit skips this call, unless in the latter case an end
    // was also requested.
    if (failure_.empty() && (director->isEndRequested() || view_->isClosed())) applicationWillEnd();
    if (!screenshotPath.empty()) {
        if (Renderer* renderer = director->getRenderer()) {
            bool saved = false;
            // The callback writes to a local through a reference and its result is read right
            // after the draw, so the request has to come before drawScreenshotFrame().
            renderer->requestScreenshot([&](const Image& image) { saved = image.saveToFile(screenshotPath); });
            drawScreenshotFrame();
            log(saved ? "Screenshot written to %s" : "Screenshot could not be written to %s", screenshotPath.c_str());
        }
    }
    // The view goes last, because the delegate's closing call and the screenshot come before it.
    view_->end();
    view_ = nullptr;
    return exitCode_;
}

// --- platform --------------------------------------------------------------------------------------------

std::string Application::languageCodeFromLocale(const std::string& locale) {
    // Takes the letters before the first separator, in lower case: "pt_BR.UTF-8" gives "pt", and
    // "C.UTF-8" gives "c", which counts as English. A code with anything but letters, such as
    // "x1", also becomes "en".
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        code.push_back(c);
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    for (char c : code)
        if (c < 'a' || c > 'z') return "en";
    return code;
}

std::string Application::getLocaleName() {
    // The order is the precedence: an earlier variable hides the later ones, but an empty one
    // counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return std::string();
}

std::string Application::getCurrentLanguageCode() const { return languageCodeFromLocale(getLocaleName()); }

Application::LanguageType Application::getCurrentLanguage() const {
    static const std::map<std::string, LanguageType> kLanguages = {
        {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
        {"pl", LanguageType::POLISH},     {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN},
        {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN}, {"sv", LanguageType::SWEDISH},
        {"cs", LanguageType::CZECH},      {"el", LanguageType::GREEK},     {"fi", LanguageType::FINNISH},
        {"da", LanguageType::DANISH},     {"th", LanguageType::THAI},      {"id", LanguageType::INDONESIAN},
        {"vi", LanguageType::VIETNAMESE},
    };
    // A well-formed code that is not in the table, for example "sk", gives OTHER, not English.
    auto it = kLanguages.find(getCurrentLanguageCode());
    return it == kLanguages.end() ? LanguageType::OTHER : it->second;
}

bool Application::isOpenableUrl(const std::string& url) {
    if (url.size() > 8192) return false;
    std::string lower;
    for (char c : url.substr(0, 8)) lower.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    size_t hostStart;
    if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;  // no host
    // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and
    // fall under the blank test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // blanks and control characters are never part of an address
    return true;
}

void Application::setUrlLauncher(UrlLauncher launcher) { application_detail::g_urlLauncher = std::move(launcher); }

bool Application::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        // The address itself stays out of the log: it may hold anything, line breaks included.
        log("Application: refusing to open an address that is not http or https");
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    // A replaced launcher also receives only addresses that passed the check, and its answer is
    // returned as it is.
    if (application_detail::g_urlLauncher) return application_detail::g_urlLauncher(argv);
    return application_detail::spawnDetached(argv);
}

}  // namespace engine
