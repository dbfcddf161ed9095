#pragma once
// What the session counters (the time attack's, the food truck's and castle's, the calm mode's) build alike:
// the kitchen in its drawer, the HUD hidden and restored, and a screenshot that the drawer's clipping does not
// cut.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class DrawerLayer;
class KitchenDelegate;
class KitchenLayer;

namespace engine {
class Node;
class RenderTexture;
class Touch;
}  // namespace engine

namespace counter_scene {

// Makes the kitchen for `delegate` with `toppings` and the option bits `options`, with no order on it yet, and
// the drawer that holds it, added to `host` at z order `drawerZ` under the name "drawer". `prepare` runs on
// the kitchen before the drawer takes it. False, with both left null, when either cannot be made.
bool buildKitchenDrawer(engine::Node* host, KitchenDelegate* delegate, const std::set<int>& toppings, uint32_t options,
                        int drawerZ, KitchenLayer*& kitchen, DrawerLayer*& drawer,
                        const std::function<void(KitchenLayer*)>& prepare = {});

// A swallowing touch listener on `host` (drawn order) that hands a touch's start, moves and end (or cancel) to the
// three handlers; a touch the start handler refuses goes on to the nodes below.
void addTouchHandlers(engine::Node* host, const std::function<bool(engine::Touch*)>& began,
                      const std::function<void(engine::Touch*)>& moved,
                      const std::function<void(engine::Touch*)>& ended);

// Hides the nodes, each remembering in its tag whether it showed (`visible` false), or shows again those that
// showed (`visible` true). A second hide in a row remembers them all as hidden.
void hideOrRestore(const std::vector<engine::Node*>& nodes, bool visible);

// A HUD meter named `name` with its top-right corner at (`right`, `top`) in `host` at z order `z`; `right` moves
// on to where the next meter to its left goes, `gap` further.
void placeMeterLeftward(engine::Node* host, engine::Node* meter, const char* name, float scale, float& right, float top,
                        float gap, int z);

// The screenshot `take` makes, with the drawer's clipping off meanwhile (its panel would cut the picture).
engine::RenderTexture* captureWithoutDrawerClip(DrawerLayer* drawer,
                                                const std::function<engine::RenderTexture*()>& take);

}  // namespace counter_scene
