// What every visual node kind needs at draw time: its program and uniforms, and vertex colours.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace eng {

class GLProgram;
class GLProgramState;
class Node;
class Texture2D;

namespace draw {

/// The node's displayed colour and opacity as a vertex colour; premultiplied by the opacity unless the
/// texture holds straight alpha.
Color4B vertexColor(const Node* node, const Texture2D* texture);
Color4B premultiplied(const Color4F& c, bool premultiply = true);

/// The state for drawing the node: its program (the built-in of `defaultProgram` when it has none),
/// the uniforms of `state` when it belongs to that program (else the program's own defaults).
Renderer::DrawState stateFor(const Node* node, Texture2D* texture, const BlendFunc& blend, GLProgramState* state,
                             const char* defaultProgram);

/// The program state a node keeps in `slot`, made (or moved to the node's program) on demand.
GLProgramState* programStateOf(const Node* node, RefPtr<GLProgramState>& slot, const char* defaultProgram);

/// The built-in program of that name.
GLProgram* builtIn(const char* name);

} // namespace draw
} // namespace eng
