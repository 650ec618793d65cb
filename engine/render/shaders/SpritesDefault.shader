// Sprites and interface quads: texture times vertex colour times "_Color", blended by alpha,
// both faces, no depth.
Shader "Sprites/Default"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    vColor = z_Color;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUv;
in vec4 vColor;
void main() { z_FragColor = texture(_MainTex, vUv) * vColor * _Color; }
#endif
ENDGLSL
