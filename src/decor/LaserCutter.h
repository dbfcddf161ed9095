#pragma once
// The laser cutter of Keh's kitchen: a head on a bar that travels across the pizza on the cutting table along
// each cut the player draws, burning the cut line as it passes. The kitchen builds it over its cutting table
// (Keh's kitchen only), tells it which pizza lies there, and hands it one angle per cut; the cutter works
// through the cuts one after another, and parks its head at the table's corner when it runs out of cuts or of
// pizza. Cuts still queued when the pizza went wait for the next one. The kitchen draws the burnt line on its
// pizza through the cut painter it hands over, so the cutter needs nothing of the kitchen.
#include <deque>
#include <functional>
#include <utility>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class Zuzuz;

class LaserCutter : public engine::Node {
public:
    static constexpr const char* kSheet = "LaserCutter";
    // Seconds of each leg: to the cut's start, across the pizza (the line burns over the first 0.4 s), home.
    static constexpr float kToStartSeconds = 0.5f;
    static constexpr float kAcrossSeconds = 0.48f;
    static constexpr float kBurnSeconds = 0.4f;
    static constexpr float kHomeSeconds = 2.0f;

    // A cutter working an area of `width` x `height` (the kitchen's scale already applied), its parts at `scale`.
    static LaserCutter* create(float width, float height, float scale);
    ~LaserCutter() override;

    // Draws a cut line on `pizza` at `degrees`, burning over `seconds`.
    using CutPainter = std::function<void(Zuzuz* pizza, float degrees, float seconds)>;
    void setCutPainter(CutPainter painter) { painter_ = std::move(painter); }

    // Queues a cut at `angle` radians; an idle cutter starts on it at once.
    void queueCut(float angle);
    // The pizza lying on the cutting table (not owned): set when one is dropped there, cleared when it leaves.
    void setCurrentZuzuz(Zuzuz* pizza) { currentZuzuz_ = pizza; }
    Zuzuz* getCurrentZuzuz() const { return currentZuzuz_; }
    // A cut is running (the pizza may not be lifted meanwhile).
    bool isBusy() const { return busy_; }
    size_t queuedCuts() const { return queue_.size(); }

    engine::Node* getHead() const { return head_; }
    engine::Sprite* getBar() const { return bar_; }
    engine::Sprite* getLaser() const { return laser_; }
    engine::Vec2 getRestPosition() const { return rest_; }
    // Where a cut at `angle` radians starts and ends: on a circle a little wider than the pizza's cut line.
    engine::Vec2 cutStart(float angle) const;
    engine::Vec2 cutEnd(float angle) const;

private:
    LaserCutter() = default;
    bool init(float width, float height, float scale);
    // Moves the head (and the bar along with it) to `target`; `done` runs on arrival (at once for 0 s).
    void moveHead(const engine::Vec2& target, float duration, const std::function<void()>& done);
    void nextCut();
    float cutRadius() const;

    float width_ = 0.0f;
    float height_ = 0.0f;
    engine::Vec2 rest_;
    engine::Sprite* bar_ = nullptr;
    engine::Node* head_ = nullptr;
    engine::Sprite* laser_ = nullptr;
    Zuzuz* currentZuzuz_ = nullptr;
    CutPainter painter_;
    std::deque<float> queue_;
    bool busy_ = false;
    bool sheetHeld_ = false;
    float scale_ = 1.0f;
};
