// Reading and writing "made_pizzas.dat", and the profile's two operations that keep it.
#include "core/MadePizzaHistory.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/DataBuffer.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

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

std::string historyPath() { return engine::FileUtils::getInstance()->getWritablePath() + MadePizzaHistory::kFileName; }

}  // namespace madepizzahistory_detail

std::vector<uint8_t> MadePizzaHistory::encode(const std::vector<MadePizzaEntry>& pizzas) {
    const std::vector<size_t> kept = madepizzahistory_detail::keptEntries(pizzas);
    if (kept.size() < pizzas.size())
        engine::log("Made pizzas: %zu kinds of pizza, %zu kept", pizzas.size(), kept.size());
    DataBuffer buffer;
    buffer.writeByte(uint8_t(kept.size()));
    for (size_t i : kept) {
        buffer.writeString(pizzas[i].code);
        buffer.writeUInt32(pizzas[i].count);
    }
    return std::vector<uint8_t>(buffer.data, buffer.data + buffer.length);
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

std::vector<MadePizzaEntry> MadePizzaHistory::decode(const std::vector<uint8_t>& bytes) {
    std::vector<MadePizzaEntry> pizzas;
    if (bytes.empty()) return pizzas;
    DataBuffer buffer(bytes.data(), unsigned(bytes.size()));
    const size_t count = buffer.readByte();
    pizzas.reserve(count);
    size_t whole = 0, dropped = 0;
    for (size_t i = 0; i < count; ++i) {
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
        ++whole;
        // The file has no checksum: an entry that no day could have made is damage, and is left out.
        if (!isOrderCodeText(pizza.code) || pizza.count == 0 || pizza.count > uint32_t(INT32_MAX)) {
            ++dropped;
            continue;
        }
        pizzas.push_back(std::move(pizza));
    }
    if (whole < count) engine::log("Made pizzas: the file is cut short; %zu of %zu pizzas read", whole, count);
    if (dropped > 0) engine::log("Made pizzas: %zu damaged entries dropped", dropped);
    return pizzas;
}

void PlayerProfile::saveMadePizzas(const std::vector<MadePizzaEntry>& pizzas) {
    const std::string path = madepizzahistory_detail::historyPath();
    if (!engine::FileUtils::getInstance()->writeDataToFileAtomically(MadePizzaHistory::encode(pizzas), path))
        engine::log("Made pizzas: could not write %s", path.c_str());
}

std::vector<MadePizzaEntry> PlayerProfile::loadMadePizzas() const {
    const std::string path = madepizzahistory_detail::historyPath();
    std::vector<uint8_t> bytes;
    using Read = engine::FileUtils::ReadResult;
    switch (engine::FileUtils::getInstance()->readFileWithLimit(path, MadePizzaHistory::kMaxFileSize, bytes)) {
    case Read::Ok: return MadePizzaHistory::decode(bytes);
    case Read::Missing: return {};
    case Read::TooLarge: engine::log("Made pizzas: %s is too large to be ours; not read", path.c_str()); return {};
    case Read::Failed: break;
    }
    engine::log("Made pizzas: could not read %s", path.c_str());
    return {};
}
