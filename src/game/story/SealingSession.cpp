/*
 * Answers the shop's questions about a sealing visit from its id, and moves the kept pizza and its
 * score in and out of the player profile. A visit id may carry the failed suffix, so the rules
 * compare its base form and a retold visit gets the same kitchen and freeze level. The pass and
 * failure records do not judge the pizza themselves: the caller takes the session score, asks
 * whether it passes, and then calls one of them. Only the failure count stays in memory.
 */
#include "game/story/SealingSession.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DataBuffer.h"
#include "core/PlayerProfile.h"
#include "game/orders/OrderSpecParser.h"
#include "game/visits/QuestSystem.h"

namespace sealing {

namespace sealing_session_detail {

constexpr int kToppings[] = {0, 1, 2, 3, 4, 7, 8, 11, 15, 16, 17, 19, 20, 22, 23, 24, 26, 27, 28, 29};
// Keh's kitchen (bit 19 among the equipment bits) and the seal cutscene (bit 20).
constexpr uint32_t kKehKitchenFlags = 0x2C738D;
// This bit is clear in the kitchen mask, so the later visit's mask becomes 0x3C738D and the others
// keep 0x2C738D.
constexpr uint32_t kSealCutsceneFlag = 0x100000;
constexpr int kLaterFreezeLevel = 3;
constexpr int kFirstFreezeLevel = 1;
constexpr float kFullScore = 100.0f;
constexpr const char* kStoredScoreKey = "ch5_sealing_zuzuz_score";

// The failure count lives with the game's other in-memory state: made on first use, gone when the game (or a
// test) resets its singletons.
struct FailureCount : engine::Singleton<FailureCount> {
    int failures = 0;
};

// The size is compared first because the subtraction would wrap for a text shorter than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Walks the bytes of one stored record without trusting any count: false as soon as a field would run past
// the end. Fixed sizes are the record's (version 4): stars, review id, voice, name, three flags, the toppings
// (code, piece count, two bytes a piece), the cuts and the bake state.
class StrictReader {
public:
    StrictReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool skip(size_t count) {
        // The count is held against the bytes left, not added to the position, since a sum could
        // overflow. The position never passes the size, so the subtraction cannot wrap.
        if (count > size_ - at_) return false;
        at_ += count;
        return true;
    }
    bool byte(uint8_t* out) {
        if (at_ >= size_) return false;
        *out = bytes_[at_++];
        return true;
    }
    // Low byte first: the bytes 0x34 0x12 read as 0x1234.
    bool u16(uint16_t* out) {
        if (size_ - at_ < 2) return false;
        *out = uint16_t(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    // A two-byte length and then that many bytes. With a null target the text is only stepped
    // over, but its length is checked all the same.
    bool text(std::string* out) {
        uint16_t length = 0;
        if (!u16(&length) || length > size_ - at_) return false;
        if (out) out->assign(reinterpret_cast<const char*>(bytes_ + at_), length);
        at_ += length;
        return true;
    }
    size_t position() const { return at_; }
    bool atEnd() const { return at_ == size_; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

bool recordIsSound(StrictReader& in) {
    uint8_t toppings = 0;
    uint8_t cuts = 0;
    if (!in.skip(1 + 4) || !in.text(nullptr) || !in.text(nullptr) || !in.skip(3) || !in.byte(&toppings)) return false;
    for (int i = 0; i < toppings; ++i) {
        uint16_t pieces = 0;
        // A topping with three pieces takes six bytes after its code and count. The skip fails on
        // a count larger than the record, so the loop ends there.
        if (!in.text(nullptr) || !in.u16(&pieces) || !in.skip(size_t(pieces) * 2)) return false;
    }
    return in.byte(&cuts) && in.skip(cuts) && in.skip(4);
}

}  // namespace sealing_session_detail

std::set<int> kitchenToppings() {
    namespace d = sealing_session_detail;
    return std::set<int>(std::begin(d::kToppings), std::end(d::kToppings));
}

std::string baseVisitId(const std::string& visitId) {
    namespace d = sealing_session_detail;
    // One suffix is removed: "Ch5_act3_keh_conv8_failed" becomes "Ch5_act3_keh_conv8".
    return d::endsWith(visitId, kFailedSuffix) ? visitId.substr(0, visitId.size() - std::string(kFailedSuffix).size())
                                               : visitId;
}

uint32_t kitchenModeFlags(const std::string& visitId) {
    namespace d = sealing_session_detail;
    return d::kKehKitchenFlags | (baseVisitId(visitId) == kLaterVisit ? d::kSealCutsceneFlag : 0u);
}

int minimumFreezeLevel(const std::string& visitId) {
    namespace d = sealing_session_detail;
    return baseVisitId(visitId) == kLaterVisit ? d::kLaterFreezeLevel : d::kFirstFreezeLevel;
}

std::string visitIdForFailures(const std::string& visitId, int failures) {
    // Expects the base id, because the suffix is appended without looking for one already there.
    // An empty id stays empty, so no visit does not turn into a bare "_failed".
    if (failures < kFailuresForRetelling || visitId.empty()) return visitId;
    return visitId + kFailedSuffix;
}

bool startsFromFreshDough(const std::string& visitId) { return baseVisitId(visitId) == kFirstVisit; }

VisitDefinition findSessionVisit(const std::string& visitId) {
    const QuestSystem* quests = QuestSystem::getInstance();
    VisitDefinition visit = quests->findVisit(visitId);
    // An empty id in the result marks a row that was not found. The second lookup runs only when
    // the suffix really changed the id.
    if (visit.id.empty() && baseVisitId(visitId) != visitId) visit = quests->findVisit(baseVisitId(visitId));
    return visit;
}

int bonusForStoredScore(float stored) {
    // A stored score of 95.5 lost 4.5 points and gives a bonus of 4.
    return static_cast<int>(std::trunc(sealing_session_detail::kFullScore - stored));
}

std::vector<ZuzuzOrder> orderEntries(const VisitDefinition& visit, const std::string& visitId, float storedScore) {
    std::vector<ZuzuzOrder> entries = expandOrderItems(visit.orders);
    for (ZuzuzOrder& entry : entries) entry.requiredFreezeLevel = minimumFreezeLevel(visitId);
    // Only the first entry gets the bonus, which matches sessionScore reading only the first
    // result. The empty check matters because front() needs an element.
    if (!startsFromFreshDough(visitId) && !entries.empty()) entries.front().percent = bonusForStoredScore(storedScore);
    return entries;
}

float sessionScore(const std::vector<RatingEntry>& results) {
    if (results.empty()) return 0.0f;
    return results.front().score();
}

bool passes(float score, bool hasServedPizza) { return hasServedPizza && score >= kPassScore; }

std::string writeStoredZuzuz(const ZuzuzRecipe& pizza) {
    const std::unique_ptr<DataBuffer> buffer = writeSingleZuzuzRecord(kStoredTag, pizza);
    // The length is passed along because the bytes may contain zeros, which would otherwise end
    // the string early.
    return std::string(reinterpret_cast<const char*>(buffer->data), buffer->length);
}

std::optional<ZuzuzRecipe> readStoredZuzuz(const std::string& bytes) {
    namespace d = sealing_session_detail;
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
    d::StrictReader check(raw, bytes.size());
    std::string tag;
    uint8_t version = 0;
    // The tag and version come before the record because the layout checked next is that of this
    // one version.
    if (!check.text(&tag) || tag != kStoredTag || !check.byte(&version) || version != kStoredVersion)
        return std::nullopt;
    const size_t recordStart = check.position();
    // The whole record is walked before anything is decoded, and bytes left over at the end reject
    // it too.
    if (!d::recordIsSound(check) || !check.atEnd()) return std::nullopt;
    // The decoder starts behind the header, which is six bytes: two for the length, three for
    // "Ch5" and one for the version.
    DataBuffer record(raw + recordStart, unsigned(bytes.size() - recordStart));
    return readZuzuzRecord(record, kStoredVersion);
}

std::optional<ZuzuzRecipe> loadStoredZuzuz() {
    const std::unique_ptr<DataBuffer> stored = PlayerProfile::getInstance()->getCh5SealingZuzuz();
    if (!stored) return std::nullopt;
    return readStoredZuzuz(std::string(reinterpret_cast<const char*>(stored->data), stored->length));
}

int failureCount() { return sealing_session_detail::FailureCount::getInstance()->failures; }
void setFailureCount(int failures) { sealing_session_detail::FailureCount::getInstance()->failures = failures; }

float storedScore() {
    namespace d = sealing_session_detail;
    // The default of 100 makes bonusForStoredScore return 0, so a missing score earns nothing
    // extra.
    return PlayerProfile::getInstance()->getFloat(d::kStoredScoreKey, d::kFullScore);
}

void recordPass(float score, const ZuzuzRecipe& pizza) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    setFailureCount(0);
    profile->setCh5CharacterVisited(-1, WriteMode::Active);
    profile->setCh5SealingZuzuzScore(score);
    const std::string bytes = writeStoredZuzuz(pizza);
    // The local string owns the bytes and must outlive this call, as the buffer is built from its
    // pointer.
    profile->setCh5SealingZuzuz(DataBuffer(bytes.data(), unsigned(bytes.size())));
}

void recordFailure() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    setFailureCount(failureCount() + 1);
    // The day's visit count goes down by one, for example from 3 to 2, so the failed visit does
    // not use up a place.
    profile->setCh5CharacterVisited(profile->getCh5CharacterVisited() - 1, WriteMode::Persistent);
}

}  // namespace sealing
