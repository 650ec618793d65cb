// The fake stars around a constellation's model (StarGraph): quads whose first texture
// coordinates are the corner offsets times the star's size, _Scale pixels per unit, drawn as
// soft dots.
Shader "Tarq/StarGraphFakeStars"
Property Color _Color 1 1 1 0
Property Float _Scale 1
Queue Transparent
Pass
Blend SrcAlpha One
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _Scale;
out vec2 vCorner;
void main() {
    vec4 c = z_MatrixMVP * vec4(z_Vertex, 1.0);
    c.xy += z_TexCoord0 * _Scale / (0.5 * z_ScreenParams.xy) * c.w;
    gl_Position = c;
    vCorner = sign(z_TexCoord0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 vCorner;
void main() {
    float r = length(vCorner) / 1.4142;
    z_FragColor = vec4(_Color.rgb, _Color.a * exp(-8.0 * r * r));
}
#endif
ENDGLSL
