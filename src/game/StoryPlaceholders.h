#pragma once
// The placeholders of story and news lines filled in: the restaurant's title, the story's fixed sums of money,
// the house special's title and the night-shop prices of the gadgets. A plain object over the tables that
// price the gadgets and the profile that keeps the title.
#include <string>

class CSVManager;
class PlayerProfile;

class StoryPlaceholders {
public:
    StoryPlaceholders(const CSVManager& tables, PlayerProfile& profile) : tables_(tables), profile_(profile) {}

    // The text with every placeholder it holds put in.
    std::string fill(const std::string& text) const;

private:
    const CSVManager& tables_;
    PlayerProfile& profile_;
};
