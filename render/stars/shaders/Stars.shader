// A star layer, the highlight and the Sun sprite share this quad: four vertices at the star's
// direction (z_Vertex) whose second texture coordinates are the corner offsets, scaled by the
// star's size on the bright layers. The vertex shader places the direction with the star
// field's matrix "mvp1" (the sky from the observer's place, at infinity) and spreads the corners
// on screen to a radius of _Scale x the offset, held between _MinRadius and _MaxRadius pixels.
// The sprite (its atlas cell in the first texture coordinates), dimmed by the vertex colour's
// alpha, is added to what is behind.
Shader "Tarq/Stars"
Property Texture _MainTex white
Property Matrix mvp1
Property Color _Color 1 1 1 1
Property Float _Alpha 1
Property Float _Scale 1
Property Float _MinRadius 4
Property Float _MaxRadius 32
Property Float _IntTime 1
Property Float _FracTime 0
Keywords TWINKLE_ON TWINKLE_OFF
Queue Background
Pass
Blend SrcAlpha One
ZTest Always
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform float _Scale;
uniform float _MinRadius;
uniform float _MaxRadius;
uniform float _IntTime;
uniform float _FracTime;
out vec2 vUv;
out float vTwinkle;
out float vIntensity;
void main() {
    vec4 c = mvp1 * vec4(z_Vertex, 1.0);
    if (c.w <= 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);  // behind the observer: not drawn
        return;
    }
    float r = clamp(_Scale * abs(z_TexCoord1.x), _MinRadius, _MaxRadius);
    vec2 offset = sign(z_TexCoord1) * r;
    c.xy += offset / (0.5 * z_ScreenParams.xy) * c.w;
    c.z = 0.0;  // at infinity: never clipped by depth
    gl_Position = c;
    vUv = z_TexCoord0;
    vIntensity = z_Color.a;
#ifdef TWINKLE_ON
    // Each star its own phase; the clock is a triangle wave from 11 down to 1 and back.
    float phase = fract(sin(dot(z_Vertex, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    float t = _IntTime + _FracTime;
    vTwinkle = 0.85 + 0.15 * sin(6.2831853 * (phase + 0.35 * t));
#else
    vTwinkle = 1.0;
#endif
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
in vec2 vUv;
in float vTwinkle;
in float vIntensity;
void main() {
    vec4 s = texture(_MainTex, vUv);
    z_FragColor = vec4(s.rgb * _Color.rgb, s.a * _Color.a * _Alpha * vTwinkle * vIntensity);
}
#endif
ENDGLSL
