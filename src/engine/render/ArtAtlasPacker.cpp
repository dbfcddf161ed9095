#include "engine/render/ArtAtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void ArtAtlasPacker::pack(const std::vector<std::pair<int, int>>& sizes, std::vector<Placement>& placements,
                          std::vector<Page>& pages) const {
    placements.assign(sizes.size(), Placement());
    pages.clear();
    if (sizes.empty()) return;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });

    // Page width: about square for the sheet's total area, at least the widest frame, at most the maximum.
    double area = 0;
    int widest = 1;
    for (const auto& s : sizes) {
        if (s.first > maxSize_ || s.second > maxSize_) continue;
        area += static_cast<double>(s.first + padding_) * (s.second + padding_);
        widest = std::max(widest, s.first);
    }
    int width = 64;
    while (width < maxSize_ && (width < widest || static_cast<double>(width) * width < area)) width *= 2;
    width = std::min(width, maxSize_);

    int page = -1, shelfY = 0, shelfH = 0, cursorX = 0;
    auto openPage = [&] {
        pages.push_back(Page{width, 0});
        page = static_cast<int>(pages.size()) - 1;
        shelfY = shelfH = cursorX = 0;
    };
    for (size_t index : order) {
        int w = sizes[index].first, h = sizes[index].second;
        if (w > maxSize_ || h > maxSize_) {
            // Too big for any atlas page: it becomes a page by itself.
            pages.push_back(Page{w, h});
            placements[index] = Placement{static_cast<int>(pages.size()) - 1, 0, 0};
            continue;
        }
        if (page < 0) openPage();
        if (cursorX > 0 && cursorX + w > width) {
            shelfY += shelfH + padding_;
            shelfH = 0;
            cursorX = 0;
        }
        if (shelfY + h > maxSize_) openPage();
        placements[index] = Placement{page, cursorX, shelfY};
        cursorX += w + padding_;
        shelfH = std::max(shelfH, h);
        pages[page].height = std::max(pages[page].height, shelfY + shelfH);
    }
    // A page is only as wide as its frames reach, with the padding after the rightmost kept (a frame there
    // samples the same clear pixels beside it as on a full-width page): a page of one or two wide frames
    // would otherwise carry a clear band up to the full width.
    std::vector<int> reach(pages.size(), 0);
    for (size_t index = 0; index < sizes.size(); ++index) {
        const Placement& at = placements[index];
        reach[at.page] = std::max(reach[at.page], at.x + sizes[index].first);
    }
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].width == width) pages[i].width = std::min(width, reach[i] + padding_);
}

}  // namespace engine
