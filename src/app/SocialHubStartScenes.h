#pragma once
// The `social_hub` and `avatar_editor` start scenes: a chapter-4 profile made in memory with the social app
// open, five local friends (two of them rated with stars) and no server, so the hub opens offline on its local
// friends page; `avatar_editor` opens the hub's avatar section with the chef's hat (a gem-priced hat the
// player does not own) tried on and the buy button showing its price. Nothing is written to disk.
namespace engine {
class Scene;
}

void seedSocialHubProfile();
engine::Scene* createSocialHubStartScene(bool avatarEditor);
