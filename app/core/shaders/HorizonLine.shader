// A line of constant width in pixels: every point has one quad whose four vertices sit at the point
// (z_Vertex) and carry the previous point (z_Normal), the next one (z_Tangent.xyz) and the corner
// (z_TexCoord0: x -1 toward the previous point, +1 toward the next; y the side). The vertex shader
// widens each quad across its own half-segment on screen.
Shader "Zandrel/Line"
Property Float _LineWidth 2
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _LineWidth;
out float vAcross;
out vec4 vColor;
flat out float vHalfWidth;
const float NearW = 1e-6;
vec2 Screen(vec4 c) { return c.xy / c.w * 0.5 * z_ScreenParams.xy; }
void main() {
    bool forward = z_TexCoord0.x > 0.0;
    vec3 a = forward ? z_Vertex : z_Normal;
    vec3 b = forward ? z_Tangent.xyz : z_Vertex;
    vec3 end = 0.5 * (a + b);
    vec4 ca = z_MatrixMVP * vec4(a, 1.0);
    vec4 cb = z_MatrixMVP * vec4(b, 1.0);
    vec4 ce = z_MatrixMVP * vec4(end, 1.0);
    if (ca.w < NearW && cb.w < NearW) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    if (ca.w < NearW) ca = mix(ca, cb, (NearW - ca.w) / (cb.w - ca.w));
    if (cb.w < NearW) cb = mix(cb, ca, (NearW - cb.w) / (ca.w - cb.w));
    if (ce.w < NearW) ce = ca.w < cb.w ? ca : cb;
    vec2 d = Screen(cb) - Screen(ca);
    vec2 dir = dot(d, d) > 1e-12 ? normalize(d) : vec2(1.0, 0.0);
    vHalfWidth = max(0.5 * _LineWidth, 0.5);
    vec2 offset = vec2(-dir.y, dir.x) * z_TexCoord0.y * (vHalfWidth + 1.0);
    gl_Position = ce + vec4(offset / (0.5 * z_ScreenParams.xy) * ce.w, 0.0, 0.0);
    vAcross = z_TexCoord0.y * (vHalfWidth + 1.0);
    vColor = z_Color;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in float vAcross;
in vec4 vColor;
flat in float vHalfWidth;
void main() {
    float edge = clamp(vHalfWidth + 0.5 - abs(vAcross), 0.0, 1.0);
    z_FragColor = vec4(_Color.rgb * vColor.rgb, _Color.a * vColor.a * edge);
}
#endif
ENDGLSL
