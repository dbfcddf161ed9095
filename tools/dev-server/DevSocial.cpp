/*
 * Builds canned replies for a small, fixed cast of players. Each call constructs its lists afresh
 * from constants and the passed time, so no state is shared and no order of calls is needed. The
 * helpers in the detail namespace make the players, the requests and the board; answerSocial picks
 * one of them by the request's message id, while newsAnswer strings several together as raw bytes.
 * Both draw on the same helpers, which keeps the totals in the news in step with the lists served
 * afterwards.
 */
#include "tools/dev-server/DevSocial.h"

#include <utility>

#include "core/DataBuffer.h"
#include "game/net/ServerMessageKinds.h"

namespace dev_server {

namespace dev_social_detail {

constexpr int64_t kDaySeconds = 86400;
// The promo answers' error: the code is not one the server knows.
constexpr int kUnknownPromoCode = 10;

// The made-up players' shops ("f" floor, "w" wall, "b" pizza box, "d" each placed item) and gardens ("g" each
// garden decoration, "bed:<bed>:<slot>:<seed>:<state>:<stage>" each plant), in the layout texts of a save.
constexpr const char* kTortellinaShop = "f1;w2;b1;d1;d2;d3;d4;d5;d6;d7;d25;d37;d41;";
constexpr const char* kRaviolettoShop = "f0;w0;b0;d1;d12;d3;d4;d5;d6;";
constexpr const char* kPepperellaShop = "f3;w40;b21;d11;d12;d13;d4;d15;d16;d17;d26;d27;d28;d43;d136;";
constexpr const char* kCalzoniaShop = "f2;w1;b2;d1;d2;d3;d4;d5;d6;d7;";
constexpr const char* kFunghettoShop = "f23;w31;b39;d11;d2;d13;d4;d5;d16;d17;d30;d39;";
constexpr const char* kOregannaShop = "f5;w4;b24;d1;d12;d3;d14;d5;d6;d7;d33;d44;";
// Read by the format above, "bed:0:0:0:2:3" is bed 0, slot 0, seed 0, state 2, stage 3.
constexpr const char* kTortellinaGarden = "g1;g2;g5;bed:0:0:0:2:3;bed:0:1:1:1:1;bed:0:2:2:2:2;bed:1:0:3:1:0;";
constexpr const char* kPepperellaGarden = "g1;g3;g4;bed:0:0:1:2:3;bed:0:3:4:2:2;bed:2:1:2:1:1;";
constexpr const char* kFunghettoGarden = "g1;g2;g3;bed:0:0:5:2:4;bed:0:1:5:2:4;";

// The relationship value follows the list a player is made for: 0 for suggestions and waiting
// senders, 1 for invited players, 2 for friends, 3 for blocked ones. The layouts are not set here;
// callers that want a shop or garden add it afterwards.
SocialPlayerInfo player(uint32_t id, const char* name, uint8_t chapter, uint16_t day, uint32_t stars,
                        int32_t relationship, int64_t lastActive) {
    SocialPlayerInfo made;
    made.playerId = id;
    made.username = name;
    made.avatarString = "1,2,3,4,5,6,7,8,9,10";
    made.chapter = chapter;
    made.day = day;
    made.friendCount = 3;
    made.stars = stars;
    made.lastActiveTime = static_cast<uint32_t>(lastActive);
    made.relationship = relationship;
    return made;
}

// Request ids count up from firstId in the order of the players, so the same list and the same
// firstId give the same ids on each call. With 7001, the two waiting senders become 7001
// (Marguerite) and 7002 (Basilio). The expiry is counted from now, so a request listed again has
// six days left again.
std::vector<FriendRequestInfo> requestsFrom(const std::vector<SocialPlayerInfo>& players, uint32_t firstId,
                                            int64_t now) {
    std::vector<FriendRequestInfo> requests;
    for (const SocialPlayerInfo& p : players) {
        FriendRequestInfo request;
        request.requestId = firstId++;
        request.playerId = p.playerId;
        request.lastActiveTime = p.lastActiveTime;
        request.username = p.username;
        request.avatarString = p.avatarString;
        request.expiryTime = static_cast<uint32_t>(now + 6 * kDaySeconds);
        request.friendCount = static_cast<uint16_t>(p.friendCount);
        request.stars = p.stars;
        requests.push_back(std::move(request));
    }
    return requests;
}

std::vector<SocialPlayerInfo> waitingSenders(int64_t now) {
    return {player(301, "Marguerite", 2, 40, 6, 0, now - 600), player(302, "Basilio", 1, 12, 2, 0, now - 7200)};
}

std::vector<SocialPlayerInfo> invited(int64_t now) { return {player(401, "Capriccia", 3, 75, 9, 1, now - 900)}; }

std::vector<SocialPlayerInfo> blocked(int64_t now) { return {player(501, "Grumbleton", 1, 4, 0, 3, now - 86400)}; }

// Adds the serialized bytes with no length or separator of its own, so the order of the calls is
// the layout of the result.
void append(std::vector<uint8_t>& out, const ServerMessage& message) {
    std::unique_ptr<DataBuffer> bytes = message.serialize();
    out.insert(out.end(), bytes->data, bytes->data + bytes->length);
}

std::unique_ptr<ServerMessage> successResult() {
    auto result = std::make_unique<StatisticsResult>();
    result->setNumber(0, 1);
    return result;
}

// Four boards of four places each. Scores fall by 1250 a place and 300 a session: first place on
// the first board has 98000 - 1250 - 0 = 96750, and fourth place on the last has 98000 - 5000 -
// 900 = 92100, so the unsigned subtraction stays far above zero.
LeaderboardData madeUpBoard() {
    LeaderboardData board;
    board.kind = 2;
    const char* names[] = {"player-Marguerite", "player-Capriccia", "player-Basilio", "player-Tortellina"};
    for (uint32_t session = 0; session < 4; ++session) {
        LeaderboardEntryInfo entry;
        // The player's own place runs from 5 to 8, which is always below the four listed scores.
        entry.ownPlace = 5 + session;
        for (uint32_t place = 1; place <= 4; ++place)
            entry.scores.push_back({place, 0, 98000u - place * 1250u - session * 300u, names[place - 1]});
        board.boards.push_back(std::move(entry));
    }
    return board;
}

}  // namespace dev_social_detail

using namespace dev_social_detail;

std::vector<SocialPlayerInfo> madeUpFriends() {
    std::vector<SocialPlayerInfo> friends = {player(101, "Tortellina", 2, 48, 14, 2, 0),
                                             player(102, "Ravioletto", 1, 19, 5, 2, 0),
                                             player(103, "Pepperella", 3, 81, 22, 2, 0)};
    // Their shops and gardens as their save uploads would describe them; Ravioletto has no garden yet.
    friends[0].shopLayout = kTortellinaShop;
    friends[0].gardenLayout = kTortellinaGarden;
    friends[1].shopLayout = kRaviolettoShop;
    friends[2].shopLayout = kPepperellaShop;
    friends[2].gardenLayout = kPepperellaGarden;
    return friends;
}

std::vector<SocialPlayerInfo> madeUpSuggestions() {
    std::vector<SocialPlayerInfo> players = {player(201, "Calzonia", 1, 9, 1, 0, 0),
                                             player(202, "Funghetto", 2, 33, 7, 0, 0),
                                             player(203, "Oreganna", 1, 15, 3, 0, 0)};
    players[0].shopLayout = kCalzoniaShop;
    players[1].shopLayout = kFunghettoShop;
    players[1].gardenLayout = kFunghettoGarden;
    players[2].shopLayout = kOregannaShop;
    return players;
}

// The parts have to stay in this order: message id, news item, friends, suggestions, the named
// numbers, the rating table, then the request counts.
std::vector<uint8_t> newsAnswer(int64_t now) {
    std::vector<uint8_t> out;
    out.push_back(NewsDataMessage::kMessageId);
    // One news item: the made-up world's own headline.
    DataBuffer item;
    item.writeUInt32(1);
    item.writeUInt32(1);
    item.writeUInt32(static_cast<uint32_t>(now));
    item.writeString("The dough is rising on the development server.");
    item.writeUInt32(0);
    item.writeUInt32(0);
    item.writeUInt32(0);
    item.writeString("");
    out.insert(out.end(), item.data, item.data + item.length);
    std::vector<SocialPlayerInfo> friends = madeUpFriends();
    // madeUpFriends leaves the activity time at 0; only the news sets it, to two minutes ago.
    for (SocialPlayerInfo& f : friends) f.lastActiveTime = static_cast<uint32_t>(now - 120);
    append(out, SocialNeighborsListMessage(friends, false, 1));
    append(out, SocialNeighborsListMessage(madeUpSuggestions(), false, 1));
    // The 3 for "friends" is written by hand and matches the length of madeUpFriends, so the two
    // change together.
    append(out, IntDictionaryMessage({{"friends", 3}, {"stars_limit", 5}, {"rating", 12}}));
    append(out, GetRatingTableResult());
    // These totals come from the same lists that answerSocial serves, so adding a sender there
    // updates the count here.
    const uint32_t received = static_cast<uint32_t>(waitingSenders(now).size());
    const std::pair<uint32_t, uint32_t> counts[] = {{0, static_cast<uint32_t>(invited(now).size())},
                                                    {1, received},
                                                    {3, static_cast<uint32_t>(blocked(now).size())}};
    DataBuffer tail;
    // The number of pairs that follow; it must equal the size of counts. The pairs written are 0
    // with 1, 1 with 2, and 3 with 1.
    tail.writeUInt32(3);
    for (const auto& [kind, value] : counts) {
        tail.writeUInt32(kind);
        tail.writeUInt32(value);
    }
    out.insert(out.end(), tail.data, tail.data + tail.length);
    return out;
}

// A null result means the kind is not handled here. A request that is no FieldMessage leaves
// fields null, and the cases that read fields then treat its text as empty or its invitation as
// not accepted.
std::unique_ptr<ServerMessage> answerSocial(const ServerMessage& request, int64_t now) {
    const auto* fields = dynamic_cast<const FieldMessage*>(&request);
    switch (request.getMessageId()) {
    case SocialGetFriendsListMessage::kMessageId:
        return std::make_unique<SocialNeighborsListMessage>(madeUpFriends(), false, 1);
    case SocialGetOtherPlayerFriendsMessage::kMessageId:
        return std::make_unique<SocialNeighborsListMessage>(madeUpSuggestions(), false, 1);
    // Searches the suggested players only, by a case-sensitive part of the name: "o" finds
    // Calzonia and Funghetto but not Oreganna, whose only O is a capital. Empty text gives an
    // empty list, not everyone.
    case SocialFriendSearchMessage::kMessageId: {
        const std::string text = fields ? fields->text(1) : std::string();
        std::vector<SocialPlayerInfo> found;
        for (const SocialPlayerInfo& p : madeUpSuggestions())
            if (!text.empty() && p.username.find(text) != std::string::npos) found.push_back(p);
        return std::make_unique<SocialNeighborsListMessage>(std::move(found), false, 1);
    }
    // The three request lists start at 7001, 8001 and 9001, so their ids do not overlap.
    case GetReceivedFriendRequestsMessage::kMessageId:
        return std::make_unique<FriendRequestResponse>(requestsFrom(waitingSenders(now), 7001, now));
    case GetSentFriendRequestsMessage::kMessageId:
        return std::make_unique<FriendRequestResponse>(requestsFrom(invited(now), 8001, now));
    case GetBlockedListRequestsMessage::kMessageId:
        return std::make_unique<FriendRequestResponse>(requestsFrom(blocked(now), 9001, now));
    case SocialFriendProcessInviteRequest::kMessageId: {
        // An accepted request brings its sender as the one new friend; a declined one is simply done.
        if (!fields || fields->number(2) != 1) return successResult();
        // Rebuilds the received list with the same 7001 start as above, as an id is only found if
        // both agree. The request carries no chapter or day, so the new friend gets 1 and 10.
        // Nothing is removed, so accepting 7002 twice brings Basilio both times.
        for (const FriendRequestInfo& r : requestsFrom(waitingSenders(now), 7001, now))
            if (r.requestId == fields->number(1))
                return std::make_unique<SocialNeighborsListMessage>(
                    std::vector<SocialPlayerInfo>{player(r.playerId, r.username.c_str(), 1, 10, r.stars, 2, now)},
                    false, 1);
        return std::make_unique<ErrorMessage>(11, "No such request.");
    }
    case GetNotificationsRequest::kMessageId: {
        // This is the current second, not midnight. The offsets put the first two times of each
        // message on either side of it, whenever the inbox is asked for.
        const uint32_t today = static_cast<uint32_t>(now);
        return std::make_unique<GetNotificationsResult>(std::vector<NotificationInfo>{
            {1, today - 3600, today + 3 * 86400, "Time Attack",
             "Race the clock at the test kitchen on the development server.[newline][li]Nothing here is real.", 0},
            {2, today - 60, today + 7 * 86400, "A week of toppings",
             "Every topping tastes better on the development server.", 0}});
    }
    case LeaderboardLoadScoresRequest::kMessageId:
        return std::make_unique<LeaderboardLoadScoresResponse>(madeUpBoard());
    case RedeemPromoCodeRequest::kMessageId: {
        // The code must match exactly, including case; a missing one becomes empty text and ends
        // in the error. The reward travels as one text of name:amount parts joined by semicolons,
        // and no use is recorded, so a code works repeatedly.
        const std::string code = fields ? fields->text(1) : std::string();
        auto reward = std::make_unique<RedeemPromoCodeResponse>();
        if (code == kGemsPromoCode) reward->setText(0, "gems:25");
        else if (code == kFundsPromoCode) reward->setText(0, "funds:15000;DECOR:29");
        else return std::make_unique<ErrorMessage>(kUnknownPromoCode, "Invalid promo code.");
        return reward;
    }
    default: return nullptr;
    }
}

}  // namespace dev_server
