// Every start scene of the README's table, run as the game runs it: the launch with FORNALIA_START_SCENE set,
// the splash and its loading on the scene's own made-up profile, then the scene's settling time in large
// frames, drawn through the hidden OpenGL window from the hand-over on. Each must hand over and end cleanly, show its own content (one row of the table each), draw no
// placeholder, log no missing picture, show no text key and keep its text inside its boxes. Its last frame is
// written to <build>/scenes/<name>.png for a person to look through. The scenes that talk to the development
// server run against its answers on a loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/SplashScene.h"
#include "core/AudioManager.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "scenes/StartSceneChecks.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/LoopbackServer.h"
#include "support/ScopedEnv.h"
#include "support/SilentAudioPlayer.h"

namespace {

using engine::testing::Harness;

// One start scene: how long it plays after the hand-over, and what only it shows.
struct SceneRow {
    const char* name;
    float settleSeconds;
    int minColours;                   // distinct colours in its picture at least (a blank or bare screen has few)
    std::vector<const char*> nodes;   // node names that show
    std::vector<const char*> texts;   // words some shown label holds
    bool server = false;              // runs against the development server's answers (its demo account)
};

// A failing row names its scene, not its bytes.
void PrintTo(const SceneRow& row, std::ostream* out) { *out << row.name; }

// clang-format off
const SceneRow kSceneRows[] = {
    {"counter", 6, 50, {}, {}},
    {"title", 6, 50, {}, {}},
    {"pizzas", 6, 50, {}, {}},
    {"day", 6, 50, {}, {}},
    {"demo", 6, 50, {}, {}},
    {"interior", 6, 50, {}, {}},
    {"kitchen", 6, 50, {}, {}},
    {"shop", 6, 50, {}, {}},
    {"news", 6, 50, {}, {}},
    {"decor_items", 6, 50, {}, {}},
    {"pause_menu", 6, 50, {}, {}},
    {"achievements", 6, 50, {}, {}},
    {"timeline", 6, 50, {}, {}},
    {"tablet", 6, 50, {}, {}},
    {"garden_shop", 6, 50, {}, {}},
    {"shop_decor", 6, 50, {}, {}},
    {"street", 6, 50, {}, {}},
    {"generic_event", 6, 50, {}, {}},
    {"generic_event_short", 6, 50, {}, {}},
    {"recipe_book", 6, 50, {}, {}},
    {"house_special", 6, 50, {}, {}},
    {"topping_skins", 6, 50, {}, {}},
    {"counter_props", 6, 50, {}, {}},
    {"funds_gift", 6, 50, {}, {}},
    {"promo_code", 6, 50, {}, {}},
    {"final_day", 6, 50, {}, {}},
    {"story_visitor", 6, 50, {}, {}},
    {"settings", 6, 50, {}, {}},
    {"share_photo", 6, 50, {}, {}},
    {"title_popups", 6, 50, {}, {}},
    {"garden", 6, 50, {}, {}},
    {"first_play", 6, 50, {}, {}},
    {"street_car", 6, 50, {}, {}},
    {"returning", 6, 50, {}, {}, true},
    {"cloud", 6, 50, {}, {}, true},
    {"pizza_pass", 6, 50, {}, {}},
    {"inbox", 6, 50, {}, {}},
    {"investigation", 6, 50, {}, {}},
    {"garden_bed", 6, 50, {}, {}},
    {"egg_hunt", 6, 50, {}, {}},
    {"halloween", 6, 50, {}, {}},
    {"easter_visit", 6, 50, {}, {}},
    {"counter_events", 6, 50, {}, {}},
    {"friends_list", 6, 50, {}, {}},
    {"keh_shop", 6, 50, {}, {}},
    {"revovure_shop", 6, 50, {}, {}},
    {"arena", 6, 50, {}, {}},
    {"cicero_shop", 6, 50, {}, {}},
    {"summer_event", 6, 50, {}, {}},
    {"three_day_event", 6, 50, {}, {}},
    {"winter_festival", 6, 50, {}, {}},
    {"picture_wall", 6, 50, {}, {}},
    {"promo_ads", 6, 50, {}, {}},
    {"commands", 6, 50, {}, {}, true},
    {"time_attack_session", 6, 50, {}, {}},
    {"time_attack", 6, 50, {}, {}},
    {"social_hub", 6, 50, {}, {}},
    {"avatar_editor", 6, 50, {}, {}},
    {"castle_night", 6, 50, {}, {}},
    {"food_truck", 6, 50, {}, {}},
    {"calm_mode", 6, 50, {}, {}},
    {"proposal", 6, 50, {}, {}},
    {"friend_shop", 6, 50, {}, {}},
    {"friend_garden", 6, 50, {}, {}},
    {"social_tutorial", 6, 50, {}, {}},
};
// clang-format on

// What the log must never say during a start scene: a picture drawn from nothing or too early.
const char* const kBadLogLines[] = {"missing art", "no picture", "used before its sheet was loaded",
                                    "drawing a placeholder"};

// Noon on 15 June 2023 (UTC); the clock then follows the frames.
constexpr int64_t kStartClock = 1686830400;
// The longest the splash may take to hand over, in game seconds.
constexpr float kLongestLoading = 20.0f;

std::string picturesFolder() {
    const char* folder = std::getenv("FORNALIA_SCENES_DIR");
    return folder ? folder : "";
}

class StartScenes : public engine::testing::HarnessTest, public ::testing::WithParamInterface<SceneRow> {
protected:
    static void SetUpTestSuite() {
        // One hidden window for the whole program: the launch finds it and makes no other.
        if (!view_) {
            view_ = engine::GLView::createWithScreenSize("start scenes");
            if (view_) view_->retain();
        }
    }

    void SetUp() override {
        HarnessTest::SetUp();
        if (!view_ || !view_->isDrawingPixels()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }

    // Steps `seconds` in large frames; with a server, real time passes too so its thread can answer.
    static void play(float seconds, bool server) {
        if (!server) {
            Harness::advance(seconds);
            return;
        }
        for (float t = 0; t < seconds; t += Harness::ADVANCE_STEP_SECONDS) {
            Harness::advance(Harness::ADVANCE_STEP_SECONDS);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    static engine::Image drawLastFrame() {
        engine::Image picture;
        if (engine::RenderTexture* shot = takeScreenshot()) shot->readImage(picture);
        return picture;
    }

    static inline engine::GLView* view_ = nullptr;
    static inline bool launchedBefore_ = false;
};

TEST_P(StartScenes, RunsCleanAndShowsItsOwnContent) {
    const SceneRow& row = GetParam();
    test_support::FreshSingletons fresh;
    ASSERT_TRUE(fresh.begin(std::string("scene-") + row.name));
    test_support::ScopedEnv start("FORNALIA_START_SCENE", row.name);
    test_support::ScopedEnv store("FORNALIA_STORE", std::nullopt);
    test_support::LoopbackServer server;
    std::optional<test_support::ScopedEnv> gameServer, statsServer;
    if (row.server) {
        server.options.demo = true;
        server.options.clock = [] { return kStartClock + int64_t(Harness::elapsedSeconds()); };
        server.start();
        gameServer.emplace("FORNALIA_SERVER_URL", server.url("/game"));
        statsServer.emplace("FORNALIA_SECONDARY_SERVER_URL", server.url("/analytics"));
    } else {
        gameServer.emplace("FORNALIA_SERVER_URL", "");
        statsServer.emplace("FORNALIA_SECONDARY_SERVER_URL", "");
    }
    setLocalClock([] { return kStartClock + int64_t(Harness::elapsedSeconds()); });
    setServerClockOffset(0);
    test_support::CapturedLog log;
    log.start();

    engine::Image picture;
    std::vector<std::string> faults;
    {
        engine::Director::getInstance()->setOpenGLView(view_);
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        AppDelegate app;
        ASSERT_TRUE(app.onLaunchFinished());
        Harness::stepFrames(1);
        for (float waited = 0; waited < kLongestLoading; waited += 0.5f) {
            if (!dynamic_cast<SplashScene*>(Harness::runningScene())) break;
            play(0.5f, row.server);
        }
        ASSERT_FALSE(dynamic_cast<SplashScene*>(Harness::runningScene())) << "the loading never handed over";
        // From the hand-over every frame is drawn: scenes that picture the screen (a pause, a photo, a blurred
        // backdrop) read what was drawn last.
        engine::Director::getInstance()->setRenderer(view_->getRenderer());
        play(row.settleSeconds, row.server);

        engine::Scene* scene = Harness::runningScene();
        ASSERT_NE(scene, nullptr);
        faults = start_scenes::treeFaults(scene);
        for (const char* name : row.nodes)
            EXPECT_TRUE(start_scenes::showsNodeNamed(scene, name)) << "no node \"" << name << "\" shows";
        for (const char* text : row.texts)
            EXPECT_TRUE(start_scenes::showsText(scene, text)) << "no label says \"" << text << "\"";
        picture = drawLastFrame();
        if (const char* dump = std::getenv("FORNALIA_SCENES_DUMP"); dump && *dump) {
            std::ofstream out(picturesFolder() + "/" + row.name + ".txt");
            for (const std::string& text : start_scenes::shownTexts(scene)) out << "text: " << text << "\n";
        }
    }
    // The run's end: every scene and singleton goes, and nothing the scene made outlives it.
    EXPECT_NO_THROW(Harness::reset());
    // The program's first launch leaves what is kept for every later one (drawn art, font atlases).
    if (launchedBefore_) {
        EXPECT_EQ(engine::Ref::liveObjectCount(), liveAtStart_) << "engine objects outlived the scene";
    }
    launchedBefore_ = true;
    setLocalClock(nullptr);
    server.stop();

    // A fault shown by many nodes at once (a tiled floor) is one fault.
    std::map<std::string, int> faultCounts;
    for (const std::string& fault : faults) ++faultCounts[fault];
    for (const auto& [fault, count] : faultCounts)
        ADD_FAILURE() << fault << (count > 1 ? " (" + std::to_string(count) + " times)" : "");
    std::set<std::string> reported;
    for (const std::string& line : log.lines)
        for (const char* bad : kBadLogLines)
            if (line.find(bad) != std::string::npos && reported.insert(line).second) ADD_FAILURE() << "log: " << line;
    log.stop();

    ASSERT_EQ(picture.getWidth(), 1366);
    EXPECT_GE(start_scenes::colourCount(picture), row.minColours) << "the picture is nearly bare";
    const std::string folder = picturesFolder();
    ASSERT_FALSE(folder.empty()) << "FORNALIA_SCENES_DIR is not set";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture.saveToFile(folder + "/" + row.name + ".png"));
    fresh.end();
}

// The README's names: the backticked words of the start-scene row and of the "More scene names" line that stand
// outside any parentheses (inside them are the scenes' descriptions).
std::set<std::string> readmeSceneNames(const std::string& readme) {
    std::set<std::string> names;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| FORNALIA_START_SCENE", 0) != 0 && line.rfind("More scene names", 0) != 0) continue;
        int depth = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '(') ++depth;
            else if (line[i] == ')') depth = depth > 0 ? depth - 1 : 0;
            else if (line[i] == '`') {
                const size_t end = line.find('`', i + 1);
                if (end == std::string::npos) break;
                if (depth == 0) names.insert(line.substr(i + 1, end - i - 1));
                i = end;
            }
        }
    }
    return names;
}

TEST(StartSceneTable, HoldsEveryStartSceneTheReadmeNames) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::string(source) + "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    const std::set<std::string> listed = readmeSceneNames(readme.str());
    ASSERT_TRUE(listed.count("counter") && listed.count("pizzas") && listed.count("title")) << "the README's table moved";
    std::set<std::string> tested;
    for (const SceneRow& row : kSceneRows) EXPECT_TRUE(tested.insert(row.name).second) << row.name << " twice";
    for (const std::string& name : listed) EXPECT_TRUE(tested.count(name)) << name << " has no row";
    for (const std::string& name : tested) EXPECT_TRUE(listed.count(name)) << name << " is not in the README";
}

INSTANTIATE_TEST_SUITE_P(EveryStartScene, StartScenes, ::testing::ValuesIn(kSceneRows),
                         [](const ::testing::TestParamInfo<SceneRow>& info) { return std::string(info.param.name); });

}  // namespace
