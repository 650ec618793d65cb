// One colour, unlit.
Shader "Unlit/Color"
Property Color _Color 1 1 1 1
Pass
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
void main() { z_FragColor = _Color; }
#endif
ENDGLSL
