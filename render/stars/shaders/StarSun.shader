// The Sun as a star sprite: the star quad at the Sun's scene position (drawn with the engine's
// matrices), spread on screen to _Scale pixels (the corner offsets carry 16 x the corner), held
// between _MinRadius and _MaxRadius; the atlas cell in the first texture coordinates.
Shader "Tarq/StarSun"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Vector _CameraPos 0 0 0 0
Property Float _Alpha 1
Property Float _Scale 1
Property Float _MinRadius 8
Property Float _MaxRadius 48
Property Float _AnimationTime 0
Queue Transparent
Pass
Blend SrcAlpha One
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _Scale;
uniform float _MinRadius;
uniform float _MaxRadius;
out vec2 vUv;
void main() {
    vec4 c = z_MatrixMVP * vec4(z_Vertex, 1.0);
    float r = clamp(_Scale * abs(z_TexCoord1.x) / 16.0, _MinRadius, _MaxRadius);
    c.xy += sign(z_TexCoord1) * r / (0.5 * z_ScreenParams.xy) * c.w;
    gl_Position = c;
    vUv = z_TexCoord0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
in vec2 vUv;
void main() {
    vec4 s = texture(_MainTex, vUv);
    z_FragColor = vec4(s.rgb * _Color.rgb, s.a * _Color.a * _Alpha);
}
#endif
ENDGLSL
