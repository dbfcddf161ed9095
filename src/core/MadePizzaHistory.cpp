// Reading and writing "made_pizzas.dat", and the profile's two operations that keep it.
#include "core/MadePizzaHistory.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeptFile.h"

namespace madepizzahistory_detail {

// Code texts carry a 16-bit length.
constexpr size_t kMaxCodeLength = 0xFFFF;

// The positions of the entries that go into the file, in list order: every entry whose code fits its
// length field, and of those the 255 with the highest counts (on equal counts the earlier ones).
std::vector<size_t> keptEntries(const std::vector<MadePizzaEntry>& pizzas) {
    std::vector<size_t> kept;
    for (size_t i = 0; i < pizzas.size(); ++i)
        if (pizzas[i].code.size() <= kMaxCodeLength) kept.push_back(i);
    if (kept.size() > MadePizzaHistory::kMaxEntries) {
        std::stable_sort(kept.begin(), kept.end(),
                         [&](size_t a, size_t b) { return pizzas[a].count > pizzas[b].count; });
        kept.resize(MadePizzaHistory::kMaxEntries);
        std::sort(kept.begin(), kept.end());
    }
    return kept;
}

// A word of a code text: a topping or group code, a cook option after "@", or a slice count.
bool isCodeWord(std::string_view word) {
    if (!word.empty() && word.front() == '@') word.remove_prefix(1);
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// One half: words separated by ", " (an empty half has none).
bool isCodeHalf(std::string_view half) {
    if (half.empty()) return true;
    for (;;) {
        const size_t comma = half.find(',');
        if (!isCodeWord(half.substr(0, comma))) return false;
        if (comma == std::string_view::npos) return true;
        if (half.substr(comma, 2) != ", ") return false;
        half.remove_prefix(comma + 2);
    }
}

std::string folderPath() { return engine::FileUtils::getInstance()->getWritablePath(); }

// Marks the checked form; see the header for why no file of the older form starts with it.
constexpr uint8_t kTag[4] = {'M', 'P', 'Z', '2'};
constexpr size_t kHeaderSize = sizeof kTag + 4;  // the tag and the body's checksum

// What a body held: the entries that are whole and pass the checks, and what was wrong with the rest.
struct Body {
    std::vector<MadePizzaEntry> pizzas;
    size_t promised = 0, whole = 0, dropped = 0, bytesOver = 0;
    bool isWhole() const { return whole == promised && dropped == 0 && bytesOver == 0; }
};

Body readBody(const uint8_t* bytes, size_t size) {
    Body body;
    DataBuffer buffer(bytes, unsigned(size));
    body.promised = buffer.readByte();
    body.pizzas.reserve(body.promised);
    for (size_t i = 0; i < body.promised; ++i) {
        // An entry is whole only when its length, its text and its count are all there; a text cut short
        // would otherwise leave its bytes to be read as the count.
        if (buffer.bytesLeft() < 2) break;
        const uint32_t start = buffer.position;
        const uint16_t length = buffer.readUInt16();
        if (buffer.bytesLeft() < uint32_t(length) + 4) {
            buffer.position = start;
            break;
        }
        buffer.position = start;
        MadePizzaEntry pizza;
        pizza.code = buffer.readString();
        pizza.count = buffer.readUInt32();
        ++body.whole;
        // An entry that no day could have made is damage, and is left out.
        if (!MadePizzaHistory::isOrderCodeText(pizza.code) || pizza.count == 0 || pizza.count > uint32_t(INT32_MAX)) {
            ++body.dropped;
            continue;
        }
        body.pizzas.push_back(std::move(pizza));
    }
    if (body.whole == body.promised) body.bytesOver = buffer.bytesLeft();
    return body;
}

// A whole file image: which form it has, whether its checksum holds, and its body.
struct Image {
    bool empty = false, tagged = false, checksumRight = true;
    Body body;
    bool isWhole() const { return !empty && checksumRight && body.isWhole(); }
};

Image readImage(const std::vector<uint8_t>& bytes) {
    Image image;
    image.empty = bytes.empty();
    image.tagged = bytes.size() >= kHeaderSize && std::equal(kTag, kTag + sizeof kTag, bytes.begin());
    const size_t start = image.tagged ? kHeaderSize : 0;
    if (image.tagged) {
        DataBuffer header(bytes.data(), unsigned(kHeaderSize));
        header.position = sizeof kTag;
        image.checksumRight = computeBytesChecksum(bytes.data() + start, bytes.size() - start) == header.readUInt32();
    }
    if (!image.empty && image.checksumRight) image.body = readBody(bytes.data() + start, bytes.size() - start);
    return image;
}

enum class Reading { Whole, Missing, Damaged };

// Reads one history file: Whole with its list, Missing, or Damaged with the entries an old file could
// still give.
Reading readHistoryFile(const std::string& name, std::vector<MadePizzaEntry>& pizzas) {
    pizzas.clear();
    const std::string path = folderPath() + name;
    std::vector<uint8_t> bytes;
    using Read = engine::FileUtils::ReadResult;
    switch (engine::FileUtils::getInstance()->readFileWithLimit(path, MadePizzaHistory::kMaxFileSize, bytes)) {
    case Read::Ok: break;
    case Read::Missing: return Reading::Missing;
    case Read::TooLarge:
        engine::log("Made pizzas: %s is too large to be ours; not read", name.c_str());
        return Reading::Damaged;
    case Read::Failed: engine::log("Made pizzas: could not read %s", name.c_str()); return Reading::Damaged;
    }
    bool whole = false;
    pizzas = MadePizzaHistory::decode(bytes, &whole);
    return whole ? Reading::Whole : Reading::Damaged;
}

}  // namespace madepizzahistory_detail

std::vector<uint8_t> MadePizzaHistory::encode(const std::vector<MadePizzaEntry>& pizzas) {
    namespace d = madepizzahistory_detail;
    const std::vector<size_t> kept = d::keptEntries(pizzas);
    if (kept.size() < pizzas.size())
        engine::log("Made pizzas: %zu kinds of pizza, %zu kept", pizzas.size(), kept.size());
    DataBuffer body;
    body.writeByte(uint8_t(kept.size()));
    for (size_t i : kept) {
        body.writeString(pizzas[i].code);
        body.writeUInt32(pizzas[i].count);
    }
    DataBuffer file;
    file.writeBytes(d::kTag, sizeof d::kTag);
    file.writeUInt32(computeBufferChecksum(&body));
    file.writeBytes(body.data, body.length);
    return std::vector<uint8_t>(file.data, file.data + file.length);
}

bool MadePizzaHistory::isOrderCodeText(const std::string& code) {
    // "[" first half ("|" second half) "]", the form in which the counter writes a made pizza.
    if (code.size() < 2 || code.front() != '[' || code.back() != ']') return false;
    const std::string_view inside = std::string_view(code).substr(1, code.size() - 2);
    const size_t bar = inside.find('|');
    if (bar == std::string_view::npos) return madepizzahistory_detail::isCodeHalf(inside);
    return madepizzahistory_detail::isCodeHalf(inside.substr(0, bar)) &&
           madepizzahistory_detail::isCodeHalf(inside.substr(bar + 1));
}

std::vector<MadePizzaEntry> MadePizzaHistory::decode(const std::vector<uint8_t>& bytes, bool* whole) {
    madepizzahistory_detail::Image image = madepizzahistory_detail::readImage(bytes);
    const madepizzahistory_detail::Body& body = image.body;
    if (image.empty) engine::log("Made pizzas: the file is empty");
    if (!image.checksumRight) engine::log("Made pizzas: the file's checksum is wrong; nothing read from it");
    if (body.whole < body.promised)
        engine::log("Made pizzas: the file is cut short; %zu of %zu pizzas read", body.whole, body.promised);
    if (body.dropped > 0) engine::log("Made pizzas: %zu damaged entries dropped", body.dropped);
    if (body.bytesOver > 0) engine::log("Made pizzas: %zu bytes after the last pizza", body.bytesOver);
    if (whole) *whole = image.isWhole();
    // A checked file says exactly what was made, or nothing in it can be trusted.
    if (image.tagged && !image.isWhole()) return {};
    return std::move(image.body.pizzas);
}

void PlayerProfile::saveMadePizzas(const std::vector<MadePizzaEntry>& pizzas) {
    namespace d = madepizzahistory_detail;
    // A new game on a fresh profile forgets a history that was never kept: with neither file on disk an empty
    // list already reads back as empty, and the write (flushed to the disk) is spared.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (pizzas.empty() && !files->isFileExist(d::folderPath() + MadePizzaHistory::kFileName) &&
        !files->isFileExist(d::folderPath() + MadePizzaHistory::kBackupFileName))
        return;
    // The file replaced becomes the backup only when it reads whole: a damaged one never takes the place of a
    // good backup, and is set aside rather than written over.
    engine::KeptFile file(d::folderPath() + MadePizzaHistory::kFileName, MadePizzaHistory::kMaxFileSize,
                          [](const std::vector<uint8_t>& bytes) { return d::readImage(bytes).isWhole(); });
    if (!file.write(MadePizzaHistory::encode(pizzas)))
        engine::log("Made pizzas: could not write %s", MadePizzaHistory::kFileName);
}

std::vector<MadePizzaEntry> PlayerProfile::loadMadePizzas() const {
    namespace d = madepizzahistory_detail;
    std::vector<MadePizzaEntry> pizzas, backup;
    const d::Reading main = d::readHistoryFile(MadePizzaHistory::kFileName, pizzas);
    if (main == d::Reading::Whole) return pizzas;
    if (main == d::Reading::Damaged) {
        // Kept for a look at what went wrong, as every saved file of the game keeps its damage.
        engine::KeptFile::setAside(d::folderPath() + MadePizzaHistory::kFileName);
    }
    // Missing too: a save cut off between keeping the backup and putting the new file in place.
    if (d::readHistoryFile(MadePizzaHistory::kBackupFileName, backup) == d::Reading::Whole) {
        engine::log("Made pizzas: read from %s", MadePizzaHistory::kBackupFileName);
        return backup;
    }
    return pizzas;
}
