/*
 * Checks what listeners receive for keys, the mouse and touches, and how SDL codes are turned into
 * the engine's own. The first two tests send input through the harness into a running scene and
 * compare what the handlers recorded, including the order of touch and mouse events. The last one
 * calls the conversion functions directly and needs no scene.
 */
#include <SDL_keycode.h>
#include <SDL_mouse.h>

#include "EventTestSupport.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/events/WindowInput.h"

namespace events_test {
namespace {

using engine::EventKeyboard;
using engine::EventMouse;

TEST_F(EventsTest, KeysArriveAsPressedThenReleased) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, engine::Event*) {
        log_.push_back("down" + std::to_string(static_cast<int>(key)));
    };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, engine::Event*) {
        log_.push_back("up" + std::to_string(static_cast<int>(key)));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode("n"));
    // One pressKey gives both halves, "down6 up6", while keyDown and keyUp send them one at a
    // time.
    input().pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);  // the game's code for Escape and back is 6
    input().keyDown(EventKeyboard::KeyCode::KEY_A);
    input().keyUp(EventKeyboard::KeyCode::KEY_A);
    EXPECT_EQ(takeLog(), "down6 up6 down" + std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_A)) + " up" +
                             std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_A)));
}

TEST_F(EventsTest, MouseEventsCarryPositionButtonAndWheel) {
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // Holds copies of the values, so the checks can run after all the input has been sent.
    struct Seen {
        EventMouse::MouseEventType type;
        EventMouse::MouseButton button;
        engine::Vec2 location, inView;
        float scrollY;
    };
    std::vector<Seen> seen;
    // Captures seen by reference, so the vector must outlive the input sent below.
    auto record = [&seen](EventMouse* e) {
        seen.push_back({e->getMouseEventType(), e->getMouseButton(), engine::Vec2(e->getCursorX(), e->getCursorY()),
                        e->getLocationInView(), e->getScrollY()});
    };
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseDown = mouse->onMouseUp = mouse->onMouseMove = mouse->onMouseScroll = record;
    dispatcher()->addEventListenerWithFixedPriority(mouse, 1);
    // This listener claims any touch it is offered, so an empty log later shows that moving,
    // scrolling and right-clicking produced none.
    dispatcher()->addEventListenerWithSceneGraphPriority(touchLogger("t", true, true), addNode("t"));

    input().mouseMove({200, 500});
    input().wheel(2);
    input().rightClick({210, 510});
    // One move, one scroll and a down and up from the right click make four. It is an ASSERT
    // because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, EventMouse::MouseEventType::MOUSE_MOVE);
    EXPECT_EQ(seen[0].location, engine::Vec2(200, 500));
    // The hover code rebuilds the world y as visible height + in-view y.
    EXPECT_EQ(seen[0].inView.x, 200);
    // The in-view y is the world y minus the visible height: with a height of 768, a pointer at
    // 500 would give -268.
    EXPECT_EQ(height + seen[0].inView.y, 500);
    EXPECT_EQ(seen[1].type, EventMouse::MouseEventType::MOUSE_SCROLL);
    // The harness's wheel value arrives unchanged; the sign flip belongs to scrollYFromSdl, tested
    // below.
    EXPECT_EQ(seen[1].scrollY, 2);
    EXPECT_EQ(seen[1].location, engine::Vec2(200, 500)) << "the wheel turns where the pointer is";
    EXPECT_EQ(seen[2].type, EventMouse::MouseEventType::MOUSE_DOWN);
    EXPECT_EQ(seen[2].button, EventMouse::MouseButton::BUTTON_RIGHT);
    EXPECT_EQ(seen[3].type, EventMouse::MouseEventType::MOUSE_UP);
    EXPECT_EQ(seen[3].location, engine::Vec2(210, 510));
    EXPECT_EQ(takeLog(), "") << "only the left button touches";

    // The left button is the finger: the touch goes out before the mouse event of the same change.
    seen.clear();
    // The listener is already registered, and swapping its handlers takes effect without adding it
    // again. Both kinds of event now write to one log, which shows their order.
    mouse->onMouseDown = [this](EventMouse* e) { log_.push_back("mouse:down"); };
    mouse->onMouseUp = [this](EventMouse* e) { log_.push_back("mouse:up"); };
    input().click({20, 20});
    EXPECT_EQ(takeLog(), "t:B mouse:down t:E mouse:up");
}

TEST(WindowInput, TranslatesSdlInput) {
    using K = EventKeyboard::KeyCode;
    // The first and last letter and digit check the ends of those ranges. Left and right Shift,
    // and the two Enter keys, must stay distinct, and a key with no counterpart, such as volume
    // up, gives KEY_NONE.
    const std::pair<int, K> keys[] = {
        {SDLK_ESCAPE, K::KEY_ESCAPE},
        {SDLK_a, K::KEY_A},
        {SDLK_z, K::KEY_Z},
        {SDLK_0, K::KEY_0},
        {SDLK_9, K::KEY_9},
        {SDLK_F12, K::KEY_F12},
        {SDLK_LSHIFT, K::KEY_SHIFT},
        {SDLK_RSHIFT, K::KEY_RIGHT_SHIFT},
        {SDLK_LEFT, K::KEY_LEFT_ARROW},
        {SDLK_RETURN, K::KEY_ENTER},
        {SDLK_KP_ENTER, K::KEY_KP_ENTER},
        {SDLK_BACKSPACE, K::KEY_BACKSPACE},
        {SDLK_VOLUMEUP, K::KEY_NONE},
    };
    for (const auto& [sdl, expected] : keys)
        EXPECT_EQ(engine::WindowInput::keyCodeFromSdl(sdl), expected) << "SDL key " << sdl;
    // SDL numbers its buttons left 1, middle 2, right 3, so each one is checked by name.
    EXPECT_EQ(engine::WindowInput::mouseButtonFromSdl(SDL_BUTTON_LEFT), EventMouse::MouseButton::BUTTON_LEFT);
    EXPECT_EQ(engine::WindowInput::mouseButtonFromSdl(SDL_BUTTON_RIGHT), EventMouse::MouseButton::BUTTON_RIGHT);
    EXPECT_EQ(engine::WindowInput::mouseButtonFromSdl(SDL_BUTTON_MIDDLE), EventMouse::MouseButton::BUTTON_MIDDLE);
    // SDL counts a roll away from the player as positive; the game scrolls lists back on that.
    EXPECT_LT(engine::WindowInput::scrollYFromSdl(1), 0);
}

}  // namespace
}  // namespace events_test
