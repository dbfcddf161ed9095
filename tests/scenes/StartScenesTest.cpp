// Every start scene of the README's table, run as the game runs it: the launch with FORNALIA_START_SCENE set,
// the splash and its loading on the scene's own made-up profile, then the scene's settling time in large
// frames, drawn through the hidden OpenGL window from the hand-over on. Each must hand over and end cleanly, show its own content (one row of the table each), draw no
// placeholder, log no missing picture, show no text key and keep its text inside its boxes. Its last frame is
// written to <build>/scenes/<name>.png for a person to look through. The scenes that talk to the development
// server run against its answers on a loopback port.
#include <gtest/gtest.h>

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
#include <vector>

#include "app/AppDelegate.h"
#include "app/SplashScene.h"
#include "core/AudioManager.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SharedConstants.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "engine/testing/InputSimulator.h"
#include "game/SheetHolds.h"
#include "scenes/LayoutCheck.h"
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
    std::vector<const char*> hidden;  // node names that must not show (what would cover the scene)
    bool server = false;              // runs against the development server's answers (its demo account)
    float tapAt = 0;                  // seconds after the hand-over when the player taps the screen's middle, or 0
};

// A failing row names its scene, not its bytes.
void PrintTo(const SceneRow& row, std::ostream* out) { *out << row.name; }

// clang-format off
const SceneRow kSceneRows[] = {
    {"counter", 24, 750, {"counter", "dayPanel", "drawer"}, {"DAY: 1"}, {}},
    {"title", 6, 350, {"ageGate", "logo"}, {"Please enter your age"}, {}},
    {"pizzas", 6, 3600, {"whole", "halves", "burnt", "frozen"}, {"House special"}, {}},
    {"day", 24, 750, {"characterBody", "dayPanel"}, {"One cheese pizza"}, {}},
    {"demo", 6, 950, {"tabKitchen", "pizza", "porthole"}, {"Bake!"}, {}},
    {"interior", 6, 600, {"characterBody", "register_default"}, {}, {}},
    {"kitchen", 6, 750, {"orderTicket", "ovenBody", "doughContainer"}, {"Order 1: Cheese"}, {}},
    {"shop", 6, 1100, {"panel_TOPPINGS", "categoryColumn", "back"}, {"Toppings"}, {}},
    {"news", 14, 500, {"newscaster", "tvScreen"}, {"Breaking news"}, {}},
    {"decor_items", 6, 1350, {"antique_register", "pointing_hand"}, {}, {}},
    {"pause_menu", 6, 600, {"menu", "recipeBook", "settings", "photo", "shop", "home"}, {}, {}},
    {"achievements", 6, 1150, {"tab_STORY", "claim_all"}, {"Claim All"}, {}},
    {"timeline", 6, 550, {"page_story", "progress_panel"}, {"Sweetheart Slices"}, {}},
    {"tablet", 6, 950, {"home_screen", "duvire", "quests"}, {"MYPAD"}, {}},
    {"garden_shop", 6, 1450, {"GARDEN_SEEDS", "gardenOfferRow"}, {"Seed Sale"}, {}},
    {"shop_decor", 6, 1200, {"panel_DECORATION", "activateButton"}, {"Antique Register"}, {}},
    {"street", 6, 1450, {"mascot", "street_car", "topping_poster", "revovure_poster"}, {}, {}},
    {"generic_event", 6, 1200, {"genericEvent2Popup", "lane0", "lane2"}, {}, {}},
    {"generic_event_short", 6, 1400, {"genericEventPopup", "taskRow0", "finalButton"}, {}, {}},
    {"recipe_book", 6, 1700, {"recipeBook", "recipe_pepperoni"}, {"Recipes"}, {}},
    {"house_special", 10, 1250, {"recipeBook", "meat", "groupCheck"}, {"Topping (right)"}, {}},
    {"topping_skins", 6, 700, {"skinsMenu", "previewZuzuz"}, {"Select"}, {}},
    {"counter_props", 14, 1000, {"characterBody", "tabletButton"}, {}, {}},
    {"funds_gift", 7, 300, {"gotFunds", "box"}, {"You just got:"}, {"titlePopups"}, false, 4.5f},
    {"promo_code", 6, 600, {"codePanel", "code_field"}, {}, {"titlePopups"}},
    {"final_day", 6, 500, {"festivalReward", "collect"}, {"Final Day"}, {}},
    {"story_visitor", 24, 800, {"characterBody"}, {"Which one should we grow", "Orange"}, {}},
    {"settings", 6, 700, {"musicTrack", "eraseButton", "communityLink"}, {"Settings", "Erase Data"}, {}},
    {"share_photo", 6, 550, {"photo", "shareButton"}, {"Share!"}, {}},
    {"title_popups", 6, 950, {"titlePopup", "strikePrice", "countdown"}, {"Starter Bundle"}, {}},
    {"garden", 6, 1400, {"gardenPicture", "gardenScroll"}, {}, {}},
    {"first_play", 6, 350, {"introHand", "banner"}, {}, {}},
    {"street_car", 6, 750, {"streetCar", "chapter3"}, {"Day 60"}, {"titlePopups"}},
    {"returning", 6, 1200, {"timeAttack", "streetCar"}, {"Time Attack", "Day 3"}, {}, true},
    {"cloud", 6, 400, {"syncConflict", "local", "cloud"}, {"Day: 12", "Day: 9"}, {}, true},
    {"pizza_pass", 6, 1700, {"claimAllButton", "freeBox0", "chefBox0"}, {}, {}},
    {"inbox", 6, 450, {"messagePage", "eventNotificationView"}, {}, {"titlePopups"}},
    {"investigation", 6, 1000, {"page_evidence", "evidence_card_diary_entry"}, {"Locked diary"}, {}},
    {"garden_bed", 6, 1950, {"bed", "slot0", "seed1", "greenThumb"}, {"30/48"}, {}},
    {"egg_hunt", 10, 800, {"eggCounter", "timerCircle"}, {"0/5"}, {}},
    {"halloween", 6, 2150, {"map", "night0", "night9"}, {"Night 1", "Enter", "Claim"}, {}},
    {"easter_visit", 6, 750, {"easterVisit", "giveStar", "nameTag"}, {"Oats"}, {}},
    {"counter_events", 14, 1100, {"eggHuntButton"}, {"0/5"}, {}},
    {"friends_list", 6, 700, {"add"}, {"Nonna Lucia", "Oats", "Visit"}, {}},
    {"keh_shop", 6, 850, {"curtain", "chainMockup", "characterBody"}, {}, {}},
    {"revovure_shop", 6, 400, {"revovureShop", "searchPermitted", "fire", "smoke"}, {"Revovure says you may look around"}, {}},
    {"arena", 6, 1300, {"zarena", "lockpick", "door", "glitter"}, {}, {}},
    {"cicero_shop", 6, 500, {"ciceroShop", "magazine", "door", "switch"}, {}, {}},
    {"summer_event", 6, 1600, {"claim_all", "go_to_beach"}, {}, {}},
    {"three_day_event", 6, 1200, {"threeDayEvent", "taskRow0", "finalPrize"}, {}, {}},
    {"winter_festival", 6, 1450, {"winterEventRewards", "gift3", "fire"}, {"Winter Festival"}, {}},
    {"picture_wall", 6, 450, {"pictureWall", "brickwall"}, {"Picture Wall", "New!"}, {}},
    {"promo_ads", 24, 850, {"characterBody"}, {"Show me"}, {}},
    {"commands", 6, 100, {"gotFunds", "timeAttack"}, {"You just got:"}, {}, true},
    {"time_attack_session", 18, 500, {"customersPanel"}, {"Total Score", "0 / 3"}, {}},
    {"time_attack", 6, 1200, {"levelStrip", "play", "enter"}, {"Claim All", "2 tries left"}, {}},
    {"social_hub", 6, 1200, {"category_friends", "friend_10002"}, {"Chapter 4", "Friends"}, {}},
    {"avatar_editor", 6, 1050, {"avatar_panel", "hat_chef#AvatarComponents", "buy"}, {"Extras"}, {}},
    {"castle_night", 14, 800, {"castleNight", "challengePanel", "clockFrame"}, {"Night 5", "03:00"}, {}},
    {"food_truck", 6, 850, {"beach_fire", "bowl", "clockFrame"}, {"1 / 3", "5:30"}, {}},
    {"calm_mode", 14, 450, {"calmMode", "bestScorePanel"}, {"Calm Mode", "240"}, {}},
    {"proposal", 24, 950, {"characterBody", "genericEventButton"}, {"Got it!"}, {}},
    {"friend_shop", 6, 500, {"friendView", "giveStar", "nameTag"}, {"Mei Shoot", "4/5"}, {}},
    {"friend_garden", 6, 800, {"friendGardenView", "gardenPicture", "giveStar"}, {"Pepperella"}, {}},
    {"social_tutorial", 6, 650, {"own_card", "page_local"}, {"Welcome to your neighbourhood"}, {}},
};
// clang-format on

// What the log must never say during a start scene: a picture drawn from nothing or too early.
const char* const kBadLogLines[] = {"missing art", "no picture", "used before its sheet", "drawing a placeholder"};

// Noon on 15 June 2023 (UTC); the clock then follows the frames.
constexpr int64_t kStartClock = 1686830400;
// The longest the splash may take to hand over, in game seconds.
constexpr float kLongestLoading = 20.0f;

// The layout faults still shown, one "scene | node | kind" a line.
constexpr const char* kExpectedLayoutFaults = "tests/scenes/layout-faults-expected.txt";

std::set<std::string> expectedLayoutFaults(const std::string& scene) {
    std::set<std::string> keys;
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    if (!source) return keys;
    std::ifstream file(std::string(source) + "/" + kExpectedLayoutFaults);
    const std::string prefix = scene + " | ";
    for (std::string line; std::getline(file, line);)
        if (line.rfind(prefix, 0) == 0) keys.insert(line.substr(prefix.size()));
    return keys;
}

std::string picturesFolder() {
    const char* folder = std::getenv("FORNALIA_SCENES_DIR");
    return folder ? folder : "";
}

// Each scene's picture, shrunk, against the golden one kept in the repository (tests/scenes/golden). A scene
// whose picture moved fails and leaves its shrunk picture and a map of what moved beside the full one in
// build/scenes; `make golden` (FORNALIA_REWRITE_GOLDEN=1) writes the golden pictures anew on purpose, and the
// commit shows them to the reviewer like code.
constexpr const char* kGoldenFolder = "tests/scenes/golden";

void checkGoldenPicture(const std::string& scene, const engine::Image& picture, const std::string& folder) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "FORNALIA_SOURCE_DIR is not set";
    const std::string golden = std::string(source) + "/" + kGoldenFolder + "/" + scene + ".png";
    const engine::Image shrunk = start_scenes::shrink(picture);
    const char* rewrite = std::getenv("FORNALIA_REWRITE_GOLDEN");
    if (rewrite && std::string(rewrite) == "1") {
        std::filesystem::create_directories(std::string(source) + "/" + kGoldenFolder);
        EXPECT_TRUE(shrunk.saveToFile(golden));
        return;
    }
    engine::Image expected;
    ASSERT_TRUE(expected.initWithImageFile(golden))
        << scene << " has no golden picture (" << golden << "): write it with `make golden` and look at it";
    const start_scenes::GoldenDifference difference = start_scenes::compareWithGolden(shrunk, expected);
    if (!difference.changed()) return;
    shrunk.saveToFile(folder + "/" + scene + ".shrunk.png");
    difference.where.saveToFile(folder + "/" + scene + ".moved.png");
    ADD_FAILURE() << scene << ": the picture moved from its golden one in " << difference.changedPixels << " of "
                  << difference.totalPixels << " pixels (see " << folder << "/" << scene
                  << ".moved.png); if the change is meant, run `make golden` and commit the pictures";
}

class StartScenes : public engine::testing::HarnessTest, public ::testing::WithParamInterface<SceneRow> {
protected:
    static void SetUpTestSuite() {
        // One hidden window for the whole program: the launch finds it and makes no other.
        if (!view_) {
            view_ = engine::GLView::createWithScreenSize("start scenes");
            if (view_) view_->retain();
        }
        // The layout check reads the buttons' colours from their pictures.
        engine::Texture2D::setKeepPixelData(true);
    }

    static void TearDownTestSuite() { engine::Texture2D::setKeepPixelData(false); }

    void SetUp() override {
        HarnessTest::SetUp();
        if (!view_ || !view_->isDrawingPixels()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }

    // Steps `seconds` in large frames, as long as the game's loop ever makes them, since each one drawn costs.
    // A server's answers come in on known frames: the client waits for them (HttpClient::setAwaitsAnswers).
    static void play(float seconds) { Harness::advance(seconds, Harness::MAX_STEP_SECONDS); }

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
    engine::network::HttpClient::setAwaitsAnswers(row.server);
    setLocalClock([] { return kStartClock + int64_t(Harness::elapsedSeconds()); });
    // The same draws every run, so a scene's picture changes only when the game does.
    setRandomSeed(20261216);
    setServerClockOffset(0);
    test_support::CapturedLog log;
    log.start();

    engine::Image picture;
    std::vector<std::string> faults;
    std::vector<start_scenes::LayoutFault> layout;
    {
        engine::Director::getInstance()->setOpenGLView(view_);
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        AppDelegate app;
        ASSERT_TRUE(app.onLaunchFinished());
        Harness::stepFrames(1);
        // Frame by frame, so the scene plays exactly its settling time from the hand-over, however long the
        // loading took on this machine: its picture is then the same every run.
        for (float waited = 0; waited < kLongestLoading; waited += Harness::FRAME_SECONDS) {
            if (!dynamic_cast<SplashScene*>(Harness::runningScene())) break;
            Harness::stepFrames(1);
        }
        ASSERT_FALSE(dynamic_cast<SplashScene*>(Harness::runningScene())) << "the loading never handed over";
        // From the hand-over every frame is drawn: scenes that picture the screen (a pause, a photo, a blurred
        // backdrop) read what was drawn last.
        engine::Director::getInstance()->setRenderer(view_->getRenderer());
        if (row.tapAt > 0) {
            play(row.tapAt);
            const engine::Size win = engine::Director::getInstance()->getWinSize();
            Harness::input().tap(engine::Vec2(0.5f * win.width, 0.5f * win.height));
        }
        play(row.settleSeconds - row.tapAt);

        engine::Scene* scene = Harness::runningScene();
        ASSERT_NE(scene, nullptr);
        // The splash let go of its pictures: a day scene built behind it holds none of them for the day.
        EXPECT_EQ(SheetHolds::getInstance()->users("Splash"), 0) << "the splash's sheet outlived the splash";
        faults = start_scenes::treeFaults(scene);
        layout = start_scenes::layoutFaults(scene, engine::Director::getInstance()->getVisibleSize());
        for (const char* name : row.nodes)
            EXPECT_TRUE(start_scenes::showsNodeNamed(scene, name)) << "no node \"" << name << "\" shows";
        for (const char* name : row.hidden)
            EXPECT_FALSE(start_scenes::showsNodeNamed(scene, name)) << "\"" << name << "\" covers the scene";
        for (const char* text : row.texts)
            EXPECT_TRUE(start_scenes::showsText(scene, text)) << "no label says \"" << text << "\"";
        picture = drawLastFrame();
        // Every caption read in the picture itself: its letters against what lies around them.
        for (start_scenes::LayoutFault& fault : start_scenes::captionContrastFaults(
                 scene, engine::Director::getInstance()->getVisibleSize(), picture, [] { return drawLastFrame(); }))
            layout.push_back(std::move(fault));
    }
    // The run's end: every scene and singleton goes, and nothing the scene made outlives it.
    EXPECT_NO_THROW(Harness::reset());
    // The program's first launch leaves what is kept for every later one (drawn art, font atlases).
    if (launchedBefore_) {
        EXPECT_EQ(engine::Ref::liveObjectCount(), liveAtStart_) << "engine objects outlived the scene";
    }
    launchedBefore_ = true;
    setLocalClock(nullptr);
    engine::network::HttpClient::setAwaitsAnswers(false);
    server.stop();

    // A fault shown by many nodes at once (a tiled floor) is one fault.
    std::map<std::string, int> faultCounts;
    for (const std::string& fault : faults) ++faultCounts[fault];
    for (const auto& [fault, count] : faultCounts)
        ADD_FAILURE() << fault << (count > 1 ? " (" + std::to_string(count) + " times)" : "");
    // The layout faults the scene is known to show are listed; a new one fails, and so does a listed one that
    // is gone, so the list only shrinks.
    std::set<std::string> expected = expectedLayoutFaults(row.name);
    for (const start_scenes::LayoutFault& fault : layout)
        if (!expected.erase(fault.key()))
            ADD_FAILURE() << "layout fault: " << row.name << " | " << fault.key() << "   (" << fault.detail << ")";
    for (const std::string& gone : expected)
        ADD_FAILURE() << "layout fault mended, take its line out of " << kExpectedLayoutFaults << ": " << row.name
                      << " | " << gone;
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
    checkGoldenPicture(row.name, picture, folder);
    fresh.end();
}

// The README's names: the first backticked word of each row of its "Start scenes" table.
std::set<std::string> readmeSceneNames(const std::string& readme) {
    std::set<std::string> names;
    std::istringstream lines(readme);
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Start scenes";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const size_t end = line.find('`', 3);
        if (end != std::string::npos) names.insert(line.substr(3, end - 3));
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
    ASSERT_TRUE(listed.count("counter") && listed.count("pizzas") && listed.count("title"))
        << "the README's table moved";
    std::set<std::string> tested;
    for (const SceneRow& row : kSceneRows) EXPECT_TRUE(tested.insert(row.name).second) << row.name << " twice";
    for (const std::string& name : listed) EXPECT_TRUE(tested.count(name)) << name << " has no row";
    for (const std::string& name : tested) EXPECT_TRUE(listed.count(name)) << name << " is not in the README";
}

INSTANTIATE_TEST_SUITE_P(EveryStartScene, StartScenes, ::testing::ValuesIn(kSceneRows),
                         [](const ::testing::TestParamInfo<SceneRow>& info) { return std::string(info.param.name); });

}  // namespace
