/*
 * Stores one value of a type chosen at run time. `type_` says which storage counts: scalars share
 * the union `u_`, while a string or container sits behind its own pointer. Constructors, copies
 * and moves keep the tag and the pointers in step, which lets the readers dereference the pointer
 * for the current tag without a check. Scalar readers convert between kinds, mostly by way of
 * `asDouble`, and container readers fall back to an empty container on a mismatch.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {

const Value Value::Null;

// A null pointer gives an empty string of type STRING, not a null value.
Value::Value(const char* v) : type_(Type::STRING), str_(std::make_unique<std::string>(v ? v : "")) {}
Value::Value(std::string v) : type_(Type::STRING), str_(std::make_unique<std::string>(std::move(v))) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vec_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v) : type_(Type::INT_KEY_MAP), intMap_(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& o) { copyFrom(o); }
Value::Value(Value&& o) noexcept
    : type_(o.type_),
      u_(o.u_),
      str_(std::move(o.str_)),
      vec_(std::move(o.vec_)),
      map_(std::move(o.map_)),
      intMap_(std::move(o.intMap_)) {
    // The source has lost its string or container, so its tag must become NONE; a leftover STRING
    // tag would make `asString` dereference null.
    o.type_ = Type::NONE;
}
Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is finished before the old content is dropped, so a failed allocation leaves
        // this value unchanged, and `o` may be an element inside this value's own container.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}
Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        type_ = o.type_;
        u_ = o.u_;
        // Null pointers are moved too, which frees whatever this value held under its former type.
        str_ = std::move(o.str_);
        vec_ = std::move(o.vec_);
        map_ = std::move(o.map_);
        intMap_ = std::move(o.intMap_);
        o.type_ = Type::NONE;
    }
    return *this;
}
Value::~Value() = default;

void Value::reset() {
    type_ = Type::NONE;
    str_.reset();
    vec_.reset();
    map_.reset();
    intMap_.reset();
}

// Called by the copy constructor only, so pointers that are null in `o` are already null here.
// Containers are copied deeply, each element through its own copy constructor.
void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    u_ = o.u_;
    if (o.str_) str_ = std::make_unique<std::string>(*o.str_);
    if (o.vec_) vec_ = std::make_unique<ValueVector>(*o.vec_);
    if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
    if (o.intMap_) intMap_ = std::make_unique<ValueMapIntKey>(*o.intMap_);
}

double Value::asDouble() const {
    switch (type_) {
    case Type::BYTE: return u_.byteVal;
    case Type::INTEGER: return u_.intVal;
    case Type::UNSIGNED: return u_.unsignedVal;
    case Type::FLOAT: return u_.floatVal;
    case Type::DOUBLE: return u_.doubleVal;
    case Type::BOOLEAN: return u_.boolVal ? 1.0 : 0.0;
    // Reads the leading number and ignores the rest: "12px" gives 12, and text without a number
    // gives 0.
    case Type::STRING: return std::strtod(str_->c_str(), nullptr);
    default: return 0.0;
    }
}

int Value::asInt() const {
    switch (type_) {
    case Type::INTEGER: return u_.intVal;
    // Converted directly, not through double, where a value above the int range would have no
    // defined conversion.
    case Type::UNSIGNED: return static_cast<int>(u_.unsignedVal);
    // Parsing stops at the first character that is not a digit, so "3.7" gives 3.
    case Type::STRING: return std::atoi(str_->c_str());
    default: return static_cast<int>(asDouble());
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (type_) {
    case Type::UNSIGNED: return u_.unsignedVal;
    // A negative integer wraps modulo 2^32: -1 becomes 4294967295.
    case Type::INTEGER: return static_cast<unsigned int>(u_.intVal);
    case Type::STRING: return static_cast<unsigned int>(std::strtoul(str_->c_str(), nullptr, 10));
    default: return static_cast<unsigned int>(asDouble());
    }
}

// Keeps the low eight bits of the integer, so 300 gives 44.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asInt()); }
float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
    case Type::BOOLEAN: return u_.boolVal;
    // Only these exact spellings are false; "False", "no" and "0.0" all read as true.
    case Type::STRING: return !(*str_ == "0" || *str_ == "false" || str_->empty());
    default: return asDouble() != 0.0;
    }
}

std::string Value::asString() const {
    char buf[64];
    switch (type_) {
    case Type::STRING: return *str_;
    case Type::BYTE: return std::to_string(u_.byteVal);
    case Type::INTEGER: return std::to_string(u_.intVal);
    case Type::UNSIGNED: return std::to_string(u_.unsignedVal);
    case Type::FLOAT: std::snprintf(buf, sizeof buf, "%.7g", u_.floatVal); return buf;
    // Seventeen significant digits let any finite double be read back exactly, at the price of
    // output such as 0.10000000000000001 for 0.1.
    case Type::DOUBLE: std::snprintf(buf, sizeof buf, "%.17g", u_.doubleVal); return buf;
    case Type::BOOLEAN: return u_.boolVal ? "true" : "false";
    default: return {};
    }
}

namespace {
// One shared vector stands in for every mismatch. It is cleared on each call, so anything written
// through an earlier reference is discarded; the two map versions work alike.
ValueVector& emptyVector() {
    static ValueVector v;
    v.clear();
    return v;
}
ValueMap& emptyMap() {
    static ValueMap m;
    m.clear();
    return m;
}
ValueMapIntKey& emptyIntMap() {
    static ValueMapIntKey m;
    m.clear();
    return m;
}
}  // namespace

// A null value turns into a vector in place, so a caller can start filling it at once. A value of
// another type keeps its content, and the caller gets the shared empty vector. The map accessors
// follow the same rule.
ValueVector& Value::asValueVector() {
    if (type_ == Type::NONE) {
        reset();
        type_ = Type::VECTOR;
        vec_ = std::make_unique<ValueVector>();
    }
    return vec_ ? *vec_ : emptyVector();
}
// The const form cannot convert a null value, which stays null and reads as empty.
const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : emptyVector(); }
ValueMap& Value::asValueMap() {
    if (type_ == Type::NONE) {
        reset();
        type_ = Type::MAP;
        map_ = std::make_unique<ValueMap>();
    }
    return map_ ? *map_ : emptyMap();
}
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : emptyMap(); }
ValueMapIntKey& Value::asIntKeyMap() {
    if (type_ == Type::NONE) {
        reset();
        type_ = Type::INT_KEY_MAP;
        intMap_ = std::make_unique<ValueMapIntKey>();
    }
    return intMap_ ? *intMap_ : emptyIntMap();
}
const ValueMapIntKey& Value::asIntKeyMap() const { return intMap_ ? *intMap_ : emptyIntMap(); }

bool Value::operator==(const Value& o) const {
    // No conversion takes place: integer 1 and double 1.0 are unequal. Containers compare by
    // content, which applies this rule to each element.
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::NONE: return true;
    case Type::BYTE: return u_.byteVal == o.u_.byteVal;
    case Type::INTEGER: return u_.intVal == o.u_.intVal;
    case Type::UNSIGNED: return u_.unsignedVal == o.u_.unsignedVal;
    case Type::FLOAT: return u_.floatVal == o.u_.floatVal;
    case Type::DOUBLE: return u_.doubleVal == o.u_.doubleVal;
    case Type::BOOLEAN: return u_.boolVal == o.u_.boolVal;
    case Type::STRING: return *str_ == *o.str_;
    case Type::VECTOR: return *vec_ == *o.vec_;
    case Type::MAP: return *map_ == *o.map_;
    case Type::INT_KEY_MAP: return *intMap_ == *o.intMap_;
    }
    return false;
}

// Builds readable text by recursion: a vector of 1 and "a" gives [1, a]. Strings are neither
// quoted nor escaped, and map entries come in the unordered map's iteration order, so the text is
// not a stable key.
std::string Value::getDescription() const {
    std::ostringstream out;
    switch (type_) {
    case Type::VECTOR: {
        out << "[";
        bool first = true;
        for (const Value& v : *vec_) {
            out << (first ? "" : ", ") << v.getDescription();
            first = false;
        }
        out << "]";
        break;
    }
    case Type::MAP: {
        out << "{";
        bool first = true;
        for (const auto& [k, v] : *map_) {
            out << (first ? "" : ", ") << k << ": " << v.getDescription();
            first = false;
        }
        out << "}";
        break;
    }
    case Type::INT_KEY_MAP: {
        out << "{";
        bool first = true;
        for (const auto& [k, v] : *intMap_) {
            out << (first ? "" : ", ") << k << ": " << v.getDescription();
            first = false;
        }
        out << "}";
        break;
    }
    case Type::NONE: out << "null"; break;
    default: out << asString(); break;
    }
    return out.str();
}

}  // namespace engine
