#pragma once
// A list of players from the game server: the friends, the suggested players, a search's or another player's
// friends. Besides the players it carries a list flag and the continuation number the friends screen sends back
// to get the next players. The server API keeps two of these (friends, suggested players) and edits them in
// place; screens get copies, so unlike other messages this one copies by value.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/net/ServerMessage.h"
#include "game/net/SocialPlayerInfo.h"

class SocialNeighborsListMessage : public ServerMessage {
public:
    static constexpr uint8_t kMessageId = 195;

    // An empty list, flag false, continuation number 1.
    SocialNeighborsListMessage() : ServerMessage(kMessageId) {}
    SocialNeighborsListMessage(std::vector<SocialPlayerInfo> players, bool flag, uint32_t continuation)
        : ServerMessage(kMessageId), players_(std::move(players)), flag_(flag), continuation_(continuation) {}
    SocialNeighborsListMessage(const SocialNeighborsListMessage& other);
    SocialNeighborsListMessage& operator=(const SocialNeighborsListMessage& other);

    std::unique_ptr<DataBuffer> serialize() const override;
    void read(DataBuffer& buffer, uint8_t version) override;

    const std::vector<SocialPlayerInfo>& getPlayers() const { return players_; }
    size_t size() const { return players_.size(); }
    bool getFlag() const { return flag_; }
    uint32_t getContinuation() const { return continuation_; }
    // The first player with this id, or none.
    const SocialPlayerInfo* findPlayer(uint32_t playerId) const;
    SocialPlayerInfo* findPlayer(uint32_t playerId);

    // Removes the first player with this id, keeping the others' order; nothing when there is none.
    void removePlayer(uint32_t playerId);
    // Takes the other list's flag and continuation number and appends copies of its players; none does nothing.
    void appendList(const SocialNeighborsListMessage* other);
    void addPlayer(const SocialPlayerInfo& player) { players_.push_back(player); }

private:
    std::vector<SocialPlayerInfo> players_;
    bool flag_ = false;
    uint32_t continuation_ = 1;
};
