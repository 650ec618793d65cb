// The outer shell of a planet's atmosphere, the glow around and over its limb: drawn on its back
// faces (seen from outside or from within), behind whatever the globe hides. In the shader's
// frame ("_WorldToLocal") the top of the atmosphere is the unit sphere. For each pixel:
//   - the ray from the camera through the pixel crosses the shell from its entry (keyword SGT_A:
//     the camera is above the atmosphere; else from the camera itself) to its exit; its length
//     times "_HorizonLengthRecip" (1 at the longest ray that still misses the ground) is the
//     depth d in [0, 1];
//   - density = d ^ "_Power" × "_AtmosphereScale" reads "_AtmosphereLut" (colour and opacity by
//     density), so the glow falls off toward the top as the exponent grows;
//   - the sun angle where the ray runs deepest reads "_LightingLut" (0 = night, 1 = day; alpha its
//     brightness), toward "_LightDir";
//   - forward Mie scattering ("_Mie", the Henyey-Greenstein terms (-2g, 1 - g², 1 + g², strength))
//     and Rayleigh scattering (0.75 (1 + cos²) "_Rayleigh") of the light coming from
//     "_LightPosition" add to the lit colour;
//   - "_Color" tints it, "_DistanceFade" fades it with the planet's apparent size, and
//     COLOR_POST_EFFECT_ON mixes in "_FadeColor". The result is premultiplied.
// Drawn where the stencil compares with 1 by "_StencilInteriorComp" (always, unless a cut-away
// interior of the body is shown).
Shader "Tarq/AtmosphereOuter"
Property Matrix mvp1
Property Matrix _WorldToLocal
Property Texture _AtmosphereLut white
Property Texture _LightingLut white
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Vector _LightDir 0 0 1 0
Property Vector _LightPosition 0 0 10000 0
Property Vector _Mie 0 1 1 0
Property Float _Rayleigh 0.1
Property Float _AtmosphereScale 1
Property Float _HorizonLengthRecip 1
Property Float _Power 3
Property Float _DistanceFade 1
Property Float _StencilInteriorComp 8
Queue 2000
Keywords SGT_A COLOR_POST_EFFECT_ON
Pass
Blend One OneMinusSrcAlpha
ZTest LEqual
ZWrite Off
Cull Front
Stencil Ref 1 Comp [_StencilInteriorComp]
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform mat4 _WorldToLocal;
uniform vec4 _LightPosition;
// The point in the shader's frame (affine in the vertex, so interpolated as the fragment's own),
// and the camera and the light there, the same for every fragment.
out vec3 vLocal;
flat out vec3 vCamera;
flat out vec3 vLightPoint;
void main() {
    vLocal = (_WorldToLocal * (z_ObjectToWorld * vec4(z_Vertex, 1.0))).xyz;
    vCamera = (_WorldToLocal * vec4(z_WorldSpaceCameraPos, 1.0)).xyz;
    vLightPoint = (_WorldToLocal * vec4(_LightPosition.xyz, 1.0)).xyz;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _AtmosphereLut;
uniform sampler2D _LightingLut;
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform vec4 _LightDir;
uniform vec4 _Mie;
uniform float _Rayleigh;
uniform float _AtmosphereScale;
uniform float _HorizonLengthRecip;
uniform float _Power;
uniform float _DistanceFade;
in vec3 vLocal;
flat in vec3 vCamera;
flat in vec3 vLightPoint;

void main() {
    vec3 camera = vCamera;
    vec3 ray = normalize(vLocal - camera);
    float b = dot(camera, ray);
    float disc = max(b * b - dot(camera, camera) + 1.0, 0.0);
    float exit = -b + sqrt(disc);
#ifdef SGT_A
    float entry = max(-b - sqrt(disc), 0.0);
#else
    float entry = 0.0;
#endif
    float depth = clamp((exit - entry) * _HorizonLengthRecip, 0.0, 1.0);
    float density = clamp(pow(max(depth, 1e-4), _Power) * _AtmosphereScale, 0.0, 1.0);
    vec4 main = texture(_AtmosphereLut, vec2(0.5, density));

    // The light where the ray runs deepest: halfway from its start to its closest approach.
    float closest = clamp(-b, entry, exit);
    vec3 deep = camera + ray * (0.5 * (entry + closest));
    vec3 up = deep / max(length(deep), 1e-6);
    vec4 lighting = texture(_LightingLut, vec2(0.5, dot(up, normalize(_LightDir.xyz)) * 0.5 + 0.5));

    float cosAngle = dot(ray, normalize(vLightPoint - deep));
    float mie = min(_Mie.w * _Mie.y / pow(max(_Mie.z + _Mie.x * cosAngle, 1e-4), 1.5), 16.0);
    float rayleigh = 0.75 * (1.0 + cosAngle * cosAngle) * _Rayleigh;

    vec3 color = (main.rgb + (mie + rayleigh) * main.a) * lighting.rgb * _Color.rgb;
    float alpha = main.a * lighting.a * _Color.a * _DistanceFade;
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb, _FadeColor.a);
#endif
    z_FragColor = vec4(color * _Color.a * _DistanceFade, alpha);
}
#endif
ENDGLSL
