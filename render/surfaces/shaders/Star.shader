// A star's globe drawn close up: a bright disc darkened toward the limb by the linear law
// I(mu) / I(1) = 1 - u (1 - mu), u = _Power / 5 (the template's 3 gives u = 0.6, the Eddington
// grey atmosphere's (2 + 3 mu) / 5, near the Sun's visible-light value), mottled by
// granulation cells that drift between two phases of _AnimPhase (p, p + 0.5, weight of the
// first, 0) with a cell density _Density, tinted by _DetailColor and _Detail2Color (the two
// granulation layers) and _ActivityColor (the brighter cell centres, which lean toward it by at
// most a third over a wide band: a full mix over a narrow one turned the brightest centres into
// pale specks a pixel or two across). Placed by "mvp1".
// FAKE_DISTANCE grows the globe about its centre by _FakeDistance so that a star far away keeps
// a visible disc.
Shader "Sky/Star"
Property Matrix mvp1
Property Vector _DetailColor 1 0.8 0.4 0
Property Vector _Detail2Color 1 0.6 0.2 0
Property Vector _ActivityColor 1 1 0.8 0
Property Vector _AnimPhase 0 0.5 1 0
Property Float _Power 3
Property Float _Density 10
Property Float _FakeDistance 1
Queue Geometry
Keywords FAKE_DISTANCE
Pass
Cull Back
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform float _FakeDistance;
out vec3 vLocal;
out vec3 vNormal;
out vec3 vToCamera;
void main() {
    vec3 p = z_Vertex;
#ifdef FAKE_DISTANCE
    p *= _FakeDistance;
#endif
    vec4 world = z_ObjectToWorld * vec4(p, 1.0);
    vLocal = normalize(z_Vertex);
    vNormal = mat3(z_ObjectToWorld) * z_Normal;
    vToCamera = z_WorldSpaceCameraPos - world.xyz;
    gl_Position = mvp1 * vec4(p, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _DetailColor;
uniform vec4 _Detail2Color;
uniform vec4 _ActivityColor;
uniform vec4 _AnimPhase;
uniform float _Power;
uniform float _Density;
in vec3 vLocal;
in vec3 vNormal;
in vec3 vToCamera;
float hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
float cells(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
void main() {
    float mu = clamp(dot(normalize(vNormal), normalize(vToCamera)), 0.0, 1.0);
    float u = clamp(_Power / 5.0, 0.0, 1.0);
    float limb = 1.0 - u * (1.0 - mu);
    vec3 q = vLocal * _Density;
    float a = cells(q + vec3(_AnimPhase.x * 4.0));
    float b = cells(q * 1.7 - vec3(_AnimPhase.y * 4.0));
    float g = mix(b, a, _AnimPhase.z);
    vec3 color = mix(_DetailColor.rgb, _Detail2Color.rgb, g);
    color = mix(color, _ActivityColor.rgb, 0.35 * smoothstep(0.5, 1.0, g));
    z_FragColor = vec4(color * limb, 1.0);
}
#endif
ENDGLSL
