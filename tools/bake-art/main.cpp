// bake-art: draws the game's art recipes into files at build time, so the game loads its sheets and pictures
// instead of drawing them at every start.
//
//   bake-art --art <recipe folder> --out <folder> --scale <n> --stamp <file> [--jobs <n>]
//
// Every recipe sheet and single picture becomes PNG pages and a frame table in <folder> (engine::ArtBaker,
// engine::ArtBakedSheet); only what changed since the last run is drawn. The stamp is written when all is done,
// so the build runs this again only when a recipe, a font or the tool changes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/render/ArtBaker.h"
#include "engine/render/ArtLibrary.h"

namespace bake_art {

// More workers than this gain little: the largest sheets alone take most of the time.
constexpr unsigned kMaxJobs = 4;

int fail(const std::string& message) {
    std::fprintf(stderr, "bake-art: %s\n", message.c_str());
    return 1;
}

int run(int argc, char** argv) {
    std::string artFolder, out, stamp;
    float scale = 1;
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--art") artFolder = value;
        else if (option == "--out") out = value;
        else if (option == "--stamp") stamp = value;
        else if (option == "--scale") scale = std::strtof(value.c_str(), nullptr);
        else if (option == "--jobs") jobs = unsigned(std::clamp(std::atoi(value.c_str()), 1, 64));
        else return fail("unknown option " + option);
    }
    if (artFolder.empty() || out.empty() || stamp.empty() || !(scale > 0))
        return fail("usage: bake-art --art <recipe folder> --out <folder> --scale <n> --stamp <file> [--jobs <n>]");
    const auto start = std::chrono::steady_clock::now();

    engine::ArtLibrary& art = *engine::ArtLibrary::getInstance();
    art.setArtDirectory(artFolder);
    art.setScale(scale);
    const engine::ArtBaker::Result result = engine::ArtBaker::bake(art, out, jobs);
    if (result.total == 0) return fail("no recipes in " + artFolder);
    if (!result.ok) return fail("some art could not be written into " + out);

    std::ofstream(stamp, std::ios::trunc) << "baked " << result.total << " sheets and pictures\n";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bake-art: drew %zu of %zu sheets and pictures at x%g in %.1f s\n", result.drawn, result.total,
                double(scale), seconds);
    return 0;
}

}  // namespace bake_art

int main(int argc, char** argv) { return bake_art::run(argc, argv); }
