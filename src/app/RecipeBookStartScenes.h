#pragma once
// The recipe book's start scenes, each over the night menu as the title's shop opens it, with a profile seeded
// in memory (nothing is written to disk): twelve recipes found and two of them new, pesto and wheat dough
// unlocked, the House Special lesson seen, and the pepperoni's two looks on offer.
//   recipe_book    the book open on its first recipes spread
//   house_special  the book's House Special editor on the second half's toppings
//   topping_skins  the look chooser open on pepperoni
#include <string>

namespace engine {
class Scene;
}

void seedRecipeBookProfile();
// The scene for one of the names above; nullptr for any other name.
engine::Scene* createRecipeBookStartScene(const std::string& name);
