// Paints the drawn pixels in u_blinkColor, scaled by the texture's alpha.
uniform sampler2D u_texture; uniform vec4 u_blinkColor; varying vec2 v_texCoord; void main() { gl_FragColor = u_blinkColor * texture2D(u_texture, v_texCoord).a; }
