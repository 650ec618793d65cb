// A planet's ring disk: the ring mesh's u runs from the inner edge (0) to the outer (1) and reads
// the ring's colour and opacity from _MainTex; the disk is turned so that its local -z faces the
// Sun, and the planet's shadow, drawn in _ShadowTex behind the planet (toward +z), is read at the
// point's place in the disk (x and z over the outer radius, _ShadowTex's scale stretching it as
// the Sun nears the ring plane). Drawn after the globe without writing depth: the part of the disk
// behind the globe fails the depth test, the part in front covers it.
Shader "Sky/Ring"
Property Matrix mvp1
Property Texture _MainTex white
Property Texture _ShadowTex white
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Vector _LightDir 0 0 -1 0
Property Vector _ShadowIntensity 0.2 0.8 0 0
Property Float _OuterRadius 1
Queue Transparent
Keywords COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform vec4 _ShadowTex_ST;
uniform float _OuterRadius;
out vec2 vUv;
out vec2 vShadowUv;
void main() {
    vUv = z_TexCoord0;
    vec2 disk = z_Vertex.xz / (2.0 * _OuterRadius);
    vShadowUv = vec2(0.5 + disk.x * _ShadowTex_ST.x, 0.5 + disk.y * _ShadowTex_ST.y);
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ShadowTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform vec4 _LightDir;
in vec2 vUv;
in vec2 vShadowUv;
void main() {
    vec4 ring = texture(_MainTex, vUv) * _Color;
    float shade = texture(_ShadowTex, vShadowUv).r;
    vec3 color = ring.rgb * shade;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    z_FragColor = vec4(color, ring.a);
}
#endif
ENDGLSL
