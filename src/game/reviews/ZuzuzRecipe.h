#pragma once
// The stored record of one made pizza and of the review a customer wrote about it, and the review history of
// the ten newest records. The kitchen makes a record from each pizza it hands over (Zuzuz::toRecipe) and adds
// it here; the tablet's reviews app and the recipe book draw pizzas back from records
// (Zuzuz::createFromRecipe), and the achievements look for a five-star review in it. The history lives in the player profile under "piechart_data" in the "PPC"
// format; a legacy "reviews.dat" in the writable folder is only read, once, while the profile has none.
//
// This is not the day's made-pizza file ("made_pizzas.dat", core/MadePizzaHistory): that one counts the pizzas
// of a day by code text, this one keeps whole pizzas with their reviews.
//
// Bytes may come from a cloud save or from disk, so reading is bounded: fields past the end read as zeros, a
// record is only started while bytes are left, and no list is sized by a count beyond the bytes left.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Singleton.h"

class DataBuffer;

struct ZuzuzRecipe {
    static constexpr int kDefaultWindowStyle = 3;

    bool wheatDough = false;
    bool extraFlag = false;  // stored and read back unchanged; a pizza sets it false
    int stars = 5;
    uint8_t windowStyle = kDefaultWindowStyle;  // the reviews screen's frame, 1..11
    int reviewId = -1;                          // the review text among those of that star count; -1 none
    int voiceClass = 0;                         // the reviewer's wording and voice: 0, 1 or 2
    std::string reviewerName;
    // Every piece per topping id in placing order; a coordinate is byte / 127 of the pizza's radius.
    std::map<int, std::vector<std::pair<int8_t, int8_t>>> toppingPositions;
    std::vector<uint8_t> cuts;  // half of each cut's rotation in whole degrees, 0..179
    int bakeState = 0;

    bool operator==(const ZuzuzRecipe&) const = default;
};

// The process-wide list, oldest first. The game-data reset empties it (clearZuzuzHistory).
class ZuzuzReviewHistory : public engine::Singleton<ZuzuzReviewHistory> {
public:
    static constexpr size_t kMaxRecords = 10;
    static constexpr uint8_t kWrittenVersion = 4;
    static constexpr const char* kLegacyFileName = "reviews.dat";
    // The largest legacy file read; a real one is a few kilobytes.
    static constexpr long kMaxLegacyFileSize = 1024 * 1024;

    std::vector<ZuzuzRecipe> records;

private:
    friend class engine::Singleton<ZuzuzReviewHistory>;
    ZuzuzReviewHistory() = default;
};

// Appends a copy (nothing for null) and saves the history into the profile.
void addToZuzuzHistory(const ZuzuzRecipe* recipe);
// Empties the history and the profile's chart of ratings (a new game starts without reviews).
void clearZuzuzHistory();
// Whether a record of the history holds a five-star review.
bool hasFiveStarReview();
// Trims the list to the ten newest and writes it in the "PPC" format.
std::unique_ptr<DataBuffer> writeZuzuzHistory();
// Stores the written history as the profile's "piechart_data"; nothing while no profile storage is loaded.
void saveZuzuzHistory();
// Replaces the list with the records of the buffer; a buffer that does not start with "PPC" leaves it empty.
void readZuzuzHistory(DataBuffer& buffer);
// At start-up, once the profile is loaded: the profile's history, else the legacy file's.
void loadZuzuzHistory();
ZuzuzRecipe readZuzuzRecord(DataBuffer& buffer, int version);
// One record; nothing for a null buffer. Counts are clamped to their fields and exactly that many entries
// follow, so a pizza cut 300 times still writes a history that reads back.
void writeZuzuzRecord(const ZuzuzRecipe& recipe, DataBuffer* buffer);
// The single-record form story code keeps in the profile: the tag, the version, one record.
std::unique_ptr<DataBuffer> writeSingleZuzuzRecord(const std::string& tag, const ZuzuzRecipe& recipe);
