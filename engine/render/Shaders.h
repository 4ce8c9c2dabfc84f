// The GLSL ES 100 source of the engine's built-in programs, for code that builds its own from them.
#pragma once

namespace eng::shaders {

/// Vertex stages. Both take world-space positions: "noMVP" multiplies by u_PMatrix, the other by
/// u_MVPMatrix; the renderer sets both to the projection.
extern const char* const positionTextureColorVert;
extern const char* const positionTextureColorNoMvpVert;
extern const char* const positionColorVert;

/// Fragment stages.
extern const char* const positionTextureColorFrag;
/// Only the texture's alpha counts (glyph coverage); the colour comes from the vertices.
extern const char* const positionTextureA8ColorFrag;
/// Fragments with alpha at or below u_alphaValue are discarded (the stencil of a clipping node).
extern const char* const positionTextureColorAlphaTestFrag;
extern const char* const positionColorFrag;
extern const char* const uiGrayScaleFrag;

} // namespace eng::shaders
