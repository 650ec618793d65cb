// A band behind scrolled text that fades it in: texture x vertex colour x "_Color", its alpha
// ramping from clear at the band's top edge to full at its bottom edge, and "_Full" (0 to 1)
// raising the whole band toward full alpha.
Shader "Interface/DetailBackground"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Float _Full 0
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
    gl_Position = z_MatrixMVP * vec4(z_Vertex.xyz, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Full;
in vec2 vUv;
in vec4 vColor;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor * _Color;
    float ramp = clamp(1.0 - vUv.y, 0.0, 1.0);
    z_FragColor = vec4(c.rgb, c.a * mix(ramp, 1.0, clamp(_Full, 0.0, 1.0)));
}
#endif
ENDGLSL
