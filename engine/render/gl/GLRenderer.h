// The OpenGL ES 2 back end: executes the frame's command list on the current GL context.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace eng {

class GLProgram;
class Texture2D;

/// Made and used with its GL context current (a window's or an offscreen one); one at a time, since it
/// installs the engine's program builder and the texture and program release hooks. Draws into the
/// director's view: the whole frame is cleared, then the design rectangle (the view's viewport) shows
/// the design space. Consecutive drawing commands that share texture, program, uniforms and blend
/// function go to GL as one draw call. Clips use one stencil bit per nesting level (8 levels).
class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// The colour the whole frame starts from (the bars beside the design too).
    void setClearColor(const Color4F& color) { _clearColor = color; }

    /// Without a view on the director, the frame and design sizes to draw with (tests, benchmarks).
    void setFallbackFrame(const Size& frameSize, const Size& designSize);

    struct FrameStats {
        int drawCalls = 0;      // glDraw* calls for the scene's commands
        int drawCommands = 0;   // the drawing commands they came from
        int textureUploads = 0; // textures sent to GL this frame
        int clips = 0;
    };
    const FrameStats& lastFrameStats() const { return _stats; }

    /// Builds a program with GL: compiles both stages and links them with the engine's attribute
    /// locations. False with GL's log in `log`. The program builder installed while this renderer lives.
    bool buildProgram(GLProgram* program, std::string& log);

protected:
    void render() override;

private:
    struct ProgramInfo {
        std::map<std::string, int> locations;
    };
    struct Batch {
        size_t first = 0; // command index
        size_t last = 0;  // inclusive
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void setUpFrame();
    void drawBatch(const RenderCommand& c, const Batch& b);
    void bindProgram(const RenderCommand& c, bool stencilPass, float alphaThreshold);
    uint32_t textureHandle(Texture2D* texture);
    int uniformLocation(uint32_t program, const std::string& name);
    void setAttributes(uint32_t firstVertex);
    void beginClip(const RenderCommand& c);
    void stencilDone(const RenderCommand& c);
    void endClip(const RenderCommand& c);
    void deletePending();

    Color4F _clearColor{0.f, 0.f, 0.f, 1.f};
    Size _fallbackFrame{0.f, 0.f};
    Size _fallbackDesign{0.f, 0.f};
    Size _designSize;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    std::vector<uint16_t> _frameIndices;
    std::map<uint32_t, ProgramInfo> _programInfo;
    std::unordered_set<Texture2D*> _uploaded;
    std::unordered_set<GLProgram*> _built;
    std::vector<uint32_t> _deadTextures;
    std::vector<uint32_t> _deadPrograms;
    FrameStats _stats;
    // What a clip at each depth asked for: whether its stencil pass sorts out low alpha.
    float _clipThreshold[9] = {1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f};
    int _clipDepth = 0;         // open clips
    bool _inStencilPass = false; // between a clip's begin and its stencil-done
    int _overflowClips = 0;      // clips deeper than the stencil bits, drawn unclipped
};

} // namespace eng
