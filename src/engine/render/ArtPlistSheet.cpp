/*
 * Turns the XML text of a sheet description into frame records in two stages. Reader moves a
 * single cursor, pos_, through the text and builds a tree of Value, and parse then picks the
 * frames and the texture name out of that tree. Reader's steps call one another recursively, and a
 * false from one of them goes straight up and ends the whole read. The second stage is more
 * lenient: a frame entry it can't use is left out and the others are kept.
 */
#include "engine/render/ArtPlistSheet.h"

#include <cstdlib>

namespace engine {

namespace art_plist_detail {

// A small reader for the XML property-list dialect: elements, character data and the five entities.
class Reader {
public:
    // s_ is a reference, not a copy, so the text has to outlive the Reader; parsePropertyList
    // keeps both within one call.
    explicit Reader(const std::string& text) : s_(text) {}

    // The value may sit inside a plist element or be the root itself. In the second case its tag
    // has already been consumed, hence valueAfterTag instead of value. Text after the root isn't
    // looked at.
    bool document(Value& out) {
        skipMisc();
        std::string tag;
        bool selfClosing = false;
        if (!openTag(tag, selfClosing)) return false;
        if (tag == "plist") {
            if (selfClosing) return false;
            skipMisc();
            if (!value(out)) return false;
            skipMisc();
            return closeTag("plist");
        }
        return valueAfterTag(tag, selfClosing, out);
    }

private:
    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    // Whitespace, comments, the XML declaration and the DOCTYPE line.
    void skipMisc() {
        for (;;) {
            skipSpace();
            // Comments are tested before the general "<!" case because they may hold a '>' of
            // their own: in "<!-- a > b -->" the other branch would stop right after "a >".
            if (s_.compare(pos_, 4, "<!--") == 0) {
                size_t end = s_.find("-->", pos_);
                // pos_ may reach s_.size() but must not pass it: at the end compare simply finds a
                // mismatch, while beyond it std::string throws.
                pos_ = end == std::string::npos ? s_.size() : end + 3;
            } else if (s_.compare(pos_, 2, "<?") == 0 || s_.compare(pos_, 2, "<!") == 0) {
                size_t end = s_.find('>', pos_);
                pos_ = end == std::string::npos ? s_.size() : end + 1;
            } else {
                return;
            }
        }
    }
    // Leaves pos_ just behind the '>'. Attributes are dropped, so <plist version="1.0"> gives the
    // name "plist". A closing tag is refused, which makes a key without a value fail the read.
    bool openTag(std::string& name, bool& selfClosing) {
        if (pos_ >= s_.size() || s_[pos_] != '<' || s_.compare(pos_, 2, "</") == 0) return false;
        size_t end = s_.find('>', pos_);
        if (end == std::string::npos) return false;
        std::string inside = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        selfClosing = !inside.empty() && inside.back() == '/';
        if (selfClosing) inside.pop_back();
        size_t space = inside.find_first_of(" \t\r\n");
        name = inside.substr(0, space);
        return !name.empty();
    }
    bool closeTag(const std::string& name) {
        skipSpace();
        std::string expected = "</" + name + ">";
        if (s_.compare(pos_, expected.size(), expected) != 0) return false;
        pos_ += expected.size();
        return true;
    }
    // Takes the characters up to the closing tag, whitespace included, and consumes that tag as
    // well. "A &amp; B" comes out as "A & B".
    bool text(const std::string& name, std::string& out) {
        size_t end = s_.find("</" + name + ">", pos_);
        if (end == std::string::npos) return false;
        std::string raw = s_.substr(pos_, end - pos_);
        pos_ = end;
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            // With no ';' the entity stays empty and matches nothing, so semi is a real position
            // by the time i jumps to it. Numeric references such as "&#38;" fail the read too.
            std::string entity = semi == std::string::npos ? "" : raw.substr(i + 1, semi - i - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else return false;
            i = semi;
        }
        return closeTag(name);
    }
    bool value(Value& out) {
        std::string tag;
        bool selfClosing = false;
        if (!openTag(tag, selfClosing)) return false;
        return valueAfterTag(tag, selfClosing, out);
    }
    bool valueAfterTag(const std::string& tag, bool selfClosing, Value& out) {
        // Caps the recursion: 64 nested elements pass, leaves included, and the 65th fails. The
        // refusal skips the decrement, which does no harm because it ends the whole read.
        if (++depth_ > 64) return false;
        bool ok = parseBody(tag, selfClosing, out);
        --depth_;
        return ok;
    }
    bool parseBody(const std::string& tag, bool selfClosing, Value& out) {
        if (tag == "true" || tag == "false") {
            out = Value(tag == "true");
            return selfClosing || closeTag(tag);
        }
        // Other empty elements become an empty container or an empty string, so <integer/> gives
        // text and not 0.
        if (selfClosing) {
            if (tag == "dict") out = Value(ValueMap());
            else if (tag == "array") out = Value(ValueVector());
            else out = Value(std::string());
            return true;
        }
        if (tag == "dict") {
            ValueMap map;
            for (;;) {
                skipMisc();
                // Whatever closing tag comes next ends the loop, and closeTag below checks that it
                // is the right one. On truncated text openTag fails instead, so the loop can't run
                // on forever.
                if (s_.compare(pos_, 2, "</") == 0) break;
                std::string keyTag, key;
                bool keyClosed = false;
                if (!openTag(keyTag, keyClosed) || keyTag != "key" || keyClosed || !text("key", key)) return false;
                skipMisc();
                Value item;
                if (!value(item)) return false;
                // A repeated key keeps its last value.
                map[key] = std::move(item);
            }
            out = Value(std::move(map));
            return closeTag("dict");
        }
        if (tag == "array") {
            ValueVector items;
            for (;;) {
                skipMisc();
                if (s_.compare(pos_, 2, "</") == 0) break;
                Value item;
                if (!value(item)) return false;
                items.push_back(std::move(item));
            }
            out = Value(std::move(items));
            return closeTag("array");
        }
        std::string body;
        if (!text(tag, body)) return false;
        if (tag == "integer") out = Value(static_cast<int>(std::strtol(body.c_str(), nullptr, 10)));
        else if (tag == "real") out = Value(std::strtod(body.c_str(), nullptr));
        else out = Value(std::move(body));  // string, date, data: kept as text
        return true;
    }

    const std::string& s_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // Everything that can't start a number is skipped, so braces and commas aren't checked:
        // "{{2,4},{60,40}}" gives 2, 4, 60, 40, and callers judge the text by the count.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot leaves end at p; without this step the loop would stay there
            // forever.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// Looks an entry up under either of two keys, `a` winning when both exist. The pointer leads into
// the map and is good only while the map lives; nullptr means neither key is there.
const Value* find(const ValueMap& map, const char* a, const char* b) {
    auto it = map.find(a);
    if (it == map.end()) it = map.find(b);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace art_plist_detail

// `out` counts only on true, since a read that fails at a late closing tag may already have filled
// it.
bool ArtPlistSheet::parsePropertyList(const std::string& xml, Value& out) {
    art_plist_detail::Reader reader(xml);
    return reader.document(out);
}

bool ArtPlistSheet::parse(const std::string& xml) {
    // Cleared first, so a failed parse leaves no frames or texture name from an earlier one.
    frames_.clear();
    textureFileName_.clear();
    Value root;
    if (!parsePropertyList(xml, root) || root.getType() != Value::Type::MAP) return false;
    const ValueMap& top = root.asValueMap();
    auto framesIt = top.find("frames");
    if (framesIt == top.end() || framesIt->second.getType() != Value::Type::MAP) return false;
    if (auto meta = top.find("metadata"); meta != top.end() && meta->second.getType() == Value::Type::MAP) {
        const ValueMap& m = meta->second.asValueMap();
        if (auto name = m.find("textureFileName"); name != m.end()) textureFileName_ = name->second.asString();
        else if (auto real = m.find("realTextureFileName"); real != m.end()) textureFileName_ = real->second.asString();
    }
    for (const auto& [name, entry] : framesIt->second.asValueMap()) {
        if (entry.getType() != Value::Type::MAP) continue;
        const ValueMap& f = entry.asValueMap();
        const Value* rect = art_plist_detail::find(f, "frame", "textureRect");
        if (!rect) continue;
        std::vector<float> r = art_plist_detail::numbersIn(rect->asString());
        if (r.size() != 4) continue;
        Frame frame;
        frame.name = name;
        frame.rectInPixels = Rect(r[0], r[1], r[2], r[3]);
        if (const Value* rotated = art_plist_detail::find(f, "rotated", "textureRotated"))
            frame.rotated = rotated->asBool();
        if (const Value* offset = art_plist_detail::find(f, "offset", "spriteOffset")) {
            std::vector<float> o = art_plist_detail::numbersIn(offset->asString());
            if (o.size() == 2) frame.offsetInPixels = Vec2(o[0], o[1]);
        }
        // Set before the lookup, so a missing or malformed source size leaves the frame as large
        // as its rectangle.
        frame.originalSizeInPixels = frame.rectInPixels.size;
        if (const Value* source = art_plist_detail::find(f, "sourceSize", "spriteSourceSize")) {
            std::vector<float> s = art_plist_detail::numbersIn(source->asString());
            if (s.size() == 2) frame.originalSizeInPixels = Size(s[0], s[1]);
        }
        frames_.push_back(std::move(frame));
    }
    return true;
}

}  // namespace engine
