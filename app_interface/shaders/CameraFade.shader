// The view-mode fade: one colour, blended by its alpha over what the camera drew.
Shader "Interface/CameraFade"
Property Color _Color 0 0 0 0
Queue Overlay
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
void main() { z_FragColor = _Color; }
#endif
ENDGLSL
