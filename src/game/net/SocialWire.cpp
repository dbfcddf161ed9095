/*
 * Turns the generic records of the message catalogue into players and back, and reads or writes a
 * whole page: the count, a header with the flag and next page, then one record per player. Field
 * types and order come from the catalogue's table, while the conversions address values by
 * position, so the two must agree. Reading measures each record before consuming it, because the
 * generic reader fills missing bytes with zeros and a cut field could not be told from a real zero
 * afterwards.
 */
#include "game/net/SocialWire.h"

#include "core/DataBuffer.h"
#include "game/net/FieldMessage.h"

namespace social_wire_detail {

// The same number as SocialNeighborsListMessage::kMessageId; it picks the catalogue row whose
// first field describes the list.
constexpr uint8_t kPlayerListKind = 195;

// The list field of a catalogue kind whose first field is its list.
const wire::Field& listField(uint8_t kind) { return findMessageKind(kind)->fields.at(0); }

// Player record positions in the catalogue's order.
enum PlayerField { Id, Username, Avatar, Chapter, Day, Friends, Stars, LastActive, Exterior, Shop, Garden, Relation };

// How many of the record's fields lie whole in the bytes left, the texts' own lengths included (all of them
// for a whole record). The social records hold only numbers and texts.
size_t wholeFieldsLeft(const DataBuffer& buffer, const wire::Fields& fields, uint8_t version) {
    // The walk uses its own offset and leaves the buffer's position alone, so readRecord can still
    // read the same bytes.
    size_t at = buffer.position;
    const size_t end = buffer.length;
    auto take = [&](size_t count) {
        // Written as a subtraction because at + count could wrap for a large count, while at stays
        // at or below end.
        if (end - at < count) return false;
        at += count;
        return true;
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        const wire::Field& field = fields[i];
        // A field newer than the version counts as whole without its bytes being there, except
        // that the single byte which once stood in its place must still be present.
        if (version < field.fromVersion) {
            if (field.before == wire::Before::OneByte && !take(1)) return i;
            continue;
        }
        switch (field.type) {
        case wire::Type::Byte:
        case wire::Type::Flag:
        case wire::Type::FlagAny:
            if (!take(1)) return i;
            break;
        case wire::Type::U16:
            if (!take(2)) return i;
            break;
        case wire::Type::Text: {
            if (!take(2)) return i;
            // The two length bytes were just taken, so they lie right behind the offset, low byte
            // first: 05 01 means 5 + 256 = 261.
            const size_t length = size_t(buffer.data[at - 2]) | size_t(buffer.data[at - 1]) << 8;
            if (!take(length)) return i;
            break;
        }
        default:
            if (!take(4)) return i;
            break;
        }
    }
    return fields.size();
}

// Reads up to `count` records of `fields`. A record cut short keeps the fields that arrived whole and the
// defaults for the rest, and ends the list: whatever follows a broken text is no record.
template <class Convert>
void readRecords(DataBuffer& buffer, uint8_t version, const wire::Fields& fields, uint32_t count, Convert convert) {
    // A count larger than the data ends quietly: 1000 announced over two whole records gives two
    // players.
    for (uint32_t i = 0; i < count && buffer.bytesLeft() > 0; ++i) {
        const size_t whole = wholeFieldsLeft(buffer, fields, version);
        wire::Record record = wire::emptyRecord(fields);
        wire::readRecord(record, fields, buffer, version);
        if (whole < fields.size()) {
            const wire::Record defaults = wire::emptyRecord(fields);
            for (size_t field = whole; field < fields.size(); ++field) {
                // These are the record's defaults, zero and empty text, so a player cut before the
                // chapter byte ends up with chapter 0 and relationship kNone.
                record.values[field].number = defaults.values[field].number;
                record.values[field].text = defaults.values[field].text;
            }
            convert(record);
            buffer.position = buffer.length;
            break;
        }
        convert(record);
    }
}

}  // namespace social_wire_detail

SocialPlayerInfo socialPlayerFromRecord(const wire::Record& record) {
    using namespace social_wire_detail;
    SocialPlayerInfo player;
    player.playerId = recordNumber(record, Id);
    player.username = recordText(record, Username);
    player.avatarString = recordText(record, Avatar);
    player.chapter = static_cast<uint8_t>(recordNumber(record, Chapter));
    player.day = static_cast<uint16_t>(recordNumber(record, Day));
    player.friendCount = recordNumber(record, Friends);
    player.stars = recordNumber(record, Stars);
    player.lastActiveTime = recordNumber(record, LastActive);
    player.exteriorDecorIds = recordText(record, Exterior);
    player.shopLayout = recordText(record, Shop);
    player.gardenLayout = recordText(record, Garden);
    // The wire holds one byte, so the result lies between 0 and 255. A player written with kUnset
    // goes out as 255 and comes back as 255, not as -1.
    player.relationship = static_cast<int32_t>(recordNumber(record, Relation) & 0xFF);
    return player;
}

wire::Record socialPlayerToRecord(const SocialPlayerInfo& player) {
    using namespace social_wire_detail;
    wire::Record record = wire::emptyRecord(*listField(kPlayerListKind).record);
    record.values[Id].number = player.playerId;
    record.values[Username].text = player.username;
    record.values[Avatar].text = player.avatarString;
    record.values[Chapter].number = player.chapter;
    record.values[Day].number = player.day;
    record.values[Friends].number = player.friendCount;
    record.values[Stars].number = player.stars;
    record.values[LastActive].number = player.lastActiveTime;
    record.values[Exterior].text = player.exteriorDecorIds;
    record.values[Shop].text = player.shopLayout;
    record.values[Garden].text = player.gardenLayout;
    record.values[Relation].number = static_cast<uint32_t>(player.relationship) & 0xFF;
    return record;
}

SocialPlayerPage readSocialPlayerList(DataBuffer& buffer, uint8_t version) {
    using namespace social_wire_detail;
    const wire::Field& list = listField(kPlayerListKind);
    SocialPlayerPage page;
    const uint32_t count = buffer.readUInt32();
    wire::Record header = wire::emptyRecord(*list.header);
    wire::readRecord(header, *list.header, buffer, version);
    // The header is addressed by position too: the flag at 0, the next page at 1. It must be read
    // before the records, which follow it directly.
    page.morePages = header.values.at(0).number != 0;
    page.nextPage = header.values.at(1).number;
    readRecords(buffer, version, *list.record, count,
                [&page](const wire::Record& record) { page.players.push_back(socialPlayerFromRecord(record)); });
    return page;
}

void writeSocialPlayerList(const SocialPlayerPage& page, DataBuffer& buffer) {
    using namespace social_wire_detail;
    const wire::Field& list = listField(kPlayerListKind);
    buffer.writeUInt32(static_cast<uint32_t>(page.players.size()));
    wire::Record header = wire::emptyRecord(*list.header);
    header.values.at(0).number = page.morePages ? 1 : 0;
    header.values.at(1).number = page.nextPage;
    wire::writeRecord(header, *list.header, buffer);
    for (const SocialPlayerInfo& player : page.players)
        wire::writeRecord(socialPlayerToRecord(player), *list.record, buffer);
}
