#include "game/net/SocialNeighborsListMessage.h"

#include <algorithm>

#include "core/DataBuffer.h"
#include "game/net/FieldMessage.h"

namespace social_list_detail {

// The catalogue's row says the wire order; the players are read through it so the layout has one home.
const wire::Fields& listFields() {
    static const wire::Fields kNone;
    const MessageKind* kind = findMessageKind(SocialNeighborsListMessage::kMessageId);
    return kind ? kind->fields : kNone;
}

SocialPlayerInfo playerFrom(const wire::Record& record) {
    SocialPlayerInfo player;
    player.playerId = recordNumber(record, 0);
    player.username = recordText(record, 1);
    player.avatarString = recordText(record, 2);
    player.chapter = static_cast<uint8_t>(recordNumber(record, 3));
    player.day = static_cast<uint16_t>(recordNumber(record, 4));
    player.friendCount = recordNumber(record, 5);
    player.stars = recordNumber(record, 6);
    player.lastActiveTime = recordNumber(record, 7);
    player.exteriorDecorIds = recordText(record, 8);
    player.shopLayout = recordText(record, 9);
    player.gardenLayout = recordText(record, 10);
    player.relationship = static_cast<int32_t>(recordNumber(record, 11));
    return player;
}

wire::Record recordFrom(const SocialPlayerInfo& player, const wire::Fields& fields) {
    wire::Record record = wire::emptyRecord(fields);
    record.values[0].number = player.playerId;
    record.values[1].text = player.username;
    record.values[2].text = player.avatarString;
    record.values[3].number = player.chapter;
    record.values[4].number = player.day;
    record.values[5].number = player.friendCount;
    record.values[6].number = player.stars;
    record.values[7].number = player.lastActiveTime;
    record.values[8].text = player.exteriorDecorIds;
    record.values[9].text = player.shopLayout;
    record.values[10].text = player.gardenLayout;
    record.values[11].number = static_cast<uint32_t>(player.relationship);
    return record;
}

}  // namespace social_list_detail

SocialNeighborsListMessage::SocialNeighborsListMessage(const SocialNeighborsListMessage& other)
    : ServerMessage(kMessageId), players_(other.players_), flag_(other.flag_), continuation_(other.continuation_) {}

SocialNeighborsListMessage& SocialNeighborsListMessage::operator=(const SocialNeighborsListMessage& other) {
    players_ = other.players_;
    flag_ = other.flag_;
    continuation_ = other.continuation_;
    return *this;
}

std::unique_ptr<DataBuffer> SocialNeighborsListMessage::serialize() const {
    namespace d = social_list_detail;
    const wire::Fields& fields = d::listFields();
    wire::Record whole = wire::emptyRecord(fields);
    wire::Value& list = whole.values.at(0);
    list.header.at(0).number = flag_ ? 1 : 0;
    list.header.at(1).number = continuation_;
    const wire::Fields& playerFields = *fields.at(0).record;
    for (const SocialPlayerInfo& player : players_) list.records.push_back(d::recordFrom(player, playerFields));
    std::unique_ptr<DataBuffer> buffer = startBuffer();
    wire::writeRecord(whole, fields, *buffer);
    buffer->position = 0;
    return buffer;
}

void SocialNeighborsListMessage::read(DataBuffer& buffer, uint8_t version) {
    namespace d = social_list_detail;
    const wire::Fields& fields = d::listFields();
    wire::Record whole = wire::emptyRecord(fields);
    wire::readRecord(whole, fields, buffer, version);
    const wire::Value& list = whole.values.at(0);
    flag_ = list.header.at(0).number != 0;
    continuation_ = list.header.at(1).number;
    players_.clear();
    players_.reserve(list.records.size());
    for (const wire::Record& record : list.records) players_.push_back(d::playerFrom(record));
}

const SocialPlayerInfo* SocialNeighborsListMessage::findPlayer(uint32_t playerId) const {
    auto it = std::find_if(players_.begin(), players_.end(),
                           [playerId](const SocialPlayerInfo& p) { return p.playerId == playerId; });
    return it == players_.end() ? nullptr : &*it;
}

SocialPlayerInfo* SocialNeighborsListMessage::findPlayer(uint32_t playerId) {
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
    players_.insert(players_.end(), other->players_.begin(), other->players_.end());
}
