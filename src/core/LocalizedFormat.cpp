#include "core/LocalizedFormat.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/render/FontText.h"

namespace localized_format_detail {

// A translator's value can ask for at most this much output; longer results are cut.
constexpr int kMaxOutput = 102396;

// One numbered conversion found in the text: "%" flags width precision length letter number.
struct Conversion {
    size_t begin = 0;        // position of the '%'
    size_t end = 0;          // one past the last digit of the number
    size_t numberBegin = 0;  // where the argument number starts
    bool minus = false;
    char flags[5] = {};  // '+', '#', ' ', '0' as written (each at most once)
    int flagCount = 0;
    int width = 0;
    int precision = -1;   // -1 when no '.' was written
    char length[3] = {};  // "", "h", "hh", "l", "ll", "hl", "lh", "j", "z", "t" or "L"
    char letter = 0;
    int64_t index = -1;  // the number minus 1; -1 for a number 0
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads digits from `pos`, saturating at `limit`.
int64_t readNumber(std::string_view text, size_t& pos, int64_t limit) {
    int64_t value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        if (value > limit) value = limit;
        ++pos;
    }
    return value;
}

void addFlag(Conversion& c, char flag) {
    if (std::memchr(c.flags, flag, size_t(c.flagCount)) == nullptr && c.flagCount < 4) c.flags[c.flagCount++] = flag;
}

// Matches a numbered conversion at `pos` (which holds '%'). The accepted forms are those of the pattern
// %(-*)([+# 0]*)(\d*)(\.?\d*)([jztL]?|[hl]{0,2})([csdioxXufFeEaAgGp])(\d+).
bool matchConversion(std::string_view text, size_t pos, Conversion& c) {
    c = Conversion{};
    c.begin = pos++;
    while (pos < text.size() && text[pos] == '-') {
        c.minus = true;
        ++pos;
    }
    while (pos < text.size() && std::strchr("+# 0", text[pos]) != nullptr && text[pos] != '\0') addFlag(c, text[pos++]);
    c.width = int(readNumber(text, pos, kMaxOutput));
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        c.precision = int(readNumber(text, pos, kMaxOutput));
    }
    if (pos < text.size() && std::strchr("jztL", text[pos]) != nullptr && text[pos] != '\0') {
        c.length[0] = text[pos++];
    } else {
        for (int n = 0; n < 2 && pos < text.size() && (text[pos] == 'h' || text[pos] == 'l'); ++n)
            c.length[n] = text[pos++];
    }
    if (pos >= text.size() || text[pos] == '\0' || std::strchr("csdioxXufFeEaAgGp", text[pos]) == nullptr) return false;
    c.letter = text[pos++];
    if (pos >= text.size() || !isDigit(text[pos])) return false;
    c.numberBegin = pos;
    c.index = readNumber(text, pos, std::numeric_limits<int32_t>::max()) - 1;
    c.end = pos;
    return true;
}

// Appends one formatted value; `spec` is a printf conversion using '*' for the width and the precision.
template <class... Values>
void appendPrintf(std::string& out, const char* spec, Values... values) {
    char small[256];
    int n = std::snprintf(small, sizeof small, spec, values...);
    if (n < 0) return;
    if (n < int(sizeof small)) {
        out.append(small, size_t(n));
        return;
    }
    const int kept = n > kMaxOutput ? kMaxOutput : n;
    std::vector<char> big(size_t(kept) + 1);
    n = std::snprintf(big.data(), big.size(), spec, values...);
    if (n < 0) return;
    out.append(big.data(), size_t(n < kept ? n : kept));
}

// Builds "%<flags>*[.*]<length><letter>" keeping only the flags in `allowed`.
void buildSpec(char* spec, const Conversion& c, const char* allowed, bool withPrecision, const char* length,
               char letter) {
    char* p = spec;
    *p++ = '%';
    if (c.minus && std::strchr(allowed, '-')) *p++ = '-';
    for (int i = 0; i < c.flagCount; ++i) {
        if (std::strchr(allowed, c.flags[i])) *p++ = c.flags[i];
    }
    *p++ = '*';
    if (withPrecision) {
        *p++ = '.';
        *p++ = '*';
    }
    while (*length) *p++ = *length++;
    *p++ = letter;
    *p = '\0';
}

void appendText(std::string& out, const Conversion& c, std::string_view text, bool withPrecision) {
    char spec[16];
    buildSpec(spec, c, "-", true, "", 's');
    int shown = int(text.size() > size_t(kMaxOutput) ? size_t(kMaxOutput) : text.size());
    if (withPrecision && c.precision >= 0 && c.precision < shown) shown = c.precision;
    if (c.width <= shown) {
        out.append(text.data(), size_t(shown));  // no padding to add: copy as it is (NUL bytes included)
        return;
    }
    appendPrintf(out, spec, c.width, shown, text.data());
}

// A pointer's address as printf writes pointers; only the '-' flag and the width apply.
void appendPointer(std::string& out, const Conversion& c, uint64_t address) {
    char spec[16];
    buildSpec(spec, c, "-", false, "", 'p');
    appendPrintf(out, spec, c.width, reinterpret_cast<const void*>(uintptr_t(address)));
}

// "h" and "hh" on a whole-number conversion read only the low 16 or 8 bits of the value, unsigned.
FormatArg narrowedForLength(const Conversion& c, const FormatArg& arg) {
    if (c.length[0] != 'h' || (c.length[1] != '\0' && c.length[1] != 'h')) return arg;
    if (std::strchr("diouxX", c.letter) == nullptr) return arg;
    const uint64_t bits = arg.kind() == FormatArg::Kind::Signed ? uint64_t(arg.signedValue()) : arg.unsignedValue();
    if (c.length[1] == 'h') return FormatArg(uint8_t(bits));
    return FormatArg(uint16_t(bits));
}

void appendInteger(std::string& out, const Conversion& c, const FormatArg& given) {
    const FormatArg arg = narrowedForLength(c, given);
    const bool isSigned = arg.kind() == FormatArg::Kind::Signed;
    const int64_t s = arg.signedValue();
    const uint64_t u = isSigned ? uint64_t(s) : arg.unsignedValue();
    char spec[16];
    switch (c.letter) {
    case 'd':
    case 'i':
        if (isSigned || u <= uint64_t(std::numeric_limits<int64_t>::max())) {
            buildSpec(spec, c, "-+ 0", c.precision >= 0, "ll", 'd');
            if (c.precision >= 0) {
                appendPrintf(out, spec, c.width, c.precision, (long long)(isSigned ? s : int64_t(u)));
            } else {
                appendPrintf(out, spec, c.width, (long long)(isSigned ? s : int64_t(u)));
            }
            return;
        }
        buildSpec(spec, c, "-0", c.precision >= 0, "ll", 'u');
        break;
    case 'o':
    case 'u':
    case 'x':
    case 'X': buildSpec(spec, c, c.letter == 'u' ? "-0" : "-#0", c.precision >= 0, "ll", c.letter); break;
    case 'c': {
        // A character code: the low byte, or with "l" the low 16 bits as a character written in UTF-8.
        std::string ch;
        if (std::strcmp(c.length, "l") == 0) {
            engine::fonttext::appendUtf8(ch, char32_t(u & 0xFFFF));
        } else {
            ch += char(u & 0xFF);
        }
        appendText(out, c, ch, false);
        return;
    }
    case 'p': {
        // A whole number taken as an address, in the width of the caller's type.
        uint64_t address = u;
        if (isSigned && arg.bits() < 64) address &= (uint64_t(1) << arg.bits()) - 1;
        appendPointer(out, c, address);
        return;
    }
    default:
        // A real or text conversion given a whole number: the number is written as one.
        buildSpec(spec, c, isSigned ? "-+ 0" : "-0", false, "ll", isSigned ? 'd' : 'u');
        if (isSigned) {
            appendPrintf(out, spec, c.width, (long long)s);
        } else {
            appendPrintf(out, spec, c.width, (unsigned long long)u);
        }
        return;
    }
    // Unsigned conversions read the value in the width of the caller's type.
    uint64_t value = u;
    if (isSigned && arg.bits() < 64) value &= (uint64_t(1) << arg.bits()) - 1;
    if (c.precision >= 0) {
        appendPrintf(out, spec, c.width, c.precision, (unsigned long long)value);
    } else {
        appendPrintf(out, spec, c.width, (unsigned long long)value);
    }
}

void appendReal(std::string& out, const Conversion& c, double value) {
    const bool realLetter = std::strchr("aAeEfFgG", c.letter) != nullptr;
    char spec[16];
    buildSpec(spec, c, realLetter ? "-+ #0" : "-+ 0", c.precision >= 0, "", realLetter ? c.letter : 'g');
    if (c.precision >= 0) {
        appendPrintf(out, spec, c.width, c.precision, value);
    } else {
        appendPrintf(out, spec, c.width, value);
    }
}

void appendValue(std::string& out, const Conversion& c, const FormatArg& arg) {
    switch (arg.kind()) {
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned: appendInteger(out, c, arg); break;
    case FormatArg::Kind::Real: appendReal(out, c, arg.realValue()); break;
    case FormatArg::Kind::Text: appendText(out, c, arg.textValue(), c.letter == 's'); break;
    case FormatArg::Kind::Pointer: appendPointer(out, c, arg.unsignedValue()); break;
    }
}

}  // namespace localized_format_detail

std::string formatLocalizedArgs(std::string_view format, const FormatArg* args, size_t count) {
    using localized_format_detail::Conversion;
    // Find every numbered conversion; none can hold another '%', so they never overlap.
    Conversion found[16];
    std::vector<Conversion> more;
    size_t foundCount = 0;
    for (size_t pos = format.find('%'); pos != std::string_view::npos; pos = format.find('%', pos + 1)) {
        Conversion c;
        if (!localized_format_detail::matchConversion(format, pos, c)) continue;
        if (foundCount < 16) {
            found[foundCount] = c;
        } else {
            more.push_back(c);
        }
        ++foundCount;
        pos = c.end - 1;
    }
    if (foundCount == 0) return std::string(format);
    auto at = [&](size_t i) -> const Conversion& { return i < 16 ? found[i] : more[i - 16]; };

    // The first occurrence of each number decides how its argument is written.
    std::vector<size_t> firsts;  // positions in `found` of the first occurrence of each distinct index
    for (size_t i = 0; i < foundCount; ++i) {
        const Conversion& c = at(i);
        if (c.index < 0) continue;
        bool seen = false;
        for (size_t f : firsts) seen = seen || at(f).index == c.index;
        if (!seen) firsts.push_back(i);
    }
    // Numbers 1..K take the arguments in turn (K = distinct numbers); a number the text skips takes none.
    const int64_t k = int64_t(firsts.size());
    std::vector<std::string> values(firsts.size());
    std::vector<bool> filled(firsts.size(), false);
    size_t nextArg = 0;
    for (int64_t index = 0; index < k; ++index) {
        for (size_t r = 0; r < firsts.size(); ++r) {
            if (at(firsts[r]).index != index) continue;
            if (nextArg < count) {
                localized_format_detail::appendValue(values[r], at(firsts[r]), args[nextArg++]);
                filled[r] = true;
            }
            break;
        }
    }

    std::string out;
    out.reserve(format.size() + 32);
    size_t copied = 0;
    for (size_t i = 0; i < foundCount; ++i) {
        const Conversion& c = at(i);
        for (size_t r = 0; r < firsts.size(); ++r) {
            const Conversion& first = at(firsts[r]);
            if (!filled[r] || first.index != c.index) continue;
            const std::string_view number = format.substr(c.numberBegin, c.end - c.numberBegin);
            if (number != format.substr(first.numberBegin, first.end - first.numberBegin)) break;
            out.append(format.data() + copied, c.begin - copied);
            out += values[r];
            copied = c.end;
            break;
        }
    }
    out.append(format.data() + copied, format.size() - copied);
    return out;
}
