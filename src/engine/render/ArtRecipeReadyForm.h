#pragma once
// The art recipes in their ready form: what parsing the recipe files gives, written by the build's bake beside
// the recipe pack (Art/recipes.ready), so a launch reads the recipes without parsing their 60,000-odd lines.
// The form names the recipe text it was made from by a hash of that text: it stands in for parsing only the same
// text, so a recipe edited since the bake is parsed again. The file is read as hostile input: every count and
// length is bounded by what is left of the file, a checksum covers the whole, and any fault gives nothing (the
// caller then parses the text), never half the recipes. The game reads the form leaving every recipe's layers in
// the file (most are never drawn: their sheets are baked), and reads a recipe's layers back when it is drawn.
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
    // made from another text. Without `keepLayers`, each recipe's layers are checked and hashed but left in the
    // bytes: the recipe says where (ArtRecipe::storedLayersAt).
    static std::shared_ptr<std::vector<ArtRecipe>> decode(const std::string& bytes, const std::string& recipeText,
                                                          bool keepLayers = true);
    // The same for the `size` bytes at `bytes`.
    static std::shared_ptr<std::vector<ArtRecipe>> decode(const char* bytes, size_t size, const std::string& recipeText,
                                                          bool keepLayers = true);
    // A hash of layers as the form writes them: what stands for a recipe's layers where they are compared.
    static uint64_t digestOf(const std::vector<ArtLayer>& layers);

    // Written beside and renamed, so a bake cut short never leaves half a file; false on failure.
    static bool write(const std::string& path, const std::vector<ArtRecipe>& recipes, const std::string& recipeText);
    // The recipes of the file at `path` when it is the ready form of `recipeText`; null otherwise (no file,
    // larger than any real form, damaged or made from another text).
    static std::shared_ptr<std::vector<ArtRecipe>> read(const std::string& path, const std::string& recipeText,
                                                        bool keepLayers = true);
    // The layers a recipe read without them left in the file at `path`; false when the file no longer holds
    // exactly those layers (changed or damaged since).
    static bool readLayers(const std::string& path, const ArtRecipe& recipe, std::vector<ArtLayer>& layers);

    // No real form comes near this; a larger file is not read.
    static constexpr size_t kMaxBytes = size_t(256) << 20;
};

}  // namespace engine
