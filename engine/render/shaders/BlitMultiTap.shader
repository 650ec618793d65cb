// Graphics.BlitMultiTap: the mean of the source at up to eight offsets (texture coordinates).
Shader "Hidden/BlitMultiTap"
Property Texture _MainTex white
Pass
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
uniform vec2 z_TapOffsets[8];
uniform int z_TapCount;
#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = z_TexCoord0;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 vUv;
void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < z_TapCount; ++i) sum += texture(_MainTex, vUv + z_TapOffsets[i]);
    z_FragColor = sum / float(max(z_TapCount, 1));
}
#endif
ENDGLSL
