// Typed access to one entry of the asset description, with the palette and the entry's sequence index.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Image.h"

namespace assetgen {

class FontLibrary;

struct Palette {
    std::map<std::string, RGBA> colours;
};

class Params {
public:
    Params(const rapidjson::Value& v, const Palette& pal, FontLibrary& fonts, std::vector<std::string>& errors,
           std::string where, int index = 0, int first = 0, int last = 0)
        : v_(v), pal_(pal), fonts_(fonts), errors_(errors), where_(std::move(where)), index_(index),
          first_(first), last_(last) {}

    bool has(const char* key) const { return v_.IsObject() && v_.HasMember(key); }
    float num(const char* key, float def) const;
    int integer(const char* key, int def) const { return int(num(key, float(def))); }
    bool flag(const char* key, bool def) const;
    std::string str(const char* key, const std::string& def = "") const;
    RGBA colour(const char* key, RGBA def) const;
    std::vector<float> nums(const char* key) const;
    // "size": [w, h]
    int width(int def = 64) const;
    int height(int def = 64) const;
    // A nested object as its own parameters (same palette and index); `this` when missing.
    Params sub(const char* key) const;

    int index() const { return index_; }
    // Steps from the first number of the sequence (0 for its first entry).
    int step() const { return index_ - first_; }
    // Progress through a numbered sequence: 0 at its first frame, 1 at its last.
    float progress() const { return last_ > first_ ? float(index_ - first_) / float(last_ - first_) : 0.f; }
    // The value of a list indexed by the sequence number (for per-variant colours), or def.
    RGBA colourAt(const char* key, RGBA def) const;

    RGBA parseColour(const rapidjson::Value& c, RGBA def) const;
    FontLibrary& fonts() const { return fonts_; }
    void error(const std::string& what) const { errors_.push_back(where_ + ": " + what); }
    const std::string& where() const { return where_; }
    const rapidjson::Value& raw() const { return v_; }

private:
    const rapidjson::Value& v_;
    const Palette& pal_;
    FontLibrary& fonts_;
    std::vector<std::string>& errors_;
    std::string where_;
    int index_, first_, last_;
};

} // namespace assetgen
