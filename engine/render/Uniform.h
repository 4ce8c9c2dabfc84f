// Values a shader program's uniforms take, kept by name until the renderer hands them to the GPU.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct Vec4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    constexpr bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

/// Column-major, as GL takes it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool operator==(const Mat4& o) const { return m == o.m; }
    /// Orthographic projection of the box [l, r] × [b, t] × [n, f] onto clip space.
    static Mat4 ortho(float l, float r, float b, float t, float n = -1024.f, float f = 1024.f);
};

struct UniformValue {
    enum class Type { Float, Vec2, Vec3, Vec4, Mat4, Int, Texture };
    Type type = Type::Float;
    float f = 0.f;
    eng::Vec2 v2;
    eng::Vec3 v3;
    eng::Vec4 v4;
    eng::Mat4 m4;
    int i = 0;                  // also the texture unit of a sampler
    RefPtr<Texture2D> texture;  // for Type::Texture

    static UniformValue ofFloat(float v) { return with(Type::Float, &UniformValue::f, v); }
    static UniformValue ofVec2(const eng::Vec2& v) { return with(Type::Vec2, &UniformValue::v2, v); }
    static UniformValue ofVec3(const eng::Vec3& v) { return with(Type::Vec3, &UniformValue::v3, v); }
    static UniformValue ofVec4(const eng::Vec4& v) { return with(Type::Vec4, &UniformValue::v4, v); }
    static UniformValue ofMat4(const eng::Mat4& v) { return with(Type::Mat4, &UniformValue::m4, v); }
    static UniformValue ofInt(int v) { return with(Type::Int, &UniformValue::i, v); }
    static UniformValue ofTexture(Texture2D* texture, int unit) {
        UniformValue u = with(Type::Texture, &UniformValue::i, unit);
        u.texture = texture;
        return u;
    }

    bool operator==(const UniformValue& o) const;

private:
    template <class T> static UniformValue with(Type t, T UniformValue::*field, const T& v) {
        UniformValue u;
        u.type = t;
        u.*field = v;
        return u;
    }
};

/// Uniforms by name. Setting a name again replaces its value (and its type).
using UniformSet = std::map<std::string, UniformValue>;

inline Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m = {2.f / (r - l), 0, 0, 0, 0, 2.f / (t - b), 0, 0, 0, 0, -2.f / (f - n), 0,
           -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    return o;
}

inline bool UniformValue::operator==(const UniformValue& o) const {
    if (type != o.type) return false;
    switch (type) {
    case Type::Float: return f == o.f;
    case Type::Vec2: return v2 == o.v2;
    case Type::Vec3: return v3 == o.v3;
    case Type::Vec4: return v4 == o.v4;
    case Type::Mat4: return m4 == o.m4;
    case Type::Int: return i == o.i;
    case Type::Texture: return i == o.i && texture.get() == o.texture.get();
    }
    return false;
}

} // namespace eng
