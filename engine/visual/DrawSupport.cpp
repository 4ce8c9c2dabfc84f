// Draw-time helpers shared by the visual node kinds.
#include "engine/visual/DrawSupport.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng::draw {

// Supplies the colours, program and uniforms that nodes draw with. Colours are multiplied by alpha
// unless the texture or the caller asks for straight ones; no texture counts as premultiplied, so
// red 200 at opacity 128 becomes 100. stateFor and programStateOf pick the program by the same
// rule, the node's own or else the named built-in, so that a node's kept state matches the program
// it is drawn with.
Color4B vertexColor(const Node* node, const Texture2D* texture) {
    const Color3B& c = node->getDisplayedColor();
    unsigned a = node->getDisplayedOpacity();
    if (texture && !texture->hasPremultipliedAlpha()) return Color4B(c.r, c.g, c.b, uint8_t(a));
    return Color4B(uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), uint8_t(a));
}

Color4B premultiplied(const Color4F& c, bool premultiply) {
    auto clamp = [](float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); };
    float a = clamp(c.a);
    float k = premultiply ? a : 1.f;
    // Adding 0.5 rounds to the nearest byte: red 1 at alpha 0.5 gives 128.
    return Color4B(uint8_t(clamp(c.r) * k * 255.f + 0.5f), uint8_t(clamp(c.g) * k * 255.f + 0.5f),
                   uint8_t(clamp(c.b) * k * 255.f + 0.5f), uint8_t(a * 255.f + 0.5f));
}

GLProgram* builtIn(const char* name) { return GLProgramCache::getInstance()->getGLProgram(name); }

Renderer::DrawState stateFor(const Node* node, Texture2D* texture, const BlendFunc& blend, GLProgramState* state,
                             const char* defaultProgram) {
    Renderer::DrawState s;
    s.node = node;
    s.texture = texture;
    s.blend = blend;
    GLProgram* program = node->getGLProgram();
    if (!program) program = builtIn(defaultProgram);
    s.program = program;
    // Uniforms set for another program are passed over in favour of this program's own. With no
    // program at all they stay empty.
    if (state && state->getGLProgram() == program)
        s.uniforms = state->getUniforms();
    else if (program)
        s.uniforms = program->getUniformSnapshot();
    return s;
}

// Returns a pointer that slot owns. When no program is found it returns null and leaves slot as it
// was.
GLProgramState* programStateOf(const Node* node, RefPtr<GLProgramState>& slot, const char* defaultProgram) {
    GLProgram* program = node->getGLProgram();
    if (!program) program = builtIn(defaultProgram);
    if (!program) return nullptr;
    if (!slot)
        slot = GLProgramState::create(program);
    else
        slot->setGLProgram(program);
    return slot.get();
}

} // namespace eng::draw
