// A repeating texture scrolled along x by u_offset (a share of its width), as the chest belt's
// arrows and belt run.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform float u_offset;

void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, vec2(fract(v_texCoord.x + u_offset), v_texCoord.y));
}
