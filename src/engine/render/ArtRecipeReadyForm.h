#pragma once
// The art recipes in their ready form: what parsing the recipe files gives, written by the build's bake beside
// the recipe pack (Art/recipes.ready), so a launch reads the recipes without parsing their 60,000-odd lines.
// The form names the recipe text it was made from by a hash of that text: it stands in for parsing only the same
// text, so a recipe edited since the bake is parsed again. The file is read as hostile input: every count and
// length is bounded by what is left of the file, a checksum covers the whole, and any fault gives nothing (the
// caller then parses the text), never half the recipes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtRecipe.h"

namespace engine {

class ArtRecipeReadyForm {
public:
    // The hash that names a recipe text (64 bits; also the checksum closing the form).
    static uint64_t hashOf(const std::string& recipeText);
    // The ready form of `recipes`, parsed from `recipeText`.
    static std::string encode(const std::vector<ArtRecipe>& recipes, const std::string& recipeText);
    // The recipes of a ready form made from `recipeText`; null when the bytes are damaged, of another format or
    // made from another text.
    static std::shared_ptr<std::vector<ArtRecipe>> decode(const std::string& bytes, const std::string& recipeText);

    // Written beside and renamed, so a bake cut short never leaves half a file; false on failure.
    static bool write(const std::string& path, const std::vector<ArtRecipe>& recipes, const std::string& recipeText);
    // The recipes of the file at `path` when it is the ready form of `recipeText`; null otherwise (no file,
    // larger than any real form, damaged or made from another text).
    static std::shared_ptr<std::vector<ArtRecipe>> read(const std::string& path, const std::string& recipeText);

    // No real form comes near this; a larger file is not read.
    static constexpr size_t kMaxBytes = size_t(256) << 20;
};

}  // namespace engine
