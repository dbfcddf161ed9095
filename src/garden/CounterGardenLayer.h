#pragma once
// The garden: the garden picture in a vertical scroll view, the money and gem meters with the menu button,
// and a back button. A tap on an open bed opens its close-up; a locked bed says so. While the garden is
// shown the plants grow a second at a time; the garden music plays (the rainy-day theme when it rains), the
// picture darkens with the time of day, and the first visit pans the camera over the garden. It also readies
// the beds for the garden lessons and shows their hints, the notice of the summer's lent garden, and hides
// the chapter-5 stone pieces in empty slots. Pushed over the scene that opens it; pops itself.
#include <array>
#include <string>

#include "core/GardenBeds.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "quests/TutorialSystem.h"
#include "ui/BaseScene.h"
#include "ui/PhotoDelegate.h"

namespace engine {
class Event;
class Scene;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace engine
class AdvButton;
class GardenDecorController;
class HUDLayer;

class CounterGardenLayer : public BaseScene, public TutorialSystem::TutorialListener, public PhotoDelegate {
public:
    // The garden's lines, shown to the player.
    static constexpr const char* kLockedBedText = "this bed is locked..";
    static constexpr const char* kOptOutKey = "HAS_OPTED_OUT_TEMPORARY_GARDEN_WARNING";
    static constexpr const char* kPannedKey = "counter_garden_scrolled_first_time";

    // `tutorialEntry` when a garden lesson opened it (no pan, no notice); `timeOfDay` 0 dawn ... 1 night;
    // `fromTitle` when the title opened it (the title's music comes back on leaving).
    static engine::Scene* createScene(bool tutorialEntry, float timeOfDay, bool fromTitle);
    static CounterGardenLayer* create(bool tutorialEntry, float timeOfDay, bool fromTitle);
    bool init(bool tutorialEntry, float timeOfDay, bool fromTitle);
    ~CounterGardenLayer() override;

    void onEnter() override;
    void update(float dt) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // A paper banner across the bottom of the screen with the text, added to `parent`.
    static engine::Node* createDialogBanner(engine::Node* parent, const std::string& text);

    // What the player sees, for the tests and the hints.
    GardenDecorController* getPicture() const { return picture_.get(); }
    engine::ui::ScrollView* getScrollView() const { return scrollView_.get(); }
    AdvButton* getBackButton() const { return backButton_.get(); }
    HUDLayer* getHud() const { return hud_.get(); }
    bool isPanning() const { return busy_; }
    float getDayTime() const { return dayTime_; }
    // The bed under a point of the screen (0-3), or -1.
    int bedAt(const engine::Vec2& screenPoint) const;

    // The photo button is not in the garden's menu; nothing to take.
    void onPhotoTaken() override {}

    // Lessons.
    void scrollGardenView() override;
    void showFirstBedHint(int bed) override;
    void showSecondBedHint(int bed) override;
    void showJalapenoBedHint(int bed) override;
    void showSummerGardenHint1(int bed) override;
    void showGarlicChapterHint1(int bed) override;

protected:
    CounterGardenLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildLayout(bool fromTitle);
    void refreshEntry();
    void tick();
    void startMusic();
    bool onBedTouch(engine::Touch* touch);
    void goBack(bool fromTitle);
    void runFirstVisitPan(bool withFollowUp);
    void finishPan(bool withFollowUp);
    void setControlsEnabled(bool enabled);
    void showBedHint(int bed, const std::string& text);
    void showBackButtonHint();
    void addTemporaryAccessButton();
    void showTemporaryAccessNotice();
    void placeStonePieces();
    void applyTutorialSetup(int step);

    engine::RefPtr<HUDLayer> hud_;
    engine::RefPtr<GardenDecorController> picture_;
    engine::RefPtr<engine::ui::ScrollView> scrollView_;
    engine::RefPtr<AdvButton> backButton_;
    // Held: the node's cleanup drops the dispatcher's hold before the destructor takes it away.
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    GardenBeds beds_;
    bool tutorialEntry_ = false;
    bool musicStarted_ = false;
    bool busy_ = false;
    bool warningOptedOut_ = false;
    float dayTime_ = 1.0f;
};
