// A body drawn as a sprite: a quad turned toward the viewer at the body's place ("mvp1" of the
// quad's centre), whatever the distance. _Scale is the dot's radius as a fraction of the screen's
// height (its pixel size over the screen height): a round dot of "_Color" whose soft edge falls
// to half at that radius, so that a body shrinking to its point size meets a point of its own
// size. The colour's alpha is the body's fade.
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
    // Half the quad is 1.25 radii; one unit of clip space is half the screen's height.
    c.xy += vCorner * (2.5 * _Scale) * vec2(z_ScreenParams.y / z_ScreenParams.x, 1.0) * c.w;
    gl_Position = c;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 vCorner;
void main() {
    float d = 1.25 * length(vCorner);  // in radii
    z_FragColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.8, 1.2, d)));
}
#endif
ENDGLSL
