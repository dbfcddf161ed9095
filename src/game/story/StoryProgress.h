#pragma once
// Small rules of how far the story is: the basic toppings and the bigger counter the story hands out, chapter 3's
// shrimp pizzas and ranking, chapter 2's day count, the garden's availability, the relationship points and the
// story stage the scenes dress themselves by. A plain object over the profile that keeps the story; make one where
// needed. The rules that hand out toppings or upgrades are given the game's catalogues per call.
#include <cstdint>
#include <string>

class GameManager;
class PlayerProfile;

class StoryProgress {
public:
    explicit StoryProgress(PlayerProfile& profile) : profile_(profile) {}

    // From the second chapter's fourth step (or the investor's offer day) every basic topping but the sauce.
    void grantBasicToppings(GameManager& game) const;
    // The counter's start-up share of the story: from the second chapter's fifth step the bigger counter is
    // the player's and switched on, for the chapter's toppings need its room.
    void grantStoryUpgrades(GameManager& game) const;
    // Toppings 3 to 8 all unlocked.
    static bool areBasicToppingsUnlocked(const GameManager& game);
    // A chapter-3 ranking moved `places` better (nearer 1), but never past `best`; a ranking already at `best`
    // or better stays as it is.
    static uint32_t liftChapter3Ranking(uint32_t ranking, uint32_t places, uint32_t best);
    // A well-made shrimp pizza in chapter 3: the fifth one lifts the contest ranking by ten places (never
    // past place 19, never making a better ranking worse); more change nothing.
    void recordGoodShrimpPizza() const;
    // 1 on the day chapter 2 started.
    int32_t chapter2DayNumber() const;
    bool isGardenUnlocked() const;
    bool isGardenShopTabShown() const;
    // Stores at most 100 points.
    void addRelationshipPoints(int32_t amount, const std::string& characterName) const;
    // 0-16: how far the story is, for content that changes with it.
    int storyStage(bool alternative) const;

private:
    PlayerProfile& profile_;
};
