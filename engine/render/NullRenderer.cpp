// Queries over the recorded frame, for tests.
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace eng {

// Answers questions about the recorded commands without drawing anything. The node and texture
// lists and the count build on drawCommands, so their entries line up by position, while
// commandKinds also covers clip and custom commands. The pointers returned lead into the
// renderer's own command list and are no longer valid once the next frame begins.
std::vector<const RenderCommand*> NullRenderer::drawCommands() const {
    std::vector<const RenderCommand*> out;
    for (const RenderCommand& c : getCommands())
        if (c.isDrawing()) out.push_back(&c);
    return out;
}

std::vector<const Node*> NullRenderer::drawnNodes() const {
    std::vector<const Node*> out;
    // A node that recorded two draws appears twice.
    for (const RenderCommand* c : drawCommands()) out.push_back(c->node);
    return out;
}

std::vector<const Texture2D*> NullRenderer::drawnTextures() const {
    std::vector<const Texture2D*> out;
    // Untextured draws give a null entry, which keeps the positions matched.
    for (const RenderCommand* c : drawCommands()) out.push_back(c->texture.get());
    return out;
}

std::vector<std::string> NullRenderer::commandKinds() const {
    std::vector<std::string> out;
    for (const RenderCommand& c : getCommands()) {
        switch (c.type) {
        case CommandType::Quads: out.push_back("quads"); break;
        case CommandType::Triangles: out.push_back("triangles"); break;
        case CommandType::ClipBegin: out.push_back("clip-begin"); break;
        case CommandType::ClipStencilDone: out.push_back("clip-stencil-done"); break;
        case CommandType::ClipEnd: out.push_back("clip-end"); break;
        case CommandType::Custom: out.push_back("custom"); break;
        }
    }
    return out;
}

const RenderCommand* NullRenderer::commandOf(const Node* node) const {
    for (const RenderCommand& c : getCommands())
        if (c.isDrawing() && c.node == node) return &c;
    return nullptr;
}

Rect NullRenderer::boundsOf(const RenderCommand& c) const {
    // Also covers clip and custom commands, which have no vertices.
    if (c.vertexCount == 0) return Rect::ZERO;
    const Vertex* v = verticesOf(c);
    // Starting from the first vertex and not from zero keeps the origin out of the result: (2,3),
    // (10,3), (2,8) give x 2, y 3, width 8, height 5.
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (uint32_t i = 1; i < c.vertexCount; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Color4B NullRenderer::colorOf(const RenderCommand& c) const {
    return c.vertexCount ? verticesOf(c)[0].color : Color4B::TRANSPARENT_BLACK;
}

} // namespace eng
