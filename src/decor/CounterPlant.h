#pragma once
// The eggplant pot on the shop counter. Watered once a day it grows through five stages; a day without water
// withers it (watering revives it, without growth); ripe, a tap harvests 90 eggplants into the topping stock.
// Its state lives in the player profile under the plant's name ("eggplant"), so every shop view the pot is
// built into shows the current stage. The shop view's decoration factory builds it for the placed item of
// sub-type "PLANT_POT"; the counter's tutorial and the dialogue's plant actions reach it through the view.
//
// Building the pot only reads the profile, except that a live view stores what the build found (a missed
// day's withering, the first tutorial seen); a look-only view writes nothing. Only taps save the profile.
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/scene/Node.h"
#include "game/art/CounterSheets.h"

namespace engine {
class LayerColor;
class Sprite;
class SpriteFrame;
}  // namespace engine

class CounterPlant : public engine::Node {
public:
    // The watering or harvest step a tutorial waits for, handed from one pot to its rebuilt successor.
    struct PendingSteps {
        bool watering = false;
        bool harvest = false;
        bool done = false;  // the step was performed; its callback has not run yet
        std::function<void()> callback;
    };

    // `lookOnly`: a preview's pot (writes nothing, ignores taps).
    static CounterPlant* create(const std::string& potSpriteName, const DecorItemInfo& record, bool lookOnly = false);
    ~CounterPlant() override;

    // ---- the tutorial's steps ----
    // Allows the watering (or harvest), waits for it with `callback`, and shows the water (or ready) icon.
    void enableWateringStep(std::function<void()> callback);
    void enableHarvestStep(std::function<void()> callback);
    // Switches watering off and hides the water icon.
    void hideStatusIcon();
    // Switches watering off and leaves the icon as it is.
    void stopWatering() { wateringAllowed_ = false; }
    // Forgets the stored callback and the performed step.
    void clearTutorialCallback();
    PendingSteps getPendingSteps() const;
    // A rebuilt pot takes over what the old one waited for: a performed step's callback runs at once,
    // otherwise the new pot waits for the same steps with the same callback.
    void takeOverSteps(const PendingSteps& steps);

    // The player's tap.
    void onTap();

    int getStage() const { return stage_; }
    bool isWithered() const { return withered_; }
    bool isWateringAllowed() const { return wateringAllowed_; }
    bool isHarvestingAllowed() const { return harvestingAllowed_; }
    engine::Sprite* getWaterIcon() const { return waterIcon_; }
    engine::Sprite* getReadyIcon() const { return readyIcon_; }
    engine::Sprite* getPlantLayer() const { return front_; }

    static constexpr const char* kPlantName = "eggplant";
    static constexpr const char* kPotSheet = CounterSheets::kPlantPotSheet;
    static constexpr const char* kAuxSheet = CounterSheets::kPlantAuxSheet;
    static constexpr int kRipeStage = 5;
    static constexpr int kHarvest = 90;
    static constexpr int kEggplantTopping = 14;
    // The front plant picture's name for a stage.
    static std::string plantFrameName(int stage, bool withered);

protected:
    CounterPlant() = default;
    bool initPot(const std::string& potSpriteName, const DecorItemInfo& record, bool lookOnly);

private:
    void updatePlantFrame();
    void placeWaterIcon();
    void showWaterIcon();
    void hideWaterIcon();
    void showReadyIcon();
    void playWatering();
    void playGrowth();
    void playRevival();
    void playHarvest();
    void showHarvestAmount();
    void runStoredCallback();
    bool hits(engine::Node* target, const engine::Vec2& worldPoint) const;

    DecorItemInfo record_;
    bool sheetsHeld_ = false;
    bool lookOnly_ = false;
    int stage_ = 0;
    int previousStage_ = 0;
    bool withered_ = false;
    bool wateringAllowed_ = true;
    bool harvestingAllowed_ = true;
    bool waterPending_ = false;
    bool harvestPending_ = false;
    bool stepDone_ = false;
    std::function<void()> callback_;
    engine::Sprite* pot_ = nullptr;
    engine::Sprite* front_ = nullptr;
    engine::Sprite* back_ = nullptr;
    std::vector<engine::Sprite*> pieces_;  // full_00 .. full_04 by number
    engine::Sprite* glow_ = nullptr;
    engine::Sprite* waterIcon_ = nullptr;
    engine::Sprite* readyIcon_ = nullptr;
    engine::Sprite* stream_ = nullptr;
    std::vector<engine::SpriteFrame*> streamFrames_;
    engine::Sprite* can_ = nullptr;
    engine::LayerColor* touchArea_ = nullptr;
};
