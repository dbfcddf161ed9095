#pragma once
// The flower vase on the counter. Watered once a game day its flower grows a stage, until it blooms at the
// fourth; the bloom can then be given to the customer at the counter (the shop view decides who may take it),
// after which a new flower of a random kind waits to be grown. The stage, the day of the last watering and the
// flower kind live in the profile under the plant name "flower", so every view of the shop shows the same vase.
//
// The decoration factory builds it for the placed item of sub-type "FLOWER_VASE". Building it only reads the
// profile; a watering and giving the flower away save it. Views where the vase must not react (previews, the
// night scene) switch its watering off.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/art/CounterSheets.h"

namespace engine {
class LayerColor;
class Sprite;
class SpriteFrame;
}  // namespace engine

class CounterVase : public engine::Node {
public:
    // `flowerType`: the number of the profile's flower kind (0 reads as the first kind).
    static CounterVase* create(int flowerType, const std::string& vaseSpriteName);
    ~CounterVase() override;

    // Harvests the bloom: the flower goes, the profile starts a new random flower at stage 0 and is saved.
    void giveFlower();
    // No watering in this view.
    void disableWatering();
    // The player's tap.
    void onTap();

    int getStage() const { return stage_; }
    bool canWater() const { return canWater_; }
    engine::Sprite* getFlower() const { return flower_; }
    engine::Sprite* getWaterIcon() const { return waterIcon_; }
    engine::Sprite* getReadyIcon() const { return readyIcon_; }
    engine::Sprite* getWateringCan() const { return can_; }

    static constexpr const char* kPlantName = "flower";
    static constexpr int kBloomStage = 3;
    static constexpr const char* kVaseSheet = CounterSheets::kVaseSheet;
    static constexpr const char* kAuxSheet = CounterSheets::kPlantAuxSheet;
    // The frame of a flower picture at a stage: "_00", "_02", "_04", "_06".
    static std::string flowerFrame(const std::string& flowerSprite, int frameNumber);

protected:
    CounterVase() = default;
    bool initVase(int flowerType, const std::string& vaseSpriteName);

private:
    bool watersToday() const;
    void showWaterIcon();
    void hideWaterIcon();
    void pulse(engine::Sprite* icon);
    void playWatering();
    void playGrowth(int stage);
    bool hits(engine::Node* target, const engine::Vec2& worldPoint) const;

    std::string flowerSprite_;
    int stage_ = 0;
    bool canWater_ = true;
    bool sheetsHeld_ = false;
    engine::Sprite* vase_ = nullptr;
    engine::Sprite* flower_ = nullptr;
    engine::Sprite* waterIcon_ = nullptr;
    engine::Sprite* readyIcon_ = nullptr;
    engine::Sprite* stream_ = nullptr;
    std::vector<engine::SpriteFrame*> streamFrames_;
    engine::Sprite* can_ = nullptr;
    engine::LayerColor* touchArea_ = nullptr;
};
