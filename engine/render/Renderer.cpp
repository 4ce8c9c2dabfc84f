// Command recording shared by every back end.
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {
// Records a frame as a list of commands over shared vertex and index arrays, then has the back end
// draw it. beginFrame empties all three, the add calls append geometry and commands that refer to
// it by offset, and endFrame closes clips left open before calling render. A clip is recorded as
// beginClip, the stencil's draws, clipStencilDone, the clipped draws and endClip, with _clipDepth
// counting the nesting.
constexpr size_t kMaxQuadsPerCommand = 16384;  // 65536 vertices: the reach of 16-bit indices
}

void Renderer::beginFrame() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _clipDepth = 0;
    _inFrame = true;
}

void Renderer::endFrame() {
    while (_clipDepth > 0) {
        log("Renderer: a clip was left open; closed at the end of the frame");
        if (_commands.empty() || _commands.back().type == CommandType::ClipBegin) clipStencilDone(nullptr);
        // Lowers _clipDepth by one, which is what ends the loop.
        endClip(nullptr);
    }
    _inFrame = false;
    ++_frames;
    render();
}

RenderCommand& Renderer::pushDrawing(CommandType type, const DrawState& state) {
    // The returned reference holds only until another command is appended, so callers add just
    // vertices and indices while using it.
    RenderCommand& c = _commands.emplace_back();
    c.type = type;
    c.node = state.node;
    c.texture = state.texture;
    GLProgram* program = state.program;
    if (!program) {
        program = GLProgramCache::getInstance()->getGLProgram(
            state.texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP : GLProgram::SHADER_NAME_POSITION_COLOR);
    }
    c.program = program;
    c.uniforms = state.uniforms;
    c.blend = state.blend;
    // Offsets are taken before the geometry goes in, so callers must append after this call and
    // then fill in the counts.
    c.firstVertex = uint32_t(_vertices.size());
    c.firstIndex = uint32_t(_indices.size());
    return c;
}

void Renderer::addQuads(const DrawState& state, const Quad* quads, size_t count) {
    while (quads && count > 0) {
        // Larger batches are split: 20000 quads become commands of 16384 and 3616.
        size_t n = count < kMaxQuadsPerCommand ? count : kMaxQuadsPerCommand;
        RenderCommand& c = pushDrawing(CommandType::Quads, state);
        _vertices.reserve(_vertices.size() + n * 4);
        _indices.reserve(_indices.size() + n * 6);
        for (size_t q = 0; q < n; ++q) {
            const Quad& quad = quads[q];
            _vertices.push_back(quad.bl);
            _vertices.push_back(quad.br);
            _vertices.push_back(quad.tl);
            _vertices.push_back(quad.tr);
            // Indices restart at 0 in each command and count from its firstVertex. Quad 2 gives 8,
            // 9, 10, 10, 9, 11; the last possible quad starts at 65532 and reaches 65535, which
            // still fits 16 bits.
            uint16_t b = uint16_t(q * 4);
            const uint16_t idx[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
            _indices.insert(_indices.end(), idx, idx + 6);
        }
        c.vertexCount = uint32_t(n * 4);
        c.indexCount = uint32_t(n * 6);
        quads += n;
        count -= n;
    }
}

void Renderer::addTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                            size_t indexCount) {
    if (!vertices || vertexCount == 0 || !indices || indexCount < 3) return;
    if (vertexCount > 65536) {
        log("Renderer: %zu vertices in one triangle command; dropped", vertexCount);
        return;
    }
    // Checked before anything is recorded, so a refused call leaves the frame untouched.
    for (size_t i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) {
            log("Renderer: triangle index %u beyond %zu vertices; command dropped", unsigned(indices[i]), vertexCount);
            return;
        }
    RenderCommand& c = pushDrawing(CommandType::Triangles, state);
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    // Leftover indices that make no full triangle are cut: 8 become 6.
    _indices.insert(_indices.end(), indices, indices + (indexCount - indexCount % 3));
    c.vertexCount = uint32_t(vertexCount);
    c.indexCount = uint32_t(indexCount - indexCount % 3);
}

void Renderer::addTriangleStrip(const DrawState& state, const Vertex* vertices, size_t vertexCount) {
    if (!vertices || vertexCount < 3 || vertexCount > 65536) return;
    RenderCommand& c = pushDrawing(CommandType::Triangles, state);
    // A strip adds no indices; its vertices are drawn in order and indexCount stays 0.
    c.primitive = Primitive::TriangleStrip;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    c.vertexCount = uint32_t(vertexCount);
}

void Renderer::beginClip(const Node* node, float alphaThreshold, bool inverted) {
    RenderCommand& c = _commands.emplace_back();
    c.type = CommandType::ClipBegin;
    c.node = node;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    // Raised first, so the outermost clip gets depth 1.
    c.clipDepth = ++_clipDepth;
}

void Renderer::clipStencilDone(const Node* node) {
    if (_clipDepth == 0) return;
    RenderCommand& c = _commands.emplace_back();
    c.type = CommandType::ClipStencilDone;
    c.node = node;
    c.clipDepth = _clipDepth;
}

void Renderer::endClip(const Node* node) {
    // A stray call with no clip open is ignored, which keeps the depth from going negative.
    if (_clipDepth == 0) return;
    RenderCommand& c = _commands.emplace_back();
    c.type = CommandType::ClipEnd;
    c.node = node;
    // Lowered after the copy, so the end carries the same depth as its begin.
    c.clipDepth = _clipDepth--;
}

void Renderer::addCustom(const Node* node, const std::string& name, CustomCallback callback,
                         const AffineTransform& transform) {
    RenderCommand& c = _commands.emplace_back();
    c.type = CommandType::Custom;
    c.node = node;
    c.name = name;
    // The callback is stored here and not called, so whatever it captures must still be valid when
    // the frame is rendered.
    c.callback = std::move(callback);
    c.transform = transform;
}

} // namespace eng
