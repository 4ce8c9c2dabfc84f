// The renderer of tests and headless runs: it draws nothing and keeps the last frame's commands.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    NullRenderer() = default;

    /// The drawing commands of the last frame, in drawing order (clip and custom commands left out).
    std::vector<const RenderCommand*> drawCommands() const;
    /// Their number, and the nodes and textures they came from, in order.
    size_t drawCount() const { return drawCommands().size(); }
    std::vector<const Node*> drawnNodes() const;
    std::vector<const Texture2D*> drawnTextures() const;
    /// Every command's type in order, as words ("quads", "triangles", "clip-begin", "clip-stencil-done",
    /// "clip-end", "custom"), for compact assertions.
    std::vector<std::string> commandKinds() const;
    /// The first drawing command of the node, or null.
    const RenderCommand* commandOf(const Node* node) const;
    /// The world-space bounds of a drawing command's vertices.
    Rect boundsOf(const RenderCommand& command) const;
    /// The colour of its first vertex.
    Color4B colorOf(const RenderCommand& command) const;
};

} // namespace eng
