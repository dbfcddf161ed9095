/*
 * Holds a list of players that travels as one server message and is edited in place between trips.
 * Both wire directions pass through a SocialPlayerPage: writing packs the three members into one,
 * reading unpacks one over them and replaces what was there. A further page is joined on by
 * appending it, which also moves the flag and continuation number on to that page's values.
 */
#include "game/net/SocialNeighborsListMessage.h"

#include <algorithm>
#include <utility>

#include "core/DataBuffer.h"
#include "game/net/SocialWire.h"

SocialNeighborsListMessage::SocialNeighborsListMessage(const SocialNeighborsListMessage& other)
    : ServerMessage(kMessageId), players_(other.players_), flag_(other.flag_), continuation_(other.continuation_) {}

SocialNeighborsListMessage& SocialNeighborsListMessage::operator=(const SocialNeighborsListMessage& other) {
    players_ = other.players_;
    flag_ = other.flag_;
    continuation_ = other.continuation_;
    return *this;
}

// The players travel as the social records' one conversion reads and writes them (game/social/SocialWire).
std::unique_ptr<DataBuffer> SocialNeighborsListMessage::serialize() const {
    std::unique_ptr<DataBuffer> buffer = startBuffer();
    writeSocialPlayerList({players_, flag_, continuation_}, *buffer);
    buffer->position = 0;
    return buffer;
}

void SocialNeighborsListMessage::read(DataBuffer& buffer, uint8_t version) {
    SocialPlayerPage page = readSocialPlayerList(buffer, version);
    players_ = std::move(page.players);
    flag_ = page.morePages;
    continuation_ = page.nextPage;
}

const SocialPlayerInfo* SocialNeighborsListMessage::findPlayer(uint32_t playerId) const {
    auto it = std::find_if(players_.begin(), players_.end(),
                           [playerId](const SocialPlayerInfo& p) { return p.playerId == playerId; });
    return it == players_.end() ? nullptr : &*it;
}

SocialPlayerInfo* SocialNeighborsListMessage::findPlayer(uint32_t playerId) {
    // Adding const picks the const overload, which does the search; without that cast this call
    // would pick itself again and never end.
    return const_cast<SocialPlayerInfo*>(static_cast<const SocialNeighborsListMessage*>(this)->findPlayer(playerId));
}

void SocialNeighborsListMessage::removePlayer(uint32_t playerId) {
    auto it = std::find_if(players_.begin(), players_.end(),
                           [playerId](const SocialPlayerInfo& p) { return p.playerId == playerId; });
    if (it != players_.end()) players_.erase(it);
}

void SocialNeighborsListMessage::appendList(const SocialNeighborsListMessage* other) {
    if (!other) return;
    flag_ = other->flag_;
    continuation_ = other->continuation_;
    // Ids are not compared, so a player present in both lists ends up here twice and findPlayer
    // gives the earlier one.
    players_.insert(players_.end(), other->players_.begin(), other->players_.end());
}
