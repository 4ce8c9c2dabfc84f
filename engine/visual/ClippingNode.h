// Shows its children only where its stencil node draws (or, inverted, only where it does not).
#pragma once

#include "engine/scene/Node.h"

namespace eng {

/// The stencil is not a child: it is retained, enters and leaves the scene with this node, and is
/// drawn (into the stencil only) with this node's transform. Fragments of the stencil with alpha at or
/// below the alpha threshold do not count; the default of 1 lets every drawn fragment count. Without a
/// stencil the children draw unclipped; with a hidden stencil nothing shows, or all of it when inverted.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;
    bool init(Node* stencil);
    std::string getDescription() const override { return "ClippingNode"; }

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    bool hasContent() const { return !_children.empty(); }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

private:
    Node* _stencil = nullptr;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
};

} // namespace eng
