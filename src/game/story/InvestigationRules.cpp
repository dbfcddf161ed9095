/*
 * Answers the chapter 5 collection app's questions by joining the profile's steps, flags and logs
 * with the CSV tables. readNotices and composeNotices are the two ends of one text format: the
 * buffer is split into badge names when read and joined again from the badges still visible. The
 * evidence functions share one list of keys and one reading of the step, where -1 means not found.
 * Apart from composeNotices, which works on its arguments alone, the answers are worked out afresh
 * on each call, and nothing here writes to the profile.
 */
#include "game/story/InvestigationRules.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"

namespace investigation {

namespace investigationrules_detail {

constexpr const char* kHintsUnlockedKey = "ch5_evidence_hints_unlocked";
constexpr const char* kNHint = "N_hint";
constexpr const char* kN = "N";
// A buffer longer than this is not one the game wrote; only its start is read.
constexpr size_t kMaxBufferEntries = 500;

// The entry split at its first ":"; false when it has none.
bool splitEntry(const std::string& entry, std::string& kind, std::string& name) {
    // A name may itself contain colons, since the first one alone splits: "a:b:c" gives "a" and
    // "b:c". Without a colon both outputs are left as they were.
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) return false;
    kind = entry.substr(0, colon);
    name = entry.substr(colon + 1);
    return true;
}

// Drops empty and repeated keys but keeps the first appearance in table order, which is the order
// evidenceSections passes on.
std::vector<std::string> evidenceKeys() {
    std::vector<std::string> keys;
    for (const std::string& key : CSVManager::getInstance()->getCh5InvestigationKeys())
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

}  // namespace investigationrules_detail
namespace d = investigationrules_detail;

Notices readNotices(const std::string& buffer) {
    Notices notices;
    if (buffer.empty()) return notices;
    const CSVManager* tables = CSVManager::getInstance();
    std::vector<std::string> entries = splitString(buffer, ",");
    // The cut drops entries from the end, so the earliest ones in the buffer survive.
    if (entries.size() > d::kMaxBufferEntries) entries.resize(d::kMaxBufferEntries);
    for (const std::string& entry : entries) {
        std::string kind, name;
        if (!d::splitEntry(entry, kind, name)) continue;
        // The buffer names the fact but not its character, so the description table supplies the
        // group.
        if (kind == "description")
            notices.factsByCharacter[tables->getCh5CharacterDescription(name).character].push_back(name);
        else if (kind == "evidence") notices.evidence.push_back(name);
        else if (kind == "item") notices.items.push_back(name);
    }
    return notices;
}

// Fact badges carry bare ids, as readNotices returns them, so "12" must be written as
// "description:12" to be read back. Evidence and item badge names already hold their kind; adding
// a prefix there would double it.
std::string composeNotices(const std::map<std::string, std::vector<Badge>>& factBadges,
                           const std::vector<Badge>& evidenceBadges, const std::vector<Badge>& itemBadges,
                           const std::map<std::string, std::vector<Badge>>& puzzleBadges) {
    std::vector<std::string> entries;
    for (const auto& [character, badges] : factBadges)
        for (const Badge& badge : badges)
            if (badge.visible) entries.push_back("description:" + badge.name);
    for (const Badge& badge : evidenceBadges)
        if (badge.visible) entries.push_back(badge.name);
    for (const Badge& badge : itemBadges)
        if (badge.visible) entries.push_back(badge.name);
    // The first badge alone decides for a puzzle; further badges under the same key are not looked
    // at, and an empty list is skipped before front() is called.
    for (const auto& [key, badges] : puzzleBadges)
        if (!badges.empty() && badges.front().visible) entries.push_back(badges.front().name);
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : ",") + entry;
    return joined;
}

bool hasCollectedItem() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const Ch5CollectableItem& item : CSVManager::getInstance()->getCh5CollectableItems(""))
        if (profile->isChapter5ItemCollected(item.number)) return true;
    return false;
}

bool hasFoundEvidence() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const std::string& key : d::evidenceKeys())
        if (profile->getCh5EvidenceStep(key) != -1) return true;
    return false;
}

bool hasInvestigatedDay() { return !PlayerProfile::getInstance()->getCh5InvestigatedDays().empty(); }

EvidenceSections evidenceSections() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    EvidenceSections sections;
    for (const std::string& key : d::evidenceKeys()) {
        const int32_t step = profile->getCh5EvidenceStep(key);
        // Step 0 is already available, and -1 matches neither branch, so evidence not yet found
        // appears in no section.
        if (step >= 0) sections.available.push_back(key);
        else if (step <= -2) sections.used.push_back(key);
    }
    return sections;
}

Ch5Evidence currentEvidence(const std::string& key) {
    // The group is held in a local so that the iterator stays valid until the record is copied
    // out.
    const Ch5EvidenceGroup group = CSVManager::getInstance()->getCh5EvidenceGroup(key);
    const auto found = group.evidence.find(PlayerProfile::getInstance()->getCh5EvidenceStep(key));
    return found == group.evidence.end() ? Ch5Evidence() : found->second;
}

bool evidenceHintsUnlocked() { return PlayerProfile::getInstance()->getBool(d::kHintsUnlockedKey, false); }

Examine examineFor(const std::string& icon) {
    if (icon == kDiaryLockedIcon) return Examine::Diary;
    // Both states of the slab open the same puzzle; the icon makes a difference in the badge check
    // below.
    if (icon == kSlabIncompleteIcon || icon == kSlabCompleteIcon) return Examine::StoneSlab;
    return Examine::None;
}

bool stoneSlabExamineBadgeShown(const std::string& icon) {
    // Icons other than the completed slab go on to the piece check without being told apart, so
    // ask this for the slab's picture.
    if (icon == kSlabCompleteIcon) return false;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Pieces are numbered from 1 to kStonePieces inclusive, and one missing piece is enough to
    // hide the badge.
    for (int piece = 1; piece <= kStonePieces; ++piece)
        if (!profile->isChapter5StonePieceCollected(piece)) return false;
    return true;
}

std::vector<LogDay> readInvestigationLog() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<int> days = splitStringToInts(profile->getCh5InvestigatedDays(), ",");
    // Days are stored oldest first, so the surplus is cut from the front: of 405 days the first 5
    // go and the newest 400 stay.
    if (days.size() > kMaxLogDays) days.erase(days.begin(), days.end() - kMaxLogDays);
    std::vector<LogDay> columns;
    columns.reserve(days.size());
    // Walking backwards puts the newest day in the first column.
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        LogDay column;
        column.day = *day;
        const std::string log = profile->getCh5InvestigationLog(*day);
        std::vector<std::string> entries = log.empty() ? std::vector<std::string>() : splitString(log, ",");
        // Unlike the days, a long log loses its last entries.
        if (entries.size() > kMaxLogEntries) entries.resize(kMaxLogEntries);
        for (const std::string& entry : entries) {
            std::string character, evidence;
            if (!d::splitEntry(entry, character, evidence)) continue;
            // Renamed before the row is looked up, so N_hint and N entries share one row.
            if (character == d::kNHint) character = d::kN;
            auto row = std::find_if(column.rows.begin(), column.rows.end(),
                                    [&character](const auto& r) { return r.first == character; });
            if (row == column.rows.end()) {
                column.rows.push_back({character, {}});
                // push_back may move the rows and invalidate the iterator, so it is taken again
                // from the end.
                row = column.rows.end() - 1;
            }
            row->second.push_back(evidence);
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace investigation
