// The Sun's lens flares, drawn over everything in clip space. The flare line runs from the Sun's
// place on screen (_SunPosition, in [-1, 1]) through the screen's centre to the opposite point;
// each quad sits on it at its item's place (position.y: 0 at the Sun, 1 opposite), turned by
// _Angle, with a half size of _Size (a fraction of half the screen's height) times its item's
// relative size (position.x), kept square on screen by _CameraAspect. The normal carries the
// quad's corner. Added to the picture: the sprite times the item's colour times _Opacity.
Shader "Tarq/Flares"
Property Texture _MainTex black
Property Vector _SunPosition 0 0 0 0
Property Float _CameraAspect 1
Property Float _Angle 0
Property Float _Size 0.15
Property Float _Opacity 0
Queue Overlay
Pass
Blend One One
ZTest Always
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _SunPosition;
uniform float _CameraAspect;
uniform float _Angle;
uniform float _Size;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 center = _SunPosition.xy * (1.0 - 2.0 * z_Vertex.y);
    float c = cos(_Angle);
    float s = sin(_Angle);
    vec2 offset = mat2(c, s, -s, c) * z_Normal.xy * (z_Vertex.x * _Size);
    offset.x /= max(_CameraAspect, 1e-4);
    gl_Position = vec4(center + offset, 0.0, 1.0);
    vUv = z_TexCoord0;
    vColor = z_Color;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Opacity;
in vec2 vUv;
in vec4 vColor;
void main() {
    vec4 sprite = texture(_MainTex, vUv);
    z_FragColor = vec4(sprite.rgb * sprite.a * vColor.rgb * vColor.a * _Opacity, 1.0);
}
#endif
ENDGLSL
