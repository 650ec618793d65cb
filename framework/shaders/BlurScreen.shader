// BlurManager's compositing: the blurred picture times "_Color", blended by its alpha.
Shader "Tarq/BlurScreen"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Pass
Blend SrcAlpha OneMinusSrcAlpha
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
uniform vec4 _Color;
in vec2 vUv;
void main() { z_FragColor = texture(_MainTex, vUv) * _Color; }
#endif
ENDGLSL
