/*
 * Turns the recipes of an art library into files in a folder, drawing only what the folder lacks.
 * It gathers one Item per sheet and picture, gives each a key made from its layout and the scale,
 * and compares that with the files already there. Items that fail the check are shared out to
 * forked processes that draw and write them. Leftover files go last, judged against the full item
 * list, so that files of unchanged items stay.
 */
#include "engine/render/ArtBaker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ArtBakedSheet.h"
#include "engine/render/ArtLibrary.h"

namespace engine {

namespace art_baker_detail {

struct Item {
    bool isSheet = true;
    std::string name;
    // Null for a sheet, which is drawn by name; for a picture it points at the library's recipe
    // and is not owned here.
    const ArtRecipe* picture = nullptr;
    ArtBakedSheet::Layout layout;
    std::string key;
    std::string stem;
    double pixels = 0;
};

std::vector<Image> draw(ArtLibrary& art, const Item& item) {
    return item.isSheet ? ArtBakedSheet::drawSheet(art, item.name) : ArtBakedSheet::drawPicture(art, *item.picture);
}

bool bakeAll(ArtLibrary& art, const std::string& out, const std::vector<const Item*>& items) {
    bool ok = true;
    for (const Item* item : items) {
        // A failed write is logged and remembered, but the remaining items are still baked.
        if (!ArtBakedSheet::write(out, item->stem, item->key, item->layout, draw(art, *item))) {
            log("art: cannot write %s%s", out.c_str(), item->stem.c_str());
            ok = false;
        }
    }
    return ok;
}

// The items shared among `jobs` workers, largest first to the least loaded, so the workers end together.
std::vector<std::vector<const Item*>> shares(const std::vector<const Item*>& items, unsigned jobs) {
    std::vector<const Item*> bySize = items;
    std::stable_sort(bySize.begin(), bySize.end(), [](const Item* a, const Item* b) { return a->pixels > b->pixels; });
    std::vector<std::vector<const Item*>> lists(jobs);
    std::vector<double> load(jobs, 0);
    for (const Item* item : bySize) {
        // Sizes 8, 5, 4 and 3 on two workers: 8 goes to the first, 5 and 4 to the second (9), and
        // 3 back to the first (11).
        size_t least = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        lists[least].push_back(item);
        load[least] += item->pixels;
    }
    return lists;
}

bool bakeInWorkers(ArtLibrary& art, const std::string& out, const std::vector<const Item*>& items, unsigned jobs) {
    if (jobs <= 1 || items.size() <= 1) return bakeAll(art, out, items);
    std::vector<pid_t> workers;
    bool ok = true;
    for (const std::vector<const Item*>& share : shares(items, jobs)) {
        // With fewer items than jobs some lists stay empty, and no process is started for them.
        if (share.empty()) continue;
        pid_t pid = ::fork();
        // The child works on its own copy of memory, so only the written files and the exit status
        // reach the parent.
        if (pid == 0) {
            std::fflush(nullptr);
            ::_exit(bakeAll(art, out, share) ? 0 : 1);
        }
        // When fork fails, the parent bakes the share itself. The call stands left of &&, so it
        // runs even after an earlier failure.
        if (pid < 0) ok = bakeAll(art, out, share) && ok;
        else workers.push_back(pid);
    }
    for (pid_t pid : workers) {
        int status = 0;
        // waitpid comes first in the chain so that every child is reaped; a child ended by a
        // signal counts as failed.
        ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

// Removes what belongs to no current sheet or picture: files of removed recipes and interrupted writes.
void removeLeftovers(const std::string& out, const std::vector<Item>& items) {
    std::set<std::string> wanted;
    for (const Item& item : items) {
        wanted.insert(item.stem + ".frames");
        for (size_t i = 0; i < item.layout.pageSizes.size(); ++i)
            wanted.insert(item.stem + "." + std::to_string(i) + ".png");
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(out, error)) {
        const std::string name = entry.path().filename().string();
        // Only names with these prefixes may be deleted, so other files in the folder survive.
        bool ours = name.rfind("sheet-", 0) == 0 || name.rfind("picture-", 0) == 0;
        if (ours && entry.is_regular_file() && !wanted.count(name)) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace art_baker_detail

ArtBaker::Result ArtBaker::bake(ArtLibrary& art, const std::string& folder, unsigned jobs) {
    namespace d = art_baker_detail;
    Result result;
    // File names are appended directly, hence the slash; an empty folder stays empty rather than
    // becoming the root.
    const std::string out = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const float scale = art.getScale();
    std::vector<d::Item> items;
    for (const std::string& sheet : art.sheetNames()) {
        d::Item item;
        item.name = sheet;
        // A sheet without a layout is not counted in the total, and its files are not on the
        // wanted list.
        if (!ArtBakedSheet::layoutOfSheet(art, sheet, item.layout)) continue;
        item.stem = ArtBakedSheet::fileStem("sheet", sheet);
        items.push_back(std::move(item));
    }
    for (const ArtRecipe* picture : art.pictures()) {
        d::Item item;
        item.isSheet = false;
        item.name = picture->name;
        item.picture = picture;
        item.layout = ArtBakedSheet::layoutOfPicture(art, *picture);
        item.stem = ArtBakedSheet::fileStem("picture", picture->name);
        items.push_back(std::move(item));
    }
    result.total = items.size();

    std::error_code error;
    std::filesystem::create_directories(out, error);
    // Holds pointers into items, which must not grow from here on.
    std::vector<const d::Item*> stale;
    for (d::Item& item : items) {
        item.key = ArtBakedSheet::keyOf(item.layout, scale);
        for (const auto& [width, height] : item.layout.pageSizes) item.pixels += double(width) * height;
        // The table alone is not enough: one missing page file also makes the item stale.
        bool whole = ArtBakedSheet::tableNamesKey(out, item.stem, item.key);
        for (size_t i = 0; whole && i < item.layout.pageSizes.size(); ++i)
            whole = std::filesystem::is_regular_file(out + item.stem + "." + std::to_string(i) + ".png", error);
        if (!whole) stale.push_back(&item);
    }
    result.drawn = stale.size();
    // Zero jobs is raised to one, which bakes in this process.
    result.ok = d::bakeInWorkers(art, out, stale, std::max(1u, jobs));
    d::removeLeftovers(out, items);
    return result;
}

}  // namespace engine
