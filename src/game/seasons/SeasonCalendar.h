#pragma once
// The seasonal switches: each seasonal feature is on while its remote "<KEY>_ENABLED" holds and today (local)
// lies in its "<KEY>_START_DATE" to "<KEY>_END_DATE" window; the night-menu tabs built on them, the recurring
// event's dates and the title and night art of the season. A plain object over the remote configuration, read
// against the one clock; cheap enough to make and ask every frame (no table or file reads).
#include <cstdint>
#include <string>

class RemoteConfig;

class SeasonCalendar {
public:
    explicit SeasonCalendar(const RemoteConfig& config) : config_(config) {}

    bool isPieDay22Active() const;
    bool isSummer23Active() const;
    bool isGoldenSetActive() const;
    bool isWoodenSetActive() const;
    bool isMarbleSetActive() const;
    // Off as well while the game speaks Arabic.
    bool isHalloween23Active() const;
    bool isAutumn22Active() const;
    bool isWinter22Active() const;
    bool isLunar23Active() const;
    bool isValentines23Active() const;
    bool isCarnival23Active() const;
    bool isZuzuzPass1Active() const;
    // The recurring event's window runs on the UTC calendar.
    bool isRecurringEventActive() const;
    bool isStPatricks23Active() const;
    bool isEaster23Active() const;
    bool isEarth23Active() const;
    bool isMothersDay23Active() const;
    bool isChildrensDay23Active() const;
    bool isArabicEventActive() const;
    bool isArabicTitleScreenActive() const;
    bool isRecurringEventEnabled() const;
    std::string getRecurringEventStartDate() const;
    std::string getRecurringEventEndDate() const;
    // "_winter", "_autumn", "_dracula", "_garden", "_arabic" or "": the title and night art of the season.
    std::string getSeasonalArtSuffix() const;

    // Night-menu tabs: the season is on and the player is at least on day 3 (`day`, the profile's day).
    bool isHalloween23ShopTabShown(uint32_t day) const;
    bool isAutumn22ShopTabShown(uint32_t day) const;
    bool isWinter22ShopTabShown(uint32_t day) const;
    bool isValentines23ShopTabShown(uint32_t day) const;
    bool isCarnival23ShopTabShown(uint32_t day) const;
    bool isStPatricks23ShopTabShown(uint32_t day) const;
    bool isEarth23ShopTabShown(uint32_t day) const;
    bool isEaster23ShopTabShown(uint32_t day) const;
    bool isMothersDay23ShopTabShown(uint32_t day) const;
    bool isChildrensDay23ShopTabShown(uint32_t day) const;
    bool isSummer23ShopTabShown(uint32_t day) const;
    bool isGoldenSetShopTabShown(uint32_t day) const;
    bool isWoodenSetShopTabShown(uint32_t day) const;
    bool isMarbleSetShopTabShown(uint32_t day) const;

private:
    const RemoteConfig& config_;
};
