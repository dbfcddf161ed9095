/*
 * Answers the drawer's kitchen calls without touching the kitchen: each call goes through tell()
 * to the one stored watcher, if there is any, and no touch is ever taken.
 */
#include "counter/DrawerKitchenCalls.h"

namespace drawer_kitchen {

namespace {
std::function<void(const std::string&, const engine::Vec2&)>& watcher() {
    // Built on first use, so it is ready even for a call made during another file's static
    // initialization; it starts empty, and tell() then does nothing.
    static std::function<void(const std::string&, const engine::Vec2&)> current;
    return current;
}
void tell(const std::string& call, const engine::Vec2& location) {
    if (watcher()) watcher()(call, location);
}
}  // namespace

bool containerTouchBegan(KitchenLayer* kitchen, const engine::Vec2& location) {
    tell("began", location);
    return false;
}

void containerTouchMoved(KitchenLayer* kitchen, const engine::Vec2& location, const engine::Vec2& delta) {
    tell("moved", location);
}

void containerTouchEnded(KitchenLayer* kitchen, const engine::Vec2& location) { tell("ended", location); }

void checkOrderTutorials(KitchenLayer* kitchen) { tell("tutorials", engine::Vec2()); }

void watchCallsForTests(std::function<void(const std::string&, const engine::Vec2&)> newWatcher) {
    watcher() = std::move(newWatcher);
}

}  // namespace drawer_kitchen
