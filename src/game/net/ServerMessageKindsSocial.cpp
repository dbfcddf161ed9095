// The social and leaderboard answers read into the records the game keeps: friend requests, inbox messages and
// the time-attack boards, each converted from its field table's records in one place.
#include <utility>

#include "game/net/ServerMessageKinds.h"

namespace server_message_social_detail {

// The record layout of a message whose first field is a record list. The leaderboard answer keeps
// its list in field 2, so it looks its layouts up itself.
const wire::Fields& recordFields(const FieldMessage& message) { return *message.fields().at(0).record; }

}  // namespace server_message_social_detail

// The value positions 0 to 7 are a contract with getRequests() and the field table: moving one
// means changing all three together.
FriendRequestResponse::FriendRequestResponse(const std::vector<FriendRequestInfo>& requests)
    : FieldMessage(kMessageId) {
    const wire::Fields& fields = server_message_social_detail::recordFields(*this);
    for (const FriendRequestInfo& request : requests) {
        // The record must be made from the layout first, because the lines below assign to slots
        // by index and add none.
        wire::Record record = wire::emptyRecord(fields);
        record.values[0].number = request.requestId;
        record.values[1].number = request.playerId;
        record.values[2].number = request.lastActiveTime;
        record.values[3].text = request.username;
        record.values[4].text = request.avatarString;
        record.values[5].number = request.expiryTime;
        record.values[6].number = request.friendCount;
        record.values[7].number = request.stars;
        field(0).records.push_back(std::move(record));
    }
}

// Builds fresh copies on every call, in the order of the records; without records the result is
// empty.
std::vector<FriendRequestInfo> FriendRequestResponse::getRequests() const {
    std::vector<FriendRequestInfo> requests;
    for (const wire::Record& record : field(0).records) {
        FriendRequestInfo request;
        request.requestId = recordNumber(record, 0);
        request.playerId = recordNumber(record, 1);
        request.lastActiveTime = recordNumber(record, 2);
        request.username = recordText(record, 3);
        request.avatarString = recordText(record, 4);
        request.expiryTime = recordNumber(record, 5);
        // Only the low 16 bits are kept, so 65537 would come out as 1.
        request.friendCount = static_cast<uint16_t>(recordNumber(record, 6));
        request.stars = recordNumber(record, 7);
        requests.push_back(std::move(request));
    }
    return requests;
}

// Works like the friend request constructor, with six values per message whose positions
// getNotifications() reads back.
GetNotificationsResult::GetNotificationsResult(const std::vector<NotificationInfo>& notifications)
    : FieldMessage(kMessageId) {
    const wire::Fields& fields = server_message_social_detail::recordFields(*this);
    for (const NotificationInfo& note : notifications) {
        wire::Record record = wire::emptyRecord(fields);
        record.values[0].number = note.id;
        record.values[1].number = note.startTime;
        record.values[2].number = note.endTime;
        record.values[3].text = note.title;
        record.values[4].text = note.body;
        record.values[5].number = note.flag;
        field(0).records.push_back(std::move(record));
    }
}

// The inverse of the constructor above; the returned notes own their texts and do not depend on
// this message afterwards.
std::vector<NotificationInfo> GetNotificationsResult::getNotifications() const {
    std::vector<NotificationInfo> notes;
    for (const wire::Record& record : field(0).records) {
        NotificationInfo note;
        note.id = recordNumber(record, 0);
        note.startTime = recordNumber(record, 1);
        note.endTime = recordNumber(record, 2);
        note.title = recordText(record, 3);
        note.body = recordText(record, 4);
        // The record's number is wider than the flag, so just its low byte survives: 257 would
        // read as 1.
        note.flag = static_cast<uint8_t>(recordNumber(record, 5));
        notes.push_back(std::move(note));
    }
    return notes;
}

// Fills three levels: the message's fields, a record per board in field 2, and inside each board a
// record per score. getData() walks the same positions back.
LeaderboardLoadScoresResponse::LeaderboardLoadScoresResponse(const LeaderboardData& data) : FieldMessage(kMessageId) {
    setNumber(0, data.kind);
    setNumber(1, data.numberB);
    const wire::Field& boardsField = fields().at(2);
    const wire::Fields& boardFields = *boardsField.record;
    // The score layout hangs off the board layout's third field, the same slot that holds the
    // scores in each board record below.
    const wire::Fields& scoreFields = *boardFields.at(2).record;
    for (const LeaderboardEntryInfo& board : data.boards) {
        wire::Record boardRecord = wire::emptyRecord(boardFields);
        boardRecord.values[0].number = board.firstNumber;
        boardRecord.values[1].number = board.ownPlace;
        // A reference into boardRecord, so the scores must all be added before that record is
        // moved into the message.
        wire::Value& scores = boardRecord.values[2];
        // The third number sits in the header of the score list, not among the board's own values.
        // at() throws if the empty record came without a header slot.
        scores.header.at(0).number = board.thirdNumber;
        for (const LeaderboardScoreInfo& score : board.scores) {
            wire::Record scoreRecord = wire::emptyRecord(scoreFields);
            scoreRecord.values[0].number = score.place;
            scoreRecord.values[1].number = score.secondNumber;
            scoreRecord.values[2].number = score.score;
            scoreRecord.values[3].text = score.playerId;
            scores.records.push_back(std::move(scoreRecord));
        }
        // An empty board is still added, with its numbers and no scores, so the boards keep their
        // count and order.
        field(2).records.push_back(std::move(boardRecord));
    }
    setNumber(3, data.numberC);
    setNumber(4, data.finalFlag ? 1 : 0);
}

// Rebuilds the boards and their scores in stored order, as copies independent of the message.
LeaderboardData LeaderboardLoadScoresResponse::getData() const {
    LeaderboardData data;
    data.kind = number(0);
    data.numberB = number(1);
    for (const wire::Record& boardRecord : field(2).records) {
        LeaderboardEntryInfo board;
        board.firstNumber = recordNumber(boardRecord, 0);
        board.ownPlace = recordNumber(boardRecord, 1);
        // at() throws for a board record with fewer than three values instead of reading past its
        // end.
        const wire::Value& scores = boardRecord.values.at(2);
        // A list without a header gives 0, so the constructor's header slot is not required when
        // reading.
        board.thirdNumber = scores.header.empty() ? 0 : scores.header[0].number;
        // The four values are matched to the score's members by position, so reordering the
        // members of LeaderboardScoreInfo would silently mix up the numbers.
        for (const wire::Record& scoreRecord : scores.records)
            board.scores.push_back({recordNumber(scoreRecord, 0), recordNumber(scoreRecord, 1),
                                    recordNumber(scoreRecord, 2), recordText(scoreRecord, 3)});
        data.boards.push_back(std::move(board));
    }
    data.numberC = number(3);
    // The constructor writes 1 or 0, but any nonzero number counts as true here.
    data.finalFlag = number(4) != 0;
    return data;
}
