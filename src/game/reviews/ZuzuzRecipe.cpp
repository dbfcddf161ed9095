/*
 * Turns the list of made-pizza records into bytes and back, and moves those bytes to and from the
 * player profile. Adding a record pushes it onto the singleton's shared list and saves at once;
 * the save goes through writeZuzuzHistory, which trims that same list before it writes tag,
 * version, count and records. Loading runs the other way and prefers the profile to the legacy
 * file. The bytes carry no field names or sizes, so readZuzuzRecord and writeZuzuzRecord must
 * agree on every field's order and width. Older versions are still read, but only kWrittenVersion
 * is written.
 */
#include "game/reviews/ZuzuzRecipe.h"

#include <algorithm>

#include "core/DataBuffer.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/reviews/ReviewSystem.h"

namespace zuzuz_recipe_detail {

constexpr const char* kTag = "PPC";
constexpr const char* kProfileKey = "piechart_data";
// The best review a pizza can get.
constexpr int kTopStars = 5;
constexpr int kMinWindowStyle = 1;
constexpr int kMaxWindowStyle = 11;
// These three limits are the largest values their count fields can hold: one byte, two bytes and
// one byte.
constexpr size_t kMaxToppings = 0xFF;
constexpr size_t kMaxPieces = 0xFFFF;
constexpr size_t kMaxCuts = 0xFF;

// Looks at the first letter only, in either case. An empty or unknown code gives 1, which is why
// "f" needs no branch.
int voiceClassFromCode(const std::string& code) {
    if (code.empty()) return 1;
    if (code[0] == 'm' || code[0] == 'M') return 0;
    if (code[0] == 'b' || code[0] == 'B') return 2;
    return 1;
}

// Inverse of voiceClassFromCode for 0, 1 and 2. Any other class is written as "m" and so comes
// back as 0.
const char* voiceCodeOf(int voiceClass) { return voiceClass == 1 ? "f" : voiceClass == 2 ? "b" : "m"; }

// Records of the first version kept no review: they take a random one of their star count, -1 when none.
int pickReviewIndex(int stars) {
    const ReviewEntry review = ReviewSystem::getInstance()->getReview(stars, -1);
    return review.text.empty() ? -1 : review.index;
}

}  // namespace zuzuz_recipe_detail

// The reads follow the stored order, so none may be skipped or moved, even where the value is
// unused. The version decides which fields exist and must come from the bytes ahead of the record.
ZuzuzRecipe readZuzuzRecord(DataBuffer& buffer, int version) {
    namespace d = zuzuz_recipe_detail;
    ZuzuzRecipe recipe;
    recipe.stars = buffer.readByte();
    // Only version 2 has this byte; it is dropped so that the review id is read from the right
    // position.
    if (version == 2) buffer.readByte();
    if (version >= 2) {
        recipe.reviewId = static_cast<int32_t>(buffer.readUInt32());
        recipe.voiceClass = d::voiceClassFromCode(buffer.readString());
    } else {
        // The old text is not kept, but reading it moves the position on to the reviewer's name.
        buffer.readString();
        recipe.reviewId = d::pickReviewIndex(recipe.stars);
        recipe.voiceClass = 0;
    }
    recipe.reviewerName = buffer.readString();
    // Only the value 1 counts as true; a stored 2 reads as false.
    recipe.wheatDough = buffer.readByte() == 1;
    recipe.extraFlag = buffer.readByte() == 1;
    // A style of 0 or 12 falls outside 1..11 and becomes 3, as does the zero read past the end.
    const int style = buffer.readByte();
    recipe.windowStyle = static_cast<uint8_t>(
        style >= d::kMinWindowStyle && style <= d::kMaxWindowStyle ? style : ZuzuzRecipe::kDefaultWindowStyle);

    const int toppingCount = buffer.readByte();
    for (int i = 0; i < toppingCount && buffer.bytesLeft() > 0; ++i) {
        int id = ToppingInfo::kNoTopping;
        if (version >= 3) {
            id = GameManager::getInstance()->getToppingByCode(buffer.readString()).id;
        } else {
            id = buffer.readByte();
        }
        // With 300 stored and 5 bytes left, 2 pieces are taken.
        const uint32_t stored = buffer.readUInt16();
        // Two bytes a piece: never take more pieces than the bytes that are left can hold.
        const uint32_t count = std::min(stored, buffer.bytesLeft() / 2);
        // A topping that appears twice in the record adds its pieces to the same list, hence the
        // reserve for old and new pieces together.
        std::vector<std::pair<int8_t, int8_t>>& positions = recipe.toppingPositions[id];
        positions.reserve(positions.size() + count);
        for (uint32_t k = 0; k < count; ++k) {
            // Two statements fix the order, x before y; as arguments of one call the reads could
            // run in either order. The cast restores the sign: byte 200 becomes -56.
            const auto x = static_cast<int8_t>(buffer.readByte());
            const auto y = static_cast<int8_t>(buffer.readByte());
            positions.emplace_back(x, y);
        }
    }
    const uint32_t cutCount = std::min<uint32_t>(buffer.readByte(), buffer.bytesLeft());
    recipe.cuts.reserve(cutCount);
    for (uint32_t k = 0; k < cutCount; ++k) recipe.cuts.push_back(buffer.readByte());
    // Records before version 4 end at the cuts and keep the default state 0.
    if (version >= 4) recipe.bakeState = static_cast<int32_t>(buffer.readUInt32());
    return recipe;
}

// Writes the newest layout without saying so in the bytes: the caller has to put kWrittenVersion
// ahead of the record.
void writeZuzuzRecord(const ZuzuzRecipe& recipe, DataBuffer* buffer) {
    namespace d = zuzuz_recipe_detail;
    if (!buffer) return;
    buffer->writeByte(static_cast<uint8_t>(recipe.stars));
    buffer->writeUInt32(static_cast<uint32_t>(recipe.reviewId));
    buffer->writeString(d::voiceCodeOf(recipe.voiceClass));
    buffer->writeString(recipe.reviewerName);
    buffer->writeByte(recipe.wheatDough ? 1 : 0);
    buffer->writeByte(recipe.extraFlag ? 1 : 0);
    buffer->writeByte(recipe.windowStyle);

    const size_t toppings = std::min(recipe.toppingPositions.size(), d::kMaxToppings);
    buffer->writeByte(static_cast<uint8_t>(toppings));
    size_t written = 0;
    for (const auto& [id, positions] : recipe.toppingPositions) {
        // Compares before it counts up: with 256 toppings and a limit of 255, the 256th entry ends
        // the loop. The map is sorted by id, so the highest ids are the ones left out.
        if (written++ == toppings) break;
        // The code is stored, not the id, because from version 3 on the reader looks toppings up
        // by code.
        buffer->writeString(GameManager::getInstance()->getToppingById(id).code);
        const size_t count = std::min(positions.size(), d::kMaxPieces);
        buffer->writeUInt16(static_cast<uint16_t>(count));
        for (size_t k = 0; k < count; ++k) {
            buffer->writeByte(static_cast<uint8_t>(positions[k].first));
            buffer->writeByte(static_cast<uint8_t>(positions[k].second));
        }
    }
    const size_t cuts = std::min(recipe.cuts.size(), d::kMaxCuts);
    buffer->writeByte(static_cast<uint8_t>(cuts));
    for (size_t k = 0; k < cuts; ++k) buffer->writeByte(recipe.cuts[k]);
    buffer->writeUInt32(static_cast<uint32_t>(recipe.bakeState));
}

std::unique_ptr<DataBuffer> writeZuzuzHistory() {
    namespace d = zuzuz_recipe_detail;
    std::vector<ZuzuzRecipe>& records = ZuzuzReviewHistory::getInstance()->records;
    // The oldest records stand first, so 12 records lose the first 2. The shared list itself
    // shrinks, which also keeps the count below within one byte.
    if (records.size() > ZuzuzReviewHistory::kMaxRecords)
        records.erase(records.begin(), records.end() - ZuzuzReviewHistory::kMaxRecords);
    auto buffer = std::make_unique<DataBuffer>();
    buffer->writeString(d::kTag);
    buffer->writeByte(ZuzuzReviewHistory::kWrittenVersion);
    buffer->writeByte(static_cast<uint8_t>(records.size()));
    for (const ZuzuzRecipe& recipe : records) writeZuzuzRecord(recipe, buffer.get());
    return buffer;
}

void saveZuzuzHistory() {
    namespace d = zuzuz_recipe_detail;
    // Runs before the storage check, so the list is trimmed even when nothing can be stored.
    std::unique_ptr<DataBuffer> buffer = writeZuzuzHistory();
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile->getActiveStorage()) return;
    // The length is passed because the data holds zero bytes, such as a false flag, and a plain C
    // string would end at the first one.
    profile->setString(d::kProfileKey, std::string(reinterpret_cast<const char*>(buffer->data), buffer->length), false);
}

void addToZuzuzHistory(const ZuzuzRecipe* recipe) {
    if (!recipe) return;
    // The list may hold 11 records here; the save that follows drops the oldest.
    ZuzuzReviewHistory::getInstance()->records.push_back(*recipe);
    saveZuzuzHistory();
}

void clearZuzuzHistory() {
    ZuzuzReviewHistory::getInstance()->records.clear();
    // Emptying only the list would leave the stored records for the next load to bring back.
    PlayerProfile::getInstance()->setString(zuzuz_recipe_detail::kProfileKey, "", false);
}

bool hasFiveStarReview() {
    const std::vector<ZuzuzRecipe>& records = ZuzuzReviewHistory::getInstance()->records;
    // Stars come from an unchecked byte, so a value above 5 passes as well. An empty history gives
    // false.
    return std::any_of(records.begin(), records.end(),
                       [](const ZuzuzRecipe& record) { return record.stars >= zuzuz_recipe_detail::kTopStars; });
}

void readZuzuzHistory(DataBuffer& buffer) {
    namespace d = zuzuz_recipe_detail;
    std::vector<ZuzuzRecipe>& records = ZuzuzReviewHistory::getInstance()->records;
    records.clear();
    // Rewinding lets a buffer that was just written, or partly read, be read from its start.
    buffer.position = 0;
    if (buffer.readString() != d::kTag) return;
    const int version = buffer.readByte();
    const int count = buffer.readByte();
    // Up to 255 records are accepted here; the limit of ten is applied at the next write.
    for (int i = 0; i < count && buffer.bytesLeft() > 0; ++i) records.push_back(readZuzuzRecord(buffer, version));
}

void loadZuzuzHistory() {
    if (std::unique_ptr<DataBuffer> stored = PlayerProfile::getInstance()->getPiechartData()) {
        readZuzuzHistory(*stored);
        return;
    }
    // The return below can skip readZuzuzHistory, so the old records have to be dropped here.
    ZuzuzReviewHistory::getInstance()->records.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + ZuzuzReviewHistory::kLegacyFileName;
    // Read within its own bound in one step: a file that grows after a look at its size, or a pipe in its
    // place, is never read past it.
    std::vector<uint8_t> bytes;
    if (engine::FileUtils::readFileWithLimit(path, size_t(ZuzuzReviewHistory::kMaxLegacyFileSize), bytes) !=
            engine::FileUtils::ReadResult::Ok ||
        bytes.empty())
        return;
    DataBuffer buffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    readZuzuzHistory(buffer);
}

// Has no count byte between version and record, so readZuzuzHistory cannot read this form: it
// would take the stars for the count. A reader takes the tag and version first, then calls
// readZuzuzRecord.
std::unique_ptr<DataBuffer> writeSingleZuzuzRecord(const std::string& tag, const ZuzuzRecipe& recipe) {
    auto buffer = std::make_unique<DataBuffer>();
    buffer->writeString(tag);
    buffer->writeByte(ZuzuzReviewHistory::kWrittenVersion);
    writeZuzuzRecord(recipe, buffer.get());
    return buffer;
}
