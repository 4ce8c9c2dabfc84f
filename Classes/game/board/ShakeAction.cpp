// The combo shake: random offsets from the platform's rand(), scaled by the progress.
#include "game/board/ShakeAction.h"

#include "engine/platform/Random.h"
#include "engine/scene/Node.h"

// Shakes a node by placing it, on each update, at a fresh random offset from the position it had
// when the action started. The offset's limit grows with progress, and stop puts the node back.
ShakeAction* ShakeAction::create(float duration, float strength) { return createWithStrength(duration, strength, strength); }

ShakeAction* ShakeAction::createWithStrength(float duration, float sx, float sy) {
    auto* a = new ShakeAction();
    if (!a->initWithDuration(duration, sx, sy)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool ShakeAction::initWithDuration(float duration, float sx, float sy) {
    if (!eng::ActionInterval::initWithDuration(duration)) return false;
    strengthX = sx;
    strengthY = sy;
    return true;
}

void ShakeAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    if (target) initialPosition = target->getPosition();
}

void ShakeAction::update(float progress) {
    eng::Node* target = getTarget();
    if (!target) return;
    float u1 = static_cast<float>(eng::crand() * (1.0 / 2147483648.0));
    float u2 = static_cast<float>(eng::crand() * (1.0 / 2147483648.0));
    // Maps a factor from 0 to 1 onto -strength to +strength, then scales it: strength 10, u1 0.75
    // and progress 0.5 give (15 - 10) * 0.5 = 2.5.
    eng::Vec2 offset((2 * strengthX * u1 - strengthX) * progress, (2 * strengthY * u2 - strengthY) * progress);
    // Adding to the start position, not the current one, keeps the offsets from piling up into a
    // drift.
    target->setPosition(initialPosition + offset);
}

void ShakeAction::stop() {
    // The swing is widest at the end, so without this the node would stay displaced.
    if (eng::Node* target = getTarget()) target->setPosition(initialPosition);
    eng::ActionInterval::stop();
}

ShakeAction* ShakeAction::clone() const { return createWithStrength(getDuration(), strengthX, strengthY); }
