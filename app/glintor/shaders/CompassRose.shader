// The compass rose's marks: every mark is one quad whose four vertices sit at the mark's outer end
// on the unit circle (z_Vertex, in the rose's x-z plane) and carry its inner end and kind
// (z_Tangent: xyz, w 0 north, 1 the other cardinal points, 2 the intercardinal ones, 3 the rest)
// and the corner (z_TexCoord0: x -1 inner, +1 outer; y the side). The vertex shader widens each
// mark across to _Width1 pixels (north and the cardinal points) or _Width2 (the others).
Shader "Zandrel/CompassRose"
Property Float _Width1 4
Property Float _Width2 2
Property Float _Alpha 1
Property Color _Color 1 1 1 1
Property Color _NorthColor 1 0.2 0.15 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _Width1;
uniform float _Width2;
uniform vec4 _Color;
uniform vec4 _NorthColor;
out vec4 vColor;
vec2 Screen(vec4 c) { return c.xy / c.w * 0.5 * z_ScreenParams.xy; }
void main() {
    float kind = z_Tangent.w;
    // The minor marks are shorter: they start further out.
    vec3 inner = kind < 2.5 ? z_Tangent.xyz : mix(z_Vertex, z_Tangent.xyz, 0.5);
    vec3 p = z_TexCoord0.x > 0.0 ? z_Vertex : inner;
    vec4 ca = z_MatrixMVP * vec4(inner, 1.0);
    vec4 cb = z_MatrixMVP * vec4(z_Vertex, 1.0);
    vec4 c = z_MatrixMVP * vec4(p, 1.0);
    vec2 d = Screen(cb) - Screen(ca);
    vec2 dir = dot(d, d) > 1e-12 ? normalize(d) : vec2(1.0, 0.0);
    float width = kind < 1.5 ? _Width1 : _Width2;
    vec2 offset = vec2(-dir.y, dir.x) * z_TexCoord0.y * 0.5 * width;
    gl_Position = c + vec4(offset / (0.5 * z_ScreenParams.xy) * c.w, 0.0, 0.0);
    vColor = kind < 0.5 ? _NorthColor : (kind < 1.5 ? _Color : vec4(_Color.rgb * 0.7, _Color.a));
}
#endif
#ifdef FRAGMENT
uniform float _Alpha;
in vec4 vColor;
void main() {
    z_FragColor = vec4(vColor.rgb, vColor.a * _Alpha);
}
#endif
ENDGLSL
