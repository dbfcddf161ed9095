/*
 * Reads art recipe text line by line and turns it into ArtRecipe records. parse drives the work:
 * it splits a line into fields, lets header lines decide where the layer lines after them go, and
 * hands the fields to the helper for that kind of line. Colours and icons are stored as they are
 * met and looked up by name, so a definition has to come before its use. The line helpers report
 * trouble by returning false with a text in `error`; parse logs or holds that text and goes on
 * with the next line, so one mistake doesn't stop the file.
 */
#include "engine/render/ArtRecipeParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/FontText.h"

namespace engine {

namespace art_parser_detail {

// The result is a view into the caller's characters and is valid only as long as they are. The
// casts are needed because isspace is undefined for negative values, which UTF-8 bytes are
// wherever char is signed.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The number has to fill the whole field: "12" and " 1.5 " pass, while "12px", "inf" and "1e99"
// don't. `out` is written only on success.
bool parseNumber(std::string_view text, float& out) {
    text = trim(text);
    if (text.empty() || text.size() > 40) return false;
    // strtof needs a terminating NUL, which a view into a longer line doesn't have; without the
    // copy it could read on past the field.
    std::string copy(text);
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Whitespace-separated numbers ("12 4 12 4").
bool parseNumbers(std::string_view text, std::vector<float>& out) {
    out.clear();
    text = trim(text);
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        float value = 0;
        if (!parseNumber(text.substr(0, end), value)) return false;
        out.push_back(value);
        text = trim(text.substr(end));
    }
    // Empty text also ends here, with true and no numbers, so callers have to check the count
    // themselves.
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isOption(std::string_view field) { return field.find('=') != std::string_view::npos; }

}  // namespace art_parser_detail

// Splits at commas, with quoting as in CSV: text,"a, ""b""",5 gives the three fields text, then a,
// "b" with its comma and quotes, then 5. Plain fields are trimmed, quoted ones keep their inner
// spaces. There is at least one field even for an empty line, which lets parse read fields[0]
// unchecked.
std::vector<std::string> ArtRecipeParser::splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"' && art_parser_detail::trim(field).empty()) {
            // Quoting starts only when nothing but whitespace came before in the field, and that
            // whitespace is thrown away. A quote in the middle of a plain field stays an ordinary
            // character.
            quoted = true;
            wasQuoted = true;
            field.clear();
        } else if (c == ',') {
            fields.push_back(wasQuoted ? field : std::string(art_parser_detail::trim(field)));
            field.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            // Characters between a closing quote and the next comma are dropped, so a space there
            // doesn't end up in the text.
            field += c;
        }
    }
    // The last field has no comma behind it. An unclosed quote also ends here, with the rest of
    // the line, commas included, as one field.
    fields.push_back(wasQuoted ? field : std::string(art_parser_detail::trim(field)));
    return fields;
}

// Takes either code points, as in "U+2764 U+FE0F", or the glyph itself. Variation selectors are
// dropped from both, so the two spellings give the same bytes, here E2 9D A4. An empty result
// means the glyph is unusable, and parseLayerLine turns it into an error.
std::string ArtRecipeParser::decodeGlyph(std::string_view text) {
    text = art_parser_detail::trim(text);
    std::string out;
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        std::vector<std::string_view> parts;
        while (!text.empty()) {
            size_t end = text.find(' ');
            std::string_view part = text.substr(0, end);
            if (part.size() > 2 && (part[0] == 'U' || part[0] == 'u') && part[1] == '+') {
                unsigned long cp = 0;
                // Eight characters are "U+" and six hex digits, enough for the highest code point,
                // U+10FFFF.
                bool ok = part.size() <= 8;
                for (char c : part.substr(2)) {
                    int d = art_parser_detail::hexDigit(c);
                    if (d < 0) ok = false;
                    cp = cp * 16 + static_cast<unsigned long>(std::max(d, 0));
                }
                if (!ok || cp == 0 || cp > 0x10FFFF) return {};
                if (cp != 0xFE0F && cp != 0xFE0E) fonttext::appendUtf8(out, static_cast<char32_t>(cp));
            } else if (!part.empty()) {
                return {};
            }
            if (end == std::string_view::npos) break;
            text = art_parser_detail::trim(text.substr(end));
        }
        return out;
    }
    // Plain UTF-8: drop the variation selectors U+FE0E/U+FE0F (EF B8 8E / EF B8 8F).
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xB8 &&
            (static_cast<unsigned char>(text[i + 2]) == 0x8E || static_cast<unsigned char>(text[i + 2]) == 0x8F)) {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The forms are tried in a fixed order: the two words for no colour, '#', a leading digit, then
// the names in colors_. The earlier branches return by themselves, so a stored name that starts
// with '#' or a digit is never reached. `out` is left alone on failure.
bool ArtRecipeParser::parseColor(std::string_view text, ArtColor& out) const {
    text = art_parser_detail::trim(text);
    if (text.empty()) return false;
    if (text == "none" || text == "transparent") {
        // No colour is still a success, with alpha 0. A layer with just fill=none therefore has a
        // fill and passes the "nothing to draw" check.
        out = ArtColor{};
        return true;
    }
    if (text[0] == '#') {
        std::string_view hex = text.substr(1);
        int digits[8];
        // digits has eight slots, so only that many are read; longer text falls through to the
        // false below.
        for (size_t i = 0; i < hex.size() && i < 8; ++i) {
            digits[i] = art_parser_detail::hexDigit(hex[i]);
            if (digits[i] < 0) return false;
        }
        if (hex.size() == 3) {
            // Multiplying by 17 doubles the hex digit: f is 15 and gives 255, 8 gives 136 or 0x88,
            // so #f80 equals #ff8800.
            out = {digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1.0f};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            float c[4] = {0, 0, 0, 1};
            for (size_t i = 0; i < hex.size() / 2; ++i) c[i] = (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        return false;
    }
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        std::vector<float> v;
        if (!art_parser_detail::parseNumbers(text, v) || (v.size() != 3 && v.size() != 4)) return false;
        for (float f : v) {
            if (f < 0 || f > 255) return false;
        }
        // Alpha uses the same 0..255 scale as the colours: "255 0 0 51" has an alpha of 0.2.
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v.size() == 4 ? v[3] / 255.0f : 1.0f};
        return true;
    }
    auto it = colors_.find(text);
    if (it == colors_.end()) return false;
    out = it->second;
    return true;
}

// On false the recipe may be half filled, so the caller has to drop it, as parse does.
bool ArtRecipeParser::parseFrameLine(const std::vector<std::string>& fields, bool picture, ArtRecipe& recipe,
                                     std::string& error) {
    if (fields.size() < 4) {
        error = "expected name, width and height";
        return false;
    }
    if (fields[1].empty()) {
        error = "empty name";
        return false;
    }
    float w = 0, h = 0;
    if (!art_parser_detail::parseNumber(fields[2], w) || !art_parser_detail::parseNumber(fields[3], h) || w < 1 ||
        h < 1 || w > 8192 || h > 8192) {
        error = "bad size";
        return false;
    }
    recipe.name = fields[1];
    // The empty sheet name is what makes isPicture() true. For a frame, parse has already refused
    // an empty sheet_.
    recipe.sheet = picture ? std::string() : sheet_;
    recipe.size = Size(w, h);
    for (size_t i = 4; i < fields.size(); ++i) {
        std::string_view field = fields[i];
        size_t eq = field.find('=');
        if (eq == std::string_view::npos) {
            error = "unexpected field '" + fields[i] + "'";
            return false;
        }
        std::string_view key = art_parser_detail::trim(field.substr(0, eq));
        std::vector<float> v;
        if (!art_parser_detail::parseNumbers(field.substr(eq + 1), v)) {
            error = "bad numbers in '" + fields[i] + "'";
            return false;
        }
        if (key == "slice") {
            if (v.size() == 1) v = {v[0], v[0], v[0], v[0]};
            if (v.size() != 4) {
                error = "slice takes 1 or 4 numbers";
                return false;
            }
            // The four numbers are insets from left, top, right and bottom. On a 40 by 30 canvas
            // "slice=12 4 12 4" gives Rect(12, 4, 16, 22), while "slice=20" is refused because 40
            // - 20 - 20 leaves no width.
            Rect centre(v[0], v[1], w - v[0] - v[2], h - v[1] - v[3]);
            if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 || centre.size.width <= 0 || centre.size.height <= 0) {
                error = "slice leaves no middle";
                return false;
            }
            recipe.hasCenterRect = true;
            recipe.centerRect = centre;
        } else if (key == "trim") {
            // The kept part has to lie wholly on the canvas: at width 40, x 30 with w 10 just fits
            // and x 31 gives 41 and fails.
            if (v.size() != 4 || v[0] < 0 || v[1] < 0 || v[2] < 1 || v[3] < 1 || v[0] + v[2] > w || v[1] + v[3] > h) {
                error = "trim needs x y w h inside the canvas";
                return false;
            }
            recipe.trimmed = true;
            recipe.contentRect = Rect(v[0], v[1], v[2], v[3]);
        } else {
            error = "unknown option '" + std::string(key) + "'";
            return false;
        }
    }
    return true;
}

// Expects key and value already trimmed, since words are compared exactly, and layer.kind already
// set, since fill=clear depends on it. Options that take words or colours come first; whatever is
// left has to be a number.
bool ArtRecipeParser::applyOption(std::string_view key, std::string_view value, ArtLayer& layer,
                                  std::string& error) const {
    float number = 0;
    if (key == "fill") {
        if (art_parser_detail::trim(value) == "clear") {
            // A hole, not a colour: only shapes can cut one.
            if (layer.kind == ArtLayerKind::Emoji || layer.kind == ArtLayerKind::Text ||
                layer.kind == ArtLayerKind::Path) {
                error = "only a shape can be filled with clear";
                return false;
            }
            // hasFill is set as well, so that a layer which only cuts a hole passes the "nothing
            // to draw" check in parseLayerLine.
            layer.hasFill = layer.clears = true;
            return true;
        }
        layer.hasFill = parseColor(value, layer.fill.color);
        if (!layer.hasFill) error = "bad colour '" + std::string(value) + "'";
        return layer.hasFill;
    }
    if (key == "to") {
        // A missing fill isn't reported here, because fill= may still follow later on the line;
        // parseLayerLine checks once all options are read.
        layer.fill.gradient = parseColor(value, layer.fill.to);
        if (!layer.fill.gradient) error = "bad colour '" + std::string(value) + "'";
        return layer.fill.gradient;
    }
    if (key == "stroke" || key == "color") {
        // Captions and paths use the one colour they have; shapes put it on their outline.
        bool ok = parseColor(value, layer.stroke);
        if (!ok) error = "bad colour '" + std::string(value) + "'";
        layer.hasStroke = ok;
        return ok;
    }
    if (key == "dir") {
        // Angles run clockwise on the canvas because y grows downwards. A plain number is kept as
        // given, even outside 0..360.
        if (value == "down") layer.fill.angleDegrees = 90;
        else if (value == "up") layer.fill.angleDegrees = 270;
        else if (value == "right") layer.fill.angleDegrees = 0;
        else if (value == "left") layer.fill.angleDegrees = 180;
        else if (art_parser_detail::parseNumber(value, number)) layer.fill.angleDegrees = number;
        else {
            error = "bad direction '" + std::string(value) + "'";
            return false;
        }
        return true;
    }
    if (key == "font") {
        if (value != "regular" && value != "bold") {
            error = "font is regular or bold";
            return false;
        }
        layer.bold = value == "bold";
        return true;
    }
    if (key == "align") {
        if (value == "left") layer.align = -1;
        else if (value == "center" || value == "centre") layer.align = 0;
        else if (value == "right") layer.align = 1;
        else {
            error = "align is left, center or right";
            return false;
        }
        return true;
    }
    if (!art_parser_detail::parseNumber(value, number)) {
        error = "bad number in '" + std::string(key) + "'";
        return false;
    }
    // The limits keep marker values out of reach: a negative radius and a font size of 0 stand for
    // defaults, so "r=-1" and "size=0" are refused. Leaving the option out is how a recipe gets
    // the default.
    if (key == "sw" && number >= 0) layer.strokeWidth = number;
    else if (key == "r" && number >= 0) layer.cornerRadius = number;
    else if (key == "size" && number > 0) layer.fontSize = number;
    else if (key == "opacity" && number >= 0 && number <= 1) layer.opacity = number;
    else {
        error = "unknown option or value out of range: '" + std::string(key) + "'";
        return false;
    }
    return true;
}

// Works in a fixed order: the kind, the options, the geometry, then the checks that combine them.
// The options come before the final switch because it has to know which colours and widths were
// given.
bool ArtRecipeParser::parseLayerLine(const std::vector<std::string>& fields, ArtLayer& layer,
                                     std::string& error) const {
    const std::string& kind = fields[0];
    // positional counts the required fields after the kind, and firstNumber is the index of the
    // first numeric one: rect has numbers in fields 1 to 4, emoji its glyph in 1 and numbers in 2
    // to 5. A box kind may have at most four numbers, the size of v below.
    size_t positional = 0;
    size_t firstNumber = 1;
    if (kind == "rect") layer.kind = ArtLayerKind::Rect, positional = 4;
    else if (kind == "rrect") layer.kind = ArtLayerKind::RoundRect, positional = 4;
    else if (kind == "circle") layer.kind = ArtLayerKind::Ellipse, positional = 3;
    else if (kind == "ellipse") layer.kind = ArtLayerKind::Ellipse, positional = 4;
    else if (kind == "poly") layer.kind = ArtLayerKind::Polygon, positional = 1;
    else if (kind == "path") layer.kind = ArtLayerKind::Path, positional = 1;
    else if (kind == "emoji") layer.kind = ArtLayerKind::Emoji, positional = 5, firstNumber = 2;
    else if (kind == "text") layer.kind = ArtLayerKind::Text, positional = 5, firstNumber = 2;
    else {
        error = "unknown line kind '" + kind + "'";
        return false;
    }
    if (fields.size() < positional + 1) {
        error = kind + " needs " + std::to_string(positional) + " fields";
        return false;
    }
    // Starts behind the required fields, so a caption that contains '=' isn't taken for an option.
    for (size_t i = positional + 1; i < fields.size(); ++i) {
        std::string_view field = fields[i];
        size_t eq = field.find('=');
        if (eq == std::string_view::npos) {
            error = "unexpected field '" + fields[i] + "'";
            return false;
        }
        if (!applyOption(art_parser_detail::trim(field.substr(0, eq)), art_parser_detail::trim(field.substr(eq + 1)),
                         layer, error))
            return false;
    }
    if (layer.kind == ArtLayerKind::Polygon || layer.kind == ArtLayerKind::Path) {
        std::vector<float> v;
        if (!art_parser_detail::parseNumbers(fields[1], v) || v.size() % 2 != 0 ||
            v.size() < (layer.kind == ArtLayerKind::Polygon ? 6u : 4u)) {
            error = "points must be pairs \"x y x y ...\" (3 for a polygon, 2 for a path)";
            return false;
        }
        // The bounds start from the first point, since starting from 0 would draw the canvas
        // corner into the box. "10 10 30 10 20 40" gives Rect(10, 10, 20, 30). A level path gets a
        // box of height 0, which is accepted here.
        float x0 = v[0], y0 = v[1], x1 = v[0], y1 = v[1];
        for (size_t i = 0; i < v.size(); i += 2) {
            layer.points.emplace_back(v[i], v[i + 1]);
            x0 = std::min(x0, v[i]), x1 = std::max(x1, v[i]);
            y0 = std::min(y0, v[i + 1]), y1 = std::max(y1, v[i + 1]);
        }
        layer.box = Rect(x0, y0, x1 - x0, y1 - y0);
    } else {
        float v[4] = {0, 0, 0, 0};
        // For a circle this stops after three numbers and leaves v[3] at 0, which is why the
        // circle check looks at v[2] alone.
        for (size_t i = 0; i + firstNumber < positional + 1; ++i) {
            if (!art_parser_detail::parseNumber(fields[firstNumber + i], v[i])) {
                error = "bad number '" + fields[firstNumber + i] + "'";
                return false;
            }
        }
        if (kind == "circle") {
            if (v[2] <= 0) {
                error = "radius must be positive";
                return false;
            }
            // Centre and radius become a box: circle,50,40,10 gives Rect(40, 30, 20, 20).
            layer.box = Rect(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
        } else if (kind == "ellipse") {
            if (v[2] <= 0 || v[3] <= 0) {
                error = "radii must be positive";
                return false;
            }
            layer.box = Rect(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]);
        } else {
            if (v[2] <= 0 || v[3] <= 0) {
                error = "width and height must be positive";
                return false;
            }
            layer.box = Rect(v[0], v[1], v[2], v[3]);
        }
    }
    switch (layer.kind) {
    case ArtLayerKind::Emoji:
        layer.text = decodeGlyph(fields[1]);
        if (layer.text.empty()) {
            error = "bad emoji glyph";
            return false;
        }
        break;
    case ArtLayerKind::Text:
        layer.text = fields[1];
        if (layer.text.empty()) {
            error = "empty caption";
            return false;
        }
        // stroke= or color= would have set hasStroke, so only a caption without a colour of its
        // own gets the default.
        if (!layer.hasStroke) {
            layer.hasStroke = true;
            layer.stroke = {79 / 255.0f, 23 / 255.0f, 29 / 255.0f, 1};  // the house body-text brown
        }
        break;
    case ArtLayerKind::Path:
        if (!layer.hasStroke) {
            error = "a path needs stroke=<colour>";
            return false;
        }
        // A missing sw and sw=0 look the same here, and both become 2.
        if (layer.strokeWidth <= 0) layer.strokeWidth = 2;
        break;
    default:
        if (!layer.hasFill && !layer.hasStroke) {
            error = "nothing to draw: give fill= or stroke=";
            return false;
        }
        if (layer.hasStroke && layer.strokeWidth <= 0) layer.strokeWidth = 2;
        // An outline alone passes the check above, but a gradient would then have an end colour
        // and no start.
        if (layer.fill.gradient && !layer.hasFill) {
            error = "to= needs fill=";
            return false;
        }
        break;
    }
    return true;
}

// Copies a stored icon's layers into `layers`, fitted to the given box. Every check comes before
// the copying loop, so a refused line adds nothing. What arrives are plain layers with no link
// back to the icon, so redefining the icon later doesn't change them.
bool ArtRecipeParser::useIcon(const std::vector<std::string>& fields, std::vector<ArtLayer>& layers,
                              std::string& error) const {
    float v[4] = {0, 0, 0, 0};
    if (fields.size() < 6) {
        error = "expected use,<icon>,<x>,<y>,<w>,<h>";
        return false;
    }
    const auto icon = icons_.find(fields[1]);
    if (icon == icons_.end()) {
        error = "no icon '" + fields[1] + "' drawn before this line";
        return false;
    }
    for (int i = 0; i < 4; ++i)
        if (!art_parser_detail::parseNumber(fields[2 + size_t(i)], v[i])) {
            error = "bad number '" + fields[2 + size_t(i)] + "'";
            return false;
        }
    if (v[2] <= 0 || v[3] <= 0) {
        error = "width and height must be positive";
        return false;
    }
    float opacity = 1;
    for (size_t i = 6; i < fields.size(); ++i) {
        const size_t eq = fields[i].find('=');
        const std::string_view key = art_parser_detail::trim(std::string_view(fields[i]).substr(0, eq));
        if (eq == std::string::npos || key != "opacity" ||
            !art_parser_detail::parseNumber(std::string_view(fields[i]).substr(eq + 1), opacity) || opacity < 0 ||
            opacity > 1) {
            error = "a use line takes only opacity=<0..1>";
            return false;
        }
    }
    // Fitted and centred, keeping the icon's own proportions.
    const Size& own = icon->second.size;
    // An icon of 20 by 10 put into 0,0,40,40 gets the scale min(2, 4) = 2, is drawn 40 by 20 and
    // starts at (0, 15); its layer box (5, 5, 10, 5) becomes (10, 25, 20, 10). The division relies
    // on parse refusing icons without a positive size.
    const float scale = std::min(v[2] / own.width, v[3] / own.height);
    const Vec2 offset(v[0] + (v[2] - own.width * scale) / 2, v[1] + (v[3] - own.height * scale) / 2);
    for (ArtLayer layer : icon->second.layers) {
        layer.box = Rect(offset.x + layer.box.origin.x * scale, offset.y + layer.box.origin.y * scale,
                         layer.box.size.width * scale, layer.box.size.height * scale);
        for (Vec2& point : layer.points) point = Vec2(offset.x + point.x * scale, offset.y + point.y * scale);
        // A negative radius is the marker for the default and no length, so it is passed on
        // unscaled.
        if (layer.cornerRadius >= 0) layer.cornerRadius *= scale;
        // The default width was settled when the icon's layer was read, so an outline of 2 becomes
        // 1 at scale 0.5. A font size of 0 stays 0 and still means fitting the box.
        layer.strokeWidth *= scale;
        layer.fontSize *= scale;
        // Opacities multiply: a layer at 0.5 in a use line with 0.5 ends at 0.25.
        layer.opacity *= opacity;
        layers.push_back(std::move(layer));
    }
    return true;
}

// Appends to `out` and leaves what is already there. sheet_ starts afresh with each call, but
// colors_ and icons_ carry over, so the order in which texts are parsed matters. A frame, picture
// or icon line opens a target, and layer lines go to it until the next header line.
void ArtRecipeParser::parse(std::string_view text, const std::string& fileName, std::vector<ArtRecipe>& out) {
    sheet_.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from some editors
    bool inFrame = false;
    // An index and not a pointer, because out may move its elements when it grows.
    size_t currentIndex = 0;
    bool skippingFrame = false;  // the frame line was bad: its layers go with it, silently
    std::string inIcon;          // the icon whose layers follow, when not in a frame
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so that log lines and origins match
        // the file.
        ++lineNumber;
        // This also takes off the '\r' of files with CRLF line ends.
        std::string_view line = art_parser_detail::trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = splitFields(line);
        const std::string& kind = fields[0];
        std::string error;
        if (kind == "color") {
            ArtColor c;
            if (fields.size() != 3 || fields[1].empty()) error = "expected color,<name>,<value>";
            else if (!parseColor(fields[2], c)) error = "bad colour '" + fields[2] + "'";
            else colors_[fields[1]] = c;
        } else if (kind == "sheet") {
            inFrame = false;
            inIcon.clear();
            skippingFrame = false;
            if (fields.size() != 2 || fields[1].empty()) {
                error = "expected sheet,<name>";
                // With the old name left in place, the frames that follow would join the wrong
                // sheet. They are refused until the next good sheet line, while pictures, which
                // need no sheet, are still read.
                sheet_.clear();
                skippingFrame = true;
            } else {
                sheet_ = fields[1];
            }
        } else if (kind == "icon") {
            inFrame = false;
            inIcon.clear();
            float w = 0, h = 0;
            if (fields.size() != 4 || fields[1].empty() || !art_parser_detail::parseNumber(fields[2], w) ||
                !art_parser_detail::parseNumber(fields[3], h) || w <= 0 || h <= 0)
                error = "expected icon,<name>,<w>,<h>";
            else {
                inIcon = fields[1];
                // Storing a fresh Icon means that a name defined again starts without its earlier
                // layers.
                icons_[inIcon] = Icon{Size(w, h), {}};
            }
            skippingFrame = !error.empty();
        } else if (kind == "frame" || kind == "picture") {
            inFrame = false;
            inIcon.clear();
            ArtRecipe recipe;
            recipe.origin = fileName + ":" + std::to_string(lineNumber);
            if (kind == "frame" && sheet_.empty()) error = "frame before any sheet line";
            else if (parseFrameLine(fields, kind == "picture", recipe, error)) {
                // The recipe is stored before its layers are read, so a bad layer line costs just
                // that layer, and a recipe may end up with none.
                out.push_back(std::move(recipe));
                currentIndex = out.size() - 1;
                inFrame = true;
            }
            skippingFrame = !error.empty();
        } else if (skippingFrame) {
            // Header and colour lines are tested above and are still read while skipping. The
            // layer lines dropped here are not counted in badLines_.
            continue;
        } else if (!inFrame && inIcon.empty()) {
            error = "layer line outside a frame";
        } else {
            std::vector<ArtLayer>& layers = inFrame ? out[currentIndex].layers : icons_[inIcon].layers;
            ArtLayer layer;
            // useIcon's result can be ignored because a failure also fills `error`, which is what
            // the report below goes by.
            if (kind == "use") useIcon(fields, layers, error);
            else if (parseLayerLine(fields, layer, error)) layers.push_back(std::move(layer));
        }
        if (!error.empty()) {
            // Counts reported lines, whether their message is logged now or held. Held messages
            // keep the order of the lines. Logging goes through "%s" because the message quotes
            // file text, which may contain a '%'.
            ++badLines_;
            std::string line = "art: " + fileName + ":" + std::to_string(lineNumber) + ": " + error + "; line skipped";
            if (holdLog_) heldLog_.push_back(std::move(line));
            else log("%s", line.c_str());
        }
    }
}

}  // namespace engine
