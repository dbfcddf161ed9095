#pragma once
// The server's configuration asked for again by a counter that opens without it (the start missed it, or
// the player is offline). When it comes, the day's generic event, the recurring event, the pass seasons and
// the event stories are chosen anew from it. Both the day's counter and the calm counter ask through here;
// the answer touches only the game's singletons, so the counter may be gone by then.
class LateRemoteConfig {
public:
    // Sends the request when the configuration holds no keys yet; nothing otherwise.
    static void requestIfMissing();
    // What the answer brings about: the events and stories chosen again from the configuration now held.
    static void applyAnswer();
};
