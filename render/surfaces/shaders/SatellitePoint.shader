// A satellite drawn as a point: a quad turned toward the viewer and sized by its surface to a
// fixed size on screen, placed by "mvp1". A round dot of "_Color" fills the middle half of the
// quad with a soft edge; the colour's alpha is the satellite's fade.
Shader "Sky/SatellitePoint"
Property Matrix mvp1
Property Color _Color 1 1 1 1
Property Float _Scale 0
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
out vec2 vCorner;
void main() {
    vCorner = z_TexCoord0 * 2.0 - 1.0;
    gl_Position = mvp1 * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 vCorner;
void main() {
    float d = length(vCorner);
    z_FragColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.35, 0.65, d)));
}
#endif
ENDGLSL
