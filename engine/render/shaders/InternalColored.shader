// Immediate drawing without a pass of its own: vertex colours, blended by their alpha, over
// whatever is there.
Shader "Hidden/Internal-Colored"
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM

#ifdef VERTEX
out vec4 vColor;
void main() {
    vColor = z_Color;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
void main() { z_FragColor = vColor; }
#endif
ENDGLSL
