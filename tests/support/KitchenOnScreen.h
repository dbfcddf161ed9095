#pragma once
// What a kitchen test reads and does the way a player would: the kitchen's named parts ("ovenButton",
// "doughBall_3", "container_pe", "zuzuzSpot_0" ...), the pizzas lying in it, its spots and containers, and
// presses, drags and carries of the mouse at points on screen. The kitchen keeps its state to itself; a test
// drives it through these and reads back what shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputSimulator.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"

namespace test_support {

class KitchenOnScreen {
public:
    using Vec2 = engine::Vec2;
    using Harness = engine::testing::Harness;

    // The kitchen's part of that name (the first, depth first), or null.
    static engine::Node* part(engine::Node* kitchen, const std::string& name) {
        return kitchen ? Harness::findByName(kitchen, name) : nullptr;
    }
    template <class T>
    static T* partAs(engine::Node* kitchen, const std::string& name) {
        return dynamic_cast<T*>(part(kitchen, name));
    }
    // How many nodes of that name hang below the node (the node included).
    static int countNamed(const engine::Node* root, const std::string& name) {
        if (!root) return 0;
        int count = root->getName() == name ? 1 : 0;
        for (engine::Node* child : root->getChildren()) count += countNamed(child, name);
        return count;
    }

    // The pizzas lying in the kitchen (on a spot, in the oven, on a table, on the way to the trash can); not
    // those in a box, in the warmer or on a lesson's board.
    static std::vector<Zuzuz*> pizzas(const KitchenLayer* kitchen) {
        std::vector<Zuzuz*> found;
        for (engine::Node* child : kitchen->getChildren())
            if (auto* pizza = dynamic_cast<Zuzuz*>(child)) found.push_back(pizza);
        return found;
    }
    // The pizza that lies in the kitchen now but not in `before`, or null.
    static Zuzuz* newcomer(const KitchenLayer* kitchen, const std::vector<Zuzuz*>& before) {
        for (Zuzuz* pizza : pizzas(kitchen))
            if (std::find(before.begin(), before.end(), pizza) == before.end()) return pizza;
        return nullptr;
    }
    static bool holds(const KitchenLayer* kitchen, const Zuzuz* pizza) {
        const std::vector<Zuzuz*> lying = pizzas(kitchen);
        return std::find(lying.begin(), lying.end(), pizza) != lying.end();
    }

    // The pizza spots, left to right.
    static std::vector<ZuzuzSpot*> spots(engine::Node* kitchen) {
        std::vector<ZuzuzSpot*> found;
        for (int k = 0;; ++k) {
            auto* spot = partAs<ZuzuzSpot>(kitchen, "zuzuzSpot_" + std::to_string(k));
            if (!spot) return found;
            found.push_back(spot);
        }
    }
    // The first spot nobody has laid a dough on, or null.
    static ZuzuzSpot* freeSpot(engine::Node* kitchen) {
        for (ZuzuzSpot* spot : spots(kitchen))
            if (!spot->occupied) return spot;
        return nullptr;
    }
    // The dough balls of the dough container, by their place in it.
    static std::vector<engine::Sprite*> doughBalls(engine::Node* kitchen) {
        std::vector<engine::Sprite*> found;
        for (int i = 0;; ++i) {
            auto* ball = partAs<engine::Sprite>(kitchen, "doughBall_" + std::to_string(i));
            if (!ball) return found;
            found.push_back(ball);
        }
    }
    // The container of the topping, or null when the table has none.
    static ToppingContainer* container(engine::Node* kitchen, int toppingId) {
        const std::string code = GameManager::getInstance()->getToppingById(toppingId).code;
        auto* bin = partAs<ToppingContainer>(kitchen, "container_" + code);
        return bin && bin->toppingId == toppingId ? bin : nullptr;
    }
    // Every container on the prep table.
    static std::vector<ToppingContainer*> containers(engine::Node* kitchen) {
        std::vector<ToppingContainer*> found;
        collect(part(kitchen, "prepTable"), found);
        return found;
    }

    // The middle of a node on screen.
    static Vec2 centreOf(const engine::Node* node) { return engine::InputSimulator::nodeCentre(node); }
    // A point of the kitchen's layer on screen.
    static Vec2 screen(const KitchenLayer* kitchen, Vec2 layerPoint) {
        return kitchen->convertToWorldSpace(layerPoint);
    }
    // Moves the view so the layer point is in the middle of the window, as far as the kitchen reaches.
    static void bringIntoView(KitchenLayer* kitchen, Vec2 layerPoint) {
        const float width = kitchen->getParent()->getContentSize().width;
        kitchen->setPositionX(kitchen->clampViewX(width * 0.5f - layerPoint.x * kitchen->getScaleX()));
    }

    // Press, a few moves and release.
    static void drag(Vec2 from, Vec2 to, int steps = 6) {
        engine::InputSimulator& input = Harness::input();
        input.touchDown(from);
        Harness::stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            input.touchMove(from + (to - from) * (float(i) / float(steps)));
            Harness::stepFrames(1);
        }
        input.touchUp(to);
        Harness::stepFrames(1);
    }
    static void click(Vec2 at) {
        Harness::input().touchDown(at);
        Harness::stepFrames(1);
        Harness::input().touchUp(at);
        Harness::stepFrames(1);
    }
    // Carries a pizza from its place to a layer point; the view follows so both ends are reachable. A pizza
    // on a spot is taken by its board's handle while a topping is chosen (a press on the pizza would top it);
    // otherwise by its middle.
    static void carry(KitchenLayer* kitchen, Zuzuz* pizza, Vec2 layerTarget) {
        bringIntoView(kitchen, (pizza->getPosition() + layerTarget) * 0.5f);
        Vec2 grip = pizza->getPosition();
        engine::Node* board = pizza->getChildByTag(10);
        if (board && pizza->stage == 2 && kitchen->getSelectedTopping() != 30) grip = boardHandle(kitchen, pizza);
        drag(screen(kitchen, grip), screen(kitchen, layerTarget + (grip - pizza->getPosition())), 12);
        Harness::step(0.4f);  // it glides into place
    }
    // The handle of the pizza's board, in the layer's space.
    static Vec2 boardHandle(const KitchenLayer* kitchen, const Zuzuz* pizza) {
        const engine::Node* board = pizza->getChildByTag(10);
        const engine::Size size = board->getContentSize();
        return kitchen->convertToNodeSpace(board->convertToWorldSpace(Vec2(size.width * 0.96f, size.height * 0.5f)));
    }
    // Steps single frames until the condition holds (at most `seconds`); whether it came.
    template <class Condition>
    static bool stepUntil(Condition condition, float seconds) {
        const double start = Harness::elapsedSeconds();
        while (!condition()) {
            if (Harness::elapsedSeconds() - start >= seconds) return false;
            Harness::stepFrames(1);
        }
        return true;
    }

private:
    static void collect(engine::Node* node, std::vector<ToppingContainer*>& found) {
        if (!node) return;
        for (engine::Node* child : node->getChildren())
            if (auto* bin = dynamic_cast<ToppingContainer*>(child)) found.push_back(bin);
    }
};

}  // namespace test_support
