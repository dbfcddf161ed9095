// The application's platform calls (web addresses, language) and the window's input and size handling.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "RenderTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"

namespace {

using engine::Application;

// Drives the application object, the window view and the run loop from outside and checks what
// they report. Addresses go through a replaced launcher, locales through environment variables,
// mouse and focus input through SDL events built by hand, and whole runs through an Application
// subclass that sets up the Director in its launch hook. The launcher, the environment and the
// Director are shared by the process, so the tests put back or clear what they set there.
// Environment variables and the view must be in place before run() is called, because the launch
// hook and the frame limit depend on them.
struct UrlCase {
    const char* url;
    bool opened;
};

TEST(ApplicationUrl, OnlyHttpAndHttpsAddressesReachTheBrowserAsOneArgument) {
    // The uppercase scheme shows that matching ignores case. The refused rows cover other schemes,
    // a missing host, a space or line break inside the address, a leading dash that a command
    // could read as an option, and an empty string.
    const UrlCase cases[] = {
        {"https://example.org/help?game_version=5%2E1", true},
        {"HTTP://example.org", true},
        {"http://example.org/a;b&c|d$(e)", true},  // shell characters are inert: there is no shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n--help", false},
        {"-http://example.org", false},
        {"", false},
    };
    std::vector<std::vector<std::string>> launched;
    // Records the argument list and reports success, so no browser is started and openURL's result
    // depends on the address alone.
    Application::setUrlLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct App : Application {
        bool applicationDidFinishLaunching() override { return false; }
    } app;
    for (const UrlCase& c : cases) {
        // Emptied per case, so the count below belongs to this address only.
        launched.clear();
        EXPECT_EQ(app.openURL(c.url), c.opened) << c.url;
        if (c.opened) {
            // Stops the test before launched[0] would be read from an empty list.
            ASSERT_EQ(launched.size(), 1u) << c.url;
            // The whole address is one element after the program name, so "a;b&c|d$(e)" arrives
            // unsplit.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
    // The launcher refers to the local list, so it has to be removed before the list goes out of
    // scope.
    Application::setUrlLauncher(nullptr);
}

TEST(ApplicationLanguage, CodeComesFromTheMostSpecificLocaleVariable) {
    // The code is the part before the first '_', '.' or '@': "pt_BR.UTF-8" gives "pt" and
    // "sr@latin" gives "sr".
    EXPECT_EQ(Application::languageCodeFromLocale("pt_BR.UTF-8"), "pt");
    EXPECT_EQ(Application::languageCodeFromLocale("zh_CN"), "zh");
    EXPECT_EQ(Application::languageCodeFromLocale("de"), "de");
    EXPECT_EQ(Application::languageCodeFromLocale("sr@latin"), "sr");
    // "C", "POSIX" and an empty locale name no language, so they fall back to English.
    EXPECT_EQ(Application::languageCodeFromLocale("C.UTF-8"), "en");
    EXPECT_EQ(Application::languageCodeFromLocale("POSIX"), "en");
    EXPECT_EQ(Application::languageCodeFromLocale(""), "en");

    struct Saved {
        const char* name;
        std::string value;
        // Kept apart from the value, because a variable set to an empty string is not the same as
        // an unset one.
        bool set;
    } saved[] = {{"LC_ALL", "", false}, {"LC_MESSAGES", "", false}, {"LANG", "", false}};
    for (auto& s : saved) {
        const char* v = std::getenv(s.name);
        s.set = v != nullptr;
        // Copied into a string, since the pointer from getenv may stop being valid once setenv or
        // unsetenv runs.
        if (v) s.value = v;
    }
    struct App : Application {
        bool applicationDidFinishLaunching() override { return false; }
    } app;
    // The variables are added from weakest to strongest. LANG stays French throughout, yet
    // LC_MESSAGES turns the answer to Japanese and LC_ALL then turns it to Korean.
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(app.getCurrentLanguageCode(), "fr");
    EXPECT_EQ(app.getCurrentLanguage(), Application::LanguageType::FRENCH);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguageCode(), "ja");
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguage(), Application::LanguageType::KOREAN);
    for (auto& s : saved) {
        if (s.set) setenv(s.name, s.value.c_str(), 1);
        else unsetenv(s.name);
    }
}

class GLViewTest : public render_test::GLRenderTest {};

TEST_F(GLViewTest, LeftButtonBecomesATouchInWorldPointsAndFocusLossCancelsIt) {
    std::vector<std::string> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) { seen.push_back("moved"); };
    listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) { seen.push_back("ended"); };
    listener->onTouchCancelled = [&](engine::Touch* t, engine::Event*) { seen.push_back("cancelled"); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    std::vector<bool> focus;
    view_->setFocusCallback([&](bool background) { focus.push_back(background); });

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 68;  // 68 below the top of a 768-high window
    view_->handleEvent(e);
    // SDL_Event is a union, so it is cleared before another member is filled; otherwise bytes of
    // the button event would remain in the motion event.
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110;
    e.motion.y = 70;
    view_->handleEvent(e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = 0;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    view_->handleEvent(e);  // a foreign window id is ignored
    EXPECT_TRUE(focus.empty());
    // The rest of the event is unchanged, so the window id alone decides whether the focus loss
    // counts.
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    view_->handleEvent(e);
    view_->handleEvent(e);  // a second loss is not a second call
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    view_->handleEvent(e);
    // The callback refers to the local focus list and the view outlives this test, so it is
    // cleared here.
    view_->setFocusCallback(nullptr);

    // SDL counts y downwards and the world counts it upwards: 768 - 68 = 700, with x unchanged.
    // The held touch is cancelled rather than ended, and only once despite two focus losses.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,700", "moved", "cancelled"}));
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view_->isInBackground());
}

TEST_F(GLViewTest, SafeAreaIsTheVisibleRectangle) {
    EXPECT_EQ(view_->getFrameSize(), engine::Size(1366, 768));
    EXPECT_TRUE(view_->getSafeAreaRect().equals(engine::Rect(0, 0, 1366, 768)));
    EXPECT_TRUE(view_->isOpenGLReady());
}

}  // namespace

namespace {

// The loop in headless mode: FORNALIA_FRAMES frames of exactly one interval each, then FORNALIA_SCREENSHOT, drawn
// through the game's own screenshot drawing.
class ApplicationLoopTest : public render_test::GLRenderTest {};

TEST_F(ApplicationLoopTest, HeadlessRunStepsTheAskedFramesAndWritesTheLastOne) {
    const std::string shotPath = ::testing::TempDir() + "fornalia_loop_shot.png";
    // Removes a leftover picture, so a file found afterwards must come from this run.
    std::remove(shotPath.c_str());
    setenv("FORNALIA_FRAMES", "5", 1);
    setenv("FORNALIA_SCREENSHOT", shotPath.c_str(), 1);

    struct LoopApp : engine::Application {
        // Must be set before run(), since the launch hook hands it to the Director.
        engine::GLView* view = nullptr;
        float elapsed = 0;
        int updates = 0;
        bool applicationDidFinishLaunching() override {
            engine::Director* director = engine::Director::getInstance();
            director->setOpenGLView(view);
            director->setRenderer(view->getRenderer());
            // A quarter is exact in binary, so adding up the steps brings no rounding error into
            // the elapsed time.
            setAnimationInterval(0.25f);
            engine::Scene* scene = engine::Scene::create();
            auto* fill = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255));
            fill->schedule([this](float dt) { elapsed += dt, ++updates; }, "count");
            scene->addChild(fill);
            // Something shown on the screen that the picture leaves out (as the game does its pointer).
            pointer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 40, 40);
            // The 40 by 40 square is centred on (663 + 20, 364 + 20) = (683, 384), the pixel
            // sampled below, so a pointer left in the picture would show there as red.
            pointer->setPosition(663, 364);
            scene->addChild(pointer);
            director->runWithScene(scene);
            return true;
        }
        // Null until the launch hook has run; drawScreenshotFrame relies on that order.
        engine::LayerColor* pointer = nullptr;
        // Hides the pointer only while the base class draws the picture, then shows it again for
        // the screen.
        void drawScreenshotFrame() override {
            pointer->setVisible(false);
            Application::drawScreenshotFrame();
            pointer->setVisible(true);
        }
    } app;
    app.view = view_;
    EXPECT_EQ(app.run(), 0);
    unsetenv("FORNALIA_FRAMES");
    unsetenv("FORNALIA_SCREENSHOT");

    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 5u);
    EXPECT_GE(app.updates, 4);                                 // the first frame only brings the scene in
    EXPECT_FLOAT_EQ(app.elapsed, 0.25f * float(app.updates));  // whole intervals, no wall clock
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(shotPath));
    EXPECT_EQ(shot.getWidth(), 1366);
    // Blue here means the fill was drawn and the pointer on top of it was left out.
    EXPECT_TRUE(render_test::near(shot.getPixel(683, 384), engine::Color4B(0, 0, 255, 255)));
    std::remove(shotPath.c_str());
}

// A callback that throws ends the run after its frame with the failing exit code and says what failed; the
// game never goes on, nor ends as a success, after losing part of a frame.
TEST_F(ApplicationLoopTest, AFailedFrameEndsTheRunWithTheFailingCode) {
    // A view without a window of its own (the suite's window may be closed by a run before): the loop needs a
    // view, not pixels.
    struct WindowlessView : engine::GLView {
        // The new view is handed to the autorelease pool, so the caller must not delete it.
        static WindowlessView* create() {
            auto* view = new WindowlessView();
            view->autorelease();
            return view;
        }
    };
    // An upper bound: if the exception were swallowed, the run would still finish, but with more
    // than three updates.
    setenv("FORNALIA_FRAMES", "20", 1);
    struct FailingApp : engine::Application {
        int updates = 0;
        bool applicationDidFinishLaunching() override {
            engine::Director* director = engine::Director::getInstance();
            director->setOpenGLView(WindowlessView::create());
            director->setRenderer(nullptr);
            engine::Scene* scene = engine::Scene::create();
            scene->schedule(
                [this](float) {
                    // The count goes up before the throw, so it stays at 3 if no further update
                    // runs.
                    if (++updates == 3) throw std::runtime_error("out of dough");
                },
                "count");
            director->runWithScene(scene);
            return true;
        }
    } app;
    EXPECT_EQ(app.run(), engine::Application::kFailedRunExitCode);
    unsetenv("FORNALIA_FRAMES");
    // Without this, a failing code equal to zero would let the check on run() pass for a
    // successful run.
    EXPECT_NE(engine::Application::kFailedRunExitCode, 0);
    EXPECT_EQ(app.updates, 3);
    // The message joins the key given to schedule with the exception's own text.
    EXPECT_EQ(app.getFailure(), "callback 'count' threw: out of dough");
}

// The end the game or the player asks for (the window's close ends the Director) is told to the game once, so
// it can put its progress away; a run cut short by the frame limit is not an end the player asked for.
TEST_F(ApplicationLoopTest, AnAskedEndIsToldOnceAndAFrameLimitIsNot) {
    struct WindowlessView : engine::GLView {
        static WindowlessView* create() {
            auto* view = new WindowlessView();
            view->autorelease();
            return view;
        }
    };
    struct EndingApp : engine::Application {
        // Updates are counted from 1, so the default of 0 is not reached and the app runs until
        // the frame limit.
        int endAtUpdate = 0;
        int updates = 0;
        int toldOfTheEnd = 0;
        bool applicationDidFinishLaunching() override {
            engine::Director* director = engine::Director::getInstance();
            director->setOpenGLView(WindowlessView::create());
            director->setRenderer(nullptr);
            engine::Scene* scene = engine::Scene::create();
            scene->schedule(
                [this](float) {
                    if (++updates == endAtUpdate) engine::Director::getInstance()->end();
                },
                "count");
            director->runWithScene(scene);
            return true;
        }
        void applicationWillEnd() override { ++toldOfTheEnd; }
    };
    setenv("FORNALIA_FRAMES", "20", 1);
    {
        EndingApp app;
        app.endAtUpdate = 3;
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.updates, 3);
        EXPECT_EQ(app.toldOfTheEnd, 1);
    }
    // The first run ended the Director, and its scheduled callback points to an app that is now
    // destroyed, so the second run starts from a reset harness.
    engine::testing::Harness::reset();
    {
        EndingApp app;
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.toldOfTheEnd, 0) << "the frame limit ran out";
    }
    unsetenv("FORNALIA_FRAMES");
}

}  // namespace
