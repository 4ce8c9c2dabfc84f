// A frosted bar: the picture whitened towards its top edge, with a faint sparkle along the bar.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    // Texture rows run downwards: v near 0 is the top, where the snow lies thickest.
    float frost = clamp(1.0 - v_texCoord.y * 2.0, 0.0, 1.0) * 0.6;
    float sparkle = step(0.985, fract(sin(dot(floor(v_texCoord * 64.0), vec2(12.9898, 78.233))) * 43758.5453));
    vec3 snow = vec3(0.94, 0.98, 1.0) * c.a;
    vec3 rgb = mix(c.rgb, snow, min(frost + sparkle * 0.5, 1.0));
    gl_FragColor = vec4(rgb, c.a);
}
