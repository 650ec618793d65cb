// The stars of a constellation's model (StarGraph): one quad per star at its placed position;
// the normals carry the corner offsets times the star's size (xy) and the time at which it
// appears (z). While a selection runs (_AnimationTime > 0) each star grows from its base size to
// its selected size when its time comes.
Shader "Tarq/StarGraphVertices"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Float _BaseScale 5
Property Float _SelectedScale 20
Property Float _MinStar 1
Property Float _AnimationTime 0
Queue Transparent
Pass
Blend SrcAlpha One
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _BaseScale;
uniform float _SelectedScale;
uniform float _AnimationTime;
out vec2 vUv;
void main() {
    vec4 c = z_MatrixMVP * vec4(z_Vertex, 1.0);
    float appear = _AnimationTime > 0.0 ? clamp((_AnimationTime - z_Normal.z) / 0.15 + 1.0, 0.0, 1.0) : 0.0;
    float r = mix(_BaseScale, _SelectedScale, appear);
    c.xy += z_Normal.xy * r / (0.5 * z_ScreenParams.xy) * c.w;
    gl_Position = c;
    vUv = z_TexCoord0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUv;
void main() {
    vec4 s = texture(_MainTex, vUv);
    z_FragColor = vec4(s.rgb * _Color.rgb, s.a * _Color.a);
}
#endif
ENDGLSL
