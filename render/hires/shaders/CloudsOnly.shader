// A tile of a planet's clouds layer: the clouds image's brightness is their cover, drawn over the
// surface as the cloud globe draws them: white of the body colour ("_ColorHD", global) warmed by
// the layer's colour, the cloud tint (0.196 r, 0.156 g, 0.117 b) of that colour; lit by the Sun's
// direction "_LightPos" (in the clouds layer's frame, which is the tile's) through the body's
// lighting lookup "_LightingLut", as the surface tiles are, so no cloud shines on the night side.
Shader "Surface/CloudsOnly"
Property Texture _CloudsTex white
Property Color _MainColor 1 1 1 1
Property Color _LightPos 0 0 0 0
Property Texture _LightingLut white
Property Float _TmpX 0
Property Float _TmpY 0
Property Float _TmpLevel 0
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _CloudsTex_ST;
out vec2 vUv;
out vec3 vNormal;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _CloudsTex_ST);
    vNormal = z_Normal;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CloudsTex;
uniform vec4 _MainColor;
uniform vec4 _ColorHD;
uniform vec4 _LightPos;
uniform sampler2D _LightingLut;
in vec2 vUv;
in vec3 vNormal;
void main() {
    // Edge pixels on the tile's edges, as the surface's tiles (Surface/PlanetBump).
    vec2 n = vec2(textureSize(_CloudsTex, 0));
    float cover = texture(_CloudsTex, (0.5 + vUv * (n - 1.0)) / n).r;
    float c = dot(normalize(vNormal), normalize(_LightPos.xyz));
    vec3 light = texture(_LightingLut, vec2(0.5, c * 0.5 + 0.5)).rgb;
    z_FragColor = vec4(min(_ColorHD.rgb * 0.8 + _MainColor.rgb, vec3(1.0)) * light, cover * _MainColor.a);
}
#endif
ENDGLSL
