uniform sampler2D u_texture; uniform vec3 u_rt; uniform vec3 u_gt; uniform vec3 u_bt; varying vec2 v_texCoord; void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
