#pragma once
// What the day rules of the game-state manager ask of the folders above the game rules: the scenes a day opens
// and closes with (counter, news, title, calm counter) and the fade between them, the events' task tracker and
// notification registry, the kitchen's rating chart, the quests' visit bookkeeping, and the server's social
// reset, leaderboard and event statistics. The game rules never include those folders; the app connects these
// hooks once at start-up (app/DayRulesWiring.h, called by connectLayers), and every test program does the
// same. A hook left empty gives the safe answer written beside it, and logs once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LeaderboardData.h"
#include "core/NewsEntry.h"

namespace engine {
class Scene;
}

namespace day_links {

// Makes the next scene when a fade reaches black.
using SceneFactory = std::function<engine::Scene*()>;

struct Hooks {
    // New scenes (autoreleased). Empty: nullptr, and the scene change does not happen.
    std::function<engine::Scene*(bool robbed, bool infested)> makeCounterScene;
    std::function<engine::Scene*(const std::vector<NewsEntry>& items)> makeNewsScene;
    std::function<engine::Scene*()> makeTitleScene;
    std::function<engine::Scene*()> makeZenCounterScene;
    // A scene that fades the running one to black over half the duration, then makes the next one with the
    // factory and fades it in. Empty: the factory's scene itself, with no fade.
    std::function<engine::Scene*(const SceneFactory& factory, float duration)> makeFadeTransition;
    // Adds to the events' task progress of a kind. Empty: nothing is counted.
    std::function<void(int kind, int amount)> addEventTaskProgress;
    // Empties the tablet's chart of pizza ratings. Empty: nothing.
    std::function<void()> clearRatingChartData;
    // The visit scheduler: forget every known character's visit count; empty one of its four visit lists
    // (0-based). Empty: nothing.
    std::function<void()> resetVisitCounters;
    std::function<void(int list)> clearVisitList;
    // Whether the shop has a mascot chosen (the decoration catalogue). Empty: false.
    std::function<bool()> hasMascot;
    // The tutorial step the player is on. Empty: 0.
    std::function<int()> tutorialStep;
    // The server: drop the social caches and ask it to reset the player's social data. Empty: nothing (offline).
    std::function<void()> resetSocialData;
    // Asks the server for the time-attack leaderboard; `done` runs when the answer (or its failure) is in. Empty:
    // `done(false)` at once, as without a session.
    std::function<void(const std::function<void(bool ok)>& done)> loadLeaderboardScores;
    // The leaderboard the server module keeps for the time attack. Empty: an empty record.
    std::function<LeaderboardData()> getLeaderboardData;
    // One event-story outcome for the statistics server. Empty: only logged.
    std::function<void(int kind, int fails, int progress, int result, const std::string& storyId)> logEventStats;
    // The local-notification registry: store a reminder at a Unix time, or after a delay from now. Empty:
    // nothing is kept.
    std::function<void(const std::string& identifier, int32_t number, const std::string& firstText,
                       const std::string& secondText, uint32_t fireTime, const std::string& thirdText)>
        scheduleNotificationAt;
    std::function<void(const std::string& identifier, int32_t number, const std::string& firstText,
                       const std::string& secondText, int32_t delaySeconds, const std::string& thirdText)>
        scheduleNotificationAfter;
};

// Replaces every hook at once.
void setHooks(Hooks hooks);

engine::Scene* makeCounterScene(bool robbed, bool infested);
engine::Scene* makeNewsScene(const std::vector<NewsEntry>& items);
engine::Scene* makeTitleScene();
engine::Scene* makeZenCounterScene();
engine::Scene* makeFadeTransition(const SceneFactory& factory, float duration);
void addEventTaskProgress(int kind, int amount);
void clearRatingChartData();
void resetVisitCounters();
void clearVisitList(int list);
bool hasMascot();
int tutorialStep();
void resetSocialData();
void loadLeaderboardScores(const std::function<void(bool ok)>& done);
LeaderboardData getLeaderboardData();
void logEventStats(int kind, int fails, int progress, int result, const std::string& storyId);
void scheduleNotificationAt(const std::string& identifier, int32_t number, const std::string& firstText,
                            const std::string& secondText, uint32_t fireTime, const std::string& thirdText);
void scheduleNotificationAfter(const std::string& identifier, int32_t number, const std::string& firstText,
                               const std::string& secondText, int32_t delaySeconds, const std::string& thirdText);

}  // namespace day_links
