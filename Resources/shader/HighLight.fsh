// Highlight of a board square: the picture lifted towards white, keeping its shading and its edges.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    // Towards white of the same coverage, so transparent corners stay transparent.
    vec3 lifted = mix(c.rgb, vec3(c.a), 0.35);
    gl_FragColor = vec4(lifted, c.a);
}
