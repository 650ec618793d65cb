// A rectangle of one colour (the interface's thin lines and backgrounds); "_Alpha" multiplies it.
Shader "Zandrel/PlainRect"
Property Color _Color 1 1 1 1
Property Float _Alpha 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Alpha;
void main() { z_FragColor = vec4(_Color.rgb, _Color.a * _Alpha); }
#endif
ENDGLSL
