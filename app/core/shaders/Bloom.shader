// The bloom: pass 0 keeps what is brighter than "_Threshold" (the excess, per channel); pass 1
// adds "_BloomTex" (that excess, blurred) times "_Intensity" to the picture. Passes 2 and 3 blur
// the excess horizontally and vertically: each is the interface blur's seven-tap Gaussian at
// spacings of one, two and three texels (its three iterations) convolved into one kernel of 37
// taps, read as 19 samples (each pair of neighbouring taps by one linear sample between them), so
// that two passes spread the excess as six did.
Shader "Zandrel/Bloom"
Property Texture _MainTex white
Property Texture _BloomTex black
Property Float _Threshold 0.8
Property Float _Intensity 1.5
Pass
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
uniform float _Threshold;
in vec2 vUv;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    z_FragColor = vec4(max(c - vec3(_Threshold), vec3(0.0)) / max(1.0 - _Threshold, 1e-3), 1.0);
}
#endif
ENDGLSL
Pass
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
uniform sampler2D _BloomTex;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec4 c = texture(_MainTex, vUv);
    z_FragColor = vec4(c.rgb + texture(_BloomTex, vUv).rgb * _Intensity, c.a);
}
#endif
ENDGLSL
Pass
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
uniform vec4 _MainTex_TexelSize;
in vec2 vUv;
void main() {
    // Half the kernel: the centre tap, then taps 1+2, 3+4, ..., 17+18 as one sample each.
    const float w[10] = float[10](0.086724141, 0.162442158, 0.129111424, 0.085440782, 0.046963102, 0.021742274,
                                  0.008119809, 0.002318453, 0.000455382, 0.000044547);
    const float o[10] = float[10](0.0, 1.4828855, 3.4564929, 5.4373532, 7.4168124, 9.3910426, 11.3627206, 13.3241361,
                                  15.2930055, 17.1933962);
    vec2 d = vec2(_MainTex_TexelSize.x, 0.0);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int k = 1; k < 10; ++k)
        sum += (texture(_MainTex, vUv + d * o[k]) + texture(_MainTex, vUv - d * o[k])) * w[k];
    z_FragColor = sum;
}
#endif
ENDGLSL
Pass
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
uniform vec4 _MainTex_TexelSize;
in vec2 vUv;
void main() {
    // Half the kernel: the centre tap, then taps 1+2, 3+4, ..., 17+18 as one sample each.
    const float w[10] = float[10](0.086724141, 0.162442158, 0.129111424, 0.085440782, 0.046963102, 0.021742274,
                                  0.008119809, 0.002318453, 0.000455382, 0.000044547);
    const float o[10] = float[10](0.0, 1.4828855, 3.4564929, 5.4373532, 7.4168124, 9.3910426, 11.3627206, 13.3241361,
                                  15.2930055, 17.1933962);
    vec2 d = vec2(0.0, _MainTex_TexelSize.y);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int k = 1; k < 10; ++k)
        sum += (texture(_MainTex, vUv + d * o[k]) + texture(_MainTex, vUv - d * o[k])) * w[k];
    z_FragColor = sum;
}
#endif
ENDGLSL
