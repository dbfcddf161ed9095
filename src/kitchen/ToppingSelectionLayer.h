#pragma once
// The topping wheel: a dimmed overlay with a ring centred on an empty topping container, whose spokes are
// buttons for every topping the player owns that stands in no container. Choosing a spoke puts that topping into
// the container and marks it active in the profile; the cross in the centre closes the wheel with no change.
// The kitchen opens it on a container's add button (when there is something to choose) and listens for
// "CONTAINER_TOPPING_CHANGED", dispatched with the container after a choice. The wheel adds itself to the
// running scene; the engine owns it, and it does not keep the container alive.
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
}  // namespace engine
class ToppingContainer;

class ToppingSelectionLayer : public engine::Node {
public:
    static constexpr const char* kToppingChangedEvent = "CONTAINER_TOPPING_CHANGED";
    static constexpr int kZOrder = 100;

    // True when some topping (id 32, the wheat dough, aside) is owned and stands in no container.
    static bool hasInactiveToppings();
    // The toppings the spokes offer, in the toppings table's order.
    static std::vector<int> candidates();
    // The spokes' angles in degrees (clockwise, 0 pointing up) for `count` candidates on a container of that row
    // value: rows 0 and 2 leave the upper or the lower quarter free, any other row shares the full circle.
    static std::vector<float> spokeAngles(int count, float rowValue);

    // An autoreleased wheel on the container, already in the running scene (invisible: the caller fades it in);
    // its spokes come after `delaySeconds` (at once for 0). Null when it cannot be made.
    static ToppingSelectionLayer* create(ToppingContainer* container, float delaySeconds);
    bool initWithContainer(ToppingContainer* container, float delaySeconds);
    // Fades out over 0.2 s, then removes itself.
    void close();

protected:
    ToppingSelectionLayer() = default;

private:
    void buildWheel();
    void onToppingChosen(engine::Node* spoke);

    engine::LayerColor* dimLayer_ = nullptr;
    ToppingContainer* container_ = nullptr;
    bool closing_ = false;
};
