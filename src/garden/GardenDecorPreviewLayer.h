#pragma once
// The night shop's look at a garden decoration before it is bought or put out: the player's garden with the
// item in place, in the same window as the shop's interior previews, with the item's name above and one
// button below (the price, "Free!", or "Select" for an owned item). It charges nothing itself: the button
// calls the caller's callback. It opens with a small spring from three quarters of its size.
#include <functional>
#include <string>

#include "ui/InteriorPreviewLayer.h"

class GardenDecorPreviewLayer : public InteriorPreviewLayer {
public:
    // The share of its size the window springs open from.
    static constexpr float kOpeningScale = 0.75f;

    // `picture` the garden (a GardenDecorController made with the item as its preview); `owned` shows Select.
    static GardenDecorPreviewLayer* create(engine::Node* picture, bool owned, const std::string& priceText,
                                           const std::string& title, const ButtonCallback& callback);

protected:
    GardenDecorPreviewLayer() = default;
    bool initWithPicture(engine::Node* picture, bool owned, const std::string& priceText, const std::string& title,
                         const ButtonCallback& callback);
};
