/*
 * Builds, writes and reads a message by its catalogue row's field list, with an empty list
 * standing in when the kind has no row.
 */
#include "game/net/FieldMessage.h"

#include "core/DataBuffer.h"

namespace field_message_detail {
const wire::Fields kNoFields;
}

FieldMessage::FieldMessage(uint8_t messageId) : ServerMessage(messageId), kind_(findMessageKind(messageId)) {
    // Needs kind_ to be set already, since fields() picks the list through it.
    record_ = wire::emptyRecord(fields());
}

const wire::Fields& FieldMessage::fields() const { return kind_ ? kind_->fields : field_message_detail::kNoFields; }

void FieldMessage::setUserId(uint32_t userId) {
    ServerMessage::setUserId(userId);
    if (kind_ && kind_->userIdField >= 0) setNumber(static_cast<size_t>(kind_->userIdField), userId);
}

std::unique_ptr<DataBuffer> FieldMessage::serialize() const {
    std::unique_ptr<DataBuffer> buffer = startBuffer();
    buffer->reserve(wire::writtenSizeHint(record_, fields()));
    wire::writeRecord(record_, fields(), *buffer);
    // Rewound so that the receiver starts at the first byte.
    buffer->position = 0;
    return buffer;
}

void FieldMessage::read(DataBuffer& buffer, uint8_t version) {
    wire::readRecord(record_, fields(), buffer, version);
    // Calls the base version, because the field already holds the id just read.
    if (kind_ && kind_->userIdField >= 0) ServerMessage::setUserId(number(static_cast<size_t>(kind_->userIdField)));
    afterRead();
}
