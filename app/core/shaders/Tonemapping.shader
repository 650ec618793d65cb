// The tone mapper: linear up to "_Knee", then an exponential shoulder that brings any brightness
// under 1, so that a bloomed or high-dynamic-range picture keeps its bright cores without flat
// white patches while the ordinary range stays as it is. Pass 1 maps the picture with the bloom
// added first ("_BloomTex" times "_Intensity", as the bloom's own last pass adds it), in one pass
// instead of two over the whole screen.
Shader "Zandrel/Tonemapping"
Property Texture _MainTex white
Property Texture _BloomTex black
Property Float _Knee 0.8
Property Float _Intensity 0.8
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
uniform float _Knee;
in vec2 vUv;
void main() {
    vec4 c = texture(_MainTex, vUv);
    float span = 1.0 - _Knee;
    vec3 over = max(c.rgb - vec3(_Knee), vec3(0.0));
    vec3 mapped = min(c.rgb, vec3(_Knee)) + span * (vec3(1.0) - exp(-over / span));
    z_FragColor = vec4(mapped, 1.0);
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
uniform float _Knee;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb + texture(_BloomTex, vUv).rgb * _Intensity;
    float span = 1.0 - _Knee;
    vec3 over = max(c - vec3(_Knee), vec3(0.0));
    vec3 mapped = min(c, vec3(_Knee)) + span * (vec3(1.0) - exp(-over / span));
    z_FragColor = vec4(mapped, 1.0);
}
#endif
ENDGLSL
