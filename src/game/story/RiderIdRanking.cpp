/*
 * Builds the ranking as a plain list and keeps what it needs between visits, the rivals' titles
 * and the last seen rank, in the player profile. The list depends on its arguments alone, so the
 * caller fetches the stored titles and a shuffled order first and passes them in.
 */
#include "game/story/RiderIdRanking.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/GeneralUtils.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"

std::vector<RiderIdEntry> RiderIdRanking::entries(const std::vector<int>& rivalOrder,
                                                  const std::vector<std::string>& rivalTitles, int progress, int rank,
                                                  const std::string& kehName, const std::string& playerTitle) {
    std::vector<RiderIdEntry> list;
    for (int rival : rivalOrder) {
        // An unknown rival keeps its row with an empty name, so the later rows do not shift.
        const bool known = rival >= 1 && rival <= static_cast<int>(rivalTitles.size());
        list.push_back({known ? rivalTitles[size_t(rival - 1)] : std::string(), "avatar_" + std::to_string(rival)});
    }
    const int shown = boardRank(rank);
    // With nine rivals and rank 3, Keh takes row 0 and the player row 2; the list then has eleven
    // entries and the last rival falls off the board. At progress 32 and rank 1 Keh is left out,
    // which gives exactly ten.
    if (!(progress == kFinalProgress && shown == 1)) list.insert(list.begin(), {kehName, "avatar_keh"});
    if (shown <= kShownRows) {
        // A short rival list may end before the player's row; the player then goes last.
        const size_t at = std::min(list.size(), static_cast<size_t>(shown - 1));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), {playerTitle, "avatar_player"});
    }
    return list;
}

int RiderIdRanking::playerRow(int rank) {
    const int shown = boardRank(rank);
    return shown <= kShownRows ? shown - 1 : -1;
}

void RiderIdRanking::nameRivalsOnce(const std::function<std::string()>& draw, const std::string& playerTitle) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!draw || !profile->getCompetitorShopTitle(1).empty()) return;
    for (int rival = 1; rival <= kRivalCount; ++rival) {
        std::string title = draw();
        // The count starts at 1 because one title is already drawn. After the hundredth draw an
        // equal title is kept, so a source with a single title cannot hang the loop.
        for (int draws = 1; title == playerTitle && draws < kMostTitleDraws; ++draws) title = draw();
        profile->setCompetitorShopTitle(rival, title);
    }
}

std::vector<std::string> RiderIdRanking::storedRivalTitles() {
    std::vector<std::string> titles;
    for (int rival = 1; rival <= kRivalCount; ++rival)
        titles.push_back(PlayerProfile::getInstance()->getCompetitorShopTitle(rival));
    return titles;
}

std::vector<int> RiderIdRanking::shuffledRivals() {
    std::vector<int> order;
    for (int rival = 1; rival <= kRivalCount; ++rival) order.push_back(rival);
    // Fisher-Yates through the game's one generator, so a seeded test sees the same order.
    for (int i = kRivalCount - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(randomInt(uint32_t(i + 1)))]);
    return order;
}

void RiderIdRanking::recordSeenRank() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (velmora::KeyValueStorage* active = profile->getActiveStorage())
        active->setUInt(kSeenRankKey, profile->getChapter3Ranking());
}

bool RiderIdRanking::hasUnseenRank() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const velmora::KeyValueStorage* main = profile->getMainStorage();
    // Without a main storage the seen rank counts as 0, not as the start rank.
    const int32_t seen = main ? main->getLong(kSeenRankKey, kStartRank) : 0;
    return seen != static_cast<int32_t>(profile->getChapter3Ranking());
}
