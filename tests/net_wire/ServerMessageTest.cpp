// Every message kind of the protocol: each one the catalogue holds survives being written, read back by the
// factory and copied; kinds read differently by protocol version; and the edges where a crafted or damaged
// answer must not misread, allocate or loop beyond its bytes.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "core/DataBuffer.h"
#include "game/net/ServerMessageKinds.h"
#include "game/net/SocialNeighborsListMessage.h"
#include "net_wire/WireBytes.h"

namespace {

using net_wire_test::bytesOf;
using net_wire_test::WireBytes;

// sampleOf and fillSample call each other, because a message field holds a whole message, so one
// has to be declared first. The default depth of 0 stands here, and the definition below may not
// repeat it.
std::unique_ptr<ServerMessage> sampleOf(uint8_t id, int depth = 0);

// Every field of a record given a value that is not its default, so a field lost on the way shows.
void fillSample(wire::Record& record, const wire::Fields& fields, int depth) {
    // Values are matched to fields by position: values[i] belongs to fields[i]. The resize must
    // come first because the loop assigns by index.
    record.values.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const wire::Field& field = fields[i];
        wire::Value& value = record.values[i];
        switch (field.type) {
        // Adding the index gives neighbouring fields different numbers, so two fields swapped in
        // reading show up as well: field 0 gets 7 and field 3 gets 10.
        case wire::Type::Byte: value.number = 7 + i; break;
        case wire::Type::Flag:
        case wire::Type::FlagAny: value.number = 1; break;
        // 513 is 0x0201, so the two bytes differ and a swapped byte order would change the number.
        // The U32 sample does the same with four bytes.
        case wire::Type::U16: value.number = 513 + i; break;
        case wire::Type::U32: value.number = 0x01020300u + i; break;
        case wire::Type::Float: value.real = 2.5f + i; break;
        case wire::Type::Text: value.text = "text" + std::to_string(i); break;
        // The explicit length of 4 keeps the zero byte in the middle. Built from the bare literal,
        // the string would end after "bl" and a blob cut at a zero would go unnoticed.
        case wire::Type::Blob: value.text = std::string("bl\0b", 4); break;
        case wire::Type::List:
            // Not every list has a header. Where there is one, its values are also positional and
            // are sized from the header's own field table.
            if (field.header) {
                value.header.resize(field.header->size());
                for (auto& h : value.header) h.number = 1;
            }
            // Two records per list, so that the second is read correctly only if the first was
            // read to its exact end. The depth is passed on unchanged, since only nested messages
            // count towards the limit in sampleOf.
            for (int r = 0; r < 2; ++r) {
                value.records.emplace_back();
                fillSample(value.records.back(), *field.record, depth);
            }
            break;
        case wire::Type::TextMap: value.texts = {{"b", "2"}, {"a", "1"}}; break;
        // 70000 does not fit in 16 bits, so a value narrowed on the way would come back as 4464.
        // The byte map below keeps its numbers under 256 for the opposite reason.
        case wire::Type::NumberMap: value.numbers = {{"friends", 3}, {"rating", 70000}}; break;
        case wire::Type::ByteMap: value.numbers = {{"cheese", 9}, {"bake", 4}}; break;
        case wire::Type::Message: value.messages.push_back(sampleOf(field.kind, depth + 1)); break;
        // A kind of 0 in the field means that it names no fixed kind, and 17 is then used as the
        // sample.
        case wire::Type::Messages: value.messages.push_back(sampleOf(field.kind ? field.kind : 17, depth + 1)); break;
        // Two inner messages of different kinds, so one length used for both, or a wrong step from
        // the first to the second, would show.
        case wire::Type::SizedMessages:
            value.messages.push_back(sampleOf(17, depth + 1));
            value.messages.push_back(sampleOf(32, depth + 1));
            break;
        }
    }
}

// Builds a filled message of one kind: the factory makes it, then its own field table drives
// fillSample. Two kinds are built through their constructors instead. An id the factory refuses
// comes out as null, which the callers have to check.
std::unique_ptr<ServerMessage> sampleOf(uint8_t id, int depth) {
    std::unique_ptr<ServerMessage> message = ServerMessage::create(id);
    // A save answer is only ever "stored" or "not stored".
    if (id == SaveUserDataResultMessage::kMessageId) return std::make_unique<SaveUserDataResultMessage>(false, 9);
    // The configuration is given as a map of typed values, one each of bool, text and int, so the
    // type names that travel beside the values are exercised too.
    if (id == RemoteConfigData::kMessageId) {
        engine::ValueMap values;
        values["WINTER_22_ENABLED"] = engine::Value(true);
        values["NAME"] = engine::Value(std::string("snow"));
        values["DAYS"] = engine::Value(12);
        return std::make_unique<RemoteConfigData>(values, 1700000000u);
    }
    // The cast gives null both for a kind that is no FieldMessage and for a null message, so
    // either case skips the filling and is returned as it is.
    auto* fields = dynamic_cast<FieldMessage*>(message.get());
    // The depth limit ends the recursion for kinds that can hold messages of their own kind: at
    // depth 3 the message is returned with its default fields.
    if (fields && depth < 3) {
        wire::Record record;
        fillSample(record, fields->fields(), depth);
        // The record was laid out from this message's own fields(), so index i means the same
        // field on both sides.
        for (size_t i = 0; i < record.values.size(); ++i) fields->field(i) = std::move(record.values[i]);
    }
    return message;
}

// Reads one whole message, whose first byte must be its kind. The default version 31 is the
// highest that these tests use, so the later fields are expected in the bytes unless a test passes
// an older version.
std::unique_ptr<ServerMessage> readBack(const std::vector<uint8_t>& bytes, uint8_t version = 31) {
    DataBuffer buffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    return ServerMessage::createFromBuffer(buffer, version);
}

// Compares bytes instead of fields: a message that was read must write exactly what it was read
// from. This covers every field without naming it, provided the sample gave the field a value that
// shows.
TEST(ServerMessageTest, EveryKindIsWrittenReadBackAndCopiedUnchanged) {
    const std::vector<const MessageKind*> kinds = allMessageKinds();
    EXPECT_EQ(kinds.front()->id, 1);
    EXPECT_EQ(kinds.back()->id, 232);
    for (const MessageKind* kind : kinds) {
        SCOPED_TRACE(kind->name);
        std::unique_ptr<ServerMessage> message = sampleOf(kind->id);
        // An ASSERT leaves the whole test, so kinds after a failing one are not checked in that
        // run. The trace above tells which kind it was.
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message->getClassName(), kind->name);
        std::unique_ptr<DataBuffer> bytes = message->serialize();
        if (kind->id == NewsDataMessage::kMessageId) {
            // Only ever received whole: never written, never copied.
            EXPECT_EQ(bytes, nullptr);
            EXPECT_EQ(message->clone(), nullptr);
            continue;
        }
        ASSERT_NE(bytes, nullptr);
        // The buffer has to come back rewound to its start, so that it can be read or sent without
        // a further call.
        EXPECT_EQ(bytes->position, 0u);
        EXPECT_EQ(bytes->data[0], kind->id);

        std::unique_ptr<ServerMessage> back = readBack(bytesOf(*bytes));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), typeid(*message));
        // The buffer returned by serialize() lives until the end of this full expression, and
        // bytesOf copies its bytes into a vector before that.
        EXPECT_EQ(bytesOf(*back->serialize()), bytesOf(*bytes));
        // The copy is compared with the original's bytes and not with those of the message read
        // back, so a fault in clone() is not hidden by one in reading.
        std::unique_ptr<ServerMessage> copy = message->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*message));
        EXPECT_EQ(bytesOf(*copy->serialize()), bytesOf(*bytes));
    }
}

// Tries all 256 values of the kind byte and requires the factory and the catalogue to agree on
// each. The byte is sent alone, so this also requires a known kind with no body at all to give a
// message, not null.
TEST(ServerMessageTest, KindsOutsideTheCatalogueGiveNone) {
    int known = 0;
    for (int id = 0; id < 256; ++id) {
        const bool inCatalogue = findMessageKind(static_cast<uint8_t>(id)) != nullptr;
        // The bool adds 0 or 1, which makes this a count of the known kinds.
        known += inCatalogue;
        EXPECT_EQ(readBack({static_cast<uint8_t>(id)}) != nullptr, inCatalogue) << id;
    }
    // With no bytes there is not even a kind to look up. The next three lines pin a gap: 224 is
    // unknown although both its neighbours exist.
    EXPECT_EQ(readBack({}), nullptr);
    EXPECT_EQ(readBack({224}), nullptr);
    EXPECT_NE(readBack({223}), nullptr);
    EXPECT_NE(readBack({225}), nullptr);
    EXPECT_EQ(findMessageKind(0), nullptr);
    // The loop above would agree just as well over an empty catalogue, where both sides are false
    // for each id. The lower bound rules that out.
    EXPECT_GT(known, 100);
}

// One kind read at one protocol version: the bytes behind its identifier, and what must be read from them. Every
// case must consume its bytes exactly: a field read at the wrong version shows as bytes left or missing.
struct VersionCase {
    const char* name;
    uint8_t id;
    uint8_t version;
    // The body leaves out the kind byte; the loop at the end of the test puts it in front.
    WireBytes body;
    std::function<void(ServerMessage&)> check;
};

// Casting a reference throws std::bad_cast when the message is no FieldMessage, so a wrong class
// fails the test and is never read as if it had fields.
const FieldMessage& fieldsOf(ServerMessage& message) { return dynamic_cast<FieldMessage&>(message); }

TEST(ServerMessageTest, FieldsAddedLaterAreReadOnlyFromTheirVersion) {
    // One kind byte and three texts of 2 + 1 bytes make 10 bytes; this is the length written
    // before it in the batch at version 23.
    WireBytes innerGeneric = WireBytes().u8(17).str("e").str("p").str("v");
    WireBytes innerScore = WireBytes().u8(32).u32(40).u32(2001).u8(8).u8(1).u32(30).u8(2).str("en").str("en");
    // The same as innerScore except for the u8(2) before the first "en", the repeat count that
    // version 19 does not send.
    WireBytes scoreOld = WireBytes().u8(32).u32(40).u32(2001).u8(8).u8(1).u32(30).str("en").str("en");
    // At version 30 a single byte, 0xEE, stands where version 31 sends the avatar's text. Read as
    // a text it would take 0xEE and the following 2 as a length of 0x02EE, or 750, far more than
    // the record holds.
    WireBytes player30 =
        WireBytes().u32(9).str("Ada").u8(0xEE).u8(2).u16(40).u32(3).u32(7).u32(100).str("x").str("i").str("g").u8(1);
    WireBytes player31 =
        WireBytes().u32(9).str("Ada").str("hat").u8(2).u16(40).u32(3).u32(7).u32(100).str("x").str("i").str("g").u8(1);
    // Twenty-three numbers, 77 first as the user id and 5 for the others, then the finished flag
    // and two zero numbers: 92 + 1 + 8 = 101 bytes.
    WireBytes dayStats28;
    for (int i = 0; i < 23; ++i) dayStats28.u32(i == 0 ? 77 : 5);
    dayStats28.u8(1).u32(0).u32(0);

    // The cases mostly come in pairs on either side of a version where a field appears, as kind 1
    // at 5 and at 6. A field that was not sent must be left at its default, and the fields behind
    // it must still land at their usual index.
    std::vector<VersionCase> cases = {
        {"activation without country", 1, 5, WireBytes().str("win32").str("1.0").str("1.0").u32(9),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(4), ""); }},
        {"activation with country", 1, 6, WireBytes().str("win32").str("1.0").str("1.0").u32(9).str("DE"),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(4), "DE"); }},
        {"score stats at 9", 24, 9, WireBytes().u32(1).u32(2).u32(3).str("a").str("b"),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(4), "b"); }},
        {"score stats at 10", 24, 10, WireBytes().u32(1).u32(2).u32(3).str("a").str("b").u8(4).u8(2).str("c"),
         [](ServerMessage& m) {
             // The byte sent for this flag is 2, and it is read as 1. Field 8 does not travel at
             // version 10 and stays empty; the case at 14 sends it.
             EXPECT_EQ(fieldsOf(m).number(6), 1u);
             EXPECT_EQ(fieldsOf(m).text(8), "");
         }},
        {"score stats at 14", 24, 14, WireBytes().u32(1).u32(2).u32(3).str("a").str("b").u8(4).u8(0).str("c").str("d"),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(8), "d"); }},
        {"event stats at 10 keep a number as text", 29, 10,
         WireBytes().u32(1).u32(2).u32(3).u32(4).u32(5).u32(42).str("x").str("y").f32(1.5f).u32(1).u32(6),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(5), "42"); }},
        {"in-app purchase at 25 truncates its float", 34, 25,
         WireBytes().u32(1).u32(2).str("gems").u32(3).f32(2.75f).u8(1),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).number(4), 2u); }},
        {"day record at 20 reads nothing", 35, 20, WireBytes(),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).number(0), 0u); }},
        {"day record at 28 has no granted gems", 35, 28, dayStats28,
         [](ServerMessage& m) {
             EXPECT_EQ(m.getUserId(), 77u);
             // The numbers sent fill fields 0 to 22, so field 23 is the one left out. The flag
             // check after it shows that reading went on at the right byte.
             EXPECT_EQ(fieldsOf(m).number(23), 0u);
             EXPECT_TRUE(static_cast<DayStatsEvent&>(m).isFinished());
         }},
        {"bad pizza at 19 has no repeat count", 32, 19,
         WireBytes().raw({scoreOld.bytes.begin() + 1, scoreOld.bytes.end()}),
         [](ServerMessage& m) {
             // The repeat count is field 5 and stays 0, while the text sent right after the number
             // 30 still lands in field 6. The body was taken from scoreOld without its first byte,
             // as the loop adds the kind itself.
             EXPECT_EQ(fieldsOf(m).number(5), 0u);
             EXPECT_EQ(fieldsOf(m).text(6), "en");
         }},
        {"batch at 22 without inner lengths", 21, 22,
         WireBytes().u32(5).str("win32").str("1.0").u32(2).raw(innerGeneric.bytes).raw(innerScore.bytes),
         [](ServerMessage& m) {
             // With no lengths between them, the second message is found only if the first was
             // read to its exact end.
             EXPECT_EQ(static_cast<AdvConsolidatedAnalyticsMessage&>(m).getMessages().size(), 2u);
         }},
        {"batch at 23 with inner lengths", 21, 23,
         WireBytes()
             .u32(5)
             .str("win32")
             .str("1.0")
             .u32(2)
             .u32(innerGeneric.bytes.size())
             .raw(innerGeneric.bytes)
             .u32(innerScore.bytes.size())
             .raw(innerScore.bytes),
         [](ServerMessage& m) {
             EXPECT_EQ(static_cast<AdvConsolidatedAnalyticsMessage&>(m).getMessages().size(), 2u);
         }},
        {"session login at 26", 170, 26, WireBytes().str("vexo").str("s"),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(2), ""); }},
        {"session login at 27", 170, 27, WireBytes().str("vexo").str("s").str("win32").str(""),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(2), "win32"); }},
        {"other platform login at 22", 167, 22, WireBytes().str("1").str("2").str("4").u8(3),
         [](ServerMessage& m) {
             // Only three texts are sent at version 22. The third, "4", belongs to field 3,
             // because field 2 is read from version 23 on. The flag byte 3 is read as 1.
             EXPECT_EQ(fieldsOf(m).text(3), "4");
             EXPECT_EQ(fieldsOf(m).number(5), 1u);
         }},
        {"other platform login at 23", 167, 23, WireBytes().str("1").str("2").str("3").str("4").u8(0),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(2), "3"); }},
        {"other platform login at 27", 167, 27, WireBytes().str("1").str("2").str("3").str("4").str("5").u8(1),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(4), "5"); }},
        {"statistics session at 23", 57, 23, WireBytes().str("t").str("win32").str("1.0"),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(3), ""); }},
        {"statistics session at 24", 57, 24, WireBytes().str("t").str("win32").str("1.0").str("FR"),
         [](ServerMessage& m) { EXPECT_EQ(fieldsOf(m).text(3), "FR"); }},
        {"player list at 30 skips a byte for the avatar", 195, 30, WireBytes().u32(1).u8(1).u32(4).raw(player30.bytes),
         [](ServerMessage& m) {
             const auto& list = dynamic_cast<SocialNeighborsListMessage&>(m);
             ASSERT_EQ(list.getPlayers().size(), 1u);
             EXPECT_EQ(list.getPlayers()[0].avatarString, "");
             // The layout is the last text of the record, so it comes out right only if exactly
             // one byte was skipped for the avatar.
             EXPECT_EQ(list.getPlayers()[0].gardenLayout, "g");
             EXPECT_EQ(list.getContinuation(), 4u);
         }},
        {"player list at 31 reads the avatar", 195, 31, WireBytes().u32(1).u8(0).u32(4).raw(player31.bytes),
         [](ServerMessage& m) {
             EXPECT_EQ(dynamic_cast<SocialNeighborsListMessage&>(m).getPlayers().at(0).avatarString, "hat");
         }},
        {"friend requests at 30", 212, 30, WireBytes().u32(1).u32(11).u32(12).u32(13).str("Bo").u8(0xEE).u16(4).u32(5),
         [](ServerMessage& m) {
             // The request's fields are 11, 12, 13, "Bo", the avatar text, a number, 4 and 5. At
             // version 30 fields 4 and 5 keep their defaults, and the last number still arrives at
             // index 7.
             const wire::Record& request = fieldsOf(m).field(0).records.at(0);
             EXPECT_EQ(recordText(request, 4), "");
             EXPECT_EQ(recordNumber(request, 5), 0u);
             EXPECT_EQ(recordNumber(request, 7), 5u);
         }},
        {"friend requests at 31", 212, 31,
         WireBytes().u32(1).u32(11).u32(12).u32(13).str("Bo").str("cap").u32(99).u16(4).u32(5),
         [](ServerMessage& m) { EXPECT_EQ(recordNumber(fieldsOf(m).field(0).records.at(0), 5), 99u); }},
    };
    for (VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is kept here, without readBack, because the bytes left over can only be asked
        // of the buffer that was read from.
        DataBuffer buffer = WireBytes().u8(c.id).raw(c.body.bytes).buffer();
        std::unique_ptr<ServerMessage> message = ServerMessage::createFromBuffer(buffer, c.version);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(buffer.bytesLeft(), 0u);
        c.check(*message);
    }
}

TEST(ServerMessageTest, ErrorConfigurationAndVersionEdges) {
    // Only the error code's low byte travels.
    ErrorMessage error(300, "x");
    EXPECT_EQ(readBack(bytesOf(*error.serialize()))->getMessageId(), 3);
    // 300 is 0x012C; its low byte 0x2C is 44.
    EXPECT_EQ(static_cast<ErrorMessage&>(*readBack(bytesOf(*error.serialize()))).getCode(), 44);
    // A request without fields is just its kind byte.
    EXPECT_EQ(bytesOf(*GetRemoteConfig().serialize()), std::vector<uint8_t>{38});
    EXPECT_EQ(bytesOf(*GetRatingTable().serialize()), std::vector<uint8_t>{207});

    // After the count of 7 come seven triples of name, value and type, all three as text.
    WireBytes config = WireBytes().u8(39).u32(7);
    config.str("A").str("true").str("bool").str("B").str("1").str("bool").str("C").str("yes").str("bool");
    config.str("D").str("2.5").str("double").str("E").str("12").str("int").str("F").str("soon").str("int");
    config.str("G").str("1.5").str("float");
    // The writers append in place, so the time is added to a copy. The original stays without a
    // time for the second read further down.
    auto withTime = readBack(WireBytes(config).u32(1234567).bytes, 31);
    const engine::ValueMap values = static_cast<RemoteConfigData&>(*withTime).getValues();
    EXPECT_TRUE(values.at("A").asBool());
    EXPECT_TRUE(values.at("B").asBool());
    // "true" and "1" mean true for a bool. Other text such as "yes" gives false, but the entry is
    // kept: at() would throw if it were missing.
    EXPECT_FALSE(values.at("C").asBool());
    EXPECT_EQ(values.count("D"), 0u);  // a type the game does not know
    EXPECT_EQ(values.at("E").asInt(), 12);
    EXPECT_EQ(values.count("F"), 0u);  // an int that is no number
    EXPECT_FLOAT_EQ(values.at("G").asFloat(), 1.5f);
    EXPECT_EQ(static_cast<RemoteConfigData&>(*withTime).getTime(), 1234567u);
    auto withoutTime = readBack(config.bytes, 31);
    EXPECT_NE(static_cast<RemoteConfigData&>(*withoutTime).getTime(), 1234567u);

    // A debug file whose length runs past the end is an empty file.
    auto debug = readBack(WireBytes().u8(36).u32(5).str("cache").u32(1000).raw({1, 2, 3}).bytes);
    // The length claims 1000 bytes where 3 are left, and none of those 3 are kept as part of the
    // file.
    EXPECT_EQ(fieldsOf(*debug).text(2), "");
}

TEST(ServerMessageTest, AccountSocialAndStatisticsEdges) {
    auto login = readBack(WireBytes().u8(162).str("s").u32(4).u32(0).bytes);
    EXPECT_TRUE(static_cast<LoginResultMessage&>(*login).getData().empty());
    EXPECT_EQ(bytesOf(*login->serialize()), WireBytes().u8(162).str("s").u32(4).u32(0).bytes);

    SaveUserDataMessage save("s", 3, {{"progress1", "3"}, {"day", "3"}, {"chapter", "1"}});
    // The pairs were passed as progress1, day, chapter, and are written in alphabetical order. Of
    // the two threes, the first is the number given to the constructor and the second counts the
    // pairs.
    EXPECT_EQ(bytesOf(*save.serialize()), WireBytes()
                                              .u8(163)
                                              .str("s")
                                              .u32(3)
                                              .u32(3)
                                              .str("chapter")
                                              .str("1")
                                              .str("day")
                                              .str("3")
                                              .str("progress1")
                                              .str("3")
                                              .bytes);
    auto notStored = readBack({171, 2, 0, 0, 0, 0});
    EXPECT_FALSE(static_cast<SaveUserDataResultMessage&>(*notStored).isStored());
    // "Not stored" is the byte 2 and has to be written as 2 again, not as the 0 that a plain false
    // would give.
    EXPECT_EQ(bytesOf(*notStored->serialize())[1], 2);

    auto link = readBack(WireBytes().u8(232).str("s").str("1").str("ab").u8(2).bytes);
    // Here a flag byte of 2 is read as 0, while kind 167 reads a 3 as 1: how a byte other than 0
    // and 1 is taken depends on the field's type.
    EXPECT_EQ(fieldsOf(*link).number(3), 0u);
    auto refresh = readBack({63, 1, 0, 0, 0, 2});
    // The flag byte 2 is read as set and written as 1, so a message need not write the very bytes
    // it was read from. Kind 59 below keeps its 4, which is a number and no flag.
    EXPECT_EQ(bytesOf(*refresh->serialize()), (std::vector<uint8_t>{63, 1, 0, 0, 0, 1}));
    EXPECT_EQ(bytesOf(*readBack({59, 4})->serialize()), (std::vector<uint8_t>{59, 4}));

    auto limits = readBack(WireBytes().u8(206).u32(2).str("stars_limit").u32(3).str("stars_limit").u32(8).bytes);
    // The key is sent twice, with 3 and then 8, and the later value wins.
    EXPECT_EQ(fieldsOf(*limits).field(0).numbers.at("stars_limit"), 8u);

    WireBytes news = WireBytes().u8(201).u32(0);
    news.u8(195).u32(0).u8(1).u32(2).u8(195).u32(0).u8(0).u32(1).u8(206).u32(0).u8(208).u32(0);
    // Six pairs of a key and a number: 0 with 2 and 3, 2 with 7 and 9, 3 with 4 and 1. Each key
    // comes twice to show what happens to a repeated one.
    news.u32(6).u32(0).u32(2).u32(0).u32(3).u32(2).u32(7).u32(2).u32(9).u32(3).u32(4).u32(3).u32(1);
    auto summary = readBack(news.bytes);
    auto& newsData = static_cast<NewsDataMessage&>(*summary);
    // Key 0 adds up, 2 + 3 = 5. Keys 2 and 3 keep the last number instead, giving 9 and 1.
    EXPECT_EQ(newsData.getSentCount(), 5u);
    EXPECT_EQ(newsData.getFourthNumber(), 9u);
    EXPECT_EQ(newsData.getBlockedCount(), 1u);
    EXPECT_EQ(fieldsOf(*summary).field(1).messages.size(), 1u);

    auto boards = readBack(WireBytes().u8(220).u32(2).u32(5).u32(0).u32(6).u8(1).bytes);
    EXPECT_EQ(fieldsOf(*boards).number(3), 6u);

    Halloween21ProgressMessage progress;
    progress.setUserId(4);
    // The numbers 0x101 to 0x103 are larger than the byte each gets on the wire, so only 1, 2 and
    // 3 are written. The eleven numbers not set follow as zeros.
    for (size_t i = 1; i <= 3; ++i) progress.setNumber(i, 0x100 + i);
    WireBytes expected = WireBytes().u8(73).u32(4).u8(1).u8(2).u8(3);
    for (int i = 0; i < 11; ++i) expected.u8(0);
    EXPECT_EQ(bytesOf(*progress.serialize()), expected.bytes);

    // A batch gives up its unfinished day records: the last is handed over, the earlier one dropped.
    AdvConsolidatedAnalyticsMessage batch;
    for (bool finished : {false, true, false}) {
        auto day = std::make_unique<DayStatsEvent>();
        day->setFinished(finished);
        day->setNumber(1, finished ? 2 : 3);
        batch.addMessage(std::move(day));
    }
    std::unique_ptr<DayStatsEvent> taken = batch.takeUnfinishedDayStats();
    ASSERT_NE(taken, nullptr);
    // Of the three day records one was handed over and one dropped, which leaves the finished one.
    ASSERT_EQ(batch.getMessages().size(), 1u);
    EXPECT_TRUE(static_cast<DayStatsEvent*>(batch.getMessages()[0])->isFinished());
    batch.restamp(55, "win32", "1.0");
    EXPECT_EQ(batch.getMessages()[0]->getUserId(), 55u);
}

TEST(ServerMessageTest, CraftedCountsAndUnknownInnerKindsAreReadSafely) {
    // A count far beyond the bytes behind it reads no phantom entries and returns at once.
    for (uint8_t id : {14, 39, 76, 162, 195, 206, 212, 220, 225, 37, 9, 35, 201}) {
        SCOPED_TRACE(static_cast<int>(id));
        WireBytes huge = WireBytes().u8(id);
        // Kind 35 begins with a run of numbers, and kind 162 with a text and a number. They are
        // filled first so that the huge values reach what comes after them.
        if (id == 35)
            for (int i = 0; i < 25; ++i) huge.u32(1);
        if (id == 162) huge.str("s").u32(1);
        huge.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
        auto message = readBack(huge.bytes, 31);
        ASSERT_NE(message, nullptr);
    }
    // One whole entry follows a count of a billion: it is kept, and reading ends with the bytes.
    auto commands = readBack(WireBytes().u8(14).u32(1000000000u).str("GIFT").u32(5).bytes);
    EXPECT_EQ(static_cast<ServerCommandsList&>(*commands).getCommands().size(), 1u);

    // From version 23 an inner message of an unknown kind is stepped over by its length; below, reading stops.
    WireBytes inner = WireBytes().u8(17).str("e").str("p").str("v");
    auto batch = readBack(WireBytes()
                              .u8(21)
                              .u32(1)
                              .str("p")
                              .str("v")
                              .u32(2)
                              .u32(3)
                              .raw({224, 9, 9})
                              .u32(inner.bytes.size())
                              .raw(inner.bytes)
                              .bytes);
    ASSERT_EQ(static_cast<AdvConsolidatedAnalyticsMessage&>(*batch).getMessages().size(), 1u);
    EXPECT_EQ(static_cast<AdvConsolidatedAnalyticsMessage&>(*batch).getMessages()[0]->getMessageId(), 17);
    // Version 22 sends no inner lengths, so behind the unknown 224 there is no telling where the
    // next message starts, and the good one after it is lost too.
    auto old = readBack(WireBytes().u8(21).u32(1).str("p").str("v").u32(2).raw({224, 9, 9}).raw(inner.bytes).bytes, 22);
    EXPECT_TRUE(static_cast<AdvConsolidatedAnalyticsMessage&>(*old).getMessages().empty());

    // Batches nested inside batches end at a depth no real answer reaches, not at the end of the stack.
    WireBytes nested;
    // Each level is a batch of kind 9 announcing one inner message, 5 bytes in all. Reading them
    // by plain recursion would go 5000 levels deep.
    for (int i = 0; i < 5000; ++i) nested.u8(9).u32(1);
    EXPECT_NE(readBack(nested.bytes), nullptr);
}

TEST(ServerMessageTest, ABatchHoldingAMessageThatCannotWriteItselfWritesWhatReadsBack) {
    // A news answer is only ever received: inside a batch it is left out of what the batch writes, count and
    // all, so the written batch reads back as written and its copy writes the same bytes.
    const WireBytes news = WireBytes().u8(NewsDataMessage::kMessageId).u32(0).raw({0, 0, 0, 0}).u32(0);
    const WireBytes event = WireBytes().u8(GenericEvent::kMessageId).str("e").str("p").str("v");
    struct Case {
        const char* what;
        WireBytes answer;
    };
    // The news comes first in both batches, so leaving it out has to lower the count from 2 to 1
    // and move the event to the front. The second batch must drop the news' length along with it.
    const Case cases[] = {
        {"plain batch",
         WireBytes().u8(ConsolidatedAnalyticsMessage::kMessageId).u32(2).raw(news.bytes).raw(event.bytes)},
        {"sized batch", WireBytes()
                            .u8(AdvConsolidatedAnalyticsMessage::kMessageId)
                            .u32(1)
                            .str("p")
                            .str("v")
                            .u32(2)
                            .u32(news.bytes.size())
                            .raw(news.bytes)
                            .u32(event.bytes.size())
                            .raw(event.bytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ServerMessage> read = readBack(c.answer.bytes);
        ASSERT_NE(read, nullptr);
        std::unique_ptr<DataBuffer> written = read->serialize();
        ASSERT_NE(written, nullptr);
        std::unique_ptr<ServerMessage> back = readBack(bytesOf(*written));
        ASSERT_NE(back, nullptr);
        // The inner messages are field 0 of the plain batch but field 3 of the sized one, which
        // has a number and two texts before them.
        const auto& inner = dynamic_cast<FieldMessage&>(*back).field(back->getMessageId() == 9 ? 0 : 3).messages;
        ASSERT_EQ(inner.size(), 1u);
        EXPECT_EQ(inner.front()->getMessageId(), GenericEvent::kMessageId);
        // The copy is taken from the batch that was read with the news in it, not from the one
        // read back without it.
        std::unique_ptr<ServerMessage> copy = read->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(bytesOf(*copy->serialize()), bytesOf(*written));
    }
}

}  // namespace
