#pragma once
// A variant value used for remote configuration, plist data (particles, sprite sheets) and user data:
// null, byte, integer, unsigned, float, double, bool, string, vector, string-keyed map or int-keyed map.
// Conversions between the scalar kinds follow what a reader expects: "12" asInt is 12, 3.7 asInt is 3,
// a bool asString is "true"/"false"; an empty or mismatched container reads as empty.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value() = default;
    explicit Value(unsigned char v) : type_(Type::BYTE) { u_.byteVal = v; }
    explicit Value(int v) : type_(Type::INTEGER) { u_.intVal = v; }
    explicit Value(unsigned int v) : type_(Type::UNSIGNED) { u_.unsignedVal = v; }
    explicit Value(float v) : type_(Type::FLOAT) { u_.floatVal = v; }
    explicit Value(double v) : type_(Type::DOUBLE) { u_.doubleVal = v; }
    explicit Value(bool v) : type_(Type::BOOLEAN) { u_.boolVal = v; }
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Container access; calling these on a value of another type gives an empty container.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    std::string getDescription() const;

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& o);

    Type type_ = Type::NONE;
    union {
        unsigned char byteVal;
        int intVal;
        unsigned int unsignedVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
    } u_{};
    std::unique_ptr<std::string> str_;
    std::unique_ptr<ValueVector> vec_;
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueMapIntKey> intMap_;
};

}  // namespace engine
