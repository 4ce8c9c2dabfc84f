// Blur: a weighted average of a 9 by 9 neighbourhood whose spacing follows the blur radius in pixels.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
// The texture's size in pixels and the radius of the blur in pixels (0 leaves the picture sharp).
uniform vec2 resolution;
uniform float blurRadius;

void main()
{
    vec2 pixel = vec2(1.0) / max(resolution, vec2(1.0));
    vec2 spacing = pixel * (blurRadius / 4.0);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int x = -4; x <= 4; x++) {
        for (int y = -4; y <= 4; y++) {
            // Nearer samples count more: a tent falling off with the distance.
            float w = (5.0 - abs(float(x))) * (5.0 - abs(float(y)));
            sum += texture2D(u_texture, v_texCoord + vec2(float(x), float(y)) * spacing) * w;
            total += w;
        }
    }
    gl_FragColor = v_fragmentColor * (sum / total);
}
