#pragma once
// The play driver's hands in the kitchen: one ordered pizza made by mouse from what the drawer shows, the way a
// player follows the order ticket. It drags a dough ball onto a free pizza spot, taps each topping's container
// ("container_<code>") and brushes or dots it on, carries the pizza by its board onto the oven belt, waits for
// it at the belt's far end, carries it to the cutting table, swings the cutter across it for the ordered
// slices, and carries it onto the newest box on the boxing table. While the kitchen's guide dims the kitchen
// for a lesson ("tapOverlay") the driver taps through it first. Views the kitchen does not pan itself are
// brought on screen with the mouse wheel, as a player scrolls the drawer. What the player reads off the screen
// rather than finds by name comes from the kitchen's getters: the ticket (getOrders), whether the drawer shows
// the kitchen (isKitchenOpen) and which container the pointer holds (getSelectedTopping).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/GameManager.h"
#include "game/ZuzuzOrder.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialOverlay.h"
#include "support/PlayDriver.h"

namespace test_support {

class PlayDriverKitchen {
public:
    using Vec2 = engine::Vec2;

    // The kitchen of the drawer on screen (found through its first pizza spot), or null.
    static KitchenLayer* kitchenOnScreen() {
        for (engine::Node* at = PlayDriver::shown("zuzuzSpot_0"); at; at = at->getParent())
            if (auto* kitchen = dynamic_cast<KitchenLayer*>(at)) return kitchen;
        return nullptr;
    }

    // Taps through the guide's dimmed lessons until none shows (each waits a moment before it listens).
    static void passLessons() {
        for (int i = 0; i < 40; ++i) {
            engine::Node* overlay = PlayDriver::shown("tapOverlay");
            if (!overlay) return;
            PlayDriver::pass(0.5f);
            const engine::Size window = PlayDriver::windowSize();
            PlayDriver::tapAt(Vec2(window.width * 0.5f, window.height * 0.5f));
            PlayDriver::pass(0.2f);
        }
    }

    // The guide's dimming overlay takes every touch for its first half second: a player waits for it.
    static void waitOutGuideOverlay() {
        PlayDriver::pass(0.1f);
        if (PlayDriver::shown("tutorial_overlay")) PlayDriver::pass(0.6f);
    }

    // Scrolls the kitchen with the wheel until the node's middle is well inside the window (a guided order
    // pans the view itself and ignores the wheel).
    static void bringIntoView(engine::Node* node) {
        const engine::Size window = PlayDriver::windowSize();
        for (int i = 0; i < 60 && node; ++i) {
            const float x = PlayDriver::middleOf(node).x;
            if (x > window.width * 0.2f && x < window.width * 0.8f) return;
            PlayDriver::input().mouseMove(Vec2(window.width * 0.5f, window.height * 0.5f));
            PlayDriver::input().wheel(x > window.width * 0.5f ? 1.0f : -1.0f);
            PlayDriver::frames(1);
        }
    }

    // Whether the node's middle lies inside the window, where a press can reach it.
    static bool onScreen(engine::Node* node) {
        const Vec2 at = PlayDriver::middleOf(node);
        const engine::Size window = PlayDriver::windowSize();
        return at.x > 0 && at.x < window.width && at.y > 0 && at.y < window.height;
    }

    // The pizza the driver is making: the newest one shown.
    static engine::Node* newestPizza() {
        const std::vector<engine::Node*> pizzas = PlayDriver::shownWithPrefix("zuzuz");
        engine::Node* newest = nullptr;
        for (engine::Node* pizza : pizzas)
            if (pizza->getName() == "zuzuz") newest = pizza;
        return newest;
    }

    // The pizza's radius on screen: half its crust's width.
    static float screenRadius(engine::Node* pizza) {
        engine::Node* crust = pizza ? PlayDriver::shown("zuzuzCrust", pizza) : nullptr;
        if (!crust) return 0.0f;
        return PlayDriver::pointOf(crust, 0.0f, 0.5f).distance(PlayDriver::pointOf(crust, 1.0f, 0.5f)) * 0.5f;
    }

    // A dough ball dragged onto the first free pizza spot; the new pizza, or null.
    static engine::Node* layDough() {
        passLessons();
        engine::Node* before = newestPizza();
        engine::Node* ball = nullptr;
        for (engine::Node* node : PlayDriver::shownWithPrefix("doughBall_"))
            if (!ball) ball = node;
        engine::Node* spot = nullptr;
        for (engine::Node* node : PlayDriver::shownWithPrefix("zuzuzSpot_"))
            if (!spot && !spotHoldsPizza(node)) spot = node;
        if (!ball || !spot) return nullptr;
        bringIntoView(ball);
        PlayDriver::drag(PlayDriver::middleOf(ball), PlayDriver::middleOf(spot), 8);
        PlayDriver::pass(1.5f);
        engine::Node* pizza = newestPizza();
        return pizza != before ? pizza : nullptr;
    }

    // Taps the container of that topping; again a moment later while the kitchen's pointer does not show it
    // chosen (a guide's overlay that has just come up takes the first taps).
    static bool chooseTopping(KitchenLayer* kitchen, int32_t toppingId) {
        passLessons();
        engine::Node* container =
            PlayDriver::shown("container_" + GameManager::getInstance()->getToppingById(toppingId).code);
        if (!container) return false;
        bringIntoView(container);
        for (int i = 0; i < 4 && kitchen->getSelectedTopping() != toppingId; ++i) {
            waitOutGuideOverlay();
            // While the guide dims the kitchen, the tap goes where its cut-out shows the container.
            if (auto* overlay = dynamic_cast<TutorialOverlay*>(PlayDriver::shown("tutorial_overlay")))
                PlayDriver::tapAt(PlayDriver::middleOf(overlay->getCutOut()));
            else PlayDriver::tap(container);
            PlayDriver::pass(0.3f);
            passLessons();
        }
        return kitchen->getSelectedTopping() == toppingId;
    }

    // Brushes the chosen sauce or cheese over the whole pizza in rows.
    static void brushAll(engine::Node* pizza) {
        bringIntoView(pizza);
        const Vec2 centre = PlayDriver::middleOf(pizza);
        const float r = screenRadius(pizza) * 0.8f;
        if (r < 1.0f) return;
        for (float dy = -r; dy <= r + 0.01f; dy += r / 4.0f) {
            const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            PlayDriver::drag(centre + Vec2(-half, dy), centre + Vec2(half, dy), 10);
        }
        PlayDriver::pass(0.3f);
    }

    // Taps pieces of the chosen topping on a ring and in the middle: all round (side 0), or on the left (-1) or
    // right (+1) half only, for a half-and-half pizza.
    static void dotPieces(engine::Node* pizza, int count, int side = 0) {
        bringIntoView(pizza);
        const Vec2 centre = PlayDriver::middleOf(pizza);
        const float r = screenRadius(pizza) * 0.55f;
        const float from = side == 0 ? 0.0f : (side < 0 ? 1.7f : -1.4f);
        const float span = side == 0 ? 6.2831853f : 2.8f;
        for (int i = 0; i < count; ++i) {
            const float angle = from + float(i) * span / float(count);
            const float reach = (i % 2 == 0) ? r : r * 0.45f;
            Vec2 at = centre + Vec2(std::cos(angle) * reach, std::sin(angle) * reach);
            if (side != 0 && (at.x - centre.x) * float(side) < r * 0.15f) at.x = centre.x + float(side) * r * 0.15f;
            PlayDriver::tapAt(at);
        }
        PlayDriver::pass(0.3f);
    }

    // Carries the pizza so its middle lands on `target`; by its board's handle while it has a board (a press
    // on the pizza itself would put the chosen topping on it).
    static void carry(engine::Node* pizza, Vec2 target) {
        Vec2 grip = PlayDriver::middleOf(pizza);
        if (engine::Node* board = PlayDriver::shown("zuzuzBoard", pizza))
            grip = PlayDriver::pointOf(board, 0.96f, 0.5f);
        const Vec2 offset = grip - PlayDriver::middleOf(pizza);
        const float width = PlayDriver::windowSize().width;
        KitchenLayer* kitchen = kitchenOnScreen();
        if (!kitchen || target.x + offset.x < 0.92f * width) {
            PlayDriver::drag(grip, target + offset, 12);
            PlayDriver::pass(0.4f);
            return;
        }
        // Out of reach on the right: the pizza is held and carried rightwards, the kitchen pans the oven in
        // (or scrolls at the window's edge), and the pizza is let go where the target has come to.
        const Vec2 origin = kitchen->convertToWorldSpace(Vec2::ZERO);
        const auto moved = [&] { return kitchen->convertToWorldSpace(Vec2::ZERO) - origin; };
        PlayDriver::input().touchDown(grip);
        engine::testing::Harness::stepFrames(1);
        Vec2 at = grip;
        const auto moveTo = [&](Vec2 to, int steps) {
            for (int i = 1; i <= steps; ++i) {
                PlayDriver::input().touchMove(at + (to - at) * (float(i) / float(steps)));
                engine::testing::Harness::stepFrames(1);
            }
            at = to;
        };
        moveTo(Vec2(0.75f * width, grip.y), 12);
        for (int i = 0; i < 40 && target.x + moved().x + offset.x > 0.9f * width; ++i) {
            if (i == 10) moveTo(Vec2(0.97f * width, grip.y), 4);  // no pan: the edge scrolls
            engine::testing::Harness::step(0.1f);
        }
        if (at.x > 0.9f * width) moveTo(Vec2(0.75f * width, grip.y), 4);  // off the edge before it scrolls past
        PlayDriver::pass(0.3f);
        moveTo(target + moved() + offset, 12);
        PlayDriver::input().touchUp(at);
        engine::testing::Harness::stepFrames(1);
        PlayDriver::pass(0.4f);
    }

    // Where a pizza goes onto the oven belt: over its first bars.
    static Vec2 beltEntry() {
        engine::Node* belt = PlayDriver::shown("ovenBelt");
        if (!belt || belt->getChildren().empty()) return Vec2::ZERO;
        const auto& bars = belt->getChildren();
        engine::Node* bar = bars[std::min(bars.size() - 1, bars.size() / 8)];
        return PlayDriver::middleOf(bar);
    }
    static Vec2 beltExit() {
        engine::Node* belt = PlayDriver::shown("ovenBelt");
        if (!belt || belt->getChildren().empty()) return Vec2::ZERO;
        return PlayDriver::middleOf(belt->getChildren().back());
    }

    // The middle of the cutting table's cutting board (its left part; the boxing table is its right part).
    static Vec2 cuttingBoard() {
        engine::Node* table = PlayDriver::shown("cuttingTable");
        return table ? PlayDriver::pointOf(table, 0.27f, 0.59f) : Vec2::ZERO;
    }

    // The middle of the boxing table (the right part of the table picture), where the open box waits.
    static Vec2 boxingSpot() {
        engine::Node* table = PlayDriver::shown("boxingTable");
        return table ? PlayDriver::pointOf(table, 0.765f, 0.55f) : Vec2::ZERO;
    }

    // One swing of the cutter from where it rests across the cutting board at `angleDeg`.
    static void cut(float angleDeg) {
        engine::Node* cutter = PlayDriver::shown("cutter");
        engine::Node* table = PlayDriver::shown("cuttingTable");
        if (!cutter || !table) return;
        const Vec2 centre = cuttingBoard();
        const float reach =
            PlayDriver::pointOf(table, 0.0f, 0.5f).distance(PlayDriver::pointOf(table, 0.54f, 0.5f)) * 0.45f;
        const float a = angleDeg * 3.14159265f / 180.0f;
        PlayDriver::drag(PlayDriver::middleOf(cutter), centre + Vec2(std::cos(a), std::sin(a)) * reach, 8);
        PlayDriver::pass(0.2f);
    }

    // A way to get an order wrong on purpose: a topping left off, or every pizza left in the oven until it burns.
    enum class Flaw { None, MissingTopping, Burnt };

    // The whole order on the kitchen's ticket, one pizza after the other. False when a step found nothing to
    // act on.
    static bool makeOrder(KitchenLayer* kitchen) {
        return makeOrder(kitchen, std::vector<ZuzuzOrder>(kitchen->getOrders()));
    }

    // The pizzas asked for, one after the other, made as told (the flaw spoils each of them). False when a step
    // found nothing to act on.
    static bool makeOrder(KitchenLayer* kitchen, const std::vector<ZuzuzOrder>& orders, Flaw flaw = Flaw::None) {
        for (const ZuzuzOrder& order : orders) {
            engine::Node* pizza = layDough();
            if (!pizza) return false;
            std::vector<std::pair<int32_t, int>> steps = toppingSteps(order);
            if (flaw == Flaw::MissingTopping && !steps.empty()) steps.pop_back();
            for (const auto& [id, side] : steps) {
                if (!chooseTopping(kitchen, id)) return false;
                if (isBrushed(id)) brushAll(pizza);
                else dotPieces(pizza, side == 0 ? 10 : 6, side);
                passLessons();
            }
            passLessons();
            const int bakes = flaw == Flaw::Burnt ? 3 : (order.wellDone ? 2 : 1);
            for (int bake = 0; bake < bakes; ++bake) {
                bringIntoView(PlayDriver::shown("ovenBelt"));
                // A kitchen wider than the window (a long shelf of containers) leaves the pizza behind: it is
                // fetched back into view and carried over, the kitchen panning the oven in.
                if (!onScreen(pizza)) bringIntoView(pizza);
                carry(pizza, beltEntry());
                passLessons();
                rideBelt(pizza);
            }
            bringIntoView(PlayDriver::shown("cuttingTable"));
            carry(pizza, cuttingBoard());
            passLessons();
            const int slices = order.slices;
            const int cuts = slices / 2;
            for (int i = 0; i < cuts; ++i) cut(10.0f + 180.0f * float(i) / float(cuts));
            PlayDriver::pass(1.2f);
            passLessons();
            if (!PlayDriver::shown("zuzuzBox")) return false;  // the box waits on the boxing table
            carry(pizza, boxingSpot());
            PlayDriver::pass(0.6f);
            passLessons();
        }
        return true;
    }

    // A pizza that needs nothing put on (a ready dough): once through the oven, onto the cutting table uncut,
    // into the box. False when no box waited on the boxing table.
    static bool bakeAndBox(engine::Node* pizza) {
        // The oven may lie past the window's right edge: carried there, the pizza brings the kitchen along.
        carry(pizza, beltEntry());
        rideBelt(pizza);
        bringIntoView(PlayDriver::shown("cuttingTable"));
        carry(pizza, cuttingBoard());
        PlayDriver::pass(1.0f);
        if (!PlayDriver::shown("zuzuzBox")) return false;
        carry(pizza, boxingSpot());
        return true;
    }

    // The bake: the pizza rides the belt until it rests past the belt's middle.
    static void rideBelt(engine::Node* pizza) {
        Vec2 last = PlayDriver::middleOf(pizza);
        float still = 0.0f;
        for (int i = 0; i < 240 && still < 1.0f; ++i) {
            PlayDriver::pass(0.25f);
            passLessons();
            const Vec2 now = PlayDriver::middleOf(pizza);
            const bool pastMiddle = now.x > (beltEntry().x + beltExit().x) * 0.5f;
            still = (now.distance(last) < 0.5f && pastMiddle) ? still + 0.25f : 0.0f;
            last = now;
        }
        PlayDriver::pass(1.0f);
        passLessons();
    }

    // The toppings of the pizza in the order a cook puts them, each with where it goes: sauce and cheese over
    // the whole pizza, the rest all round (0), or on the left (-1) or right (+1) half of a half-and-half pizza.
    static std::vector<std::pair<int32_t, int>> toppingSteps(const ZuzuzOrder& order) {
        std::vector<std::pair<int32_t, int>> steps;
        const std::vector<int32_t> first = toppingsOf(order);
        if (order.secondHalf.empty()) {
            for (int32_t id : first) steps.emplace_back(id, 0);
            return steps;
        }
        ZuzuzOrder other;
        other.firstHalf = order.secondHalf;
        const std::vector<int32_t> second = toppingsOf(other);
        for (int32_t id : first)
            if (isBrushed(id)) steps.emplace_back(id, 0);
        for (int32_t id : second)
            if (isBrushed(id) && std::find(first.begin(), first.end(), id) == first.end()) steps.emplace_back(id, 0);
        for (int32_t id : first)
            if (!isBrushed(id)) steps.emplace_back(id, -1);
        for (int32_t id : second)
            if (!isBrushed(id)) steps.emplace_back(id, 1);
        return steps;
    }

    // A topping spread with the brush rather than dotted piece by piece: cheese and the sauces.
    static bool isBrushed(int32_t id) {
        const std::vector<int32_t>& groups = GameManager::getInstance()->getToppingById(id).groups;
        return id == ToppingInfo::kCheese ||
               std::find(groups.begin(), groups.end(), ToppingInfo::kSauceGroup) != groups.end();
    }

    // What the ticket asks to put on, in the order a cook puts it: sauce, cheese, then the rest. A sauce asked
    // for by its word ("sa") is the tomato sauce.
    static std::vector<int32_t> toppingsOf(const ZuzuzOrder& order) {
        std::vector<int32_t> ids;
        for (const std::string& word : order.firstHalfWords)
            if (word == "sa") ids.push_back(ToppingInfo::kTomatoSauce);
        for (int32_t id : order.firstHalf) {
            if (id == ToppingInfo::kSauceGroup) id = ToppingInfo::kTomatoSauce;
            if (id >= ToppingInfo::kNoTopping) continue;
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
        std::stable_sort(ids.begin(), ids.end(), [](int32_t a, int32_t b) {
            auto rank = [](int32_t id) { return isBrushed(id) ? (id == ToppingInfo::kCheese ? 1 : 0) : 2; };
            return rank(a) < rank(b);
        });
        return ids;
    }

private:
    static bool spotHoldsPizza(engine::Node* spot) {
        const Vec2 middle = PlayDriver::middleOf(spot);
        for (engine::Node* pizza : PlayDriver::shownWithPrefix("zuzuz"))
            if (pizza->getName() == "zuzuz" && PlayDriver::middleOf(pizza).distance(middle) < 20.0f) return true;
        return false;
    }
};

}  // namespace test_support
