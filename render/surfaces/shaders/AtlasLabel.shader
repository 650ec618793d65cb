// The names of a planet's atlas features, lying on a sphere just above the globe: the glyph
// atlas's coverage in alpha, tinted by "_Color" and faded by "_Alpha"; placed by "mvp1" (the
// body's matrix). "PSS" (planet size on screen, in screen sides) is carried for the label choice.
Shader "Sky/AtlasLabel"
Property Matrix mvp1
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Float _Alpha 0
Property Float PSS 0
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform vec4 _MainTex_ST;
out vec2 vUv;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
in vec2 vUv;
void main() { z_FragColor = vec4(_Color.rgb, _Color.a * _Alpha * texture(_MainTex, vUv).a); }
#endif
ENDGLSL
