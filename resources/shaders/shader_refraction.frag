// A sprite seen through water or heat: the refraction texture's red and green channels push each
// lookup sideways. The map's base colour (165/255 in red and green) is the undisturbed state, so
// only what differs from it bends the picture; u_random shifts each sprite's place on the pattern.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform sampler2D u_refraction;
uniform float u_random;
uniform float u_intensity;

const vec2 undisturbed = vec2(0.64705884, 0.64705884);

void main() {
    vec2 pattern = v_texCoord + vec2(u_random * 0.01, u_random * 0.007);
    vec2 bend = (texture2D(u_refraction, pattern).rg - undisturbed) * u_intensity;
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord + bend);
}
