#pragma once
// What the tablet's chapter-5 collection app shows, worked out from the player profile and the chapter-5
// tables without any scene: which tabs it has, which entries are new (the notification buffer the story
// fills and the app writes back when it closes), which evidence is still available or used up, what each
// piece of evidence shows now, the examine button of the diary and the stone slab, and the investigation log
// by day. The app (story/Ch5InvestigationLayer) builds its pages from these answers.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Ch5Evidence.h"

namespace investigation {

// The app's tabs, by index (the order of the side bar is Characters, Items, Evidence, Log).
enum Tab { kCharactersTab = 0, kEvidenceTab = 1, kItemsTab = 2, kLogTab = 3 };

constexpr const char* kDiaryKey = "diary_entry";
constexpr const char* kStoneSlabKey = "stone_slab";
constexpr const char* kPhotoAfterDiary = "pomperonii_photo";
constexpr const char* kDiaryLockedIcon = "diary_entry_locked";
constexpr const char* kSlabIncompleteIcon = "stone_slab_incompleted";
constexpr const char* kSlabCompleteIcon = "stone_slab_completed";
constexpr int kStonePieces = 7;

// The new entries the app shows badges for, read from "collection_app_notif_buffer".
struct Notices {
    // Fact ids by the character the fact is about; a fact the table lacks is listed under "" (it still
    // lights the Characters tab, but no card). Duplicates stay: each counts on the character's card.
    std::map<std::string, std::vector<std::string>> factsByCharacter;
    std::vector<std::string> evidence;  // evidence keys
    std::vector<std::string> items;     // item ids in decimal
};
// Splits the buffer at "," and each entry at its first ":"; other kinds and entries without ":" are skipped.
Notices readNotices(const std::string& buffer);

// One badge of the app as it stands when the app closes: its name and whether it still shows.
struct Badge {
    std::string name;
    bool visible = false;
};
// The buffer written back when the app closes: the facts still marked ("description:<id>", characters in
// ascending order), the evidence and item badges still showing (their names are entries as they stand),
// and each puzzle whose card badge still shows. Entries joined by ",".
std::string composeNotices(const std::map<std::string, std::vector<Badge>>& factBadges,
                           const std::vector<Badge>& evidenceBadges, const std::vector<Badge>& itemBadges,
                           const std::map<std::string, std::vector<Badge>>& puzzleBadges);

// Whether the Items, Evidence and Log tabs have something to show.
bool hasCollectedItem();
bool hasFoundEvidence();
bool hasInvestigatedDay();

// The evidence keys in table order (each once): found and not used up (step 0 or more), and used up
// (step -2 or less). Step -1 (not found) is in neither.
struct EvidenceSections {
    std::vector<std::string> available;
    std::vector<std::string> used;
};
EvidenceSections evidenceSections();

// The record a piece of evidence shows now: the row of its current step; a step the table has no row for
// gives a record of empty fields (the card stays, with a placeholder picture).
Ch5Evidence currentEvidence(const std::string& key);

// Whether the evidence cards show their hint icons (bought or given by the story).
bool evidenceHintsUnlocked();

// Which puzzle the detail page's Examine button opens for a picture.
enum class Examine { None, Diary, StoneSlab };
Examine examineFor(const std::string& icon);
// The slab's examine button carries a badge while the slab is not yet whole and every piece is found.
bool stoneSlabExamineBadgeShown(const std::string& icon);

// One day's column of the investigation log: the characters shown evidence that day, in the order they
// first appear, each with the evidence texts shown to them. N's hint counts as N.
struct LogDay {
    int day = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
};
// The logged days, newest first ("ch5_investigated_days" read from its end). Entries without ":" are
// skipped; a day listed twice shows twice. At most kMaxLogDays columns and kMaxLogEntries entries a day are
// read, so a damaged profile cannot build an endless page.
constexpr size_t kMaxLogDays = 400;
constexpr size_t kMaxLogEntries = 200;
std::vector<LogDay> readInvestigationLog();

}  // namespace investigation
