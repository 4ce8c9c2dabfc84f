// Built-in shader source text.
#include "engine/render/Shaders.h"

namespace eng::shaders {

// Holds the GLSL text of the stock vertex and fragment stages, which pass a vertex colour, and for
// textured drawing a texture coordinate, from one stage to the other. A pair links only if the
// varyings the fragment stage reads are written by the vertex stage under the same names. The
// GL_ES branches add precision qualifiers where GLSL ES needs them and leave them out elsewhere.
const char* const positionTextureColorVert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Differs from positionTextureColorVert only in the matrix uniform's name, so keep attributes and
// varyings the same in both.
const char* const positionTextureColorNoMvpVert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Writes no v_texCoord, so it cannot feed the fragment stages that sample a texture.
const char* const positionColorVert = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const positionTextureColorFrag = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// Scales all four channels: coverage 0.5 on vertex colour (1, 0, 0, 1) gives (0.5, 0, 0, 0.5).
const char* const positionTextureA8ColorFrag = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord).a;
}
)";

// Tests the texture's own alpha before the vertex colour is applied, so fading the vertices does
// not change which fragments survive.
const char* const positionTextureColorAlphaTestFrag = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main()
{
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaValue)
        discard;
    gl_FragColor = v_fragmentColor * texColor;
}
)";

const char* const positionColorFrag = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes grey 0.299. Alpha is kept.
const char* const uiGrayScaleFrag = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_fragmentColor * vec4(grey, grey, grey, c.a);
}
)";

} // namespace eng::shaders
