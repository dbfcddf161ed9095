#pragma once
// Shelf packing of a sheet's frames into atlas pages: frames go tallest first, left to right along a shelf,
// a new shelf opens below when the row is full and a new page when the page would pass its maximum size.
// Frames larger than a page get a page of their own. A page is as wide as its frames reach (and the padding
// after them), as high as its last shelf. Used by ArtLibrary when it bakes a sheet; pure
// arithmetic, so the layout can be checked without drawing anything.
#include <vector>

namespace engine {

class ArtAtlasPacker {
public:
    struct Placement {
        int page = 0;
        int x = 0, y = 0;
    };
    struct Page {
        int width = 0, height = 0;
    };

    explicit ArtAtlasPacker(int maxSize = 2048, int padding = 2) : maxSize_(maxSize), padding_(padding) {}

    // Places rectangles of the given pixel sizes; `placements` follows the input order.
    void pack(const std::vector<std::pair<int, int>>& sizes, std::vector<Placement>& placements,
              std::vector<Page>& pages) const;

private:
    int maxSize_;
    int padding_;
};

}  // namespace engine
