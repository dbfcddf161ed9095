#pragma once
// The drawer's arrangement mode: a container held for a second lifts every container; then a held container
// can be dragged onto another of its own kind (sauces with sauces, toppings with toppings) to swap places, or
// glides back home; the new order is stored once they settle. The kitchen holds one and hands it the container
// touches while arranging is allowed.
#include "engine/base/Geometry.h"
#include "kitchen/KitchenOptions.h"
#include "kitchen/KitchenParts.h"

namespace engine {
class Node;
}

class ToppingContainer;

class ContainerArrangement {
public:
    ContainerArrangement(engine::Node& layer, KitchenParts& parts, const KitchenOptions& options);

    void setAllowed(bool allowed) { allowed_ = allowed; }
    bool isAllowed() const { return allowed_; }
    // The topping of the container a touch began on (30 for none), until the touch ends.
    int draggedTopping() const { return draggedTopping_; }

    // A touch began at the world point: true when it is on a container. While arranging, holding starts the
    // arrangement mode and, once in it, lifts the container under the finger.
    bool touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point, engine::Vec2 movement);
    // The touch ended over the container of `hit` (30 for none): the held container swaps or goes home.
    void touchDropped(int hit);
    // The touch is over either way.
    void touchEnded();

    // A container may be emptied while more than three toppings other than cheese and the sauces are available.
    bool canEmptyContainers() const;
    // Stores the containers' order, read from the grid column by column (sauces and toppings counted apart).
    void saveToppingOrder();

private:
    void enterArrangeMode();
    // Where a container of that grid cell stands (its anchor in the prep table's space).
    engine::Vec2 getGridCellPosition(int column, int row) const;
    // A dropped container glides into the target's cell while the target takes its old one, or, without a
    // target, glides back home; the order is stored and new arrangement touches are taken again after.
    void swapOrReturnContainer(ToppingContainer* dragged, ToppingContainer* target);

    engine::Node& layer_;
    KitchenParts& parts_;
    const KitchenOptions& options_;
    bool allowed_ = false;  // the drawer is in arrangement mode
    bool mode_ = false;     // a held container has lifted the containers
    bool busy_ = false;     // containers are gliding into their places
    ToppingContainer* highlight_ = nullptr;
    engine::Vec2 grabOffset_;
    engine::Vec2 home_;
    int draggedTopping_ = 30;
};
