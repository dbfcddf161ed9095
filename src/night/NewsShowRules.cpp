/*
 * Decides who presents the news, who speaks an item, which voice and picture go with it, and what
 * is written to the profile, all without touching a scene. The functions keep no state of their
 * own: NewsLayer passes in the items, ids and running count and acts on the answers. An item's
 * action names its speaker, while its key says what kind of news it is and so which marks it
 * leaves. Lasting changes are made in markItemSeen, through the player's profile, its active
 * storage and the achievements.
 */
#include "game/dialogue/CustomerVoices.h"
#include "night/NewsShowRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/GeneralUtils.h"
#include "core/KeyValueStorage.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontText.h"
#include "engine/services/FileUtils.h"
#include "game/achievements/AchievementSystem.h"

namespace news_show_rules_detail {

constexpr float kLetterSeconds = 0.05f;
constexpr float kPauseSeconds = 1.5f;
constexpr char32_t kPauseMark = 7;
// newscasterFor draws from exactly three entries, so its number must change with this list.
// voiceFor takes an id that begins with f as female.
const char* const kNewscasters[] = {"f001", "f025", "newsguy"};
// The rizevad item writes its own mark and nothing else.
constexpr int32_t kRizevadItem = 425;
// A local reviewer is picked this many places back from the pool's cursor, plus up to three more.
constexpr int64_t kFirstLocalGuestStep = 2;
constexpr uint32_t kLocalGuestSpread = 4;
constexpr uint32_t kBarks = 4;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace news_show_rules_detail

namespace nsr = news_show_rules_detail;

std::string NewsShowRules::newscasterFor(const std::vector<NewsEntry>& items) {
    // Only the first item is looked at; a DOG item further back does not bring the dog in.
    if (!items.empty() && items.front().key == "DOG") return "Dog";
    return nsr::kNewscasters[randomInt(3u)];
}

bool NewsShowRules::isGuestSpeaker(const std::string& speaker) {
    return speaker == "LOCAL_REVIEW" || speaker == "CRITIC_REVIEW" || speaker == "DR_PRICE" || speaker == "OLIVER";
}

NewsShowRules::Guest NewsShowRules::studioGuestFor(const std::string& speaker) {
    if (speaker == "DR_PRICE") return Guest{"Price", kPriceTag};
    if (speaker == "OLIVER") return Guest{"b002", kOliverTag};
    // An unknown speaker gets an empty id, on which bringStudioGuest leaves guestId_ as it is.
    return Guest{speaker == "CRITIC_REVIEW" ? "Food_Critic" : "", kCriticTag};
}

// Only Dr. Price and Oliver can stay, and only for an item of their own; the critic and a local
// customer do not carry over.
bool NewsShowRules::guestStaysFor(int guestTag, const std::string& nextSpeaker) {
    return (guestTag == kPriceTag && nextSpeaker == "DR_PRICE") || (guestTag == kOliverTag && nextSpeaker == "OLIVER");
}

std::string NewsShowRules::localGuestFrom(const std::vector<std::string>& pool, int64_t cursor,
                                          const std::string& newscasterId) {
    // This also catches an empty pool, which would otherwise mean a division by zero below. It
    // guarantees too that the loop finds someone, since at least one id differs from the
    // newscaster's.
    if (std::none_of(pool.begin(), pool.end(), [&](const std::string& id) { return id != newscasterId; }))
        return std::string();
    int64_t k = nsr::kFirstLocalGuestStep + randomInt(nsr::kLocalGuestSpread);
    for (;;) {
        // With the cursor at 12, a step of 3 and a pool of 10, the place is 9; if the newscaster
        // is there, the next step gives 8. Once the step passes the cursor the difference grows
        // again and wraps round the pool, so every place is reached in the end.
        const std::string& id = pool[size_t(std::llabs(cursor - k) % int64_t(pool.size()))];
        if (id != newscasterId) return id;
        ++k;
    }
}

std::string NewsShowRules::voiceFor(const NewsEntry& item, const std::string& guestId,
                                    const std::string& newscasterId) {
    const std::string& speaker = item.action;
    if (speaker == "LOCAL_REVIEW") {
        const int32_t voice = CustomerVoices::customerGender(guestId);
        return CustomerVoices::getInstance()->nextTalkSound(voice == 1 || voice == 2);
    }
    if (speaker == "CRITIC_REVIEW" || speaker == "DR_PRICE") return CustomerVoices::getInstance()->nextTalkSound(false);
    if (speaker == "OLIVER") return CustomerVoices::getInstance()->nextTalkSound(true);
    // The guests are handled above, so the bark replaces only the newscaster's voice. The number
    // runs from 1 to 4.
    if (item.key == "DOG") return "Audio/dog0" + std::to_string(1 + randomInt(nsr::kBarks));
    const bool female = !newscasterId.empty() && (newscasterId[0] == 'f' || newscasterId[0] == 'F');
    return CustomerVoices::getInstance()->nextTalkSound(female);
}

// Counts characters, not bytes: two letters and a pause mark take 0.05 + 0.05 + 1.5 = 1.6 seconds.
float NewsShowRules::revealSeconds(const std::string& text) {
    float seconds = 0.0f;
    for (char32_t c : engine::fonttext::utf8ToUtf32(text))
        seconds += c == nsr::kPauseMark ? nsr::kPauseSeconds : nsr::kLetterSeconds;
    return seconds;
}

std::string NewsShowRules::visualFileName(int visual, const std::string& languageCode) {
    const std::string plain = "TV_visuals_" + std::to_string(visual) + ".ccz";
    // The normalised code is one of the game's known languages or "" (English and everything unknown), so
    // nothing but a number and a known code ever reaches the file name.
    const std::string code = normalizeLanguageCode(languageCode);
    if (visual < 1 || code.empty()) return plain;
    const std::string localized = "TV_visuals_" + std::to_string(visual) + "_" + code + ".ccz";
    const bool exists = engine::FileUtils::getInstance()->isFileExist(localized) ||
                        engine::ArtLibrary::getInstance()->findPicture(localized);
    // For visual 7 and the code fr this is TV_visuals_7_fr.ccz if there is such a picture,
    // otherwise TV_visuals_7.ccz.
    return exists ? localized : plain;
}

void NewsShowRules::markItemSeen(const NewsEntry& item, int& count) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    velmora::KeyValueStorage* active = profile->getActiveStorage();
    if (item.key != "NO_NEWS" && item.key != "ENDING") {
        ++count;
        if (active) {
            char key[48];
            // The second counted item of day 4 is stored as news_4_2, with the item's id as the
            // value. Without an active storage the count still rises.
            std::snprintf(key, sizeof key, "news_%u_%d", profile->getDay(), count);
            active->setInt(key, item.id);
        }
    }
    const std::string seenKey = "HAS_SEEN_PNN_" + std::to_string(item.id);
    if (item.key == "STORY" || item.key == "EVENT") profile->setBool(seenKey, true, false);
    // The item has already been counted and stored under its news_ key here; the return skips the
    // marks below.
    if (item.id == nsr::kRizevadItem) {
        if (active) active->setBool("rizevad_pnn_seen", true);
        return;
    }
    if (item.key == "ZA_FACT_INTRO_FIRST") profile->setBool("HAS_SEEN_ZA_FACT_INTRO_FIRST", true, true);
    if (item.key == "ZA_FACT") {
        // The statistic and the time of the last new fact change only the first time a fact is
        // shown. A repeated fact just sets the mark for today.
        if (!profile->getBool(seenKey, false)) {
            profile->setBool(seenKey, true, true);
            AchievementSystem::getInstance()->addStat(1, false, "za_facts_seen");
            profile->setInt("LAST_TIME_SEEN_NEW_ZA_FACT", static_cast<int32_t>(getServerTime()), true);
        }
        profile->setBool("HAS_SEEN_ZA_FACT_TODAY", true, true);
    }
    // The prefix also matches LOG_IN_FIRST, which therefore sets both marks.
    if (nsr::startsWith(item.key, "LOG_IN")) {
        if (item.key == "LOG_IN_FIRST") profile->setBool("HAS_SEEN_LOG_IN_FIRST", true, true);
        profile->setBool("HAS_SEEN_LOG_IN_TODAY", true, false);
    }
}

// Goes by the start of the key, so any ending counts, and both flags can be set. showNextItem
// removes items as it shows them, so the list has to be read while it is still complete.
NewsShowRules::NightIncidents NewsShowRules::incidentsIn(const std::vector<NewsEntry>& items) {
    NightIncidents incidents;
    for (const NewsEntry& item : items) {
        if (item.key.rfind("STOLEN_", 0) == 0) incidents.robbed = true;
        if (item.key.rfind("INFESTED_", 0) == 0) incidents.infested = true;
    }
    return incidents;
}
