// The OpenGL ES 2 back end: executes the frame's command list on the current GL context.
#include "engine/render/gl/GLRenderer.h"

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Uniform.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

// Turns a frame's command list into GL calls. render() first works out which neighbouring commands
// can share a draw call and writes their indices into one list, then uploads vertices and indices
// once and walks the commands, drawing batches, opening and closing stencil clips and running
// custom callbacks. Textures are uploaded when a draw needs them, and their GL names are kept on
// the objects themselves, as are those of programs. Release hooks only queue dead names;
// deletePending() frees them at the start of the next frame or in the destructor.
constexpr GLuint kPosition = 0;
// Fixed attribute locations: buildProgram() binds them before linking, so setAttributes() can
// serve the programs built here without asking them.
constexpr GLuint kColor = 1;
constexpr GLuint kTexCoord = 2;
// One stencil bit per nested clip; _clipThreshold has one entry more, since depth 0 stands for no
// clip.
constexpr int kStencilLevels = 8;
// A program GL refused: not built again every frame; drawn with the default program instead.
constexpr uint32_t kFailedProgram = 0xFFFFFFFFu;

GLRenderer* g_active = nullptr;

// GL's log of a shader or a program; both are read the same way, through their own pair of calls.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // The reported length counts the closing zero; with no log it may be 0, and the buffer still
    // gets one byte. Going through c_str() cuts the text at that zero.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    getLog(object, length, nullptr, text.data());
    return std::string(text.c_str());
}

GLuint compileStage(GLenum type, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + infoLog(shader, glGetShaderiv, glGetShaderInfoLog) +
               "\n";
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLRenderer::GLRenderer() {
    if (g_active) log("GLRenderer: a second renderer takes over the program builder and the release hooks");
    g_active = this;
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    GLProgram::setBuildHook([this](GLProgram* p, std::string& log) { return buildProgram(p, log); });
    // Objects may die at any moment (the end of a frame's pool drain); GL deletes wait for the next
    // frame, when this renderer's context is surely current.
    Texture2D::setReleaseHook([this](Texture2D* t) {
        // The object is going away, so its name is all that is kept; a texture never uploaded
        // gives 0, which deletePending() skips.
        _uploaded.erase(t);
        _deadTextures.push_back(t->getBackendHandle());
    });
    GLProgram::setReleaseHook([this](GLProgram* p) {
        _built.erase(p);
        if (p->getBackendHandle() != kFailedProgram) _deadPrograms.push_back(p->getBackendHandle());
    });
    const int failed = GLProgramCache::getInstance()->reloadAllGLPrograms();
    if (failed > 0) log("GLRenderer: %d cached programs do not build with GL", failed);
}

GLRenderer::~GLRenderer() {
    // Only the latest renderer owns the hooks; an older one that dies must not remove its
    // successor's.
    if (g_active == this) {
        g_active = nullptr;
        GLProgram::setBuildHook(nullptr);
        Texture2D::setReleaseHook(nullptr);
        GLProgram::setReleaseHook(nullptr);
    }
    // What outlives this context must be uploaded and built again by the next one.
    for (Texture2D* t : _uploaded) {
        _deadTextures.push_back(t->getBackendHandle());
        // Zero handles make textureHandle() and bindProgram() start afresh under another context,
        // where the old names mean nothing.
        t->setBackendHandle(0, 0);
    }
    for (GLProgram* p : _built) {
        if (p->getBackendHandle() != kFailedProgram) _deadPrograms.push_back(p->getBackendHandle());
        p->setBackendHandle(0);
    }
    _uploaded.clear();
    _built.clear();
    deletePending();
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GLRenderer::setFallbackFrame(const Size& frameSize, const Size& designSize) {
    _fallbackFrame = frameSize;
    _fallbackDesign = designSize;
}

void GLRenderer::deletePending() {
    for (uint32_t t : _deadTextures) {
        GLuint h = t;
        if (h) glDeleteTextures(1, &h);
    }
    for (uint32_t p : _deadPrograms)
        if (p) glDeleteProgram(p);
    // GL may hand out a deleted name again, and a new program must not find the old one's uniform
    // locations.
    for (uint32_t p : _deadPrograms) _programInfo.erase(p);
    _deadTextures.clear();
    _deadPrograms.clear();
}

// Also rebuilds: the old GL program goes first, along with its cached locations. On failure the
// program gets kFailedProgram, a handle other than 0, so bindProgram() does not try to link it
// again each frame.
bool GLRenderer::buildProgram(GLProgram* program, std::string& log) {
    if (!program) return false;
    const uint32_t old = program->getBackendHandle();
    if (old != 0 && old != kFailedProgram) {
        glDeleteProgram(old);
        _programInfo.erase(old);
    }
    program->setBackendHandle(0);
    _built.erase(program);
    // Both stages are compiled even if the first fails, so the log covers both.
    GLuint vs = compileStage(GL_VERTEX_SHADER, program->getVertexSource(), log);
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, program->getFragmentSource(), log);
    bool ok = vs != 0 && fs != 0;
    GLuint handle = 0;
    if (ok) {
        handle = glCreateProgram();
        glAttachShader(handle, vs);
        glAttachShader(handle, fs);
        // Locations take effect at link time, so they have to be bound before glLinkProgram.
        glBindAttribLocation(handle, kPosition, GLProgram::ATTRIBUTE_NAME_POSITION);
        glBindAttribLocation(handle, kColor, GLProgram::ATTRIBUTE_NAME_COLOR);
        glBindAttribLocation(handle, kTexCoord, GLProgram::ATTRIBUTE_NAME_TEX_COORD);
        glLinkProgram(handle);
        GLint linked = GL_FALSE;
        glGetProgramiv(handle, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            log += "link: " + infoLog(handle, glGetProgramiv, glGetProgramInfoLog) + "\n";
            glDeleteProgram(handle);
            handle = 0;
            ok = false;
        }
    }
    // Shaders still attached to a program are only marked here; GL drops them when that program is
    // deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    program->setBackendHandle(ok ? handle : kFailedProgram);
    _built.insert(program);
    return ok;
}

// Uploads only when the texture has no GL name or its version has moved on; a changed texture
// keeps its name and gets new contents. An upload leaves the texture bound to the active unit, but
// a cached handle binds nothing, so callers bind the result themselves.
uint32_t GLRenderer::textureHandle(Texture2D* texture) {
    if (!texture) return 0;
    GLuint handle = texture->getBackendHandle();
    if (handle != 0 && texture->getBackendVersion() == texture->getVersion()) return handle;
    if (handle == 0) glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    const GLint filter = texture->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Any size is allowed in GL ES 2 with edge clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& pixels = texture->getPixelData();
    const uint32_t w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // Four bytes per pixel: a 2 x 2 texture needs 16 bytes, and with 15 the single transparent
    // texel is sent instead.
    if (w == 0 || h == 0 || pixels.size() < size_t(w) * h * 4) {
        const uint8_t clear[4] = {0, 0, 0, 0}; // no pixels: draws nothing rather than black
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(w), GLsizei(h), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    texture->setBackendHandle(handle, texture->getVersion());
    _uploaded.insert(texture);
    ++_stats.textureUploads;
    return handle;
}

// Names the program lacks are remembered too, as -1, so GL is asked once per name and program.
int GLRenderer::uniformLocation(uint32_t program, const std::string& name) {
    auto& locations = _programInfo[program].locations;
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const int loc = glGetUniformLocation(program, name.c_str());
    locations.emplace(name, loc);
    return loc;
}

// ES 2 has no base-vertex draw, so the run's first vertex goes into the attribute offsets and
// indices count from it. The offsets refer to the buffer bound to GL_ARRAY_BUFFER, which must be
// _vertexBuffer. A strip's glDrawArrays starts at 0 for the same reason.
void GLRenderer::setAttributes(uint32_t firstVertex) {
    const auto base = static_cast<uintptr_t>(firstVertex) * sizeof(Vertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, position)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, texCoord)));
}

// Chooses the program in steps: the alpha-test one for a textured stencil with a threshold below
// 1, otherwise the command's own, and a default for textured or plain drawing if that one is
// missing or failed. With no usable program, program 0 is bound and no uniforms are set.
void GLRenderer::bindProgram(const RenderCommand& c, bool stencilPass, float alphaThreshold) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = c.program.get();
    const bool alphaTest = stencilPass && alphaThreshold < 1.f && c.texture;
    if (alphaTest) program = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST);
    // A program made before this renderer (checked for syntax only) is built with GL when first drawn.
    if (program && program->hasSource() && program->getBackendHandle() == 0) program->link();
    uint32_t handle = program ? program->getBackendHandle() : 0;
    if (handle == 0 || handle == kFailedProgram) {
        GLProgram* fallback = cache->getGLProgram(c.texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
                                                            : GLProgram::SHADER_NAME_POSITION_COLOR);
        if (fallback && fallback->hasSource() && fallback->getBackendHandle() == 0) fallback->link();
        handle = fallback ? fallback->getBackendHandle() : 0;
        if (handle == kFailedProgram) handle = 0;
    }
    glUseProgram(handle);
    if (handle == 0) return;

    // Both matrix uniforms get the same projection, so vertices are expected in design space
    // already: with a 960 x 640 design, (960, 640) is the top right corner.
    const Mat4 projection = Mat4::ortho(0.f, _designSize.width, 0.f, _designSize.height);
    int loc = uniformLocation(handle, GLProgram::UNIFORM_NAME_MVP_MATRIX);
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, projection.m.data());
    loc = uniformLocation(handle, GLProgram::UNIFORM_NAME_P_MATRIX);
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, projection.m.data());
    loc = uniformLocation(handle, GLProgram::UNIFORM_NAME_SAMPLER0);
    if (loc >= 0) glUniform1i(loc, 0);
    if (alphaTest) {
        loc = uniformLocation(handle, GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE);
        if (loc >= 0) glUniform1f(loc, alphaThreshold);
    }
    if (c.uniforms && !alphaTest) {
        for (const auto& [name, u] : *c.uniforms) {
            loc = uniformLocation(handle, name);
            if (loc < 0) continue;
            switch (u.type) {
            case UniformValue::Type::Float: glUniform1f(loc, u.f); break;
            case UniformValue::Type::Vec2: glUniform2f(loc, u.v2.x, u.v2.y); break;
            case UniformValue::Type::Vec3: glUniform3f(loc, u.v3.x, u.v3.y, u.v3.z); break;
            case UniformValue::Type::Vec4: glUniform4f(loc, u.v4.x, u.v4.y, u.v4.z, u.v4.w); break;
            case UniformValue::Type::Mat4: glUniformMatrix4fv(loc, 1, GL_FALSE, u.m4.m.data()); break;
            case UniformValue::Type::Int: glUniform1i(loc, u.i); break;
            case UniformValue::Type::Texture: {
                // Unit 0 belongs to the command's own texture.
                const int unit = u.i >= 1 && u.i < 8 ? u.i : 1;
                // The unit is made active before textureHandle() runs, because an upload binds the
                // texture and would otherwise displace the one on unit 0. Unit numbers outside 1
                // to 7 fall back to 1.
                glActiveTexture(GL_TEXTURE0 + GLenum(unit));
                glBindTexture(GL_TEXTURE_2D, textureHandle(u.texture.get()));
                glActiveTexture(GL_TEXTURE0);
                glUniform1i(loc, unit);
                break;
            }
            }
        }
    }
}

void GLRenderer::setUpFrame() {
    Size frame = _fallbackFrame;
    Size design = _fallbackDesign.width > 0 ? _fallbackDesign : _fallbackFrame;
    Rect viewport(Vec2::ZERO, frame);
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        frame = view->getFrameSize();
        design = view->getDesignResolutionSize();
        viewport = view->getViewPortRect();
    }
    _designSize = design;
    glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
    // glClear obeys the scissor and the write masks, and the last frame may have left them
    // narrowed, so they are opened before the clear. It ignores the viewport and so covers the
    // whole frame; the viewport set last places the design space within it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glViewport(GLint(viewport.origin.x), GLint(viewport.origin.y), GLsizei(viewport.size.width),
               GLsizei(viewport.size.height));
}

void GLRenderer::drawBatch(const RenderCommand& c, const Batch& b) {
    if (c.blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(c.blend.src, c.blend.dst);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.texture ? textureHandle(c.texture.get()) : 0);
    bindProgram(c, _inStencilPass, _clipThreshold[_clipDepth]);
    setAttributes(c.firstVertex);
    if (c.primitive == Primitive::TriangleStrip)
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(c.vertexCount));
    else
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(uintptr_t(b.firstIndex) * sizeof(uint16_t)));
    ++_stats.drawCalls;
    _stats.drawCommands += int(b.last - b.first + 1);
}

// Opens a clip by preparing its stencil bit; until stencilDone() the commands draw the clip's
// shape rather than the picture. Depths count from 1, so depth 3 uses the bit of value 4.
void GLRenderer::beginClip(const RenderCommand& c) {
    ++_stats.clips;
    _inStencilPass = true;
    if (c.clipDepth > kStencilLevels) {
        // Counts the too-deep clips now open and logs only for the outermost.
        if (_overflowClips++ == 0)
            log("GLRenderer: clips nested deeper than %d levels are drawn unclipped", kStencilLevels);
        return;
    }
    _clipDepth = c.clipDepth;
    _clipThreshold[_clipDepth] = c.alphaThreshold;
    const GLuint layer = 1u << (_clipDepth - 1);
    glEnable(GL_STENCIL_TEST);
    // This level's bit starts as "outside" everywhere: 0 for a clip, 1 for an inverted one; the
    // stencil's drawing then flips it where it lands. The levels below keep their bits.
    glStencilMask(layer);
    glClearStencil(c.inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL_NEVER makes every fragment fail, and the fail operation is what writes the shape: REPLACE
    // puts in this level's bit, ZERO takes it out. The mask limits both to this bit.
    glStencilFunc(GL_NEVER, GLint(layer), layer);
    glStencilOp(c.inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
}

void GLRenderer::stencilDone(const RenderCommand& c) {
    _inStencilPass = false;
    if (c.clipDepth > kStencilLevels) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Drawn where this level and every level around it let it through.
    const GLuint levels = (1u << _clipDepth) - 1u;
    glStencilMask(0);
    // At depth 3, levels is 7: a pixel passes only if its three lowest bits are all set. Stencil
    // writing is off, so the picture cannot disturb the clip.
    glStencilFunc(GL_EQUAL, GLint(levels), levels);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::endClip(const RenderCommand& c) {
    if (c.clipDepth > kStencilLevels) {
        if (_overflowClips > 0) --_overflowClips;
        return;
    }
    _inStencilPass = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Back to the enclosing clip: from depth 3 to 2, levels becomes 3. The closed level's bit may
    // stay set, since it is no longer tested and beginClip() clears it before its next use.
    _clipDepth = c.clipDepth - 1;
    if (_clipDepth <= 0) {
        _clipDepth = 0;
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const GLuint levels = (1u << _clipDepth) - 1u;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(levels), levels);
}

void GLRenderer::render() {
    _stats = FrameStats();
    deletePending();
    setUpFrame();
    // The clip state is reset here, so a list that ended with a clip open does not affect the next
    // frame.
    _clipDepth = 0;
    _inStencilPass = false;
    _overflowClips = 0;

    const std::vector<RenderCommand>& commands = getCommands();
    const std::vector<Vertex>& vertices = getVertices();
    const std::vector<uint16_t>& indices = getIndices();

    // Merge runs of commands that draw alike into batches, rebasing their indices onto the run's first
    // vertex (their vertices lie one after the other), within the reach of 16-bit indices.
    std::vector<Batch> batches(commands.size());
    _frameIndices.clear();
    // For a merged run, only the entry at its first command is filled in; the drawing loop jumps
    // from there past last and never looks at the others.
    for (size_t i = 0; i < commands.size();) {
        const RenderCommand& c = commands[i];
        if (!c.isDrawing() || c.primitive == Primitive::TriangleStrip) {
            batches[i] = Batch{i, i, 0, 0};
            ++i;
            continue;
        }
        Batch b{i, i, uint32_t(_frameIndices.size()), 0};
        size_t j = i;
        for (;;) {
            const RenderCommand& d = commands[j];
            // If the run starts at vertex 100 and this command at 104, rebase is 4 and its index 2
            // becomes 6.
            const uint32_t rebase = d.firstVertex - c.firstVertex;
            for (uint32_t k = 0; k < d.indexCount; ++k)
                _frameIndices.push_back(uint16_t(indices[d.firstIndex + k] + rebase));
            b.last = j;
            if (j + 1 >= commands.size()) break;
            const RenderCommand& n = commands[j + 1];
            const bool follows = n.firstVertex == d.firstVertex + d.vertexCount;
            // The run may span 65536 vertices, indices 0 to 65535. With a run starting at 1000, a
            // next command of 536 vertices at 66000 ends exactly on the limit; one more vertex
            // would start a new batch. The sum is taken in 64 bits so it cannot wrap.
            const bool fits = uint64_t(n.firstVertex) + n.vertexCount - c.firstVertex <= 65536u;
            if (!n.canBatchWith(c) || !follows || !fits) break;
            ++j;
        }
        b.indexCount = uint32_t(_frameIndices.size()) - b.firstIndex;
        batches[i] = b;
        i = j + 1;
    }

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_frameIndices.size() * sizeof(uint16_t)), _frameIndices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);

    for (size_t i = 0; i < commands.size();) {
        const RenderCommand& c = commands[i];
        switch (c.type) {
        case CommandType::Quads:
        case CommandType::Triangles: {
            const Batch& b = batches[i];
            // A stencil too deep for the bits would draw as picture: it is left out.
            const bool skipped = _inStencilPass && _overflowClips > 0;
            if (!skipped && c.vertexCount > 0) drawBatch(c, b);
            // Skips the merged commands along with the first one, even when the batch itself was
            // left out.
            i = b.last + 1;
            continue;
        }
        case CommandType::ClipBegin: beginClip(c); break;
        case CommandType::ClipStencilDone: stencilDone(c); break;
        case CommandType::ClipEnd: endClip(c); break;
        case CommandType::Custom:
            if (c.callback) {
                c.callback(*this, c);
                // The callback may have drawn with its own buffers and program.
                glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
                glEnableVertexAttribArray(kPosition);
                glEnableVertexAttribArray(kColor);
                glEnableVertexAttribArray(kTexCoord);
            }
            break;
        }
        ++i;
    }
    glDisable(GL_STENCIL_TEST);
    glUseProgram(0);
}

} // namespace eng
