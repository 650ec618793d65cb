// A cloud globe over a body: the cloud map's brightness is the layer's opacity, the clouds white
// tinted by _CloudsColor over the body colour, lit by "_LightDir" with a soft terminator. The map
// drifts by the texture offset of _CloudsTex.
// Drawn where the stencil compares with 1 by "_StencilInteriorComp" (always, unless a cut-away
// interior of the body is shown).
Shader "Sky/Clouds"
Property Matrix mvp1
Property Texture _CloudsTex black
Property Color _Color 1 1 1 1
Property Color _CloudsColor 0 0 0 1
Property Color _FadeColor 0 0 0 0
Property Vector _LightDir 0 0 -1 0
Property Vector _ShadowIntensity 0.2 0.8 0 0
Property Float _StencilInteriorComp 8
Queue Transparent
Keywords COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Back
Stencil Ref 1 Comp [_StencilInteriorComp]
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform vec4 _CloudsTex_ST;
out vec2 vUv;
out vec3 vNormal;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _CloudsTex_ST);
    vNormal = z_Normal;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CloudsTex;
uniform vec4 _Color;
uniform vec4 _CloudsColor;
uniform vec4 _FadeColor;
uniform vec4 _LightDir;
in vec2 vUv;
in vec3 vNormal;
void main() {
    float cloud = texture(_CloudsTex, vUv).r;
    float c = dot(normalize(vNormal), normalize(_LightDir.xyz));
    float light = smoothstep(-0.1, 0.3, c);
    vec3 color = (_Color.rgb * 0.8 + _CloudsColor.rgb) * light;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    z_FragColor = vec4(color, cloud * _Color.a * _CloudsColor.a);
}
#endif
ENDGLSL
