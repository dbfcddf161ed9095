// Reading and writing "made_pizzas.dat", and the profile's two operations that keep it.
#include "core/MadePizzaHistory.h"

#include <algorithm>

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

std::vector<MadePizzaEntry> MadePizzaHistory::decode(const std::vector<uint8_t>& bytes) {
    std::vector<MadePizzaEntry> pizzas;
    if (bytes.empty()) return pizzas;
    DataBuffer buffer(bytes.data(), unsigned(bytes.size()));
    const size_t count = buffer.readByte();
    pizzas.reserve(count);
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
        pizzas.push_back(std::move(pizza));
    }
    if (pizzas.size() < count)
        engine::log("Made pizzas: the file is cut short; %zu of %zu pizzas read", pizzas.size(), count);
    return pizzas;
}

void PlayerProfile::saveMadePizzas(const std::vector<MadePizzaEntry>& pizzas) {
    const std::string path = madepizzahistory_detail::historyPath();
    if (!engine::FileUtils::getInstance()->writeDataToFileAtomically(MadePizzaHistory::encode(pizzas), path))
        engine::log("Made pizzas: could not write %s", path.c_str());
}

std::vector<MadePizzaEntry> PlayerProfile::loadMadePizzas() const {
    const std::string path = madepizzahistory_detail::historyPath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return {};
    return MadePizzaHistory::decode(files->getDataFromFile(path));
}
