// The story map's backdrop fading out towards its edges. u_topLeft and u_size give the picture's
// place in its texture; the first two thresholds bound the fade across, the last two up and down.
#ifdef GL_ES
precision mediump float;
#endif

varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec2 u_topLeft;
uniform vec2 u_size;
uniform vec4 u_thresholds;

void main() {
    vec2 at = (v_texCoord - u_topLeft) / max(u_size, vec2(0.0001));
    float across = smoothstep(0.0, u_thresholds.x, at.x) * (1.0 - smoothstep(u_thresholds.y, 1.0, at.x));
    float up = smoothstep(0.0, u_thresholds.z, at.y) * (1.0 - smoothstep(u_thresholds.w, 1.0, at.y));
    vec4 colour = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(colour.rgb, colour.a * across * up);
}
