#pragma once
// The title_popups start scene: the title on a run's first build over a profile made in memory (a grown-up on day
// 5 who has seen the intro, the starter bundle's 48 hours just begun), so the start-up series opens with the
// starter offer, its boxes, countdown and price, and goes on to the store bundle.
namespace engine {
class Scene;
}

void seedTitlePopupsProfile();
engine::Scene* createTitlePopupsStartScene();
