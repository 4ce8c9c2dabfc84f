// Clipping nodes: the stencil's life cycle follows the node's, and the visit brackets the children
// with the stencil's drawing.
#include "engine/visual/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

// Draws a node's children through a mask made by another node. Since the stencil is not a child,
// scene events are passed on to it by hand, and setStencil brings a newcomer into a scene that is
// already running. visit chooses between plain drawing, drawing nothing, and a clip in which the
// stencil goes before the children.
ClippingNode* ClippingNode::create() { return createAndInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->init(stencil)) return static_cast<ClippingNode*>(c->autorelease());
    delete c;
    return nullptr;
}

ClippingNode::~ClippingNode() {
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->release();
    }
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // The old stencil has to leave before safeAssign replaces the pointer to it; the new one
    // enters only once it is held.
    if (_stencil && _running && _stencil->isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    safeAssign(_stencil, stencil);
    if (_stencil && _running && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    if (!_stencil) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    if (!_stencil->isVisible()) {
        if (_inverted) Node::visit(renderer, parentToWorld);
        return;
    }
    if (!renderer) return;
    // The stencil takes this node's world transform as its parent transform, as a child would,
    // while Node::visit below is given the parent's.
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    // Both stay held until endClip, so a visit that swaps the stencil or drops this node does not
    // destroy either halfway.
    RefPtr<Node> keep(this);
    RefPtr<Node> stencil(_stencil);
    renderer->beginClip(this, _alphaThreshold, _inverted);
    stencil->visit(renderer, world);
    renderer->clipStencilDone(this);
    Node::visit(renderer, parentToWorld);
    renderer->endClip(this);
}

} // namespace eng
