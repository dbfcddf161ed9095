#pragma once
// The chapter extras' start scenes, over profiles made in memory (nothing is written to disk):
// - the night menu of a day-20 shop whose picture wall hangs three visitors met, the last one (Lurette) still
//   marked new; half a second in the wall opens over the menu as the menu's own button opens it;
// - a chapter-4 counter on day 40 whose first visitor is the gadget seller with week 2's advert: "Show me"
//   opens the chooser of the week's three ads, and a bought one hangs its poster in the shop.
namespace engine {
class Scene;
}

void seedPictureWallProfile();
engine::Scene* createPictureWallStartScene();
void seedPromoAdsProfile();
engine::Scene* createPromoAdsStartScene();
