// What a scene visit records for the back ends: vertices, and commands over ranges of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Uniform.h"

namespace eng {

class Node;
class Renderer;

/// One vertex in world space (design points, y up): position, colour, texture coordinate; 20 bytes.
/// Colours are premultiplied by opacity when the texture is premultiplied (always the case for the
/// engine's own textures) or when there is no texture.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;  // 0..1, v = 0 at the top row of the texture
};
static_assert(sizeof(Vertex) == 20, "the vertex layout the back ends read");

/// The corners of a quad; drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl, br, tl, tr;
};

enum class CommandType {
    Quads,            // vertices: 4 per quad, indices: 6 per quad
    Triangles,        // indexed triangles, or a strip (see primitive)
    ClipBegin,        // what follows up to ClipStencilDone draws the stencil only
    ClipStencilDone,  // what follows up to the matching ClipEnd is clipped by that stencil
    ClipEnd,
    Custom,           // the callback draws (the GL back end calls it; the null renderer does not)
};

enum class Primitive { Triangles, TriangleStrip };

struct RenderCommand {
    CommandType type = CommandType::Quads;
    /// The node that recorded it, for identification only: it may be gone once the frame is over.
    const Node* node = nullptr;

    // Drawing commands (Quads, Triangles).
    RefPtr<Texture2D> texture;  // null: untextured, the colour alone
    RefPtr<GLProgram> program;  // never null
    std::shared_ptr<const UniformSet> uniforms;  // the program's values for this draw; null when none
    BlendFunc blend;
    Primitive primitive = Primitive::Triangles;
    uint32_t firstVertex = 0;  // into Renderer::getVertices()
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;  // into Renderer::getIndices(); indices count from firstVertex
    uint32_t indexCount = 0;  // 0 for strips

    // Clip commands: the stencil's fragments with alpha at or below the threshold do not count (1 and
    // above: every fragment counts as drawn geometry); inverted clips show what lies outside it.
    float alphaThreshold = 1.f;
    bool inverted = false;
    int clipDepth = 0;  // 1 for the outermost clip

    // Custom commands.
    std::string name;
    std::function<void(Renderer&, const RenderCommand&)> callback;
    AffineTransform transform;  // the recording node's node-to-world transform

    bool isDrawing() const { return type == CommandType::Quads || type == CommandType::Triangles; }
    /// Draws that a back end may merge: same texture, program, uniforms and blend function.
    bool canBatchWith(const RenderCommand& o) const {
        return isDrawing() && o.isDrawing() && primitive == Primitive::Triangles &&
               o.primitive == Primitive::Triangles && texture.get() == o.texture.get() &&
               program.get() == o.program.get() && uniforms == o.uniforms && blend == o.blend;
    }
};

} // namespace eng
