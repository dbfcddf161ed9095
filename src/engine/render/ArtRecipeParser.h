#pragma once
// Reads the art recipe text format (assets/art/*.csv, described in assets/art/README.md) into ArtRecipe
// values. One parser is used for a whole load so that colour names defined in one file ("color" lines, the
// palette file is read first) serve the files after it. A line that cannot be understood is skipped with one
// log line naming the file and line; the rest of the file still loads. Owned by ArtLibrary while it loads.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArtRecipe.h"

namespace engine {

class ArtRecipeParser {
public:
    // Parses one file's text, appending its frames and pictures to `out`. `fileName` is only for log lines.
    void parse(std::string_view text, const std::string& fileName, std::vector<ArtRecipe>& out);

    // Lines skipped so far because they were malformed.
    int getBadLineCount() const { return badLines_; }
    // A parser on a worker thread keeps its log lines for the main thread (the log is the main thread's);
    // otherwise each skipped line is logged as it is met.
    void holdLogLines() { holdLog_ = true; }
    const std::vector<std::string>& getHeldLogLines() const { return heldLog_; }

    // A colour written as "#RRGGBB", "#RRGGBBAA", "#RGB", decimal "r g b" or "r g b a" (0..255), "none",
    // or a name defined earlier by a "color" line.
    bool parseColor(std::string_view text, ArtColor& out) const;

    // Splits one line at commas; double quotes keep commas inside a field ("" is a literal quote).
    static std::vector<std::string> splitFields(std::string_view line);
    // "U+1F355" (several code points separated by spaces) or plain UTF-8, with emoji variation selectors
    // removed so the glyph lookup sees the bare code points.
    static std::string decodeGlyph(std::string_view text);

private:
    bool parseFrameLine(const std::vector<std::string>& fields, bool picture, ArtRecipe& recipe, std::string& error);
    bool parseLayerLine(const std::vector<std::string>& fields, ArtLayer& layer, std::string& error) const;
    bool applyOption(std::string_view key, std::string_view value, ArtLayer& layer, std::string& error) const;
    // A "use" line: the named icon's layers, fitted and centred in the line's box, appended to `layers`.
    bool useIcon(const std::vector<std::string>& fields, std::vector<ArtLayer>& layers, std::string& error) const;

    // A drawn icon: layers on a canvas of its own size, laid into frames by "use" lines.
    struct Icon {
        Size size;
        std::vector<ArtLayer> layers;
    };
    std::map<std::string, Icon, std::less<>> icons_;

    std::map<std::string, ArtColor, std::less<>> colors_;
    std::string sheet_;
    int badLines_ = 0;
    bool holdLog_ = false;
    std::vector<std::string> heldLog_;
};

}  // namespace engine
