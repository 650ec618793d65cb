// Text of a dynamic font: the glyph atlas holds coverage in alpha; the colour is the vertex
// colour times "_Color", its alpha times the coverage, blended over what is behind; both faces,
// no depth written.
Shader "GUI/Text Shader"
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
void main() {
    vec4 c = vColor * _Color;
    z_FragColor = vec4(c.rgb, c.a * texture(_MainTex, vUv).a);
}
#endif
ENDGLSL
