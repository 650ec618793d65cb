// The Sun's corona: a cloud of planes through the Sun's centre, each textured with the corona
// image (_MainTex, premultiplied) and added to what lies behind. A plane fades as it turns edge-on
// to the camera (|cos| of the angle between its normal and the view, to the power _FadePower), so
// that no plane shows as a line, and _ClipPower deepens the image's faint parts (its brightness
// to that power) so that the streamers stand apart. _Color's alpha carries the opacity and fade.
// The planes pass through the Sun's globe, whose depth is not comparable with theirs (the globe
// is placed by its body's own projection): every part of a plane seen across the disc of
// radius _DiscRadius (world units) about _WorldPosition is dropped, with a soft edge just
// inside the limb. The disc thus hides the far halves, and the near halves do not streak over it.
// FAKE_DISTANCE: when the Sun is too small on screen, the planes are drawn as if it were
// _FakeDistance times nearer (scaled by that factor about _WorldPosition, its centre).
Shader "Tarq/CoronaPlanes"
Property Texture _MainTex black
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Vector _WorldPosition 0 0 0 0
Property Float _FadePower 2
Property Float _ClipPower 2
Property Float _FakeDistance 1
Property Float _DiscRadius 0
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
uniform float _FadePower;
out vec2 vUv;
out float vFacing;
out vec3 vWorld;
void main() {
    vec3 world = (z_ObjectToWorld * vec4(z_Vertex, 1.0)).xyz;
    vec3 normal = normalize(mat3(z_ObjectToWorld) * z_Normal);
    vec3 view = normalize(z_WorldSpaceCameraPos - world);
    vFacing = pow(abs(dot(normal, view)), _FadePower);
#ifdef FAKE_DISTANCE
    world = _WorldPosition.xyz + (world - _WorldPosition.xyz) * _FakeDistance;
#endif
    vUv = z_TexCoord0;
    vWorld = world;
    gl_Position = z_MatrixVP * vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform float _ClipPower;
uniform vec4 _WorldPosition;
uniform float _DiscRadius;
uniform float _FakeDistance;
in vec2 vUv;
in float vFacing;
in vec3 vWorld;
// 1 where the line of sight to this point misses the Sun's disc, 0 across it.
float OffDisc() {
    float r = _DiscRadius;
#ifdef FAKE_DISTANCE
    r *= _FakeDistance;
#endif
    if (r <= 0.0) return 1.0;
    vec3 ray = normalize(vWorld - z_WorldSpaceCameraPos);
    vec3 toCentre = _WorldPosition.xyz - z_WorldSpaceCameraPos;
    float along = dot(toCentre, ray);
    if (along <= 0.0) return 1.0;
    float miss = sqrt(max(dot(toCentre, toCentre) - along * along, 0.0));
    return smoothstep(0.97 * r, r, miss);
}
// The planes overlap most at the limb: each adds this share of its image, so that the glow just
// outside the limb stays below the limb's own light (a corona, not a bright ring).
const float Strength = 0.3;
void main() {
    float offDisc = OffDisc();
    if (offDisc <= 0.0) discard;
    vec4 corona = texture(_MainTex, vUv);
    float brightness = corona.a > 0.0 ? pow(corona.a, _ClipPower - 1.0) : 0.0;
    float k = Strength * brightness * vFacing * _Color.a * offDisc;
    vec3 color = corona.rgb * k;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb * k, _FadeColor.a);
#endif
    z_FragColor = vec4(color, 0.0);
}
#endif
ENDGLSL
