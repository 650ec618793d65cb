// The Sun's crown: a glow on a flat disc held between the Sun and the camera, its rim over the
// Sun's visible rim (u = 0 at the centre, u = 1 at 1.5 rims). Added to what lies behind: clear
// over the disc, brightest just outside the rim, gone by 1.4 rims. Tinted by _Color (the Sun's
// colour, its alpha the crown's fade).
Shader "Sky/SunCrown"
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend SrcAlpha One
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
out float vRim;
void main() {
    vRim = z_TexCoord0.x * 1.5;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in float vRim;
void main() {
    float inside = smoothstep(0.9, 1.0, vRim);
    float outside = 1.0 - smoothstep(1.0, 1.4, vRim);
    float glow = 0.35 * inside * outside * outside;
    z_FragColor = vec4(_Color.rgb, _Color.a * glow);
}
#endif
ENDGLSL
