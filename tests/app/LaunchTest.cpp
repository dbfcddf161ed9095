// The launch in the running engine: the profile's volumes reach the audio manager, the HD set and its scale
// are chosen for a 768-pixel-high window, the splash scene runs and the launch's lines are in "game.log". And
// the program itself: without an OpenGL context it says so and ends with a non-zero exit code.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "engine/render/ArtLibrary.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"

namespace {

using engine::testing::Harness;

// The game's program beside this test program, or "" when it was not built.
std::string gameProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const std::filesystem::path game = self.parent_path() / "fornalia";
    return std::filesystem::exists(game) ? game.string() : "";
}

class Launch : public app_test::StartUpTest {
protected:
    std::string readFile(const std::string& path) const {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Runs the game program headless for `frames` frames in `home` (the test's folder when empty), with the
    // frame readout when asked, on one core (as a busy machine would give it) when asked, and answers its wait
    // status; -1 when it could not be run.
    int runGame(int frames, bool frameStats, bool oneCore = false, std::string home = "") {
        if (home.empty()) home = folder_.path();
        const std::string program = gameProgram();
        const pid_t child = fork();
        if (child < 0) return -1;
        if (child == 0) {
            setenv("FORNALIA_HEADLESS", "1", 1);
            setenv("FORNALIA_HOME", home.c_str(), 1);
            setenv("FORNALIA_FRAMES", std::to_string(frames).c_str(), 1);
            if (frameStats) setenv("FORNALIA_FRAME_STATS", "1", 1);
            if (oneCore) {
                cpu_set_t cores;
                CPU_ZERO(&cores);
                CPU_SET(std::max(0, sched_getcpu()), &cores);
                sched_setaffinity(0, sizeof cores, &cores);
            }
            execl(program.c_str(), program.c_str(), "-windowed", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        return waitpid(child, &status, 0) == child ? status : -1;
    }
};

TEST_F(Launch, SetsTheAssetSetTheVolumesAndRunsTheSplash) {
    PlayerProfile::getInstance()->setSfxVolume(0.3f);
    PlayerProfile::getInstance()->setMusicVolume(0.6f);
    ASSERT_TRUE(PlayerProfile::getInstance()->save());
    AudioManager::getInstance()->setEffectExtension(".ogg");

    // The window is there already (the launch only makes one when there is none).
    engine::GLView* view = engine::GLView::createWithScreenSize("launch test");
    ASSERT_NE(view, nullptr);
    view->retain();
    engine::Director::getInstance()->setOpenGLView(view);
    {
        AppDelegate app;
        ASSERT_TRUE(app.onLaunchFinished());
        AudioManager* audio = AudioManager::getInstance();
        EXPECT_FLOAT_EQ(audio->getEffectVolume(), 0.3f);
        EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.6f);
        EXPECT_EQ(audio->getEffectExtension(), ".mp3");
        EXPECT_EQ(audio->getMusicExtension(), ".mp3");
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.0f);
        EXPECT_FLOAT_EQ(engine::ArtLibrary::getInstance()->getScale(), 1.0f);
        const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
        ASSERT_GE(paths.size(), 2u);
        EXPECT_NE(paths[0].find("/HD/"), std::string::npos);
        EXPECT_FALSE(engine::Director::getInstance()->isDepthTestEnabled());
        stepFrames(1);
        EXPECT_NE(Harness::findByName("splash"), nullptr);
        EXPECT_NE(PlayerProfile::getInstance()->getString("PLAYED_TIME_LAST_TIME_STAMP", ""), "");
    }
    Harness::reset();
    view->release();

    const std::string trace = readFile(folder_.path("game.log"));
    size_t at = 0;
    for (const char* line : {"Launching", "Loading splash screen...", "Loading is done"}) {
        const size_t found = trace.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in order in game.log";
        if (found != std::string::npos) at = found;
    }
}

// What the profile holds is saved when the game goes to the background and when it ends (its window closed),
// though nothing else saved it: a code marked used just before stays used on the next start.
TEST_F(Launch, TheBackgroundAndTheEndSaveTheProfile) {
    engine::GLView* view = engine::GLView::createWithScreenSize("launch test");
    ASSERT_NE(view, nullptr);
    view->retain();
    engine::Director::getInstance()->setOpenGLView(view);
    {
        AppDelegate app;
        ASSERT_TRUE(app.onLaunchFinished());
        stepFrames(1);
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->addUsedPromoCode("atnight");
        app.onEnterBackground();
        app.onEnterForeground();
        EXPECT_TRUE(velmora::KeyValueStorage("profile.dat").getString("used_promocodes", "").find("atnight;") !=
                    std::string::npos);
        profile->addUsedPromoCode("closedatonce");
        app.applicationWillEnd();  // what the loop calls when the window closes
        EXPECT_TRUE(velmora::KeyValueStorage("profile.dat").getString("used_promocodes", "").find("closedatonce;") !=
                    std::string::npos);
        // An end that failed (its tables unreadable) writes nothing.
        profile->addUsedPromoCode("failedend");
        app.setExitCode(1);
        app.applicationWillEnd();
        EXPECT_EQ(velmora::KeyValueStorage("profile.dat").getString("used_promocodes", "").find("failedend;"),
                  std::string::npos);
    }
    Harness::reset();
    view->release();
}

TEST_F(Launch, WithoutAnOpenGLContextTheProgramEndsNonZero) {
    const std::string program = gameProgram();
    if (program.empty()) GTEST_SKIP() << "the game program is not built";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A display driver that offers no OpenGL, and not the headless fallback.
        setenv("FORNALIA_HEADLESS", "0", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("FORNALIA_HOME", folder_.path().c_str(), 1);
        setenv("FORNALIA_FRAMES", "5", 1);
        execl(program.c_str(), program.c_str(), "-windowed", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string trace = readFile(folder_.path("game.log"));
    EXPECT_NE(trace.find("Attempt to create window"), std::string::npos);
    EXPECT_NE(trace.find("Can't create GLView!"), std::string::npos);
}

// A development run with the frame readout writes it to "game.log" as well, where the launch's lines are, each
// line once.
TEST_F(Launch, TheFrameReadoutGoesToTheGameLogOnce) {
    if (gameProgram().empty()) GTEST_SKIP() << "the game program is not built";
    const int status = runGame(20, true);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(folder_.path("game.log"));
    std::map<std::string, int> readout;  // each readout line, its time stamp left out, and how often it came
    for (std::string line; std::getline(log, line);)
        if (const size_t at = line.find("frame stats: "); at != std::string::npos) ++readout[line.substr(at)];
    bool firstFrame = false, scene = false;
    for (const auto& [line, times] : readout) {
        EXPECT_EQ(times, 1) << line;
        firstFrame = firstFrame || line.rfind("frame stats: first frame", 0) == 0;
        scene = scene || line.rfind("frame stats: scene", 0) == 0;
    }
    EXPECT_TRUE(firstFrame);
    EXPECT_TRUE(scene);
}

// A run ended in the splash's first frames, while the tables are taken out of the archive and the sound's
// libraries are loaded on the side, ends cleanly: the program waits for that work before it ends.
TEST_F(Launch, ARunEndedWhileTheLoadingWorksOnTheSideEndsCleanly) {
    if (gameProgram().empty()) GTEST_SKIP() << "the game program is not built";
    for (const int frames : {6, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(frames);
        // A first launch each time: its tables are taken out of the archive from the splash's first frames.
        const std::string home = folder_.path("first-launch-" + std::to_string(frames));
        std::filesystem::create_directories(home);
        const int status = runGame(frames, false, true, home);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
