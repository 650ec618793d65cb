// The Sun's prominences: glowing arcs added to the picture. Every vertex carries its own start
// delay and its arc's duration in the second texture coordinate; its phase in its own cycle,
// fract((time + delay) / duration), brightens and dims the gas there, so that knots of light drift
// along a still arc (the arc itself stays put: vertices lifted each by its own phase would twist
// the band into jagged slivers).
// The arc's mesh lies on its middle line (each vertex pair at one point, the arc's tangent as the
// normal): the vertex shader spreads each pair across the sight line by "_HalfWidth" (item units,
// scaled with the item), so the arc is a tube that shows the same soft band from every side (a flat
// ribbon seen on its edge is a bright line a pixel wide, a spark rather than gas). The first
// texture coordinate runs along the arc (u) and across the band (v): the glow is brightest on its
// middle line and fades smoothly to nothing at its edges and at the arc's feet.
// The gas glows in "_Tint" (the pink red of hydrogen) times "_Color" (the star's colour and the
// surface's fade); "_DistanceFade" (0 to 1, from the Sun's apparent size) and the colour's alpha
// scale it all, and "_Strength" is the glow's peak: gas well below the corona's and halo's white,
// added over it, stays red and fainter than the disc. The light is added as a screen (what is
// behind is dimmed by the gas's own light), so arcs crossing on the screen or seen along their
// length grow brighter without burning white.
// Gas seen across the Sun's disc ("_DiscCentre", world position and radius in w) is not drawn: the
// globe's depth is its own body's projection's and cannot hide the far arcs, and the near ones would
// lie as bright loops on the brighter disc.
Shader "Sky/Prominence"
Property Color _Color 1 1 1 1
Property Color _Tint 1 0.25 0.32 1
Property Float _Strength 0.35
Property Float _HalfWidth 0.4
Property Color _FadeColor 0 0 0 0
Property Float _DistanceFade 1
Property Vector _DiscCentre 0 0 0 0
Queue Transparent
Keywords COLOR_POST_EFFECT_ON
Pass
Blend One OneMinusSrcColor
ZWrite Off
ZTest LEqual
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _HalfWidth;
out vec2 vUv;
out float vPulse;
out vec3 vWorld;
out float vSideways;
void main() {
    const float TAU = 6.2831853;
    float duration = max(z_TexCoord1.y, 0.001);
    float phase = fract((z_Time.y + z_TexCoord1.x) / duration);
    vPulse = 0.65 + 0.35 * sin(TAU * phase);
    vUv = z_TexCoord0;
    vec3 middle = (z_ObjectToWorld * vec4(z_Vertex, 1.0)).xyz;
    mat3 toWorld = mat3(z_ObjectToWorld);
    // Toward the eye: from the point to the camera, or along the camera's axis when it is
    // orthographic (its projection's last element is 1 then).
    vec3 axis = vec3(z_MatrixV[0][2], z_MatrixV[1][2], z_MatrixV[2][2]);
    vec3 toEye = z_MatrixP[3][3] > 0.5 ? axis : z_WorldSpaceCameraPos - middle;
    vec3 tangent = toWorld * z_Normal;
    vec3 side = cross(tangent, toEye);
    float sideLength = length(side);
    // Where the arc runs along the sight line its band has no direction across it: such a piece
    // is short on the screen and fades out, instead of folding into a bright knot.
    vSideways = sideLength / max(length(tangent) * length(toEye), 1e-20);
    side = sideLength > 0.0 ? side / sideLength : vec3(0.0);
    vWorld = middle + side * ((2.0 * z_TexCoord0.y - 1.0) * _HalfWidth * length(toWorld[0]));
    gl_Position = z_MatrixVP * vec4(vWorld, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _Tint;
uniform vec4 _FadeColor;
uniform float _DistanceFade;
uniform vec4 _DiscCentre;
uniform float _Strength;
in vec2 vUv;
in float vPulse;
in vec3 vWorld;
in float vSideways;
void main() {
    // The sight line through this point: from the camera, or along its axis when it is orthographic.
    vec3 axis = vec3(z_MatrixV[0][2], z_MatrixV[1][2], z_MatrixV[2][2]);
    vec3 ray = z_MatrixP[3][3] > 0.5 ? -normalize(axis) : normalize(vWorld - z_WorldSpaceCameraPos);
    vec3 toCentre = _DiscCentre.xyz - vWorld;
    float along = dot(toCentre, ray);
    float miss = sqrt(max(dot(toCentre, toCentre) - along * along, 0.0));
    float offDisc = _DiscCentre.w > 0.0 ? smoothstep(0.97 * _DiscCentre.w, _DiscCentre.w, miss) : 1.0;
    if (offDisc <= 0.0) discard;
    float across = smoothstep(0.0, 1.0, 1.0 - abs(2.0 * vUv.y - 1.0));
    float feet = smoothstep(0.0, 0.15, vUv.x) * smoothstep(0.0, 0.15, 1.0 - vUv.x);
    float glow = _Strength * across * feet * vPulse * offDisc * smoothstep(0.3, 0.7, vSideways);
    vec3 color = _Tint.rgb * _Color.rgb;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    float a = clamp(glow * _Color.a * _DistanceFade, 0.0, 1.0);
    z_FragColor = vec4(color * a, a);
}
#endif
ENDGLSL
