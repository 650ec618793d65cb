// An aurora's curtain: a band of light rising from the ring mesh's foot (v = 0) to its top
// (v = 1), green low down and red above, brightest just over the foot and fading out at the top,
// rippling along the ring (u) with time. Drawn on both sides and added to what lies behind,
// faded by "_Opacity" (the surface's apparent-size fade times its show and hide animation).
// Only on the night side, as an aurora is seen: "_LightDir" (toward the Sun, in the model's frame)
// fades the curtain out where the Sun stands higher than 6 degrees below the horizon at its foot,
// to nothing once it is up; a zero direction (no Sun known) fades nothing.
// Placed by "mvp1", the body's matrix (the model sits at the body's origin).
Shader "Sky/Aurora"
Property Matrix mvp1
Property Color _Color 0.3 1 0.55 1
Property Color _TopColor 0.9 0.25 0.45 1
Property Float _Opacity 1
Property Float _Ripples 23
Property Vector _LightDir 0 0 0 0
Queue 3003
Pass
Blend SrcAlpha One
ZTest LEqual
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
out vec2 vUv;
out vec3 vLocal;
void main() {
    vUv = z_TexCoord0;
    vLocal = z_Vertex;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _TopColor;
uniform float _Opacity;
uniform float _Ripples;
uniform vec4 _LightDir;
in vec2 vUv;
in vec3 vLocal;
void main() {
    // The sine of the Sun's altitude at the curtain's foot (0.1 is about 6 degrees).
    float sunUp = length(_LightDir.xyz) > 0.5 ? dot(normalize(vLocal), normalize(_LightDir.xyz)) : -1.0;
    float night = 1.0 - smoothstep(-0.1, 0.05, sunUp);
    float v = clamp(vUv.y, 0.0, 1.0);
    // A quick rise at the foot, a long fade toward the top.
    float profile = smoothstep(0.0, 0.12, v) * pow(1.0 - v, 1.6);
    float phase = 6.2831853 * vUv.x * _Ripples + z_Time.y * 0.6;
    float rays = 0.55 + 0.45 * sin(phase) * sin(phase * 0.37 + 1.3);
    vec3 color = mix(_Color.rgb, _TopColor.rgb, smoothstep(0.35, 0.9, v));
    z_FragColor = vec4(color, clamp(profile * rays * _Color.a * _Opacity * night * 1.8, 0.0, 1.0));
}
#endif
ENDGLSL
