// A marker on the world map, drawn on one quad (corners in z_TexCoord0, 0..1): a filled dot in a
// rim and up to two rings around it. "_Dot" is the dot's radius, "_Rim" the rim's outer radius (no
// rim when not beyond the dot), "_Rings" the rings' radii (x, z) and opacities (y, w), all radii
// as fractions of the quad's half-size; "_Alpha" multiplies the whole. One pixel of soft edge
// ("_EdgeWidth", as a fraction of the half-size).
Shader "Zandrel/MapMarker"
Property Color _Color 1 1 1 1
Property Color _RingColor 1 1 1 1
Property Color _RimColor 1 1 1 1
Property Float _Dot 0.3
Property Float _Rim 0
Property Vector _Rings 0 0 0 0
Property Float _Alpha 1
Property Float _EdgeWidth 0.05
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vCorner;
void main() {
    vCorner = z_TexCoord0 * 2.0 - 1.0;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _RingColor;
uniform vec4 _RimColor;
uniform float _Dot;
uniform float _Rim;
uniform vec4 _Rings;
uniform float _Alpha;
uniform float _EdgeWidth;
in vec2 vCorner;
float Ring(float r, float radius, float width) {
    return clamp((width * 0.5 - abs(r - radius)) / _EdgeWidth + 0.5, 0.0, 1.0);
}
void main() {
    float r = length(vCorner);
    float dot = clamp((_Dot - r) / _EdgeWidth + 0.5, 0.0, 1.0);
    float rim = _Rim > _Dot ? clamp((_Rim - r) / _EdgeWidth + 0.5, 0.0, 1.0) : 0.0;
    float w = 2.0 * _EdgeWidth;
    float ring = max(Ring(r, _Rings.x, w) * _Rings.y, Ring(r, _Rings.z, w) * _Rings.w);
    vec4 fill = mix(_RimColor, _Color, dot);
    vec4 c = mix(vec4(_RingColor.rgb, _RingColor.a * ring), fill, max(dot, rim));
    z_FragColor = vec4(c.rgb, c.a * _Alpha);
}
#endif
ENDGLSL
