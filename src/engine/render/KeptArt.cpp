/*
 * Keeps finished drawings and parsed recipes in one process-wide store, each entry holding the
 * content it was made from. A lookup needs both the key and the content to match; otherwise the
 * caller's function runs and its result replaces the entry under that key. Single recipes take the
 * same path, with their key and content built here from the recipe and the art library's scale.
 */
#include "engine/render/KeptArt.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <type_traits>
#include <utility>

#include "engine/render/ArtLibrary.h"
#include "engine/render/ArtRecipeReadyForm.h"

namespace engine {

namespace kept_art_detail {

struct Drawing {
    std::string content;
    std::vector<KeptArt::Picture> pictures;
};

struct RecipeFiles {
    std::string content;
    KeptArt::Recipes recipes;
};

struct Store {
    bool keeping = false;
    std::map<std::string, Drawing> drawings;
    std::map<std::string, RecipeFiles> recipeFolders;
};

// Built at first use, so it is ready even if called while other static objects are being set up.
Store& store() {
    static Store s;
    return s;
}

// Appends the bytes of plain values and length-prefixed texts, so two recipes give the same text only when
// every field is the same.
class ContentWriter {
public:
    explicit ContentWriter(std::string& out) : out_(out) {}

    // Copies the value's raw bytes, so the text is fit for comparing within one process, not for
    // storing or moving between machines.
    template <class T>
    ContentWriter& put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
        return *this;
    }
    // Without the length, "ab" then "c" and "a" then "bc" would both give "abc" and compare as
    // equal.
    ContentWriter& put(const std::string& text) {
        put(text.size());
        out_ += text;
        return *this;
    }
    ContentWriter& put(const Rect& r) { return put(r.origin.x).put(r.origin.y).put(r.size.width).put(r.size.height); }

private:
    std::string& out_;
};

}  // namespace kept_art_detail

void KeptArt::setKeeping(bool keep) { kept_art_detail::store().keeping = keep; }

bool KeptArt::isKeeping() { return kept_art_detail::store().keeping; }

// Drops the parsed recipes as well; whether keeping is on stays unchanged.
void KeptArt::clear() {
    kept_art_detail::store().drawings.clear();
    kept_art_detail::store().recipeFolders.clear();
}

size_t KeptArt::size() { return kept_art_detail::store().drawings.size(); }

size_t KeptArt::bytes() {
    size_t total = 0;
    for (const auto& entry : kept_art_detail::store().drawings) {
        for (const Picture& picture : entry.second.pictures) total += picture.pixels ? picture.pixels->size() : 0;
    }
    return total;
}

std::vector<KeptArt::Picture> KeptArt::picturesFor(const std::string& key, const std::string& content,
                                                   const std::function<std::vector<Image>()>& draw) {
    kept_art_detail::Store& s = kept_art_detail::store();
    if (s.keeping) {
        auto it = s.drawings.find(key);
        if (it != s.drawings.end() && it->second.content == content) return it->second.pictures;
    }
    std::vector<Picture> pictures;
    for (Image& image : draw()) {
        if (image.empty()) return {};
        // The size is read before the image is moved from, as it may not hold it afterwards.
        const int width = image.getWidth(), height = image.getHeight();
        pictures.push_back(Picture{width, height, Texture2D::premultiply(std::move(image))});
    }
    // Assigning through the key replaces a drawing made from older content, so a key has one entry
    // at most. An empty result is not stored, and the next call draws again.
    if (s.keeping && !pictures.empty()) s.drawings[key] = kept_art_detail::Drawing{content, pictures};
    return pictures;
}

std::vector<KeptArt::Picture> KeptArt::pictureOf(const std::string& kind, const ArtRecipe& recipe, ArtLibrary& art) {
    return picturesFor(keyOf(kind, recipe.name, art.getScale()), contentOf({&recipe}), [&] {
        // If the library leaves this one image empty, picturesFor returns no pictures and keeps
        // nothing.
        std::vector<Image> drawn(1);
        art.renderRecipe(recipe, drawn[0]);
        return drawn;
    });
}

KeptArt::Recipes KeptArt::recipesFor(const std::string& folder, const std::string& content,
                                     const std::function<Recipes(bool& clean)>& parse) {
    kept_art_detail::Store& s = kept_art_detail::store();
    if (s.keeping) {
        auto it = s.recipeFolders.find(folder);
        if (it != s.recipeFolders.end() && it->second.content == content) return it->second.recipes;
    }
    // Starts false, so a parse that does not report itself clean is handed back but not kept;
    // neither is a null result.
    bool clean = false;
    Recipes recipes = parse(clean);
    if (s.keeping && clean && recipes) s.recipeFolders[folder] = kept_art_detail::RecipeFiles{content, recipes};
    return recipes;
}

std::string KeptArt::keyOf(const std::string& kind, const std::string& name, float scale) {
    char scaleText[32];
    // %g drops trailing zeros, so scale 1 gives "@1" and 1.5 gives "@1.5". The scale is part of
    // the key only, not of the content.
    std::snprintf(scaleText, sizeof scaleText, "@%g", double(scale));
    return kind + ":" + name + scaleText;
}

std::string KeptArt::contentOf(const std::vector<const ArtRecipe*>& recipes) {
    std::string content;
    kept_art_detail::ContentWriter w(content);
    // The count and the fixed field order keep lists of different recipes apart. A new recipe
    // field that changes the pixels has to be added below, or a kept picture would be returned for
    // a recipe that now draws differently.
    w.put(recipes.size());
    for (const ArtRecipe* recipe : recipes) {
        // The origin ("file:line") only names the recipe in log lines; it changes no pixel.
        w.put(recipe->name).put(recipe->sheet).put(recipe->size.width).put(recipe->size.height);
        w.put(recipe->hasCenterRect).put(recipe->centerRect).put(recipe->trimmed).put(recipe->contentRect);
        // The layers by their hash: a recipe read from its ready form leaves them in the file.
        w.put(recipe->layersStored() ? recipe->layersDigest : ArtRecipeReadyForm::digestOf(recipe->layers));
    }
    return content;
}

}  // namespace engine
