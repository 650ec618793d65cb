// The plain copy of Graphics.Blit and DrawTexture.
Shader "Hidden/BlitCopy"
Property Texture _MainTex white
Pass
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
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
void main() { z_FragColor = texture(_MainTex, vUv); }
#endif
ENDGLSL
