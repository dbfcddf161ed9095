#pragma once
// A server message written from its kind's field table: the kinds of the catalogue that are plain runs of
// fields are this class with the table of their row, and the kinds the game builds or reads add named
// constructors and getters over the same fields (game/net/ServerMessageKinds.h). Where the row names a field as
// the analytics user id, setUserId writes it and reading takes it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/net/ServerMessage.h"
#include "game/net/WireFields.h"

// One row of the catalogue: the kind's byte, its class name, its fields, which field is the user id (-1: none)
// and how to make an empty message of it.
struct MessageKind {
    uint8_t id = 0;
    const char* name = "";
    wire::Fields fields;
    int userIdField = -1;
    std::unique_ptr<ServerMessage> (*create)() = nullptr;
};

// The row of a kind; none for a kind the catalogue does not hold.
const MessageKind* findMessageKind(uint8_t id);
// Every row, by kind.
std::vector<const MessageKind*> allMessageKinds();

template <class T>
std::unique_ptr<ServerMessage> makeMessage() {
    return std::make_unique<T>();
}

class FieldMessage : public ServerMessage {
public:
    explicit FieldMessage(uint8_t messageId);

    void setUserId(uint32_t userId) override;
    std::unique_ptr<DataBuffer> serialize() const override;
    void read(DataBuffer& buffer, uint8_t version) override;

    const wire::Fields& fields() const;
    wire::Value& field(size_t index) { return record_.values.at(index); }
    const wire::Value& field(size_t index) const { return record_.values.at(index); }
    uint32_t number(size_t index) const { return field(index).number; }
    const std::string& text(size_t index) const { return field(index).text; }
    void setNumber(size_t index, uint32_t value) { field(index).number = value; }
    void setText(size_t index, std::string value) { field(index).text = std::move(value); }

protected:
    // Called after every read, for kinds that keep a field in a settled form.
    virtual void afterRead() {}

private:
    const MessageKind* kind_ = nullptr;
    wire::Record record_;
};

// The field values of one record of a list field.
inline uint32_t recordNumber(const wire::Record& record, size_t index) { return record.values.at(index).number; }
inline const std::string& recordText(const wire::Record& record, size_t index) { return record.values.at(index).text; }
