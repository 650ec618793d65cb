// The haze of a planet's atmosphere over its ground: drawn with the planet's own mesh after the
// globe, as O'Neil's "ground from space / ground from atmosphere" scattering (GPU Gems 2, ch. 16,
// "Accurate Atmospheric Scattering"), evaluated per pixel along the ray from the camera to the
// ground point in the planet mesh's frame:
//   scale(cos) = _ScaleDepth exp(-0.00287 + x (0.459 + x (3.83 + x (-6.80 + x 5.25)))), x = 1 - cos
//   (the optical depth toward a direction, O'Neil's fit for a scale depth of a quarter of the
//   thickness), density at height h exp(_ScaleOverScaleDepth (_InnerRadius - h));
//   in-scattered light = sum over the samples of exp(-t (_InvWaveLength _Kr4PI + _Km4PI)) ×
//   density × sample length × _Scale, times (_InvWaveLength _KrESun + _KmESun), t being the
//   optical depth toward the light plus that toward the ray's start.
// The ray starts where it enters the top of the atmosphere (_OuterRadius, _OuterRadius2) or at
// the camera when the camera is inside (_CameraPos, _CameraHeight2); the start's density uses
// the same scaled height as the samples. Blending adds the in-scattered light (times _Color) and
// dims the ground behind by the extinction along the camera's ray only, so the globe keeps its
// own lighting and night lights. "_ScaleRadius" (the globe's world scale) is not needed here:
// the camera and the vertices are both in the mesh frame.
// Placed by "mvp1", the body's matrix, which is the globe's: the haze lies exactly on the ground.
// Drawn where the stencil compares with 1 by "_StencilInteriorComp" (always, unless a cut-away
// interior of the body is shown).
Shader "Tarq/AtmosphereInner"
Property Matrix mvp1
Property Color _Color 1 1 1 1
Property Color _FadeColor 0 0 0 0
Property Vector _LightDir 0 0 1 0
Property Vector _CameraPos 0 0 10 0
Property Float _CameraHeight2 100
Property Float _OuterRadius 1.1
Property Float _OuterRadius2 1.21
Property Float _InnerRadius 1
Property Float _Scale 10
Property Float _ScaleDepth 0.25
Property Float _ScaleOverScaleDepth 40
Property Float _ScaleRadius 1
Property Vector _InvWaveLength 5.6 9.5 19.6 1
Property Float _KrESun 0.0375
Property Float _KmESun 0.0225
Property Float _Kr4PI 0.0314
Property Float _Km4PI 0.0188
Property Float _StencilInteriorComp 8
Queue 2002
Keywords COLOR_POST_EFFECT_ON
Pass
Blend One SrcAlpha
ZTest LEqual
ZWrite Off
Cull Back
Stencil Ref 1 Comp [_StencilInteriorComp]
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
out vec3 vPos;
void main() {
    vPos = z_Vertex;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _FadeColor;
uniform vec4 _LightDir;
uniform vec4 _CameraPos;
uniform float _CameraHeight2;
uniform float _OuterRadius;
uniform float _OuterRadius2;
uniform float _InnerRadius;
uniform float _Scale;
uniform float _ScaleDepth;
uniform float _ScaleOverScaleDepth;
uniform vec4 _InvWaveLength;
uniform float _KrESun;
uniform float _KmESun;
uniform float _Kr4PI;
uniform float _Km4PI;
in vec3 vPos;
const int Samples = 5;

float ScaleOf(float cosAngle) {
    float x = 1.0 - cosAngle;
    return _ScaleDepth * exp(-0.00287 + x * (0.459 + x * (3.83 + x * (-6.80 + x * 5.25))));
}

void main() {
    // The ground point on the sphere itself: the mesh's flat facets sag below it by a good part
    // of the atmosphere's thickness, and the density grows steeply downward.
    vec3 ground = normalize(vPos) * _InnerRadius;
    vec3 camera = _CameraPos.xyz;
    vec3 ray = ground - camera;
    float far = length(ray);
    ray /= max(far, 1e-6);
    // Where the ray enters the top of the atmosphere; the camera itself when it is inside.
    float b = 2.0 * dot(camera, ray);
    float c = _CameraHeight2 - _OuterRadius2;
    float near = max(0.5 * (-b - sqrt(max(b * b - 4.0 * c, 0.0))), 0.0);
    vec3 start = camera + ray * near;
    float pathLength = max(far - near, 0.0);
    vec3 up = normalize(vPos);
    vec3 toLight = normalize(_LightDir.xyz);
    float startDepth = exp(_ScaleOverScaleDepth * (_InnerRadius - min(length(start), _OuterRadius)));
    float cameraScale = ScaleOf(clamp(dot(-ray, up), 0.0, 1.0));
    float lightScale = ScaleOf(clamp(dot(toLight, up), -1.0, 1.0));
    float cameraOffset = startDepth * cameraScale;
    float sum = lightScale + cameraScale;
    vec3 coefficients = _InvWaveLength.xyz * _Kr4PI + _Km4PI;

    float sampleLength = pathLength / float(Samples);
    float scaledLength = sampleLength * _Scale;
    vec3 sampleRay = ray * sampleLength;
    vec3 samplePoint = start + sampleRay * 0.5;
    vec3 inScatter = vec3(0.0);
    for (int i = 0; i < Samples; ++i) {
        float height = length(samplePoint);
        float depth = exp(_ScaleOverScaleDepth * (_InnerRadius - height));
        float scatter = depth * sum - cameraOffset;
        inScatter += exp(-clamp(scatter, 0.0, 50.0) * coefficients) * (depth * scaledLength);
        samplePoint += sampleRay;
    }
    vec3 color = inScatter * (_InvWaveLength.xyz * _KrESun + _KmESun) * _Color.rgb * _Color.a;
    // The ground seen through the atmosphere: the optical depth from the ray's start to the ground.
    vec3 extinction = exp(-max(cameraScale - cameraOffset, 0.0) * coefficients);
    float through = mix(1.0, dot(extinction, vec3(1.0 / 3.0)), _Color.a);
#ifdef COLOR_POST_EFFECT_ON
    color = mix(color, _FadeColor.rgb * (1.0 - through), _FadeColor.a);
#endif
    z_FragColor = vec4(color, through);
}
#endif
ENDGLSL
