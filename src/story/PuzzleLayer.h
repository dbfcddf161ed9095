#pragma once
// What the two evidence puzzles' screens share (the diary's lock and the stone slab): the sheets they hold
// while open, the back button in the top-left corner (inset by the window's notch) that leaves the puzzle, and
// Escape that does the same while that button shows, the tablet's patterned background behind everything, and
// the one swallowing touch listener each puzzle fills in. Leaving pops the puzzle's scene, once.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "ui/BaseScene.h"

namespace engine {
class Event;
}  // namespace engine
class AdvButton;

class PuzzleLayer : public BaseScene {
public:
    // Escape leaves while the back button shows.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

protected:
    PuzzleLayer() = default;
    ~PuzzleLayer() override;

    // The engine layer's init and the puzzle's sheets; false only when the layer cannot be made.
    bool initPuzzle(std::initializer_list<const char*> sheets);
    // The larger of the window's left and right notch insets; 0 without any.
    static float leftInset();
    // The back button (one frame for all its looks) at z-order 2.
    AdvButton* addBackButton(const std::string& frame, float inset);
    // Tiles of "MyPad_Apps/innerbg" behind everything (z-order -1), overlapping by a point.
    void addTiledBackground();
    // Escape, through onKeyPressed.
    void listenToKeys();
    // The puzzle's touches (swallowed, on this layer), by their location: `began` claims the touch.
    void listenToTouches(std::function<bool(const engine::Vec2&)> began,
                         std::function<void(const engine::Vec2&)> moved = {},
                         std::function<void(const engine::Vec2&)> ended = {});
    // Pops the puzzle's scene, once (Escape and the back button in one frame leave only the puzzle).
    void leave();

    AdvButton* backButton_ = nullptr;

private:
    std::vector<std::string> sheets_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool leaving_ = false;
};
