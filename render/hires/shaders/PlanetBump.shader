// A tile of a planet's surface layer: its part of the tile image (texture scale and offset are
// the tile's), times the layer's colour, lit as the body's main surface is: the Sun's direction
// comes packed in "_SunDirection" (0.5 - x/2, 0.5 - y/2, 0.5 + z/2, in the surface's frame, which
// is the tile's), and row (cos + 1) / 2 of the body's lighting lookup "_LightingLut" gives the
// light's colour, so the night side is as dark and the terminator as wide as on the globe. A tile
// image's edge pixels lie on the tile's edges (the pyramid's generator samples them there, so
// neighbours agree along their common edge): the image's coordinate 0..1 is read from the first
// pixel's centre to the last's. The tile's relief image is carried but not shaded.
Shader "Surface/PlanetBump"
Property Texture _MainTex white
Property Texture _BumpTex bump
Property Color _MainColor 1 1 1 1
Property Color _SunDirection 0.5 0.5 0.5 0.5
Property Color _LightPos 0 0 0 0
Property Texture _LightingLut white
Property Float _TmpX 0
Property Float _TmpY 0
Property Float _TmpLevel 0
Pass
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec3 vNormal;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    vNormal = z_Normal;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _LightingLut;
uniform vec4 _MainColor;
uniform vec4 _SunDirection;
in vec2 vUv;
in vec3 vNormal;
void main() {
    vec2 n = vec2(textureSize(_MainTex, 0));
    vec2 uv = (0.5 + vUv * (n - 1.0)) / n;
    vec3 sun = normalize(vec3(1.0 - 2.0 * _SunDirection.r, 1.0 - 2.0 * _SunDirection.g, 2.0 * _SunDirection.b - 1.0));
    float c = dot(normalize(vNormal), sun);
    vec3 light = texture(_LightingLut, vec2(0.5, c * 0.5 + 0.5)).rgb;
    z_FragColor = vec4(texture(_MainTex, uv).rgb * _MainColor.rgb * light, 1.0);
}
#endif
ENDGLSL
