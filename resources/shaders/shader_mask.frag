// Black over the screen at the sprite's opacity, cut away where the hole nodes were captured, with soft edges.
uniform sampler2D u_texture; varying vec2 v_texCoord; varying vec4 v_fragmentColor; void main() { float hole = smoothstep(0.0, 0.6, texture2D(u_texture, v_texCoord).a); gl_FragColor = vec4(0.0, 0.0, 0.0, (1.0 - hole) * v_fragmentColor.a); }
