#include "core/I18nMO.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace I18N {

namespace mo_reader_detail {

// A bounds-checked view of the catalogue image: every read says whether it stayed inside the data.
struct CatalogueImage {
    const uint8_t* data;
    size_t size;
    bool bigEndian;

    bool readU32(uint64_t offset, uint32_t& out) const {
        if (offset > size || size - offset < 4) return false;
        const uint8_t* p = data + offset;
        out = bigEndian ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                        : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        return true;
    }
    // The byte run of descriptor `index` of the table at `tableOffset` (length, then offset).
    bool readString(uint64_t tableOffset, uint32_t index, const uint8_t*& bytes, uint32_t& length) const {
        uint32_t offset = 0;
        const uint64_t at = tableOffset + uint64_t(index) * 8;
        if (!readU32(at, length) || !readU32(at + 4, offset)) return false;
        if (offset > size || size - offset < length) return false;
        bytes = data + offset;
        return true;
    }
};

// Splits a translation into its NUL-separated forms: an empty translation is one empty form, and a NUL at
// the very end adds no empty form.
void splitForms(const uint8_t* bytes, uint32_t length, std::vector<std::string>& forms) {
    uint32_t pos = 0;
    do {
        const void* nul = length > pos ? std::memchr(bytes + pos, 0, length - pos) : nullptr;
        const uint32_t end = nul ? uint32_t(static_cast<const uint8_t*>(nul) - bytes) : length;
        forms.emplace_back(reinterpret_cast<const char*>(bytes + pos), end - pos);
        pos = end + 1;
    } while (pos < length);
}

// Fills the entry's context, msgid and plural msgid from a source text.
void readSource(const uint8_t* bytes, uint32_t length, TranslateEntry& entry) {
    const char* text = reinterpret_cast<const char*>(bytes);
    uint32_t start = 0;
    if (const void* eot = length ? std::memchr(bytes, 0x04, length) : nullptr) {
        start = uint32_t(static_cast<const uint8_t*>(eot) - bytes);
        entry.setContext(std::string(text, start));
        ++start;
    }
    const void* nul = length > start ? std::memchr(bytes + start, 0, length - start) : nullptr;
    const uint32_t end = nul ? uint32_t(static_cast<const uint8_t*>(nul) - bytes) : length;
    entry.setSingular(std::string(text + start, end - start));
    if (nul && end + 1 < length) entry.setPlural(std::string(text + end + 1, length - end - 1));
}

}  // namespace mo_reader_detail

MO::MO(const std::string& path, PluralSelector pluralSelector, int pluralFormCount)
    : pluralFormCount_(pluralFormCount), pluralSelector_(std::move(pluralSelector)) {
    if (!path.empty()) loadFile(path);
}

MO::MO(const uint8_t* data, size_t size, PluralSelector pluralSelector, int pluralFormCount)
    : pluralFormCount_(pluralFormCount), pluralSelector_(std::move(pluralSelector)) {
    if (data) parse(data, size);
}

bool MO::loadFile(const std::string& path) {
    if (loaded_ || path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return false;
    parse(bytes.data(), bytes.size());
    return true;
}

void MO::parse(const uint8_t* data, size_t size) {
    using mo_reader_detail::CatalogueImage;
    if (!data || loaded_) return;

    CatalogueImage image{data, size, true};
    uint32_t magic = 0;
    if (!image.readU32(0, magic)) return;
    if (magic == kMagicLittleEndian) {
        image.bigEndian = false;
    } else if (magic != kMagicBigEndian) {
        return;
    }
    uint32_t revision = 1, count = 0, sourceTable = 0, translationTable = 0, hashSize = 0, hashOffset = 0;
    if (!image.readU32(4, revision) || revision != 0) return;
    if (!image.readU32(8, count) || !image.readU32(12, sourceTable) || !image.readU32(16, translationTable) ||
        !image.readU32(20, hashSize) || !image.readU32(24, hashOffset)) {
        return;
    }
    // Both descriptor tables must fit before anything is read from them (this also bounds `count`).
    const uint64_t tableBytes = uint64_t(count) * 8;
    if (sourceTable > size || size - sourceTable < tableBytes || translationTable > size ||
        size - translationTable < tableBytes) {
        return;
    }

    // Read into fresh containers and take them only when every message checked out.
    std::string header = header_;
    std::unordered_map<std::string, TranslateEntry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* source = nullptr;
        const uint8_t* translation = nullptr;
        uint32_t sourceLength = 0, translationLength = 0;
        if (!image.readString(sourceTable, i, source, sourceLength) ||
            !image.readString(translationTable, i, translation, translationLength)) {
            return;
        }
        if (sourceLength == 0 && header.empty()) {
            header.assign(reinterpret_cast<const char*>(translation), translationLength);
            continue;
        }
        TranslateEntry entry;
        mo_reader_detail::readSource(source, sourceLength, entry);
        mo_reader_detail::splitForms(translation, translationLength, entry.getTranslations());
        std::string key = entry.getKey();
        entries.insert_or_assign(std::move(key), std::move(entry));
    }
    header_ = std::move(header);
    entries_ = std::move(entries);
    loaded_ = true;
}

std::string MO::lookup(const std::string& msgid, const std::string& context) const {
    // Every text on screen passes here: build the key in a reused buffer instead of a fresh string.
    thread_local std::string key;
    if (context.empty()) {
        key = msgid;
    } else {
        key.assign(context);
        key += '\x04';
        key += msgid;
    }
    const auto found = entries_.find(key);
    if (found == entries_.end()) return msgid;
    return found->second.getTranslations().front();
}

}  // namespace I18N
