// The picture with the blurred glow added in proportion to the bloom intensity.
uniform sampler2D u_texture; uniform sampler2D u_bloomTexture; uniform float u_bloomIntensity; varying vec2 v_texCoord; void main() { vec4 c = texture2D(u_texture, v_texCoord); vec4 glow = texture2D(u_bloomTexture, v_texCoord); gl_FragColor = vec4(c.rgb + glow.rgb * u_bloomIntensity, c.a); }
