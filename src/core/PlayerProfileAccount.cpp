// Profile keys of the server account, the data-collection choice and the advertisement tickets.
#include "core/PlayerProfile.h"

std::string PlayerProfile::getBrindlexId() const { return getString("brindlex_id", std::string()); }

void PlayerProfile::setBrindlexId(const std::string& id) {
    // The lambda holds id by reference, so it has to run before this setter returns; the key must
    // match the one getBrindlexId reads.
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setString("brindlex_id", id); });
}

// With the false fallback, a player who never chose counts as not opted out.
bool PlayerProfile::isDataCollectionOptOut() const { return getBool("data_collection_opt_out", false); }

void PlayerProfile::setDataCollectionOptOut(bool optOut) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setBool("data_collection_opt_out", optOut); });
}

int32_t PlayerProfile::getAdTickets() const { return getInt("ad_tickets", 0); }

void PlayerProfile::setAdTickets(int32_t tickets) {
    // Tickets go through writeActive, unlike the id and opt-out setters, which use
    // writePersistent.
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setInt("ad_tickets", tickets); });
}
