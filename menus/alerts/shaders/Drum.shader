// A picker drum's text: glyphs of a dynamic font (coverage in the atlas's alpha) bent round the
// drum's cylinder. Only the half that faces the camera is drawn; the item in the band of
// "_Central" pixels about the drum's centre line is drawn at full strength, the others faded.
Shader "Interface/Drum"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Float _Central 10
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 vUv;
out float vDy;
out float vFacing;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    vec4 world = z_ObjectToWorld * vec4(z_Vertex.xyz, 1.0);
    vec4 centre = z_ObjectToWorld * vec4(0.0, 0.0, 0.0, 1.0);
    vDy = world.y - centre.y;
    // In view space the camera looks along -z: the near half lies above the axis's depth.
    vFacing = (z_MatrixV * world).z - (z_MatrixV * centre).z;
    gl_Position = z_MatrixMVP * vec4(z_Vertex.xyz, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Central;
in vec2 vUv;
in float vDy;
in float vFacing;
void main() {
    if (vFacing <= 0.0) discard;
    float strength = abs(vDy) <= _Central ? 1.0 : 0.45;
    z_FragColor = vec4(_Color.rgb, _Color.a * strength * texture(_MainTex, vUv).a);
}
#endif
ENDGLSL
