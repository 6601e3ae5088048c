// Keeps the pixels whose brightness passes the threshold, the others black.
uniform sampler2D u_texture; uniform float u_threshold; varying vec2 v_texCoord; void main() { vec4 c = texture2D(u_texture, v_texCoord); float light = max(c.r, max(c.g, c.b)); gl_FragColor = light > u_threshold ? c : vec4(0.0, 0.0, 0.0, c.a); }
