// The orbit line: a ribbon through the samples of a line mesh, with dots, both fading from the
// body toward the ends of the visible window. Every sample k has one quad whose four vertices
// sit at the sample (z_Vertex) and carry its previous sample (z_Normal), its next sample and
// its index (z_Tangent) and the quad corner (z_TexCoord0: x -1 toward the previous sample, +1
// toward the next; y the side). The vertex shader widens the quads on screen, so the window of
// drawn samples moves with four parameters, never with a new mesh. "_Occluder" (centre in the
// line's frame, radius; radius 0 for none) is the body the line runs around: what lies behind it
// as the eye sees it is not drawn.
Shader "Tarq/OrbitLine"
Property Int _From 0
Property Int _FirstVisible 0
Property Int _LastVisible 0
Property Vector _FromPoint 0 0 0 0
Property Float _LineWidth 10
Property Float _DotWidth 10
Property Color _LineColor 1 1 1 1
Property Color _DotColor 1 1 1 1
Property Vector _Occluder 0 0 0 0
Queue Transparent
// The ribbon. Quad k runs from the middle of the segment toward sample k-1 to the middle of the
// one toward sample k+1, each end widened across its own segment, so neighbouring quads meet
// edge to edge. Where the line meets the body (between samples _From and _From + 1) the two
// halves end at the body's exact position, _FromPoint.
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
uniform int _From;
uniform int _FirstVisible;
uniform int _LastVisible;
uniform vec4 _Occluder;
// Whether the sight line from the eye to p passes through the occluding sphere before p.
bool Hidden(vec3 p, vec3 eye) {
    if (_Occluder.w <= 0.0) return false;
    vec3 d = p - eye, f = eye - _Occluder.xyz;
    float a = dot(d, d), b = dot(f, d), c = dot(f, f) - _Occluder.w * _Occluder.w;
    float disc = b * b - a * c;
    if (a <= 0.0 || disc <= 0.0) return false;
    float t = (-b - sqrt(disc)) / a;
    return t > 0.0 && t < 1.0;
}
#ifdef VERTEX
// The eye in the line's frame: the point the projection sends to infinity.
vec3 Eye() {
    vec4 e = inverse(z_MatrixMVP) * vec4(0.0, 0.0, 1.0, 0.0);
    return e.xyz / e.w;
}
#endif
#ifdef VERTEX
uniform vec4 _FromPoint;
uniform float _LineWidth;
out float vFade;
out float vAcross;
out vec3 vPoint;
flat out vec3 vEye;
flat out float vHalfWidth;
const float NearW = 1e-6;

// 1 at the body (half-way between _From and _From + 1), falling linearly to 0 at both ends of
// the window; index counts samples, with halves between them.
float Fade(float index) {
    float body = float(_From) + 0.5;
    float f = index <= body ? (index - float(_FirstVisible)) / max(body - float(_FirstVisible), 0.5)
                            : (float(_LastVisible) - index) / max(float(_LastVisible) - body, 0.5);
    return clamp(f, 0.0, 1.0);
}
// Pixels from the viewport centre.
vec2 Screen(vec4 c) { return c.xy / c.w * 0.5 * z_ScreenParams.xy; }

void main() {
    int index = int(floor(z_Tangent.w + 0.5));
    bool forward = z_TexCoord0.x > 0.0;
    vec3 a = forward ? z_Vertex : z_Normal;
    vec3 b = forward ? z_Tangent.xyz : z_Vertex;
    vec3 end = 0.5 * (a + b);
    float at = float(index) + 0.5 * z_TexCoord0.x;
    if (forward && index == _From) {
        b = _FromPoint.xyz;
        end = b;
        at = float(_From) + 0.5;
    } else if (!forward && index == _From + 1) {
        a = _FromPoint.xyz;
        end = a;
        at = float(_From) + 0.5;
    }
    vec4 ca = z_MatrixMVP * vec4(a, 1.0);
    vec4 cb = z_MatrixMVP * vec4(b, 1.0);
    vec4 ce = z_MatrixMVP * vec4(end, 1.0);
    if (index < _FirstVisible || index > _LastVisible || (ca.w < NearW && cb.w < NearW)) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);  // outside the clip volume: not drawn
        return;
    }
    // A segment that passes behind the camera is cut where it crosses the camera plane.
    if (ca.w < NearW) ca = mix(ca, cb, (NearW - ca.w) / (cb.w - ca.w));
    if (cb.w < NearW) cb = mix(cb, ca, (NearW - cb.w) / (ca.w - cb.w));
    if (ce.w < NearW) ce = ca.w < cb.w ? ca : cb;
    vec2 d = Screen(cb) - Screen(ca);
    vec2 dir = dot(d, d) > 1e-12 ? normalize(d) : vec2(1.0, 0.0);
    vHalfWidth = max(0.5 * _LineWidth, 0.5);
    vec2 offset = vec2(-dir.y, dir.x) * z_TexCoord0.y * (vHalfWidth + 1.0);
    gl_Position = ce + vec4(offset / (0.5 * z_ScreenParams.xy) * ce.w, 0.0, 0.0);
    vFade = Fade(at);
    vAcross = z_TexCoord0.y * (vHalfWidth + 1.0);
    vPoint = end;
    vEye = _Occluder.w > 0.0 ? Eye() : vec3(0.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _LineColor;
in float vFade;
in float vAcross;
in vec3 vPoint;
flat in vec3 vEye;
flat in float vHalfWidth;
void main() {
    if (Hidden(vPoint, vEye)) discard;
    // One pixel of soft edge outside the line's width.
    float edge = clamp(vHalfWidth + 0.5 - abs(vAcross), 0.0, 1.0);
    z_FragColor = vec4(_LineColor.rgb, _LineColor.a * vFade * edge);
}
#endif
ENDGLSL
// The dots: a disc every DotStep samples, centred on the sample.
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
uniform int _From;
uniform int _FirstVisible;
uniform int _LastVisible;
uniform vec4 _Occluder;
// Whether the sight line from the eye to p passes through the occluding sphere before p.
bool Hidden(vec3 p, vec3 eye) {
    if (_Occluder.w <= 0.0) return false;
    vec3 d = p - eye, f = eye - _Occluder.xyz;
    float a = dot(d, d), b = dot(f, d), c = dot(f, f) - _Occluder.w * _Occluder.w;
    float disc = b * b - a * c;
    if (a <= 0.0 || disc <= 0.0) return false;
    float t = (-b - sqrt(disc)) / a;
    return t > 0.0 && t < 1.0;
}
#ifdef VERTEX
// The eye in the line's frame: the point the projection sends to infinity.
vec3 Eye() {
    vec4 e = inverse(z_MatrixMVP) * vec4(0.0, 0.0, 1.0, 0.0);
    return e.xyz / e.w;
}
#endif
#ifdef VERTEX
uniform float _DotWidth;
out vec2 vCorner;
out float vFade;
flat out float vRadius;
const float NearW = 1e-6;
const int DotStep = 8;

float Fade(float index) {
    float body = float(_From) + 0.5;
    float f = index <= body ? (index - float(_FirstVisible)) / max(body - float(_FirstVisible), 0.5)
                            : (float(_LastVisible) - index) / max(float(_LastVisible) - body, 0.5);
    return clamp(f, 0.0, 1.0);
}

void main() {
    int index = int(floor(z_Tangent.w + 0.5));
    vec4 c = z_MatrixMVP * vec4(z_Vertex, 1.0);
    int step = index - DotStep * (index / DotStep);
    if (index < _FirstVisible || index > _LastVisible || step != 0 || c.w < NearW || Hidden(z_Vertex, Eye())) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vRadius = max(0.5 * _DotWidth, 0.5);
    vec2 offset = z_TexCoord0 * (vRadius + 1.0);
    gl_Position = c + vec4(offset / (0.5 * z_ScreenParams.xy) * c.w, 0.0, 0.0);
    vCorner = offset;
    vFade = Fade(float(index));
}
#endif
#ifdef FRAGMENT
uniform vec4 _DotColor;
in vec2 vCorner;
in float vFade;
flat in float vRadius;
void main() {
    float edge = clamp(vRadius + 0.5 - length(vCorner), 0.0, 1.0);
    if (edge <= 0.0) discard;
    z_FragColor = vec4(_DotColor.rgb, _DotColor.a * vFade * edge);
}
#endif
ENDGLSL
