#pragma once
// The store's daily counters (the free funds, the watched gem ads, the day's deals bought) start again once per
// calendar day of the server clock. A plain object over the profile that keeps them; the title makes one when it
// opens, and "STORE_DAILY_DEALS_REFRESHED" tells an open store.
class PlayerProfile;

class StoreDailyDeals {
public:
    explicit StoreDailyDeals(PlayerProfile& profile) : profile_(profile) {}

    // Once per calendar day of the server clock: the counters start again, the profile is saved and
    // "STORE_DAILY_DEALS_REFRESHED" is posted.
    void refresh() const;

private:
    PlayerProfile& profile_;
};
