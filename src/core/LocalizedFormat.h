#pragma once
// Fills translated texts whose conversions carry a 1-based argument number behind them ("%d1", "%s2",
// "%.1f3"), so that a translator may put the arguments in any order. Every on-screen text with numbers or
// names in it goes through formatLocalized right after its translation lookup.
//
// The arguments are typed by the caller: each one knows whether it is a whole number, a real number or a
// text, and is always formatted as what it is. A translation that asks for a text where the caller passed a
// number ("%s1" on a count) prints the number; it can never make the formatter read something that is not
// there. The flags, width and precision of the conversion still apply where they mean the same thing.
// Two conversions change the value itself: "h" and "hh" on a whole-number conversion (d i o u x X) keep only
// its low 16 or 8 bits, read as unsigned ("%hu1" of 70000 is 4464), and "%p" writes a pointer, or a whole
// number taken as one, the way printf writes pointers ("0x1f40").
//
// One pass over the text: inserted values are never searched again, so an argument that itself contains
// "%s1" stays as it is. Conversions without a number ("%d", "%%") and bracketed macros ("[money]") are left
// alone, as are conversions whose argument is missing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of formatLocalized, holding a view of the caller's value for the length of the call.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Text, Pointer };

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T value) : kind_(Kind::Signed), signed_(value), bits_(int(sizeof(T) * 8)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T>, int> = 0>
    FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value), bits_(int(sizeof(T) * 8)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T value) : kind_(Kind::Real), real_(double(value)) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const void* pointer)
        : kind_(Kind::Pointer), unsigned_(uintptr_t(pointer)), bits_(int(sizeof(pointer) * 8)) {}

    Kind kind() const { return kind_; }
    int64_t signedValue() const { return signed_; }
    uint64_t unsignedValue() const { return unsigned_; }  // a pointer's address too
    double realValue() const { return real_; }
    std::string_view textValue() const { return text_; }
    // Width in bits of the caller's integer type (so "%x1" of an int -1 reads ffffffff).
    int bits() const { return bits_; }

private:
    Kind kind_;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double real_ = 0.0;
    std::string_view text_;
    int bits_ = 64;
};

// Fills the numbered conversions of `format` from `args`. Arguments are taken in the order of their numbers:
// with K distinct numbers in the text, numbers 1..K are filled, each from the next argument (a number missing
// from the text takes none); every conversion written with exactly the same number text as the first
// occurrence of its number gets that first occurrence's formatting.
std::string formatLocalizedArgs(std::string_view format, const FormatArg* args, size_t count);

template <class... Args>
std::string formatLocalized(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatLocalizedArgs(format, list.data(), list.size());
}
