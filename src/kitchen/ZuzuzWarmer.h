#pragma once
// The pizza warmer, a kitchen upgrade ("ZuzuzWarmer"): a cabinet that keeps up to five finished pizzas to be
// served later. It shows one stacked pizza box per stored pizza, a gauge needle for its condition, a blinking
// light and a pulsing glow while it holds pizzas, and wears the warmer skin the player has equipped (the
// decoration sub-type "WARMER"), with a sparkle for the golden set. The kitchen makes it when the upgrade is
// active and hands it pizzas; the warmer inventory view takes them out again with removePizzas.
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "kitchen/Zuzuz.h"

namespace engine {
class DrawNode;
class EventListenerCustom;
class ParticleSystem;
}  // namespace engine

class ZuzuzWarmer : public engine::Sprite {
public:
    static constexpr int kCapacity = 5;
    static constexpr const char* kSkinChangedEvent = "PIZZAWARMER_CHANGED";

    // Null when the equipped skin's cabinet frame is missing.
    static ZuzuzWarmer* create();
    bool init() override;

    // Puts a finished pizza in (stage 5 or 6); false, with nothing changed, when the warmer is full, still
    // busy with the pizza before (for `delay` seconds) or the pizza is not finished.
    bool addZuzuz(Zuzuz* pizza, float delay);
    // Takes out every stored pizza whose index maps to true; the others keep their order.
    void removePizzas(std::map<int, bool> selected);
    // Re-applies the equipped skin to every part.
    void reloadSkin();
    // Adds the sparkle for the golden skin set, or removes it for any other.
    void updateGoldenEffect();
    // Shows one box per stored pizza; with a delay, new boxes fade in after it.
    void refreshBoxes(float delay);
    void setHeating(bool on);

    std::vector<engine::RefPtr<Zuzuz>> pizzas;          // oldest first, retained
    std::vector<engine::RefPtr<engine::Sprite>> boxes;  // bottom first
    engine::Sprite* needle = nullptr;
    engine::Sprite* powerLight = nullptr;
    engine::DrawNode* glow = nullptr;
    engine::Sprite* spindle = nullptr;
    engine::Sprite* caseFront = nullptr;
    engine::ParticleSystem* goldenParticles = nullptr;
    std::vector<engine::Sprite*> separators;  // bottom first
    bool busy = false;

protected:
    ZuzuzWarmer() = default;
    ~ZuzuzWarmer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // "ZuzuzWarmer/<sprite name of the equipped warmer>_".
    std::string skinPrefix() const;
    std::string equippedSetName() const;

    engine::RefPtr<engine::EventListenerCustom> skinListener_;
};
