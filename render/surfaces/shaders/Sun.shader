// The Sun's globe (and a close star's): a bright disc darkened toward the limb. Placed by "mvp1"
// (the body's object matrix). μ, the cosine between the surface normal and the line to the
// camera, reads the brightness gradient _LightTex (limb at u = 0, centre at u = 1); two
// granulation maps scrolling in opposite directions (their texture offsets) mottle it by a
// tenth. The rim is smoothed over a band that narrows as _AAFactor grows with the disc's size on
// screen. COLOR_POST_EFFECT_ON mixes in the fade colour by its alpha.
Shader "Sky/Sun"
Property Matrix mvp1
Property Texture _LightTex white
Property Texture _DetailLTex gray
Property Texture _DetailRTex gray
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Float _AAFactor 1
Queue Transparent
Keywords COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha OneMinusSrcAlpha
Cull Back
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform vec4 _DetailLTex_ST;
uniform vec4 _DetailRTex_ST;
out vec2 vDetailL;
out vec2 vDetailR;
out vec3 vNormal;
out vec3 vToCamera;
void main() {
    vDetailL = Z_TRANSFORM_TEX(z_TexCoord0, _DetailLTex_ST);
    vDetailR = Z_TRANSFORM_TEX(z_TexCoord0, _DetailRTex_ST);
    vec4 world = z_ObjectToWorld * vec4(z_Vertex, 1.0);
    vNormal = mat3(z_ObjectToWorld) * z_Normal;
    vToCamera = z_WorldSpaceCameraPos - world.xyz;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _LightTex;
uniform sampler2D _DetailLTex;
uniform sampler2D _DetailRTex;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform float _AAFactor;
in vec2 vDetailL;
in vec2 vDetailR;
in vec3 vNormal;
in vec3 vToCamera;
void main() {
    float mu = clamp(dot(normalize(vNormal), normalize(vToCamera)), 0.0, 1.0);
    vec3 light = texture(_LightTex, vec2(mu, 0.5)).rgb;
    float detail = 0.5 * (texture(_DetailLTex, vDetailL).r + texture(_DetailRTex, vDetailR).r);
    vec3 color = light * _Color.rgb * (0.9 + 0.2 * detail);
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    float rim = clamp(mu * 4.0 * _AAFactor, 0.0, 1.0);
    z_FragColor = vec4(color, _Color.a * rim);
}
#endif
ENDGLSL
