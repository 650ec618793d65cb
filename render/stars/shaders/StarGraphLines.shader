// The lines of a constellation's model (StarGraph): one quad per line, at the earlier star
// (z_Vertex) with the later one in the normals and both stars' appearance times in the second
// texture coordinates. The quad becomes a ribbon between the two on screen, _BaseWidth pixels
// wide (_SelectedWidth while selected), stopping _StarOffset pixels short of each star; while
// the visibility clock runs the ribbon grows from the earlier star to the later one between
// their times.
Shader "Tarq/StarGraphLines"
Property Color _Color 1 1 1 1
Property Float _BaseWidth 1.5
Property Float _SelectedWidth 3
Property Float _StarOffset 4
Property Float _StarFade 40
Property Vector _CameraDir 0 0 1 0
Property Vector _Center 0 0 0 0
Property Float _Radius 1
Property Float _InfoFade 1
Property Float _Alpha 0.4
Property Float _VisibilityTime 0
Property Float _SelectionTime 0
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _BaseWidth;
uniform float _SelectedWidth;
uniform float _StarOffset;
uniform float _VisibilityTime;
uniform float _SelectionTime;
out float vAcross;
flat out float vHalfWidth;
vec2 Screen(vec4 c) { return c.xy / c.w * 0.5 * z_ScreenParams.xy; }
void main() {
    vec4 ca = z_MatrixMVP * vec4(z_Vertex, 1.0);
    vec4 cb = z_MatrixMVP * vec4(z_Normal, 1.0);
    if (ca.w <= 1e-6 || cb.w <= 1e-6) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    float grow = _VisibilityTime > 0.0
        ? clamp((_VisibilityTime - z_TexCoord1.x) / max(z_TexCoord1.y - z_TexCoord1.x, 1e-3), 0.0, 1.0) : 1.0;
    vec2 a = Screen(ca), b = Screen(cb);
    vec2 d = b - a;
    float len = length(d);
    vec2 dir = len > 1e-6 ? d / len : vec2(1.0, 0.0);
    vec2 from = a + dir * min(_StarOffset, 0.5 * len);
    vec2 to = mix(from, b - dir * min(_StarOffset, 0.5 * len), grow);
    vHalfWidth = 0.5 * (_SelectionTime > 0.0 ? _SelectedWidth : _BaseWidth);
    vec2 p = (z_TexCoord0.x < 0.0 ? from : to) + vec2(-dir.y, dir.x) * z_TexCoord0.y * (vHalfWidth + 1.0);
    gl_Position = vec4(p / (0.5 * z_ScreenParams.xy), 0.0, 1.0);
    vAcross = z_TexCoord0.y * (vHalfWidth + 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Alpha;
in float vAcross;
flat in float vHalfWidth;
void main() {
    float edge = clamp(vHalfWidth + 0.5 - abs(vAcross), 0.0, 1.0);
    z_FragColor = vec4(_Color.rgb, _Color.a * _Alpha * edge);
}
#endif
ENDGLSL
