// The Sun's corona image: the ring mesh drawn once over the whole image (orthographic, the ring's
// radius 1 at the image's edge), its streamers read from the noise (_MainTex at the ring's u
// outward and v around) and its brightness from the radial mask (_MaskTex at the point's place in
// the image), tinted with the star's colour. The image is cleared to transparent black first and
// holds the corona premultiplied: colour × brightness, brightness in alpha.
Shader "Tarq/CoronaGenerator"
Property Texture _MainTex white
Property Texture _MaskTex white
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend Off
ZTest Always
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
out vec2 vImage;
void main() {
    vUv = z_TexCoord0;
    vImage = z_Vertex.xy * 0.5 + 0.5;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _Color;
in vec2 vUv;
in vec2 vImage;
void main() {
    float brightness = texture(_MainTex, vUv).r * texture(_MaskTex, vImage).r * _Color.a;
    z_FragColor = vec4(_Color.rgb * brightness, brightness);
}
#endif
ENDGLSL
