// Reading numbers, colours and nested styles out of the asset description.
#include "Params.h"

#include <cstdlib>

namespace assetgen {

// A missing key gives def silently, while a present key of the wrong type, JSON null included,
// also records an error. Callers always get a usable number, so one pass can collect several
// errors.
float Params::num(const char* key, float def) const {
    if (!has(key)) return def;
    const auto& m = v_[key];
    if (m.IsNumber()) return float(m.GetDouble());
    if (m.IsBool()) return m.GetBool() ? 1.f : 0.f;
    error(std::string("\"") + key + "\" is not a number");
    return def;
}

bool Params::flag(const char* key, bool def) const {
    if (!has(key)) return def;
    const auto& m = v_[key];
    if (m.IsBool()) return m.GetBool();
    if (m.IsNumber()) return m.GetDouble() != 0;
    error(std::string("\"") + key + "\" is not a bool");
    return def;
}

std::string Params::str(const char* key, const std::string& def) const {
    if (!has(key)) return def;
    const auto& m = v_[key];
    if (m.IsString()) return m.GetString();
    if (m.IsObject()) {
        // A text per number of a sequence: { "1": "...", "default": "..." }.
        std::string k = std::to_string(index_);
        // The sequence number is tried first, then "default". With index_ 3, { "1": "a",
        // "default": "b" } gives "b"; if neither holds a string, def comes back without an error.
        if (m.HasMember(k.c_str()) && m[k.c_str()].IsString()) return m[k.c_str()].GetString();
        if (m.HasMember("default") && m["default"].IsString()) return m["default"].GetString();
        return def;
    }
    error(std::string("\"") + key + "\" is not a string");
    return def;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

RGBA Params::parseColour(const rapidjson::Value& c, RGBA def) const {
    if (c.IsString()) {
        std::string s = c.GetString();
        // "name" or "name/0.5" (palette colour with an alpha)
        float alpha = -1;
        // The suffix is cut off before the lookup, so it works on hex colours as well as palette
        // names, and it replaces any alpha those carry. The -1 set above means no suffix was
        // given.
        if (auto slash = s.find('/'); slash != std::string::npos) {
            alpha = float(std::atof(s.c_str() + slash + 1));
            s = s.substr(0, slash);
        }
        RGBA out = def;
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // Eight slots fit the longest accepted form, nine characters less the '#'.
            int v[8];
            for (size_t i = 1; i < s.size(); ++i) {
                v[i - 1] = hexDigit(s[i]);
                if (v[i - 1] < 0) {
                    error("bad colour " + s);
                    return def;
                }
            }
            // Digits pair up into bytes: "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0),
            // with alpha 1 as there is no fourth pair.
            out = {(v[0] * 16 + v[1]) / 255.f, (v[2] * 16 + v[3]) / 255.f, (v[4] * 16 + v[5]) / 255.f,
                   s.size() == 9 ? (v[6] * 16 + v[7]) / 255.f : 1.f};
        } else if (auto it = pal_.colours.find(s); it != pal_.colours.end()) {
            out = it->second;
        } else {
            error("unknown colour " + s);
            return def;
        }
        if (alpha >= 0) out.a = alpha;
        return out;
    }
    if (c.IsArray() && (c.Size() == 3 || c.Size() == 4)) {
        // List entries, alpha included, run from 0 to 255, unlike the 0 to 1 alpha after a slash.
        // The preset 255 makes a three-entry list opaque.
        float k[4] = {0, 0, 0, 255};
        for (rapidjson::SizeType i = 0; i < c.Size(); ++i) k[i] = c[i].IsNumber() ? float(c[i].GetDouble()) : 0;
        return {k[0] / 255.f, k[1] / 255.f, k[2] / 255.f, k[3] / 255.f};
    }
    error("bad colour value");
    return def;
}

RGBA Params::colour(const char* key, RGBA def) const {
    if (!has(key)) return def;
    return parseColour(v_[key], def);
}

// Takes either one colour for the whole sequence or an object keyed by number, resolved as in
// str().
RGBA Params::colourAt(const char* key, RGBA def) const {
    if (!has(key)) return def;
    const auto& m = v_[key];
    if (m.IsObject()) {
        std::string k = std::to_string(index_);
        if (m.HasMember(k.c_str())) return parseColour(m[k.c_str()], def);
        if (m.HasMember("default")) return parseColour(m["default"], def);
        return def;
    }
    return parseColour(m, def);
}

std::vector<float> Params::nums(const char* key) const {
    std::vector<float> out;
    if (!has(key)) return out;
    const auto& m = v_[key];
    if (!m.IsArray()) {
        error(std::string("\"") + key + "\" is not a list");
        return out;
    }
    // Entries that aren't numbers become 0 rather than being dropped, so later ones keep their
    // positions.
    for (const auto& e : m.GetArray()) out.push_back(e.IsNumber() ? float(e.GetDouble()) : 0.f);
    return out;
}

int Params::width(int def) const {
    auto s = nums("size");
    // Anything but exactly two entries falls back to def; fractions are cut off, so 64.9 gives 64.
    return s.size() == 2 ? int(s[0]) : def;
}

int Params::height(int def) const {
    auto s = nums("size");
    return s.size() == 2 ? int(s[1]) : def;
}

Params Params::sub(const char* key) const {
    // The child extends where_, so its errors name the nested key. It refers to the same JSON
    // values, which must outlive it. Without such an object, lookups on the result read this
    // entry's own keys.
    if (has(key) && v_[key].IsObject())
        return Params(v_[key], pal_, fonts_, errors_, where_ + "." + key, index_, first_, last_);
    return *this;
}

} // namespace assetgen
