uniform sampler2D u_texture; uniform vec4 u_blinkColor; varying vec2 v_texCoord; void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
