// The blur of BlurManager. Pass 0 copies; passes 1 and 3 blur horizontally, 2 and 4
// vertically: seven taps of a Gaussian, one side spaced by "_Parameter".x texels.
Shader "Tarq/Blur"
Property Texture _MainTex white
Property Vector _Parameter 0 0 0 0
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
in vec2 vUv;
void main() { z_FragColor = texture(_MainTex, vUv); }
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
uniform vec4 _Parameter;
in vec2 vUv;
void main() {
    const float w[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 d = vec2(_MainTex_TexelSize.x, 0.0) * abs(_Parameter.x);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int k = 1; k < 4; ++k)
        sum += (texture(_MainTex, vUv + d * float(k)) + texture(_MainTex, vUv - d * float(k))) * w[k];
    z_FragColor = sum / (w[0] + 2.0 * (w[1] + w[2] + w[3]));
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
uniform vec4 _Parameter;
in vec2 vUv;
void main() {
    const float w[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 d = vec2(0.0, _MainTex_TexelSize.y) * abs(_Parameter.x);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int k = 1; k < 4; ++k)
        sum += (texture(_MainTex, vUv + d * float(k)) + texture(_MainTex, vUv - d * float(k))) * w[k];
    z_FragColor = sum / (w[0] + 2.0 * (w[1] + w[2] + w[3]));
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
uniform vec4 _Parameter;
in vec2 vUv;
void main() {
    const float w[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 d = vec2(_MainTex_TexelSize.x, 0.0) * abs(_Parameter.x);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int k = 1; k < 4; ++k)
        sum += (texture(_MainTex, vUv + d * float(k)) + texture(_MainTex, vUv - d * float(k))) * w[k];
    z_FragColor = sum / (w[0] + 2.0 * (w[1] + w[2] + w[3]));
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
uniform vec4 _Parameter;
in vec2 vUv;
void main() {
    const float w[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 d = vec2(0.0, _MainTex_TexelSize.y) * abs(_Parameter.x);
    vec4 sum = texture(_MainTex, vUv) * w[0];
    for (int k = 1; k < 4; ++k)
        sum += (texture(_MainTex, vUv + d * float(k)) + texture(_MainTex, vUv - d * float(k))) * w[k];
    z_FragColor = sum / (w[0] + 2.0 * (w[1] + w[2] + w[3]));
}
#endif
ENDGLSL
