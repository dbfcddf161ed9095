#pragma once
// The sliding drawer that carries the kitchen over a counter-type scene. It waits just beyond the scene's
// right edge; open() slides it in with a bounce (the "Counter/Zuzuz_Tab" tab sticking out of its left edge),
// close() slides it back out and tells everyone "KITCHEN_CLOSED". Inside, the kitchen (wider than the screen)
// pans sideways under the finger: it resists like a rubber band past its ends, keeps a fling after release and
// springs back. Taps and the kitchen's own drags (moving topping containers in edit mode) still reach it.
//
// Every counter-type scene owns one beside its kitchen and keeps it for its whole life.
#include <deque>
#include <functional>

#include "counter/DrawerLayerMotion.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class Touch;
class Event;
namespace ui {
class Layout;
}
}  // namespace engine

class KitchenLayer;

class DrawerLayer : public engine::Layer {
public:
    // Posted each time a close animation ends (no user data).
    static constexpr const char* kKitchenClosedEvent = "KITCHEN_CLOSED";
    static constexpr const char* kTabFrame = "Counter/Zuzuz_Tab";
    static constexpr const char* kSlideSound = "Audio/Closing the kitchen tab - slide";
    static constexpr const char* kBonkSound = "Audio/Closing the kitchen tab - bonk";

    // A drawer of the scene's `size` carrying `kitchen`; null when the kitchen is null.
    static DrawerLayer* create(const engine::Size& size, KitchenLayer* kitchen);
    bool init(const engine::Size& size, KitchenLayer* kitchen);

    // Slides the drawer in; `onOpened` runs once it has arrived. Nothing happens (and `onOpened` never runs)
    // while the drawer is already open or opening. In edit mode the kitchen's own drags move its containers.
    void open(bool editMode, std::function<void()> onOpened);
    // Slides the drawer out; `onClosed` runs when it is out, or at once when the drawer was not open. An
    // unfinished opening is abandoned: its callback never runs.
    void close(std::function<void()> onClosed);
    // Stops any fling and keeps drags from panning, and the kitchen from moving its own things, until unlock.
    void lock();
    void unlock();

    void update(float dt) override;

    bool isOpen() const { return open_; }
    bool isPanning() const { return panning_; }
    bool isPanLocked() const { return panLocked_; }
    float getVelocity() const { return velocity_; }
    KitchenLayer* getKitchen() const { return kitchen_; }
    // The clipping panel that holds the kitchen (the scene's snapshot switches its clipping off).
    engine::ui::Layout* getLayout() const { return layout_; }
    engine::Sprite* getTab() const { return tab_; }

protected:
    DrawerLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void registerTouchListener();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event, float listenerKitchenWidth);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void finishClosing(const std::function<void()>& onClosed, int slideSoundId);

    KitchenLayer* kitchen_ = nullptr;  // a child of the layout
    bool open_ = false;
    bool panning_ = false;
    bool panLocked_ = false;
    bool kitchenTookTouch_ = false;
    bool editMode_ = false;
    float velocity_ = 0.0f;
    std::deque<DrawerTouchSample> samples_;  // never more than three once a move is handled
    engine::Size size_;
    engine::Sprite* tab_ = nullptr;
    engine::ui::Layout* layout_ = nullptr;
};
