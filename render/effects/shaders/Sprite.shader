// A body drawn as a sprite: a quad turned toward the viewer at the body's place ("mvp1" of the
// quad's centre), _Scale of the screen's height from its centre to its edge, whatever the distance.
// A round dot of "_Color" with a soft edge; the colour's alpha is the body's fade.
Shader "Sky/Sprite"
Property Matrix mvp1
Property Color _Color 1 1 1 1
Property Float _Scale 0
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 mvp1;
uniform float _Scale;
out vec2 vCorner;
void main() {
    vCorner = z_TexCoord0 * 2.0 - 1.0;
    vec4 c = mvp1 * vec4(0.0, 0.0, 0.0, 1.0);
    c.xy += vCorner * _Scale * vec2(z_ScreenParams.y / z_ScreenParams.x, 1.0) * c.w;
    gl_Position = c;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 vCorner;
void main() {
    float d = length(vCorner);
    z_FragColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.6, 1.0, d)));
}
#endif
ENDGLSL
