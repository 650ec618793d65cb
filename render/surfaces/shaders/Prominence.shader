// The Sun's prominences: glowing arcs added to the picture. Every vertex carries its own start
// delay and its arc's duration in the second texture coordinate; its phase in its own cycle,
// fract((time + delay) / duration), brightens and dims it and lifts it slightly away from the Sun's
// centre (the object's origin), so that the gas seems to flow along a still arc. The first
// texture coordinate runs along the arc (u) and across its ribbon (v): the glow is brightest on
// the ribbon's middle line and fades to nothing at its edges and at the arc's feet.
// The gas glows in "_Tint" (the red of hydrogen) times "_Color" (the star's colour and the surface's
// fade); "_DistanceFade" (0 to 1, from the Sun's apparent size) and the colour's alpha scale it all.
// Gas seen across the Sun's disc ("_DiscCentre", world position and radius in w) is not drawn: the
// globe's depth is its own body's projection's and cannot hide the far arcs, and the near ones would
// lie as bright loops on the brighter disc.
Shader "Sky/Prominence"
Property Color _Color 1 1 1 1
Property Color _Tint 1 0.45 0.35 1
Property Color _FadeColor 0 0 0 0
Property Float _DistanceFade 1
Property Vector _DiscCentre 0 0 0 0
Queue Transparent
Keywords COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha One
ZWrite Off
ZTest LEqual
Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
out float vPulse;
out vec3 vWorld;
void main() {
    const float TAU = 6.2831853;
    float duration = max(z_TexCoord1.y, 0.001);
    float phase = fract((z_Time.y + z_TexCoord1.x) / duration);
    float wave = sin(TAU * phase);
    vPulse = 0.7 + 0.3 * wave;
    vec3 p = z_Vertex * (1.0 + 0.015 * (wave + 1.0));
    vUv = z_TexCoord0;
    vWorld = (z_ObjectToWorld * vec4(p, 1.0)).xyz;
    gl_Position = z_MatrixMVP * vec4(p, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _Tint;
uniform vec4 _FadeColor;
uniform float _DistanceFade;
uniform vec4 _DiscCentre;
in vec2 vUv;
in float vPulse;
in vec3 vWorld;
void main() {
    vec3 ray = normalize(vWorld - z_WorldSpaceCameraPos);
    vec3 toCentre = _DiscCentre.xyz - z_WorldSpaceCameraPos;
    float along = dot(toCentre, ray);
    float miss = sqrt(max(dot(toCentre, toCentre) - along * along, 0.0));
    float offDisc = _DiscCentre.w > 0.0 && along > 0.0 ? smoothstep(0.97 * _DiscCentre.w, _DiscCentre.w, miss) : 1.0;
    if (offDisc <= 0.0) discard;
    float across = 1.0 - abs(2.0 * vUv.y - 1.0);
    float feet = smoothstep(0.0, 0.12, vUv.x) * smoothstep(0.0, 0.12, 1.0 - vUv.x);
    float glow = across * feet * vPulse * offDisc;
    vec3 color = _Tint.rgb * _Color.rgb;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    z_FragColor = vec4(color, clamp(glow * _Color.a * _DistanceFade, 0.0, 1.0));
}
#endif
ENDGLSL
