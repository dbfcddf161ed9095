#pragma once
// The typed key descriptors behind PlayerProfile's accessors. Every profile key is declared once, next to
// its accessors: the key text as the profile file stores it, the value type, what a getter answers when
// the key is missing, and where a setter writes (the storage classes described in PlayerProfile.h). The
// profile's readKey / writeKey templates do the reading, converting and routing, so each accessor is one line.
//
// A key text may hold one "%s" or "%d": the accessor's name or number goes there ("%s_event_progress").
// A key text without one has the accessor's name or number appended when it passes one, which is how the
// prefix keys ("ZUZUZ_TOPPING_" + name) are built.
//
// Key texts are copied byte for byte from the shipped profile format, odd spellings included: a profile
// written by an earlier version of the game must read back, so never "correct" one.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/ProfileWriteMode.h"

namespace profile_keys {

// Where a setter's write goes (see PlayerProfile.h):
//   Active     - the storage in use
//   Persistent - the main storage and the day's provisional copy
//   Chosen     - the setter's WriteMode decides: Persistent or Active
//   Protected  - the storage in use, held enciphered
enum class Storage : uint8_t { Active, Persistent, Chosen, Protected };

// One key: bool, int32_t ("int" and "long" keys), uint32_t ("unsigned"), float or std::string.
template <class T>
struct Key {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "profile values are bool, int32_t, uint32_t, float or std::string");
    // String keys keep their default as a literal so that the descriptors stay constexpr.
    using Fallback = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;

    constexpr Key(std::string_view pattern, Fallback fallbackValue, Storage storageClass)
        : head(pattern), tail(), fallback(fallbackValue), storage(storageClass) {
        size_t at = pattern.find("%s");
        if (at == std::string_view::npos) at = pattern.find("%d");
        if (at != std::string_view::npos) {
            head = pattern.substr(0, at);
            tail = pattern.substr(at + 2);
        }
    }

    // The key text for one name or number ("" for a plain key).
    std::string text(std::string_view part = {}) const {
        std::string key;
        key.reserve(head.size() + part.size() + tail.size());
        key.append(head).append(part).append(tail);
        return key;
    }
    std::string text(int32_t number) const { return text(std::string_view(std::to_string(number))); }

    std::string_view head;  // the text before the name or number
    std::string_view tail;  // the text after it
    Fallback fallback;
    Storage storage;
};

using BoolKey = Key<bool>;
using IntKey = Key<int32_t>;
using UIntKey = Key<uint32_t>;
using FloatKey = Key<float>;
using TextKey = Key<std::string>;

}  // namespace profile_keys
