// A masked interface sprite: the picture (first texture coordinates) times the vertex colour,
// its alpha times the mask's alpha ("_MaskTex", second texture coordinates); clear where the
// mask is clear. Blended by alpha, both faces, no depth.
Shader "Interface/MaskedSprite"
Property Texture _MainTex white
Property Texture _MaskTex white
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
out vec2 vMaskUv;
out vec4 vColor;
void main() {
    vUv = z_TexCoord0;
    vMaskUv = z_TexCoord1;
    vColor = z_Color;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _Color;
in vec2 vUv;
in vec2 vMaskUv;
in vec4 vColor;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor * _Color;
    z_FragColor = vec4(c.rgb, c.a * texture(_MaskTex, vMaskUv).a);
}
#endif
ENDGLSL
