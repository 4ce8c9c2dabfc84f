// What the director draws through: the visit records commands; a back end (null, OpenGL ES) runs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderCommand.h"

namespace eng {

class GLProgram;
class Node;
class Texture2D;

/// One frame: beginFrame() empties the lists, the visit appends to them in drawing order, endFrame()
/// closes clips left open and calls render(), where a back end executes getCommands(). The lists stay
/// as they are until the next beginFrame(). Main thread only.
class Renderer {
public:
    /// What a drawing command draws with. A null program means the default one for the texture
    /// ("ShaderPositionTextureColor_noMVP" with a texture, "ShaderPositionColor" without).
    struct DrawState {
        Texture2D* texture = nullptr;
        GLProgram* program = nullptr;
        std::shared_ptr<const UniformSet> uniforms;
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
        const Node* node = nullptr;
    };

    virtual ~Renderer() = default;
    /// Around every visit of the running scene. Back ends that override these call the base.
    virtual void beginFrame();
    virtual void endFrame();

    /// Quads in world space: one command (split when it would exceed 16384 quads).
    void addQuads(const DrawState& state, const Quad* quads, size_t count);
    /// Indexed triangles; indices count from the first of these vertices.
    void addTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                      size_t indexCount);
    /// A triangle strip of the vertices as given.
    void addTriangleStrip(const DrawState& state, const Vertex* vertices, size_t vertexCount);
    /// A stencil clip: beginClip, the stencil's drawing, clipStencilDone, the clipped drawing, endClip.
    void beginClip(const Node* node, float alphaThreshold, bool inverted);
    void clipStencilDone(const Node* node);
    void endClip(const Node* node);
    using CustomCallback = std::function<void(Renderer&, const RenderCommand&)>;
    void addCustom(const Node* node, const std::string& name, CustomCallback callback,
                   const AffineTransform& transform);

    const std::vector<RenderCommand>& getCommands() const { return _commands; }
    const std::vector<Vertex>& getVertices() const { return _vertices; }
    const std::vector<uint16_t>& getIndices() const { return _indices; }
    /// The clips open right now.
    int getClipDepth() const { return _clipDepth; }
    bool isInFrame() const { return _inFrame; }
    uint64_t getFrameCount() const { return _frames; }

    /// The vertices of a drawing command.
    const Vertex* verticesOf(const RenderCommand& c) const { return _vertices.data() + c.firstVertex; }

protected:
    Renderer() = default;
    /// Executes the frame's commands; the null renderer keeps them for inspection.
    virtual void render() {}

private:
    RenderCommand& pushDrawing(CommandType type, const DrawState& state);

    std::vector<RenderCommand> _commands;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    int _clipDepth = 0;
    bool _inFrame = false;
    uint64_t _frames = 0;
};

} // namespace eng
