// The lit globe of a planet, a moon or the Earth. Placed by "mvp1" (the body's double-precision
// object matrix); lit by "_LightDir" (toward the Sun, in the globe's frame) through the lighting
// lookup: row (cos + 1) / 2 of the gradient gives the light's colour, so the terminator's width
// and tint are the template's. On top, by keyword:
//   CLOUDS_ON       the Earth's clouds from _CloudsTex, two layers offset by the phases of
//                   _AnimPhase (p, p + 0.5, weight of the first, 0)
//   FLOW_ON         the cloud bands of a gas planet: the main texture in the same two phases,
//                   drifting along latitude bands, by _CloudsIntensity
//   NIGHT_ON        city lights from _NightTex on the dark side, coloured and faded by _NightColor
//   SHADOW_1        an eclipse shadow: the distance of the point from the shadow axis reads the
//                   shadow lookup, its lower half the umbra (distance x UmbraK), its upper half
//                   the penumbra (0.5 + depth into it x PenumbraK), white beyond
//   RINGSHADOW_ON   the ring's shadow: the point through shadowMatrix into the ring's unit-circle
//                   frame; between the inner edge k and 1, on the far side of the ring plane from
//                   the Sun, the ring's opacity from shadowTexture darkens it
//   COLOR_POST_EFFECT_ON  the fade colour mixed in by its alpha
// A rim light (_RimColor, sharpness _Power) hugs the lit limb, fading into the night by _Density.
// Drawn where the stencil compares with 1 by "_StencilInteriorComp" (always, unless a cut-away
// interior of the body is shown: then "equal", only over its shells).
Shader "Sky/Planet"
Property Matrix mvp1
Property Texture _MainTex white
Property Texture _CloudsTex black
Property Texture _NightTex black
Property Texture _LightingLut white
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Color _RimColor 0 0 0 0
Property Vector _LightDir 0 0 -1 0
Property Vector _ShadowIntensity 0.2 0.8 0 0
Property Float _Power 3
Property Float _Density 10
Property Vector _NightColor 0 0 0 0
Property Vector _AnimPhase 0 0.5 1 0
Property Float _CloudsIntensity 1
Property Texture _Shadow1Texture white
Property Vector _Shadow1SP 0 0 0 0
Property Vector _Shadow1SPNormal 0 0 1 0
Property Float _Shadow1SPDistance 0
Property Float _Shadow1ShadowSize 0
Property Float _Shadow1PenumbraSize 0
Property Float _Shadow1UmbraK 0
Property Float _Shadow1PenumbraK 0
Property Vector _ShadowSRPos 0 0 0 0
Property Matrix shadowMatrix
Property Vector shadowValues 0.5 2 41 0
Property Texture shadowTexture white
Property Float _StencilInteriorComp 8
Queue Geometry
Keywords CLOUDS_ON FLOW_ON NIGHT_ON SHADOW_1 RINGSHADOW_ON COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite On
Cull Back
Stencil Ref 1 Comp [_StencilInteriorComp]
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
out vec2 vUv;
out vec3 vLocal;
out vec3 vNormal;
out vec3 vOffset;
out vec3 vView;
void main() {
    vUv = z_TexCoord0;
    vLocal = z_Vertex;
    vNormal = z_Normal;
    // The point's offset from the globe's centre in the scene's orientation and scale: added to
    // the receiver's position it places the point for the eclipse shadow without the large
    // translation's rounding.
    vOffset = mat3(z_ObjectToWorld) * z_Vertex;
    vView = (z_WorldToObject * vec4(z_WorldSpaceCameraPos, 1.0)).xyz - z_Vertex;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _CloudsTex;
uniform sampler2D _NightTex;
uniform sampler2D _LightingLut;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform vec4 _RimColor;
uniform vec4 _LightDir;
uniform float _Power;
uniform float _Density;
uniform vec4 _NightColor;
uniform vec4 _AnimPhase;
uniform float _CloudsIntensity;
uniform sampler2D _Shadow1Texture;
uniform vec4 _Shadow1SP;
uniform vec4 _Shadow1SPNormal;
uniform float _Shadow1ShadowSize;
uniform float _Shadow1PenumbraSize;
uniform float _Shadow1UmbraK;
uniform float _Shadow1PenumbraK;
uniform vec4 _ShadowSRPos;
uniform mat4 shadowMatrix;
uniform vec4 shadowValues;
uniform sampler2D shadowTexture;
in vec2 vUv;
in vec3 vLocal;
in vec3 vNormal;
in vec3 vOffset;
in vec3 vView;
// Texture widths a phase moves a layer: small, so that the phases' wrap goes unseen.
const float PhaseDrift = 0.004;

vec4 TwoPhases(sampler2D tex, vec2 uv, vec2 drift) {
    vec4 a = texture(tex, uv + drift * _AnimPhase.x);
    vec4 b = texture(tex, uv + drift * _AnimPhase.y);
    return mix(b, a, _AnimPhase.z);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = normalize(_LightDir.xyz);
    float c = dot(n, toLight);
    vec3 light = texture(_LightingLut, vec2(0.5, c * 0.5 + 0.5)).rgb;
    vec4 albedo;
#ifdef FLOW_ON
    // Neighbouring latitude bands drift in opposite directions.
    float band = sign(sin(vUv.y * 3.14159265 * 24.0));
    albedo = mix(texture(_MainTex, vUv), TwoPhases(_MainTex, vUv, vec2(band * PhaseDrift, 0.0)), _CloudsIntensity);
#else
    albedo = texture(_MainTex, vUv);
#endif
#ifdef CLOUDS_ON
    float cloud = TwoPhases(_CloudsTex, vUv, vec2(PhaseDrift, 0.0)).r;
    albedo.rgb = mix(albedo.rgb, vec3(1.0), cloud * _CloudsIntensity);
#endif
#ifdef SHADOW_1
    vec3 axis = -_Shadow1SPNormal.xyz;
    vec3 d = _ShadowSRPos.xyz + vOffset - _Shadow1SP.xyz;
    float r = length(d - dot(d, axis) * axis);
    float umbra = _Shadow1ShadowSize - _Shadow1PenumbraSize;
    float row = r < umbra ? r * _Shadow1UmbraK : 0.5 + (r - umbra) * _Shadow1PenumbraK;
    light *= texture(_Shadow1Texture, vec2(0.5, clamp(row, 0.0, 1.0))).rgb;
#endif
#ifdef RINGSHADOW_ON
    vec2 ring = (shadowMatrix * vec4(vLocal, 1.0)).xy;
    float across = (length(ring) - shadowValues.x) * shadowValues.y;
    if (vLocal.y * toLight.y < 0.0 && across >= 0.0 && across <= 1.0)
        light *= 1.0 - 0.9 * texture(shadowTexture, vec2(across, 0.5)).a;
#endif
    vec3 color = albedo.rgb * light * _Color.rgb;
#ifdef NIGHT_ON
    float dark = 1.0 - smoothstep(-0.15, 0.05, c);
    color += texture(_NightTex, vUv).rgb * _NightColor.rgb * (0.5 * _NightColor.a * dark);
#endif
    float facing = max(dot(n, normalize(vView)), 0.0);
    color += _RimColor.rgb * _RimColor.a * pow(1.0 - facing, _Power) * clamp(c * _Density + 0.5, 0.0, 1.0);
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    z_FragColor = vec4(color, albedo.a * _Color.a);
}
#endif
ENDGLSL
