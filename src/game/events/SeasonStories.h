#pragma once
// The seasonal stories' questions and resets: the Valentine proposal and the mother's-day flower, vase and
// decoration set, and the shop tabs that open as those stories move on. A plain object over the remote
// configuration (for the seasonal switches) and the profile holding the stories' keys; the condition terms
// go through the quest system's check.
#include <cstdint>

#include "game/seasons/SeasonCalendar.h"

class PlayerProfile;

class SeasonStories {
public:
    SeasonStories(const RemoteConfig& config, PlayerProfile& profile) : calendar_(config), profile_(profile) {}

    // The Valentine tab, once the Valentine story has passed its fifth step.
    bool isValentinesProposalShopTabShown() const;
    // The mother's-day tab, once that story has passed its fourth step.
    bool isMothersDayRevovureShopTabShown() const;
    // The mother's-day flower offer: the story waits on a flower after a failed one, and the bed has grown.
    bool isMothersDayFlowerTabShown() const;
    bool isValentineProposalDue() const;
    bool isMothersDayVaseFrozen() const;
    // How many of the eight pieces of the mother's-day set the player owns.
    int32_t getMothersDaySetPieceCount() const;
    // All eight owned, and none of the six decorations still on the recently-bought list.
    bool isMothersDaySetReady() const;
    // Clears the Valentine visitors' counters and the "ZUZUZ_MY_HEART" event keys.
    void resetValentineEvent() const;
    // Easter: Flora's invitation makes the egg hunt available; Oats's friend request closes the hunt and the
    // Easter story and leaves his request waiting in the social hub.
    void openEggHunt() const;
    void sendOatsRequest() const;
    // The winter visitor starts the festival: he is back, no mints exchanged yet, the lesson seen, the event on.
    void startWinterEvent() const;

private:
    SeasonCalendar calendar_;
    PlayerProfile& profile_;
};
