// The Sun's halo: one quad turned to face the camera, its glow (_MainTex) in the halo's colour
// added to what lies behind; _Color's alpha carries the opacity and fade. Drawn before the Sun's
// globe, which covers the glow's bright core. FAKE_DISTANCE: as the corona's planes, the quad is
// drawn _FakeDistance times larger about _WorldPosition when the Sun is too small on screen.
Shader "Tarq/Halo"
Property Texture _MainTex black
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Vector _WorldPosition 0 0 0 0
Property Float _FakeDistance 1
Queue Transparent
Keywords FAKE_DISTANCE COLOR_POST_EFFECT_ON
Pass
Blend One One
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _WorldPosition;
uniform float _FakeDistance;
out vec2 vUv;
void main() {
    vec3 world = (z_ObjectToWorld * vec4(z_Vertex, 1.0)).xyz;
#ifdef FAKE_DISTANCE
    world = _WorldPosition.xyz + (world - _WorldPosition.xyz) * _FakeDistance;
#endif
    vUv = z_TexCoord0;
    gl_Position = z_MatrixVP * vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
in vec2 vUv;
void main() {
    // Half its image: with the corona, the glow at the limb stays below the limb's own light.
    float glow = 0.5 * texture(_MainTex, vUv).a * _Color.a;
    vec3 color = _Color.rgb * glow;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb * glow, _FadeColor.a);
#endif
    z_FragColor = vec4(color, 0.0);
}
#endif
ENDGLSL
