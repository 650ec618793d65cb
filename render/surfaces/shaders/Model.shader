// The parts of a 3D model (a spacecraft, an asteroid's shape): a texture times the colour, lit by
// "_LightDir" (toward the Sun, in the model's frame) with "_ShadowIntensity" (s, 1 - s): up to s
// of the light on the side away from the Sun, 1 - s more on the lit side, so a model small on the
// screen keeps a dark side that still reads. The s part falls to half on faces turned away from
// the eye (a fill from the viewer), so that a model seen from its shaded side shows its shape
// instead of one flat colour.
Shader "Sky/Model"
Property Matrix mvp1
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Vector _LightDir 0 0 -1 0
Property Vector _ShadowIntensity 0.2 0.8 0 0
Queue Geometry
Keywords COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite On
Cull Back
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec3 vNormal;
out vec3 vToEye;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    vNormal = z_Normal;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
    // The eye is the model point the projection sends to infinity (clip w = 0 on the axis).
    vec4 eye = inverse(mvp1) * vec4(0.0, 0.0, 1.0, 0.0);
    vToEye = abs(eye.w) > 1e-20 ? eye.xyz / eye.w - z_Vertex : -eye.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform vec4 _LightDir;
uniform vec4 _ShadowIntensity;
in vec2 vUv;
in vec3 vNormal;
in vec3 vToEye;
void main() {
    vec4 albedo = texture(_MainTex, vUv) * _Color;
    vec3 n = normalize(vNormal);
    float c = max(dot(n, normalize(_LightDir.xyz)), 0.0);
    float facing = max(dot(n, normalize(vToEye)), 0.0);
    vec3 color = albedo.rgb * (_ShadowIntensity.x * (0.5 + 0.5 * facing) + _ShadowIntensity.y * c);
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    z_FragColor = vec4(color, albedo.a);
}
#endif
ENDGLSL
