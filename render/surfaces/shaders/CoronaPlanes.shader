// The Sun's corona: a cloud of planes through the Sun's centre, each textured with the corona
// image (_MainTex, premultiplied) and added to what lies behind. A plane fades as it turns edge-on
// to the camera (|cos| of the angle between its normal and the view, to the power _FadePower), so
// that no plane shows as a line, and _ClipPower deepens the image's faint parts (its brightness
// to that power) so that the streamers stand apart. _Color's alpha carries the opacity and fade.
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
void main() {
    vec3 world = (z_ObjectToWorld * vec4(z_Vertex, 1.0)).xyz;
    vec3 normal = normalize(mat3(z_ObjectToWorld) * z_Normal);
    vec3 view = normalize(z_WorldSpaceCameraPos - world);
    vFacing = pow(abs(dot(normal, view)), _FadePower);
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
uniform float _ClipPower;
in vec2 vUv;
in float vFacing;
void main() {
    vec4 corona = texture(_MainTex, vUv);
    float brightness = corona.a > 0.0 ? pow(corona.a, _ClipPower - 1.0) : 0.0;
    vec3 color = corona.rgb * brightness * vFacing * _Color.a;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb * brightness * vFacing * _Color.a, _FadeColor.a);
#endif
    z_FragColor = vec4(color, 0.0);
}
#endif
ENDGLSL
