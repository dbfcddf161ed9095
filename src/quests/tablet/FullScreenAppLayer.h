#pragma once
// The frame of the tablet's full-screen apps (achievements, the story timeline, and the apps of other folders
// that look like the tablet's screen). It draws the status bar (clock, wifi, battery, close), the gem and funds
// meters at the top right, scales everything it holds to the window, lays out the side bar's column of
// category buttons, swallows every touch so nothing beneath the app reacts, closes by its button or Escape,
// and flies gems to its meter. The app is owned by the scene graph like any layer.
//
// Writing an app:
//
//     class NotesApp : public FullScreenAppLayer {
//     public:
//         static engine::Scene* createScene(const std::string& clockText) {
//             return createAppScene<NotesApp>(clockText);
//         }
//         bool init(const std::string& clockText) override {
//             if (!FullScreenAppLayer::init(clockText)) return false;  // the engine layer and the frame
//             loadAppSheet("MyPad_Apps");                              // its own sheets, after the frame
//             setTiledBackground("MyPad_Apps/innerbg");
//             setSideBarBackground("MyPad_Apps/left_side_bar_blue");
//             AdvButton* first = addCategoryButton("...normal", "...selected", [this] { ... }, false);
//             getFrameNode()->addChild(first);
//             layoutCategoryButtons(topY);
//             ...                                                      // pages, right of the side bar
//             return true;
//         }
//     protected:
//         NotesApp() = default;
//         template <class T, class... Args>
//         friend T* engine::createAndInit(Args&&... args);
//     };
//
// The opener pushes the scene (Director::pushScene). The frame unloads the sheets loaded through loadAppSheet
// and, once the app is gone, tells the tablet (ENABLE_APPS_EVENT) that it may open an app again; an app adds
// neither to its own destructor.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "quests/TutorialSystem.h"
#include "ui/BaseScene.h"

namespace engine {
class Event;
class LayerColor;
class Node;
}  // namespace engine
class AdvButton;
class AdvLabel;
class CoinMeter;
class MoneyMeter;

class FullScreenAppLayer : public BaseScene, public TutorialSystem::TutorialListener {
public:
    // Dispatched (no data) when an app is destroyed: the tablet enables its app buttons again.
    static constexpr const char* ENABLE_APPS_EVENT = "ENABLE_MYPAD_APPS";
    // The name of a category button's badge.
    static constexpr const char* BADGE_NAME = "notification";
    // The status bar's colour.
    static constexpr unsigned char BAR_RED = 155, BAR_GREEN = 67, BAR_BLUE = 75;
    // Seconds between two meter refreshes.
    static constexpr float METER_REFRESH_SECONDS = 0.5f;

    // An app of type T built by its initialiser; nullptr when that fails.
    template <class T>
    static T* createApp(const std::string& clockText) {
        return engine::createAndInit<T>(clockText);
    }
    // A scene holding an app of type T that closes by popping the scene; nullptr when the app cannot be built.
    template <class T>
    static engine::Scene* createAppScene(const std::string& clockText) {
        T* app = createApp<T>(clockText);
        if (!app) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        app->openedAsScene_ = true;
        scene->addChild(app);
        return scene;
    }

    // The untrimmed size of a sprite frame, which every app's layout reads; zero for a frame that is missing.
    static engine::Size frameSize(const std::string& name);

    // The engine layer, then the frame around `clockText` (the opener's clock, so both show the same time).
    virtual bool init(const std::string& clockText);
    using BaseScene::init;

    // Covers the frame with tiles of the frame, overlapping by one point, from half a frame height below it.
    void setTiledBackground(const std::string& frameName);
    // The side bar's panel behind the category buttons, from the bottom to the status bar.
    void setSideBarBackground(const std::string& frameName);
    // A category button (centre-anchored, selected frame also when pressed and disabled); with `showBadge`
    // it carries a badge that its first release takes away. The caller adds it to the frame node.
    AdvButton* addCategoryButton(const std::string& normalFrame, const std::string& selectedFrame,
                                 const std::function<void()>& onClick, bool showBadge);
    // One column in the side bar, the first button's centre at `topY`, a margin between buttons.
    void layoutCategoryButtons(float topY);
    // Gems already credited fly from `from` (in the running scene's space) into the gem meter.
    void flyGemsToMeter(const engine::Vec2& from, int amount, bool stacked);
    // Loads an app's sprite sheet; the frame unloads it when the app goes.
    void loadAppSheet(const std::string& name);
    // Closes as the close button does: pops the app's scene, or takes the app out of its parent. Once only.
    void closeApp();

    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    engine::Node* getFrameNode() const { return frameNode_; }
    engine::LayerColor* getStatusBar() const { return statusBar_; }
    float getStatusBarHeight() const;
    AdvLabel* getClockLabel() const { return clockLabel_; }
    AdvButton* getCloseButton() const { return closeButton_; }
    CoinMeter* getGemMeter() const { return gemMeter_; }
    MoneyMeter* getFundsMeter() const { return fundsMeter_; }
    const std::vector<AdvButton*>& getCategoryButtons() const { return categoryButtons_; }
    const engine::Size& getCategoryButtonSize() const { return categoryButtonSize_; }
    // Half the close button's height: the unit of every gap.
    float getMargin() const { return margin_; }
    // The window's notch inset in frame units; 0 without one.
    float getSafeInset() const { return safeInset_; }
    // The frame node's scale: 1, or less when the window is too narrow for the apps' widest page.
    float getFrameScale() const;
    bool isOnline() const { return online_; }
    bool isOpenedAsScene() const { return openedAsScene_; }
    bool isClosing() const { return closing_; }

protected:
    FullScreenAppLayer() = default;
    // For apps whose scene factory takes more than the clock text: closing then pops the scene.
    void markOpenedAsScene() { openedAsScene_ = true; }
    ~FullScreenAppLayer() override;

private:
    // The status bar's picture pieces and meters; `clockText` for the clock.
    void buildStatusBar(const std::string& clockText);
    void buildMeters(float scale);

    engine::Node* frameNode_ = nullptr;
    engine::LayerColor* statusBar_ = nullptr;
    AdvLabel* clockLabel_ = nullptr;
    AdvButton* closeButton_ = nullptr;
    CoinMeter* gemMeter_ = nullptr;
    MoneyMeter* fundsMeter_ = nullptr;
    engine::Node* wifiIcon_ = nullptr;
    engine::Size categoryButtonSize_;
    std::vector<AdvButton*> categoryButtons_;
    std::vector<std::string> loadedSheets_;
    float margin_ = 0;
    float safeInset_ = 0;
    bool openedAsScene_ = false;
    bool online_ = false;
    bool closing_ = false;
};
