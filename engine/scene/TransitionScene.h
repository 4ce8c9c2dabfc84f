// A scene that stands between the running scene and the next one while a transition plays.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {

/// Both scenes stay on the screen while it runs: the outgoing one (the scene running when the
/// transition was made) below, the incoming one above, the transition's own children on top. A kind
/// of transition animates them and calls finish(), which makes the incoming scene the running one.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    TransitionScene() = default;
    ~TransitionScene() override;
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    /// Ends the transition (once): the incoming scene is shown and replaces it as the running scene.
    virtual void finish();
    /// Shows the incoming scene and hides the outgoing one.
    void hideOutShowIn();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    std::string getDescription() const override;

protected:
    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.f;
    bool _finished = false;
};

} // namespace eng
