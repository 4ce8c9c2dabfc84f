// Property lists in their XML form (sprite sheets, particle designs): a small value tree and its reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Real, Integer, Bool, Data, Date };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    Type type() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }
    bool isString() const { return _type == Type::String; }
    bool isNumber() const { return _type == Type::Real || _type == Type::Integer; }

    /// A shared empty value answers every lookup that finds nothing.
    const PlistValue& operator[](const std::string& key) const;
    const Dict& asDict() const;
    const Array& asArray() const;
    bool has(const std::string& key) const { return _type == Type::Dict && _dict && _dict->count(key) > 0; }

    /// Numbers, booleans and numeric strings convert; anything else answers the default.
    double asDouble(double def = 0.0) const;
    float asFloat(float def = 0.f) const { return float(asDouble(def)); }
    int asInt(int def = 0) const;
    bool asBool(bool def = false) const;
    /// Strings as they are, numbers in decimal, "" otherwise.
    std::string asString() const;
    /// The decoded bytes of a <data> element.
    const std::vector<uint8_t>& asData() const;

    static PlistValue makeDict(Dict d);
    static PlistValue makeArray(Array a);
    static PlistValue makeString(std::string s, Type t = Type::String);
    static PlistValue makeReal(double v);
    static PlistValue makeInteger(long long v);
    static PlistValue makeBool(bool v);
    static PlistValue makeData(std::vector<uint8_t> bytes);

private:
    Type _type = Type::Null;
    std::shared_ptr<Dict> _dict;
    std::shared_ptr<Array> _array;
    std::string _text;  // strings and dates
    double _real = 0.0;
    long long _integer = 0;
    bool _bool = false;
    std::shared_ptr<std::vector<uint8_t>> _data;
};

namespace plist {
/// Parses an XML property list. On damage (not XML, no <plist> root, unknown elements, a number that is
/// not one, keys without values, nesting deeper than 64) it writes one log line naming `what` and
/// answers false, leaving `out` null.
bool parse(const char* text, size_t size, PlistValue& out, const std::string& what);
/// Reads the file through the file lookup, then parses it.
bool parseFile(const std::string& path, PlistValue& out);
} // namespace plist

/// Standard base64 (whitespace ignored); false on any other character or a bad length.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);

} // namespace eng
