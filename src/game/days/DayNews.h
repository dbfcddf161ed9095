#pragma once
// The television news that opens a day: story, event and called-in news, reviews, theft and pests, the
// greeting, a filler, the pizza fact and the closing line. A plain object over the game's catalogues (the
// day's theft and pest chances) and the profile; building the news also counts the day's login.
#include <vector>

#include "core/NewsEntry.h"

class GameManager;
class PlayerProfile;

class DayNews {
public:
    DayNews(GameManager& game, PlayerProfile& profile) : game_(game), profile_(profile) {}

    // The day's news items, built anew (or "no news").
    std::vector<NewsEntry> build() const;

private:
    GameManager& game_;
    PlayerProfile& profile_;
};
