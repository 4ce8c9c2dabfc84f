// Particle systems: reading and checking a particle-designer plist, emitting, simulating and drawing.
#include "engine/visual/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/DrawSupport.h"

namespace eng {
namespace {

// Loads particle designs, then emits, moves and draws the particles. A design is checked as it is
// read, and a damaged value, unknown blend factor or missing texture makes the whole
// initialisation fail. Each update first emits according to the rate, then ages and moves the live
// particles, and finally runs the last-frame callback and the optional self-removal. Particles
// remember the emitter's origin at birth; draw compares it with the present origin to decide how
// far they follow a moving node. Both sides use emitterOrigin, so they must agree on the position
// type.
constexpr uint32_t GL_ONE_ = 1, GL_SRC_ALPHA_ = 0x0302;
// 16,777,216 bytes, the most a compressed picture may inflate to.
constexpr size_t kMaxEmbeddedBytes = 16u << 20;

// Accepts OpenGL's 0 and 1 and its run of factors from 0x0300 to 0x0308; the constant-colour
// factors lie outside and are refused.
bool knownBlendFactor(long v) { return v == 0 || v == 1 || (v >= 0x0300 && v <= 0x0308); }

/// Inflates zlib or gzip data; false when it is damaged or larger than the cap.
bool inflateBytes(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    // 15 is zlib's largest window, and adding 32 makes it detect a zlib or gzip header by itself.
    z_stream s{};
    if (inflateInit2(&s, 15 + 32) != Z_OK) return false;
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    out.clear();
    uint8_t buf[16384];
    int rc;
    do {
        s.next_out = buf;
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        // Z_BUF_ERROR, which zlib returns when it can make no progress, lands here too, so empty
        // input counts as damaged.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&s);
            return false;
        }
        out.insert(out.end(), buf, buf + (sizeof buf - s.avail_out));
        // Checked after each chunk, so the output passes the cap by at most one 16 KiB buffer
        // before it is given up.
        if (out.size() > kMaxEmbeddedBytes) {
            inflateEnd(&s);
            return false;
        }
    } while (rc != Z_STREAM_END && (s.avail_in > 0 || s.avail_out == 0));
    inflateEnd(&s);
    // Input that runs out before the end marker leaves rc at Z_OK, so a truncated stream is
    // reported as a failure.
    return rc == Z_STREAM_END;
}

/// Reads numbers from the design, remembering the first that is there but not a finite number.
struct Reader {
    // Only a reference, so the design must outlive the reader.
    const PlistValue& d;
    std::string bad;
    // A missing key quietly gives the default; a present but unusable one also gives it, but
    // leaves its name in bad. Callers can therefore read many values and test bad once.
    float num(const char* key, float def) {
        const PlistValue& v = d[key];
        if (v.isNull()) return def;
        // NaN as the fallback makes a value that cannot be read as a number fail the finite test
        // below.
        double x = v.asDouble(std::nan(""));
        // The limit of 1e9 also keeps the later conversions to int within a 32-bit range.
        if (!std::isfinite(x) || std::fabs(x) > 1e9) {
            if (bad.empty()) bad = key;
            return def;
        }
        return float(x);
    }
    // Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha.
    Color4F color(const char* prefix, const Color4F& def) {
        std::string p = prefix;
        return Color4F(num((p + "Red").c_str(), def.r), num((p + "Green").c_str(), def.g), num((p + "Blue").c_str(), def.b),
                       num((p + "Alpha").c_str(), def.a));
    }
};

Color4F clamp01(const Color4F& c) {
    auto k = [](float v) { return std::clamp(v, 0.f, 1.f); };
    return Color4F(k(c.r), k(c.g), k(c.b), k(c.a));
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (p->initWithFile(plistFile)) return static_cast<ParticleSystem*>(p->autorelease());
    delete p;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = new ParticleSystem();
    if (p->initWithTotalParticles(count)) return static_cast<ParticleSystem*>(p->autorelease());
    delete p;
    return nullptr;
}

// The seed is fixed, so every system starts from the same random sequence, and equal settings with
// equal time steps repeat the same effect.
ParticleSystem::ParticleSystem() : _random(0x5eed1234u) {}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

// Accepts 1 to MAX_PARTICLES. It also resets the mode, position type and auto-remove flag, so set
// those afterwards.
bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    if (count < 1 || count > MAX_PARTICLES) {
        log("ParticleSystem: %d particles is not a usable count", count);
        return false;
    }
    _totalParticles = count;
    _particles.clear();
    _particles.reserve(size_t(count));
    _active = true;
    _positionType = PositionType::FREE;
    _mode = Mode::GRAVITY;
    _autoRemoveOnFinish = false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue root;
    if (!plist::parseFile(plistFile, root)) {
        log("ParticleSystem: '%s' not loaded", plistFile.c_str());
        return false;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    size_t slash = full.find_last_of('/');
    // Keeps the trailing slash so that a file name can be appended: "/res/fx/fire.plist" gives
    // "/res/fx/".
    std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    if (!initWithDictionary(root, folder, plistFile)) return false;
    _plistFile = plistFile;
    return true;
}

// Returns false at the first problem, by which time some fields may already hold the new design.
// The creators delete the object in that case; other callers should not go on using it.
bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder, const std::string& what) {
    if (!d.isDict()) {
        log("ParticleSystem: '%s' is not a particle design", what.c_str());
        return false;
    }
    Reader r{d, {}};
    // The default of -1 makes a missing count fail the range test, since no sensible number can be
    // assumed.
    float maxParticles = r.num("maxParticles", -1.f);
    if (!r.bad.empty() || maxParticles < 1.f || maxParticles > float(MAX_PARTICLES)) {
        log("ParticleSystem: '%s' has no usable maxParticles", what.c_str());
        return false;
    }
    // Must come before the fields below, as it resets _mode and _positionType.
    if (!initWithTotalParticles(int(maxParticles))) return false;
    int emitter = int(r.num("emitterType", 0.f));
    if (emitter != 0 && emitter != 1) {
        log("ParticleSystem: '%s' has an unknown emitter type %d", what.c_str(), emitter);
        return false;
    }
    _mode = emitter == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _duration = r.num("duration", DURATION_INFINITY);
    // Any negative duration means endless emission.
    if (_duration < 0.f) _duration = DURATION_INFINITY;
    _angle = r.num("angle", 0.f);
    _angleVar = r.num("angleVariance", 0.f);
    _life = std::max(0.f, r.num("particleLifespan", 0.f));
    _lifeVar = r.num("particleLifespanVariance", 0.f);
    _startSize = r.num("startParticleSize", 0.f);
    _startSizeVar = r.num("startParticleSizeVariance", 0.f);
    // Without a finish size the particles keep their starting size for life.
    _endSize = r.num("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    _endSizeVar = r.num("finishParticleSizeVariance", 0.f);
    _startColor = r.color("startColor", Color4F(1, 1, 1, 1));
    _startColorVar = r.color("startColorVariance", Color4F(0, 0, 0, 0));
    _endColor = r.color("finishColor", Color4F(1, 1, 1, 0));
    _endColorVar = r.color("finishColorVariance", Color4F(0, 0, 0, 0));
    _sourcePosition = Vec2(r.num("sourcePositionx", 0.f), r.num("sourcePositiony", 0.f));
    _posVar = Vec2(r.num("sourcePositionVariancex", 0.f), r.num("sourcePositionVariancey", 0.f));
    _startSpin = r.num("rotationStart", 0.f);
    _startSpinVar = r.num("rotationStartVariance", 0.f);
    _endSpin = r.num("rotationEnd", 0.f);
    _endSpinVar = r.num("rotationEndVariance", 0.f);
    _gravity = Vec2(r.num("gravityx", 0.f), r.num("gravityy", 0.f));
    _speed = r.num("speed", 0.f);
    _speedVar = r.num("speedVariance", 0.f);
    _radialAccel = r.num("radialAcceleration", 0.f);
    _radialAccelVar = r.num("radialAccelVariance", 0.f);
    _tangentialAccel = r.num("tangentialAcceleration", 0.f);
    _tangentialAccelVar = r.num("tangentialAccelVariance", 0.f);
    _rotationIsDir = d["rotationIsDir"].asBool(false);
    // The design's maximum radius is the start and its minimum the end, so particles normally
    // travel inwards.
    _startRadius = r.num("maxRadius", 0.f);
    _startRadiusVar = r.num("maxRadiusVariance", 0.f);
    _endRadius = r.num("minRadius", 0.f);
    _endRadiusVar = r.num("minRadiusVariance", 0.f);
    _rotatePerSecond = r.num("rotatePerSecond", 0.f);
    _rotatePerSecondVar = r.num("rotatePerSecondVariance", 0.f);
    float rate = r.num("emissionRate", -1.f);
    // Without a usable rate, emission balances the deaths: 200 particles living 4 seconds give 50
    // per second. A zero lifespan would divide by zero, so the count itself becomes the rate.
    _emissionRate = rate > 0.f ? rate : (_life > 0.f ? float(_totalParticles) / _life : float(_totalParticles));
    int type = int(r.num("positionType", 0.f));
    // Any unknown position type is taken as FREE.
    _positionType = type == 1 ? PositionType::RELATIVE : (type == 2 ? PositionType::GROUPED : PositionType::FREE);
    float src = r.num("blendFuncSource", float(GL_ONE_));
    float dst = r.num("blendFuncDestination", float(0x0303));
    // One test covers all the numbers read since maxParticles; it has to come before the blend
    // factors are used.
    if (!r.bad.empty()) {
        log("ParticleSystem: '%s' is damaged: '%s' is not a number", what.c_str(), r.bad.c_str());
        return false;
    }
    if (!knownBlendFactor(long(src)) || !knownBlendFactor(long(dst))) {
        log("ParticleSystem: '%s' has an unknown blend function %g, %g", what.c_str(), src, dst);
        return false;
    }

    // The texture: the named file (next to the design first), else the embedded picture.
    Texture2D* texture = nullptr;
    std::string name = d["textureFileName"].asString();
    // A name containing ".." is not looked up, which leaves only the embedded picture.
    if (!name.empty() && name.find("..") == std::string::npos) {
        TextureCache* cache = TextureCache::getInstance();
        FileUtils* fu = FileUtils::getInstance();
        if (!folder.empty() && name[0] != '/' && !fu->fullPathForFilename(folder + name).empty())
            texture = cache->addImage(folder + name);
        else if (!fu->fullPathForFilename(name).empty())
            texture = cache->addImage(name);
    }
    if (!texture && d["textureImageData"].isString()) {
        std::vector<uint8_t> packed, png;
        std::string text = d["textureImageData"].asString();
        if (!base64Decode(text, packed) || packed.empty()) {
            log("ParticleSystem: '%s' has an embedded picture that is not base64", what.c_str());
            return false;
        }
        // 1f 8b is the gzip signature. Anything else goes to the image decoder as it is.
        if (packed.size() >= 2 && packed[0] == 0x1f && packed[1] == 0x8b) {
            if (!inflateBytes(packed, png)) {
                log("ParticleSystem: '%s' has a damaged compressed picture", what.c_str());
                return false;
            }
        } else {
            png = std::move(packed);
        }
        RefPtr<Image> image(new Image());
        // Drops the reference held from new, leaving the RefPtr as the only owner, so the early
        // return below does not leak the image.
        image->release();
        if (!image->initWithImageData(png.data(), png.size(), true, what + " (embedded)")) return false;
        // The suffix keeps this cache key different from the plain file name.
        std::string key = (name.empty() ? what : name) + "#embedded";
        texture = TextureCache::getInstance()->addImage(image.get(), key);
    }
    if (!texture) {
        log("ParticleSystem: '%s' has no texture '%s'", what.c_str(), name.c_str());
        return false;
    }
    setTexture(texture);
    // Premultiplied pictures take colours premultiplied, so a source factor of SRC_ALPHA becomes ONE.
    BlendFunc blend{uint32_t(src), uint32_t(dst)};
    // Leaving SRC_ALPHA would apply alpha twice: at alpha 0.5 the colour would count for only
    // 0.25.
    if (texture->hasPremultipliedAlpha() && blend.src == GL_SRC_ALPHA_) blend.src = GL_ONE_;
    _blendFunc = blend;
    return true;
}

// Resets the rectangle to the whole texture, so a part chosen with setTextureWithRect is lost.
void ParticleSystem::setTexture(Texture2D* texture) {
    safeAssign(_texture, texture);
    _textureRect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    safeAssign(_texture, texture);
    _textureRect = rect;
}

// Lowering the count drops the particles at the end of the list at once. The emission rate stays
// as it was.
void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::clamp(count, 1, MAX_PARTICLES);
    if (int(_particles.size()) > _totalParticles) _particles.resize(size_t(_totalParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Discards the live particles and starts emitting from the beginning, also after stopSystem.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.f;
    _emitCounter = 0.f;
    _particles.clear();
}

// Ends emission only; live particles play out in update, which then handles auto-removal.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.f;
}

// A variance is scaled by this and added to its base, so an angle of 90 with a variance of 10
// falls between 80 and 100.
float ParticleSystem::rand11() { return std::uniform_real_distribution<float>(-1.f, 1.f)(_random); }

// The space differs by type: world for FREE, the parent's for RELATIVE, and a constant zero for
// GROUPED. Only differences between two results of the same type mean anything.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (_positionType) {
    case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
    case PositionType::RELATIVE: return _position;
    case PositionType::GROUPED: return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, _life + _lifeVar * rand11());
    p.pos = Vec2(_sourcePosition.x + _posVar.x * rand11(), _sourcePosition.y + _posVar.y * rand11());
    p.startPos = emitterOrigin();
    Color4F start = clamp01(Color4F(_startColor.r + _startColorVar.r * rand11(), _startColor.g + _startColorVar.g * rand11(),
                                    _startColor.b + _startColorVar.b * rand11(), _startColor.a + _startColorVar.a * rand11()));
    Color4F end = clamp01(Color4F(_endColor.r + _endColorVar.r * rand11(), _endColor.g + _endColorVar.g * rand11(),
                                  _endColor.b + _endColorVar.b * rand11(), _endColor.a + _endColorVar.a * rand11()));
    p.color = start;
    // Stands in for a zero lifespan to avoid dividing by zero; such a particle is removed in the
    // same update, before it can be drawn.
    float ttl = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl);
    p.size = std::max(0.f, _startSize + _startSizeVar * rand11());
    // The marker is tested on the base value, before variance could alter it.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, _endSize + _endSizeVar * rand11());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    float startSpin = _startSpin + _startSpinVar * rand11();
    float endSpin = _endSpin + _endSpinVar * rand11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;
    float a = degreesToRadians(_angle + _angleVar * rand11());
    if (_mode == Mode::GRAVITY) {
        float s = _speed + _speedVar * rand11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = _radialAccel + _radialAccelVar * rand11();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * rand11();
        // Negative because draw negates the rotation again: a particle heading up, at 90 degrees,
        // stores -90 and its quad is turned 90 degrees counter-clockwise.
        if (_rotationIsDir) p.rotation = -radiansToDegrees(p.dir.getAngle());
    } else {
        float startRadius = _startRadius + _startRadiusVar * rand11();
        float endRadius = _endRadius + _endRadiusVar * rand11();
        p.radius = startRadius;
        p.deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.f : (endRadius - startRadius) / ttl;
        p.angle = a;
        // Holds radians per second despite its name, to match p.angle.
        p.degreesPerSecond = degreesToRadians(_rotatePerSecond + _rotatePerSecondVar * rand11());
    }
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    RefPtr<Node> keep(this);  // the last-frame callback or auto-remove may let go of us
    if (_active && _emissionRate > 0.f) {
        float rate = 1.f / _emissionRate;
        // The counter stands still while the system is full, so the waiting time does not come
        // back as a burst once there is room.
        if (!isFull()) _emitCounter += dt;
        // At 50 per second the interval is 0.02: a step of 0.05 emits two particles and carries
        // 0.01 over to the next update.
        while (!isFull() && _emitCounter > rate) {
            addParticle();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }
    const bool hadParticles = !_particles.empty();
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. i stays put so that the moved particle is still updated in this pass.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (_mode == Mode::GRAVITY) {
            // At the exact origin there is no outward direction, so only gravity acts.
            Vec2 radial = p.pos.lengthSquared() > 0.f ? p.pos.getNormalized() : Vec2::ZERO;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
            // Velocity changes before position: at speed (0, 50) with gravity (0, -100), a step of
            // 0.1 gives speed 40 and moves the particle up by 4.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Replaces the position picked at birth, so the source position plays no part in this
            // mode. Both signs are negative: angle 0 with radius 100 lies at (-100, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Fires when the last live particle has gone in this update, not on every empty frame. With
    // slow emission it can fire more than once.
    if (hadParticles && _particles.empty() && _lastFrameCallback) {
        auto callback = _lastFrameCallback;  // it may replace itself
        callback(this);
    }
    // Tested after the callback, so a callback that calls resetSystem keeps the node in place.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || !_texture || _particles.empty()) return;
    float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
    // Turns the rectangle into fractions of the texture: x = 32 in a texture 128 wide is 0.25.
    Vec2 uv0(_textureRect.origin.x / tw, _textureRect.origin.y / th);
    Vec2 uv1((_textureRect.origin.x + _textureRect.size.width) / tw, (_textureRect.origin.y + _textureRect.size.height) / th);
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B& dc = getDisplayedColor();
    const bool pre = _texture->hasPremultipliedAlpha();
    Vec2 originNow = emitterOrigin();
    std::vector<Quad> quads;
    quads.reserve(_particles.size());
    for (const Particle& p : _particles) {
        // Where the particle's centre lies in the world.
        Vec2 centre;
        switch (_positionType) {
        // The offset is in world space, so it is added after the transform. If the emitter moved
        // from x = 0 to 100, t adds 100 and the offset takes it away, leaving the particle where
        // it was.
        case PositionType::FREE: centre = t.apply(p.pos) + (p.startPos - originNow); break;
        // Here the offset goes through the transform with the position, so particles also follow
        // movements of the parent.
        case PositionType::RELATIVE: centre = t.apply(p.pos + (p.startPos - originNow)); break;
        case PositionType::GROUPED: centre = t.apply(p.pos); break;
        }
        // The quad's half extents carry the node's scale and rotation, then the particle's spin.
        float h = p.size * 0.5f;
        // The node's axes without its translation, which the centre already contains.
        Vec2 ax(t.a * h, t.b * h), ay(t.c * h, t.d * h);
        // Negated so that positive rotations turn clockwise.
        float rad = -degreesToRadians(p.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        Vec2 rx = ax * cs + ay * sn, ry = ay * cs - ax * sn;
        Quad q;
        q.bl.position = centre - rx - ry;
        q.br.position = centre + rx - ry;
        q.tl.position = centre - rx + ry;
        q.tr.position = centre + rx + ry;
        // Bottom corners take the larger v, because the texture's rows are counted from the top.
        q.bl.texCoord = Vec2(uv0.x, uv1.y);
        q.br.texCoord = Vec2(uv1.x, uv1.y);
        q.tl.texCoord = Vec2(uv0.x, uv0.y);
        q.tr.texCoord = Vec2(uv1.x, uv0.y);
        // Repeated steps can carry a channel slightly outside 0 to 1, hence the clamp before
        // tinting.
        Color4F c(std::clamp(p.color.r, 0.f, 1.f) * dc.r / 255.f, std::clamp(p.color.g, 0.f, 1.f) * dc.g / 255.f,
                  std::clamp(p.color.b, 0.f, 1.f) * dc.b / 255.f, std::clamp(p.color.a, 0.f, 1.f) * opacity);
        q.bl.color = q.br.color = q.tl.color = q.tr.color = draw::premultiplied(c, pre);
        quads.push_back(q);
    }
    renderer->addQuads(draw::stateFor(this, _texture, _blendFunc, nullptr, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
                       quads.data(), quads.size());
}

// Allows 150 particles. No texture is set here, and draw does nothing without one.
ParticleSystemQuad* ParticleSystemQuad::create() {
    auto* p = new ParticleSystemQuad();
    if (p->initWithTotalParticles(150)) return static_cast<ParticleSystemQuad*>(p->autorelease());
    delete p;
    return nullptr;
}

// Repeats the base creator so that the object built is a ParticleSystemQuad and not a plain
// ParticleSystem.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    if (p->initWithFile(plistFile)) return static_cast<ParticleSystemQuad*>(p->autorelease());
    delete p;
    return nullptr;
}

// Null when the count is outside 1 to MAX_PARTICLES.
ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    auto* p = new ParticleSystemQuad();
    if (p->initWithTotalParticles(count)) return static_cast<ParticleSystemQuad*>(p->autorelease());
    delete p;
    return nullptr;
}

} // namespace eng
