#pragma once
// The promotional pizza box of the share lesson's photo: the box with `served` (the last pizza served, may be
// null) in it and the game's ribbon across its lid, for the caller to place on the counter and take away after
// the picture.
namespace engine {
class Sprite;
}  // namespace engine
struct ZuzuzRecipe;

engine::Sprite* makeCounterPromoBox(const ZuzuzRecipe* served);
