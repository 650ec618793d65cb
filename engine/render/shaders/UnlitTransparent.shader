// A texture times a colour, blended over what is behind by its alpha; writes no depth.
Shader "Unlit/Transparent"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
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
