#pragma once
// The news show's rules that need no scene: who reads the news (the dog for a show that opens with the
// dog's item), which guest delivers an item and when a guest stays on for the next one, which customer reads
// a local review on the television, the voice of an item, how long a line takes to type, the picture file of
// a television visual, and what showing an item writes to the profile. The news scene asks these item by item;
// the tests check them as tables.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NewsEntry.h"

class NewsShowRules {
public:
    // The guests' tags.
    static constexpr int kCriticTag = 100;
    static constexpr int kLocalGuestTag = 101;
    static constexpr int kPriceTag = 102;
    static constexpr int kOliverTag = 103;

    // The newscaster of a show of `items`: "Dog" when it opens with the dog's item, else one of the three
    // presenters at random.
    static std::string newscasterFor(const std::vector<NewsEntry>& items);
    // What the show reported of the night: a break-in ("STOLEN_" items) and pests ("INFESTED_" items). The
    // counter the show opens books them on the day, so the news and the day's accounts agree.
    struct NightIncidents {
        bool robbed = false;
        bool infested = false;
    };
    static NightIncidents incidentsIn(const std::vector<NewsEntry>& items);
    // Whether `speaker` is a guest rather than the newscaster.
    static bool isGuestSpeaker(const std::string& speaker);
    // The guest figure and tag of a studio guest ("CRITIC_REVIEW", "DR_PRICE", "OLIVER").
    struct Guest {
        std::string id;
        int tag = kCriticTag;
    };
    static Guest studioGuestFor(const std::string& speaker);
    // Whether the guest with `guestTag` stays on for an item of `nextSpeaker` (Dr. Price or Oliver going on).
    static bool guestStaysFor(int guestTag, const std::string& nextSpeaker);
    // The customer who reads a local review on the television: from the day's pool, a few places back from its
    // cursor, never the newscaster; "" when the pool has nobody else.
    static std::string localGuestFrom(const std::vector<std::string>& pool, int64_t cursor,
                                      const std::string& newscasterId);
    // The voice an item plays: a talk sound by the speaker (the local guest's by their figure), the dog's bark.
    static std::string voiceFor(const NewsEntry& item, const std::string& guestId, const std::string& newscasterId);
    // The seconds the reveal of `text` takes without a lead-in: 0.05 s a letter, 1.5 s for each pause mark
    // (code point 7) instead.
    static float revealSeconds(const std::string& text);
    // The picture file of a television visual: "TV_visuals_<n>_<language>.ccz" when the game's language has
    // one, else "TV_visuals_<n>.ccz". Only a known normalised language code is ever put into the name.
    static std::string visualFileName(int visual, const std::string& languageCode);
    // What showing an item tells the profile: the day's news log, the seen marks of story and pizza-fact items,
    // the greeting and pizza-fact marks of the day (and of the first time). `count` is the show's count of
    // logged items, raised here for every item but "NO_NEWS" and "ENDING".
    static void markItemSeen(const NewsEntry& item, int& count);
};
