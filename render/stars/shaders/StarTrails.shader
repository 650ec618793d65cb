// The star trails: behind every bright star an arc about the celestial pole, as long as the
// angle the sky turned in the last frame (_Rotation, radians) and _TanCamera wide (the half-width
// at unit distance; its sign follows the angle's). The mesh lies in the equatorial frame (y
// toward the pole): each arc is steps of two vertices at the star's direction with first texture
// coordinates (step fraction, side). Fades toward the tail end.
Shader "Tarq/StarTrails"
Property Matrix mvp1
Property Color _Color 0.8 0.85 1 1
Property Float _Rotation 0
Property Float _TanCamera 0.001
Property Float _Transparency 1
Queue Background+5
Pass
Blend SrcAlpha One
ZTest Always
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform float _Rotation;
uniform float _TanCamera;
out float vFade;
void main() {
    float a = z_TexCoord0.x * _Rotation;
    float c = cos(a), s = sin(a);
    vec3 p = vec3(c * z_Vertex.x + s * z_Vertex.z, z_Vertex.y, -s * z_Vertex.x + c * z_Vertex.z);
    vec3 along = cross(vec3(0.0, 1.0, 0.0), p);
    vec3 across = length(along) > 1e-6 ? normalize(cross(p, along)) : vec3(1.0, 0.0, 0.0);
    p += across * z_TexCoord0.y * _TanCamera;
    vec4 clip = mvp1 * vec4(mat3(z_ObjectToWorld) * p, 1.0);
    if (clip.w <= 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    clip.z = 0.0;
    gl_Position = clip;
    vFade = 1.0 - z_TexCoord0.x;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Transparency;
in float vFade;
void main() { z_FragColor = vec4(_Color.rgb, _Color.a * _Transparency * vFade); }
#endif
ENDGLSL
