// The bloom: pass 0 keeps what is brighter than "_Threshold" (the excess, per channel); pass 1
// adds "_BloomTex" (that excess, blurred) times "_Intensity" to the picture.
Shader "Zandrel/Bloom"
Property Texture _MainTex white
Property Texture _BloomTex black
Property Float _Threshold 0.8
Property Float _Intensity 1.5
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
uniform float _Threshold;
in vec2 vUv;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    z_FragColor = vec4(max(c - vec3(_Threshold), vec3(0.0)) / max(1.0 - _Threshold, 1e-3), 1.0);
}
#endif
ENDGLSL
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
uniform sampler2D _BloomTex;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec4 c = texture(_MainTex, vUv);
    z_FragColor = vec4(c.rgb + texture(_BloomTex, vUv).rgb * _Intensity, c.a);
}
#endif
ENDGLSL
