// A pool of finished particle effects, handed out again instead of being loaded anew.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
class ParticleSystemQuad;
} // namespace eng

/// Effects made by the pool are named after their file, take themselves off their parent when they
/// finish, and come back to the pool (stopped, hidden, held by the pool) when their last particle dies.
/// Idle effects of a file are handed out oldest first.
class ParticleCache {
public:
    /// One for the process, destroyed at exit.
    static ParticleCache* getInstance();
    ~ParticleCache();
    ParticleCache(const ParticleCache&) = delete;
    ParticleCache& operator=(const ParticleCache&) = delete;

    /// Shows the effect of the file at a position under a parent (at zOrder) and starts it: an idle one
    /// when the pool has one, else a new one. Null (logged) without a parent or when the file does not
    /// make an effect. The last argument is not used.
    eng::ParticleSystemQuad* add(const std::string& file, eng::Node* parent, eng::Vec2 position, int zOrder,
                                 bool unused = false);
    /// An idle effect of the file or a new one, neither added anywhere nor started (autoreleased, like a
    /// new one: add it or retain it before the frame ends). Null when the file does not make an effect.
    eng::ParticleSystemQuad* get(const std::string& file);
    /// Takes the effect into its file's queue: retained, stopped, hidden. Null is ignored, and so is an
    /// effect that is already waiting in the pool.
    void put(eng::ParticleSystemQuad* system);
    /// Kept for callers; the pool keeps its effects for the life of the process.
    void releaseAll();

    /// Idle effects waiting for the file.
    size_t idleCount(const std::string& file) const;
    /// Lets every idle effect go (tests only).
    void resetForTests();

private:
    ParticleCache() = default;
    /// Oldest idle effect of the file, taken out of its queue with the pool's reference; null when none.
    eng::ParticleSystemQuad* takeIdle(const std::string& file);
    /// A new effect of the file with the pool's name, auto-removal and last-frame callback.
    eng::ParticleSystemQuad* createPooled(const std::string& file);

    std::map<std::string, std::deque<eng::ParticleSystemQuad*>> _idle;
};
