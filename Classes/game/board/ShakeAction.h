// An interval action that shakes its target around where it stood, growing to full strength.
#pragma once

#include "engine/action/ActionInterval.h"

class ShakeAction : public eng::ActionInterval {
public:
    static ShakeAction* create(float duration, float strength);
    static ShakeAction* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    void update(float progress) override;
    ShakeAction* clone() const override;

    eng::Vec2 getInitialPosition() const { return initialPosition; }

protected:
    ShakeAction() = default;
    eng::Vec2 initialPosition;
    float strengthX = 0.f;
    float strengthY = 0.f;
};
