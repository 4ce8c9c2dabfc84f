// The XML property-list reader, on tinyxml2, checking every element it meets.
#include "engine/base/Plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// XML text becomes a tree of PlistValue objects, which callers then read through typed accessors.
// parseFile finds and loads the bytes and passes them to parse, which checks the root and lets
// Reader::value recurse through the elements; a failure at any depth unwinds to parse, which logs
// it. Lookups that miss, and accessors asked for the wrong type, answer a shared empty object or a
// default, so chained lookups need no checks in between.
const PlistValue& emptyValue() {
    static const PlistValue v;
    return v;
}

// The top value sits at depth 0, so depth 64 is still read and depth 65 fails; this bounds the
// recursion in Reader::value.
constexpr int kMaxDepth = 64;

// The whole string must be one number, with blanks allowed around it: " 12 " is 12, while "12px",
// a blank string and an out-of-range value answer false. The outputs may have been written even
// then.
bool parseNumber(const char* s, bool integer, double& real, long long& whole) {
    if (!s) return false;
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (!*s) return false;
    char* end = nullptr;
    // strtoll and strtod set errno on a range error but do not reset it, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    if (integer) {
        whole = std::strtoll(s, &end, 10);
        real = double(whole);
    } else {
        real = std::strtod(s, &end);
        // Casting a double that long long cannot hold is undefined, so such values leave whole at
        // 0; the limit lies just under 2^63, about 9.223e18.
        whole = std::isfinite(real) && std::fabs(real) < 9.2e18 ? (long long)real : 0;
    }
    if (end == s || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end) return false;
    return integer || std::isfinite(real);
}

struct Reader {
    std::string what;
    std::string error;

    bool fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }

    // Converts one element and, for dict and array, its children by recursion. out is assigned
    // only after the element has been read in full, so a false answer leaves it untouched.
    bool value(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        std::string name = e->Name();
        // Null when the element has no text, as with an empty string element; the string, date and
        // data branches put "" in its place, and parseNumber rejects it.
        const char* text = e->GetText();
        if (name == "dict") {
            PlistValue::Dict d;
            // Children come in pairs: k stands on a key and v on the element after it. Setting k
            // to v at the end lets the loop's own step move on to the next key instead of taking
            // the value for one.
            for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
                if (std::string(k->Name()) != "key") return fail("a dict holds <" + std::string(k->Name()) + "> where a key belongs");
                const tinyxml2::XMLElement* v = k->NextSiblingElement();
                if (!v) return fail("key without a value");
                PlistValue pv;
                if (!value(v, pv, depth + 1)) return false;
                // A key element without text becomes the empty key, and a repeated key overwrites
                // the earlier value.
                d[k->GetText() ? k->GetText() : ""] = std::move(pv);
                k = v;
            }
            out = PlistValue::makeDict(std::move(d));
        } else if (name == "array") {
            PlistValue::Array a;
            for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
                PlistValue pv;
                if (!value(v, pv, depth + 1)) return false;
                a.push_back(std::move(pv));
            }
            out = PlistValue::makeArray(std::move(a));
        } else if (name == "string") {
            out = PlistValue::makeString(text ? text : "");
        } else if (name == "date") {
            out = PlistValue::makeString(text ? text : "", PlistValue::Type::Date);
        } else if (name == "real" || name == "integer") {
            double r = 0;
            long long i = 0;
            if (!parseNumber(text, name == "integer", r, i)) return fail("<" + name + "> is not a number");
            out = name == "integer" ? PlistValue::makeInteger(i) : PlistValue::makeReal(r);
        } else if (name == "true" || name == "false") {
            out = PlistValue::makeBool(name == "true");
        } else if (name == "data") {
            std::vector<uint8_t> bytes;
            if (!base64Decode(text ? text : "", bytes)) return fail("<data> is not base64");
            out = PlistValue::makeData(std::move(bytes));
        } else {
            return fail("unknown element <" + name + ">");
        }
        return true;
    }
};

} // namespace

// The reference points into this value's dict or at the shared empty value, so it must not be kept
// longer than the tree.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (_type != Type::Dict || !_dict) return emptyValue();
    auto it = _dict->find(key);
    return it == _dict->end() ? emptyValue() : it->second;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return _type == Type::Dict && _dict ? *_dict : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return _type == Type::Array && _array ? *_array : empty;
}

double PlistValue::asDouble(double def) const {
    switch (_type) {
    case Type::Real: return _real;
    case Type::Integer: return double(_integer);
    case Type::Bool: return _bool ? 1.0 : 0.0;
    case Type::String: {
        double r;
        long long i;
        // The text must be numeric in full: "2.5" gives 2.5, "2.5x" gives def.
        return parseNumber(_text.c_str(), false, r, i) ? r : def;
    }
    default: return def;
    }
}

int PlistValue::asInt(int def) const {
    if (_type == Type::Integer) {
        // Out of range answers the default instead of clamping or wrapping: 3000000000 gives def.
        if (_integer > 2147483647LL || _integer < -2147483648LL) return def;
        return int(_integer);
    }
    double d = asDouble(double(def));
    if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) return def;
    // The cast drops the fraction, so 3.9 gives 3 and -3.9 gives -3; it must follow the range
    // check, as casting a double that int cannot hold is undefined.
    return int(d);
}

bool PlistValue::asBool(bool def) const {
    switch (_type) {
    case Type::Bool: return _bool;
    case Type::Integer: return _integer != 0;
    case Type::Real: return _real != 0.0;
    case Type::String:
        // Matching is exact and case-sensitive: "YES" is true, but "yes" answers def.
        if (_text == "true" || _text == "1" || _text == "YES") return true;
        if (_text == "false" || _text == "0" || _text == "NO") return false;
        return def;
    default: return def;
    }
}

std::string PlistValue::asString() const {
    switch (_type) {
    case Type::String:
    case Type::Date: return _text;
    case Type::Integer: return std::to_string(_integer);
    case Type::Real: {
        char buf[32];
        // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%g", _real);
        return buf;
    }
    case Type::Bool: return _bool ? "true" : "false";
    default: return std::string();
    }
}

const std::vector<uint8_t>& PlistValue::asData() const {
    static const std::vector<uint8_t> empty;
    return _type == Type::Data && _data ? *_data : empty;
}

PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v._type = Type::Dict;
    // The dict lives behind a shared_ptr, so copying a PlistValue shares the subtree instead of
    // cloning it; asDict hands it out as const.
    v._dict = std::make_shared<Dict>(std::move(d));
    return v;
}
PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v._type = Type::Array;
    v._array = std::make_shared<Array>(std::move(a));
    return v;
}
PlistValue PlistValue::makeString(std::string s, Type t) {
    PlistValue v;
    v._type = t;
    v._text = std::move(s);
    return v;
}
PlistValue PlistValue::makeReal(double r) {
    PlistValue v;
    v._type = Type::Real;
    v._real = r;
    return v;
}
PlistValue PlistValue::makeInteger(long long i) {
    PlistValue v;
    v._type = Type::Integer;
    v._integer = i;
    return v;
}
PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v._type = Type::Bool;
    v._bool = b;
    return v;
}
PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v._type = Type::Data;
    v._data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return v;
}

namespace plist {

bool parse(const char* text, size_t size, PlistValue& out, const std::string& what) {
    out = PlistValue();
    if (!text || size == 0) {
        log("Plist: '%s' is empty", what.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        log("Plist: '%s' is not well-formed XML: %s", what.c_str(), doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "plist") {
        log("Plist: '%s' has no <plist> root", what.c_str());
        return false;
    }
    const tinyxml2::XMLElement* top = root->FirstChildElement();
    if (!top) {
        log("Plist: '%s' holds no value", what.c_str());
        return false;
    }
    Reader reader{what, {}};
    // Built aside, so that a failed read leaves out as the null value set at the start.
    PlistValue v;
    if (!reader.value(top, v, 0)) {
        log("Plist: '%s' is damaged: %s", what.c_str(), reader.error.c_str());
        return false;
    }
    out = std::move(v);
    return true;
}

bool parseFile(const std::string& path, PlistValue& out) {
    out = PlistValue();
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) {
        log("Plist: cannot find '%s'", path.c_str());
        return false;
    }
    Data data = fu->getDataFromFile(full);
    // An empty file stops here too, since Data reports having no bytes as null.
    if (data.isNull()) {
        log("Plist: cannot read '%s'", path.c_str());
        return false;
    }
    return parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), out, path);
}

} // namespace plist

// Each symbol adds 6 bits to acc, and a byte is taken off the top once 8 are waiting: "QUJD" is
// 16, 20, 9, 3 and yields 65, 66, 67. On false, out keeps the bytes decoded up to that point.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    int pad = 0;
    size_t symbols = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=') {
            ++pad;
            ++symbols;
            continue;
        } else
            return false;
        if (pad) return false;  // data after padding
        ++symbols;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xff));
        }
    }
    // Padding counts as symbols: "QQ==" passes with 4 symbols and 2 pads, giving the byte 65 and
    // dropping 4 spare bits, while a bare "QQ" fails.
    return symbols % 4 == 0 && pad <= 2;
}

} // namespace eng
