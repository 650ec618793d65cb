// A texture (with its offset and scale) times a colour, unlit and opaque.
Shader "Unlit/Texture"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Pass
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 vUv;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUv;
void main() { z_FragColor = texture(_MainTex, vUv) * _Color; }
#endif
ENDGLSL
