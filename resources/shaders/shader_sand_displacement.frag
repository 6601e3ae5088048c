// Sand streaming over a sprite: the lookup slides along x by u_offset inside the sprite's own
// rectangle of its sheet (u_topLeftCorner and u_size, in texture units), wrapping round, so the
// picture flows without showing its neighbours on the sheet.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform float u_offset;
uniform vec2 u_topLeftCorner;
uniform vec2 u_size;

void main() {
    vec2 local = (v_texCoord - u_topLeftCorner) / u_size;
    local.x = fract(local.x + u_offset);
    gl_FragColor = v_fragmentColor * texture2D(u_texture, u_topLeftCorner + local * u_size);
}
