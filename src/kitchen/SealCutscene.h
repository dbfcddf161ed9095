#pragma once
// The seal cutscene of a very good pizza on the boxing table: the pizza sinks into the newest box, a fire shows
// over it, the box explodes, the full-screen cutscene plays, then the pizza is boxed and the fire burns out. The
// kitchen holds one; it holds the cutscene's sheet once per running cutscene.
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Zuzuz;

class SealCutscene {
public:
    // What the kitchen does for the cutscene: box a pizza the usual way (with the box's frame delay), tell where
    // a pizza rests on top of the box stack, and clear its latch once the cutscene lets the kitchen go.
    struct Hooks {
        std::function<void(Zuzuz* pizza, float frameDelay)> boxPizza;
        std::function<engine::Vec2()> boxStackTop;
        std::function<void()> unlatch;
    };

    // `boxes` are the boxing table's boxes, newest last; `scale` is the kitchen's.
    SealCutscene(engine::Node& layer, const float& scale, const std::vector<engine::Node*>& boxes, Hooks hooks);
    SealCutscene(const SealCutscene&) = delete;
    SealCutscene& operator=(const SealCutscene&) = delete;
    ~SealCutscene() { releaseSheets(); }

    // The caller has latched the kitchen; the last stage unlatches it. Without a box the pizza is boxed at once.
    void start(Zuzuz* pizza);
    // Gives back the sheets of the cutscenes still running (the kitchen's destructor runs it).
    void releaseSheets();

private:
    void explode(Zuzuz* pizza, engine::Sprite* fire);
    void finish(Zuzuz* pizza, engine::Sprite* fire);

    engine::Node& layer_;
    const float& scale_;
    const std::vector<engine::Node*>& boxes_;
    Hooks hooks_;
    int sheetHolds_ = 0;  // "CutsceneSeal" loads not yet released (one per running cutscene)
};
