// bake-art: draws the game's art recipes into files at build time, so the game loads its sheets and pictures
// instead of drawing them at every start.
//
//   bake-art --art <recipe folder> --out <folder> --scale <n> --stamp <file> [--jobs <n>] [--pack <file>]
//   bake-art --art <recipe folder> --icon <picture> --pixels <n> --png <file>
//
// Every recipe sheet and single picture becomes PNG pages and a frame table in <folder> (engine::ArtBaker,
// engine::ArtBakedSheet); only what changed since the last run is drawn. The stamp is written when all is done,
// so the build runs this again only when a recipe, a font or the tool changes. With --pack the recipes are also
// packed into one file that goes with the baked art (an installed game reads no recipe folder).
// The second form draws one picture recipe as a square PNG of <n> pixels: the game's icon at each size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ArtBakedSheet.h"
#include "engine/render/ArtBaker.h"
#include "engine/render/ArtGlyphs.h"
#include "engine/render/ArtLibrary.h"

namespace bake_art {

// More workers than this gain little: the largest sheets alone take most of the time.
constexpr unsigned kMaxJobs = 4;

int fail(const std::string& message) {
    std::fprintf(stderr, "bake-art: %s\n", message.c_str());
    return 1;
}

// The fonts the recipes draw with: the emoji font for glyph layers, DejaVu Sans (regular and bold) for captions.
// A missing one would leave the art silently without its glyphs or captions, so the bake stops and names it.
std::string missingFont(engine::ArtLibrary& art) {
    bool emoji = false, regular = false, bold = false;
    auto look = [&](const engine::ArtRecipe& recipe) {
        for (const engine::ArtLayer& layer : art.layersOf(recipe)) {
            if (layer.kind == engine::ArtLayerKind::Emoji) emoji = true;
            if (layer.kind == engine::ArtLayerKind::Text) (layer.bold ? bold : regular) = true;
        }
    };
    for (const std::string& sheet : art.sheetNames())
        for (const engine::ArtRecipe* recipe : art.framesOfSheet(sheet)) look(*recipe);
    for (const engine::ArtRecipe* recipe : art.pictures()) look(*recipe);
    const std::vector<std::string> files = engine::ArtGlyphs::fontFiles();  // emoji, regular, bold
    const bool needed[] = {emoji, regular, bold};
    for (size_t i = 0; i < files.size() && i < 3; ++i) {
        std::ifstream font(files[i], std::ios::binary);
        if (needed[i] && !font) return files[i];
    }
    return {};
}

int drawIcon(const std::string& artFolder, const std::string& pictureName, int pixels, const std::string& png) {
    engine::ArtLibrary& art = *engine::ArtLibrary::getInstance();
    art.setArtDirectory(artFolder);
    const engine::ArtRecipe* recipe = art.findPicture(pictureName);
    if (!recipe) return fail("no picture recipe " + pictureName + " in " + artFolder);
    if (!(recipe->size.width > 0)) return fail("the picture " + pictureName + " has no size");
    art.setScale(float(pixels) / recipe->size.width);
    engine::Image image;
    art.renderRecipe(*recipe, image);
    const std::vector<uint8_t> bytes = engine::ArtBakedSheet::encodePng(image);
    std::ofstream file(png, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (bytes.empty() || !file.flush()) return fail("cannot write " + png);
    return 0;
}

int run(int argc, char** argv) {
    std::string artFolder, out, stamp, pack, icon, png;
    int pixels = 0;
    float scale = 1;
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--art") artFolder = value;
        else if (option == "--out") out = value;
        else if (option == "--stamp") stamp = value;
        else if (option == "--scale") scale = std::strtof(value.c_str(), nullptr);
        else if (option == "--jobs") jobs = unsigned(std::clamp(std::atoi(value.c_str()), 1, 64));
        else if (option == "--pack") pack = value;
        else if (option == "--icon") icon = value;
        else if (option == "--pixels") pixels = std::atoi(value.c_str());
        else if (option == "--png") png = value;
        else return fail("unknown option " + option);
    }
    if (!icon.empty()) {
        if (artFolder.empty() || png.empty() || pixels <= 0 || pixels > 1024)
            return fail("usage: bake-art --art <recipe folder> --icon <picture> --pixels <n> --png <file>");
        return drawIcon(artFolder, icon, pixels, png);
    }
    if (artFolder.empty() || out.empty() || stamp.empty() || !(scale > 0))
        return fail("usage: bake-art --art <recipe folder> --out <folder> --scale <n> --stamp <file> [--jobs <n>]");
    const auto start = std::chrono::steady_clock::now();

    engine::ArtLibrary& art = *engine::ArtLibrary::getInstance();
    art.setArtDirectory(artFolder);
    art.setScale(scale);
    if (const std::string font = missingFont(art); !font.empty())
        return fail("the font " + font +
                    " is missing; the recipes cannot be drawn without it (install the Debian "
                    "package that provides it: fonts-noto-color-emoji or fonts-dejavu-core)");
    const engine::ArtBaker::Result result = engine::ArtBaker::bake(art, out, jobs);
    if (result.total == 0) return fail("no recipes in " + artFolder);
    if (!result.ok) return fail("some art could not be written into " + out);
    if (!pack.empty() && !engine::ArtLibrary::writeRecipePack(artFolder, pack))
        return fail("cannot write the recipe pack " + pack);

    std::ofstream(stamp, std::ios::trunc) << "baked " << result.total << " sheets and pictures\n";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bake-art: drew %zu of %zu sheets and pictures at x%g in %.1f s\n", result.drawn, result.total,
                double(scale), seconds);
    return 0;
}

}  // namespace bake_art

int main(int argc, char** argv) { return bake_art::run(argc, argv); }
