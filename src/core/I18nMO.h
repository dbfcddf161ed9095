#pragma once
// A parsed gettext message catalogue (".mo"): every message of one language, keyed by context and English
// text. The translation registry (I18N::I18nUtils) builds one from the bytes of "Translations/<lang>.mo" and
// keeps it by copy; the game then asks it for the translation of a (msgid, context) pair. Only the first
// translation form is ever shown; the plural forms are kept but no plural rule is evaluated.
//
// The reader checks the magic and revision, and that every descriptor table and every string lies inside the
// data. A catalogue that fails any check is rejected whole: it stays empty and not loaded, so the game shows
// its English texts instead of a half-read language.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/I18nEntry.h"

namespace I18N {

class MO {
public:
    // Picks the translation form for a count. Kept for a plural lookup that the game does not use.
    using PluralSelector = std::function<int(int)>;

    MO() = default;
    // Reads the catalogue file at `path` when the path is not empty.
    MO(const std::string& path, PluralSelector pluralSelector, int pluralFormCount);
    // Parses `size` bytes at `data` when `data` is given.
    MO(const uint8_t* data, size_t size, PluralSelector pluralSelector, int pluralFormCount);
    virtual ~MO() = default;

    MO(const MO&) = default;
    MO& operator=(const MO&) = default;
    MO(MO&&) = default;
    MO& operator=(MO&&) = default;

    // Reads the whole file and parses it. False (nothing changed) when already loaded, when the path is
    // empty, or when the file cannot be opened or is empty; true once the bytes were handed to parse, even
    // when the parse rejected them.
    bool loadFile(const std::string& path);
    // Parses a catalogue image; does nothing when `data` is absent or a catalogue is already loaded.
    void parse(const uint8_t* data, size_t size);

    // The first translation form of the message, or `msgid` itself when the catalogue has no such message.
    std::string lookup(const std::string& msgid, const std::string& context) const;

    bool isLoaded() const { return loaded_; }
    // The translation of the catalogue's header message (its metadata block).
    const std::string& getHeader() const { return header_; }
    const std::unordered_map<std::string, TranslateEntry>& getEntries() const { return entries_; }
    int getPluralFormCount() const { return pluralFormCount_; }
    const PluralSelector& getPluralSelector() const { return pluralSelector_; }

    // The two magic numbers as read big-endian from the first four bytes.
    static constexpr uint32_t kMagicBigEndian = 0x950412DEu;
    static constexpr uint32_t kMagicLittleEndian = 0xDE120495u;

private:
    int pluralFormCount_ = 1;
    PluralSelector pluralSelector_;
    bool loaded_ = false;
    std::string header_;
    std::unordered_map<std::string, TranslateEntry> entries_;
};

}  // namespace I18N
