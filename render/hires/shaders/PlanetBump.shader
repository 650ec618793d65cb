// A tile of a planet's surface layer: its part of the tile image (texture scale and offset are
// the tile's), times the layer's colour. A tile image's edge pixels lie on the tile's edges (the
// pyramid's generator samples them there, so neighbours agree along their common edge): the
// image's coordinate 0..1 is read from the first pixel's centre to the last's. The tile's relief image is carried but not shaded: the
// tile shows the map as the body's main surface does.
Shader "Surface/PlanetBump"
Property Texture _MainTex white
Property Texture _BumpTex bump
Property Color _MainColor 1 1 1 1
Property Color _SunDirection 0.5 0.5 0.5 0.5
Property Color _LightPos 0 0 0 0
Property Float _TmpX 0
Property Float _TmpY 0
Property Float _TmpLevel 0
Pass
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 vUv;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainColor;
in vec2 vUv;
void main() {
    vec2 n = vec2(textureSize(_MainTex, 0));
    vec2 uv = (0.5 + vUv * (n - 1.0)) / n;
    z_FragColor = vec4(texture(_MainTex, uv).rgb * _MainColor.rgb, 1.0);
}
#endif
ENDGLSL
