#pragma once
// The thin layer between the game and the store platform's client (platform::StoreClient): it starts and
// stops the client, tells the registered StorePlatformListeners whether the platform is up, hands out the
// application id and an authentication ticket for the server login, forwards achievement unlocks, keeps the
// three leaderboards and opens the store page. The achievement logic itself lives with the achievement system;
// nothing else in the game talks to the store client, except the scenes that pump its answers once a frame
// (runSteamCallbacks).
//
// The ticket's bytes go only to the caller (the link and login requests), never to a log.
#include <cstdint>
#include <string>

class SteamStatsAndAchievements;

// Starts the store client and tells every listener, in registration order, onLoggedIn or onLoggedOut before
// it returns. Starting again while the platform is up keeps the running client and its helper.
void initSteam();
// Stops the client and tells every listener onLoggedOut; nothing when it is not up.
void shutdownSteam();
bool isSteamUp();
// Delivers the store's queued answers (the title and counter scenes call it once a frame).
void runSteamCallbacks();

// A new authentication ticket as lowercase hexadecimal, two digits per byte; "" when the platform is down.
// The previous ticket is cancelled.
std::string getSteamAuthTicketHex();
// The application id as decimal text; "" when the platform is down.
std::string getSteamAppIdString();

// Unlocks the store achievement once `percent` reaches 100 and the statistics have arrived; less is not
// reported.
void setSteamAchievementProgress(const std::string& storeName, float percent);
// Uploads to a board found earlier, keeping the best score; a board still being looked up gets nothing.
void uploadSteamLeaderboardScore(const std::string& leaderboardName, int32_t score);
// Adds to the running total kept in the profile ("score_table_" + name), even with the platform down, and
// uploads the new total.
void addToSteamLeaderboardTotal(const std::string& leaderboardName, int32_t amount);
// True when the platform's overlay opened on that application's store page.
bool openSteamStorePage(uint32_t appId);

// The statistics helper while the platform is up, else nullptr.
SteamStatsAndAchievements* getSteamStatsHelper();
