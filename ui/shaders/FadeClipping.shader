// The picture of a fading clipping panel: transparent at each edge, rising linearly to the
// picture over that edge's band ("_FadeTop" and "_FadeBottom" fractions of the height,
// "_FadeLeft" and "_FadeRight" of the width; 0: no band). The camera's picture was drawn over
// transparent black, so its colours count as premultiplied: it is laid over what is behind.
Shader "Interface/FadeClipping"
Property Texture _MainTex white
Property Float _FadeTop 0
Property Float _FadeBottom 0
Property Float _FadeLeft 0
Property Float _FadeRight 0
Queue Transparent
Pass
Blend One OneMinusSrcAlpha
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = z_TexCoord0;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _FadeTop;
uniform float _FadeBottom;
uniform float _FadeLeft;
uniform float _FadeRight;
in vec2 vUv;
float ramp(float distance, float band) { return band > 0.0 ? min(1.0, distance / band) : 1.0; }
void main() {
    float a = min(min(ramp(1.0 - vUv.y, _FadeTop), ramp(vUv.y, _FadeBottom)),
                  min(ramp(vUv.x, _FadeLeft), ramp(1.0 - vUv.x, _FadeRight)));
    z_FragColor = texture(_MainTex, vUv) * a;
}
#endif
ENDGLSL
