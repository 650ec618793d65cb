// The asteroid belt: every quad is one asteroid that orbits in the belt's x-z plane. The vertex
// carries its orbit (angle, distance, speed) in the position, its corner in the normal, its turn
// and spin (over π) in the tangent and its radius and height in the second coordinates; the quad
// faces the camera, turns with its spin and moves along its orbit with _Age. The height map
// shades the picture as if lit from the top-left of the quad.
Shader "Tarq/WexaBelt"
Property Texture _MainTex white
Property Texture _HeightTex gray
Property Color _Color 1 1 1 1
Property Float _Scale 1
Property Float _Age 0
Queue Geometry
Pass
ZWrite On
Cull Off
GLSLPROGRAM
#ifdef VERTEX
uniform float _Scale;
uniform float _Age;
out vec2 vUv;
out vec2 vCorner;
out vec4 vColor;
void main() {
    const float PI = 3.14159265;
    float orbit = z_Vertex.x + z_Vertex.z * _Age;
    vec3 center = vec3(cos(orbit) * z_Vertex.y, z_TexCoord1.y, sin(orbit) * z_Vertex.y);
    float turn = (z_Tangent.x + z_Tangent.y * _Age) * PI;
    vec2 corner = z_Normal.xy;
    vec2 offset = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * corner * z_TexCoord1.x * _Scale;
    vec4 eye = z_MatrixV * (z_ObjectToWorld * vec4(center, 1.0));
    eye.xy += offset;
    gl_Position = z_MatrixP * eye;
    vUv = z_TexCoord0;
    vCorner = corner;
    vColor = z_Color;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _HeightTex;
uniform vec4 _Color;
in vec2 vUv;
in vec2 vCorner;
in vec4 vColor;
void main() {
    vec4 picture = texture(_MainTex, vUv);
    if (picture.a < 0.5) discard;
    float height = texture(_HeightTex, vUv).r;
    float light = 0.55 + 0.45 * height;
    z_FragColor = vec4(picture.rgb * light * _Color.rgb * vColor.rgb, 1.0);
}
#endif
ENDGLSL
