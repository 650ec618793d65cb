// The selected-star highlight: the star quad of "Tarq/Stars" drawn once more, growing in over
// the first 0.4 s after the selection (_AnimationTime) and then breathing gently.
Shader "Tarq/StarSelected"
Property Texture _MainTex white
Property Matrix mvp1
Property Color _Color 1 1 1 1
Property Float _Alpha 1
Property Float _Scale 1
Property Float _MaxRadius 32
Property Float _AnimationTime 0
Queue Background+10
Pass
Blend SrcAlpha One
ZTest Always
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform float _Scale;
uniform float _MaxRadius;
uniform float _AnimationTime;
out vec2 vUv;
void main() {
    vec4 c = mvp1 * vec4(z_Vertex, 1.0);
    if (c.w <= 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    float grow = clamp(_AnimationTime / 0.4, 0.0, 1.0);
    float breathe = 1.0 + 0.1 * sin(_AnimationTime * 3.0);
    float r = clamp(_Scale * abs(z_TexCoord1.x), 2.0, 1.5 * _MaxRadius) * (0.5 + 0.5 * grow) * breathe;
    c.xy += sign(z_TexCoord1) * r / (0.5 * z_ScreenParams.xy) * c.w;
    c.z = 0.0;
    gl_Position = c;
    vUv = z_TexCoord0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
in vec2 vUv;
void main() {
    vec4 s = texture(_MainTex, vUv);
    z_FragColor = vec4(s.rgb * _Color.rgb, s.a * _Color.a * _Alpha);
}
#endif
ENDGLSL
