// Handing finished particle effects out again.
#include "framework/helper/ParticleCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/visual/ParticleSystem.h"

// Recycles particle effects through one queue per file name. add and get first try takeIdle and
// fall back to createPooled, whose last-frame callback calls put and so closes the circle. The
// effect's name is the key that brings it back to the right queue, so it must not be changed while
// in use. The pool owns one reference to each effect in a queue and none to those handed out.
ParticleCache* ParticleCache::getInstance() {
    static ParticleCache instance;
    return &instance;
}

ParticleCache::~ParticleCache() { resetForTests(); }

// The pool's reference passes to the caller with the pointer and must be given up there: add
// releases it, get autoreleases it.
eng::ParticleSystemQuad* ParticleCache::takeIdle(const std::string& file) {
    auto it = _idle.find(file);
    if (it == _idle.end() || it->second.empty()) return nullptr;
    eng::ParticleSystemQuad* system = it->second.front();
    it->second.pop_front();
    return system;
}

eng::ParticleSystemQuad* ParticleCache::createPooled(const std::string& file) {
    eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create(file);
    if (!system) {
        eng::log("ParticleCache: no effect from %s", file.c_str());
        return nullptr;
    }
    system->setName(file);
    system->setAutoRemoveOnFinish(true);
    system->addLastFrameCallback([](eng::ParticleSystem* finished) {
        ParticleCache::getInstance()->put(static_cast<eng::ParticleSystemQuad*>(finished));
    });
    return system;
}

eng::ParticleSystemQuad* ParticleCache::add(const std::string& file, eng::Node* parent, eng::Vec2 position,
                                            int zOrder, bool) {
    if (!parent) {
        eng::log("ParticleCache::add: no parent for %s", file.c_str());
        return nullptr;
    }
    if (eng::ParticleSystemQuad* system = takeIdle(file)) {
        // An effect put back by hand may still be on its old parent with particles dying out.
        if (system->getParent()) system->removeFromParent();
        system->setPosition(position);
        parent->addChild(system, zOrder);
        system->setVisible(true);
        system->start();
        system->release();  // the parent holds it now
        return system;
    }
    eng::ParticleSystemQuad* system = createPooled(file);
    if (!system) return nullptr;
    system->setPosition(position);
    parent->addChild(system, zOrder);
    system->start();
    return system;
}

eng::ParticleSystemQuad* ParticleCache::get(const std::string& file) {
    if (eng::ParticleSystemQuad* system = takeIdle(file)) {
        system->autorelease();
        return system;
    }
    return createPooled(file);
}

void ParticleCache::put(eng::ParticleSystemQuad* system) {
    if (!system) return;
    std::deque<eng::ParticleSystemQuad*>& queue = _idle[system->getName()];
    // An effect can arrive twice, once by hand and once from its last-frame callback. Queuing it
    // again would hand the same effect to two users.
    if (std::find(queue.begin(), queue.end(), system) != queue.end()) {
        eng::log("ParticleCache::put: %s is already in the pool", system->getName().c_str());
        return;
    }
    system->retain();
    system->stop();
    system->setVisible(false);
    queue.push_back(system);
}

void ParticleCache::releaseAll() {}

size_t ParticleCache::idleCount(const std::string& file) const {
    auto it = _idle.find(file);
    return it == _idle.end() ? 0 : it->second.size();
}

void ParticleCache::resetForTests() {
    // The queues are moved out first, so a put triggered by a release would fill the emptied map
    // and not disturb the loop.
    auto idle = std::move(_idle);
    _idle.clear();
    for (auto& [file, queue] : idle)
        for (eng::ParticleSystemQuad* system : queue) system->release();
}
