// A marquee's text: glyphs of a dynamic font (coverage in the atlas's alpha) moved left by
// "_Shift" pixels. The text's object has its origin where the text begins and one unit a pixel;
// the window runs from there over "_LeftFadeBorder" + "_Width" + "_RightFadeBorder" pixels.
// With "_NeedFade" 1 the text is cut off outside the window and fades to clear across each band.
Shader "Interface/ScrollingText"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Float _Shift 0
Property Float _NeedFade 0
Property Float _LeftFadeBorder 0
Property Float _RightFadeBorder 0
Property Float _Width 0
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform float _Shift;
out vec2 vUv;
out vec4 vColor;
out float vX;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    vColor = z_Color;
    vX = z_Vertex.x - _Shift;
    gl_Position = z_MatrixMVP * vec4(z_Vertex.x - _Shift, z_Vertex.y, z_Vertex.z, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _NeedFade;
uniform float _LeftFadeBorder;
uniform float _RightFadeBorder;
uniform float _Width;
in vec2 vUv;
in vec4 vColor;
in float vX;
float ramp(float distance, float band) { return band > 0.0 ? clamp(distance / band, 0.0, 1.0) : step(0.0, distance); }
void main() {
    vec4 c = vColor * _Color;
    float a = c.a * texture(_MainTex, vUv).a;
    if (_NeedFade > 0.5) {
        float total = _LeftFadeBorder + _Width + _RightFadeBorder;
        a *= min(ramp(vX, _LeftFadeBorder), ramp(total - vX, _RightFadeBorder));
    }
    z_FragColor = vec4(c.rgb, a);
}
#endif
ENDGLSL
