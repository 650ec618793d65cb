// What a material is drawn with when its shader is missing, broken, or does not declare what
// the material sets: plain magenta, so that the fault shows.
Shader "Hidden/InternalError"
Pass
Cull Off
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
void main() { z_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
ENDGLSL
