// A nebula's volume model (stand-in): the grid's slices, turned by _Rotation and seen along +z
// from the tomography camera, each slice showing its layer of the volume atlas _MainTex (8 x 8
// slices of the unit cube), added up front to back.
Shader "Tarq/TomographyModel"
Property Texture _MainTex black
Property Matrix _Rotation
Property Color _Color 1 1 1 1
Property Float _Fade 1
Queue Transparent
Pass
Blend One One
ZTest Always
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform mat4 _Rotation;
out vec3 vCube;
void main() {
    // The slices stay facing the camera; the volume turns inside them.
    vec3 p = z_Vertex;
    vCube = (mat3(_Rotation) * p) + 0.5;
    gl_Position = vec4(p.xy * 1.6, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Fade;
in vec3 vCube;
void main() {
    if (any(lessThan(vCube, vec3(0.0))) || any(greaterThan(vCube, vec3(1.0)))) discard;
    float k = clamp(floor(vCube.z * 64.0), 0.0, 63.0);
    vec2 cell = vec2(mod(k, 8.0), floor(k / 8.0));
    vec4 s = texture(_MainTex, (cell + vCube.xy) / 8.0);
    z_FragColor = vec4(s.rgb * _Color.rgb * _Fade * 0.25, 0.0);
}
#endif
ENDGLSL
