uniform sampler2D u_texture; uniform float u_time; varying vec2 v_texCoord; void main() { vec4 c = texture2D(u_texture, v_texCoord); gl_FragColor = c * u_time; }
