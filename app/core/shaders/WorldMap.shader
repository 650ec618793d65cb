// The world map: an equirectangular day map lit by the Sun, with the night map's lights on the
// dark side. The quad carries each point's texture coordinate (z_TexCoord0), from which the
// fragment takes the sphere normal of its map point (longitude 2 pi u - pi, latitude pi v - pi/2);
// "_LightPos" is the direction to the Sun in the same frame (already turned with the map's
// scroll), "_HorizontalShift" the scroll in turns: both textures repeat horizontally, so the map
// may scroll without end. The day side fades to night over about 12
// degrees of solar altitude around the terminator (civil to astronomical twilight, roughly).
Shader "Zandrel/WorldMap"
Property Texture _MainTex white
Property Texture _NightTex black
Property Vector _LightPos 1 0 0 0
Property Float _HorizontalShift 0
Queue Geometry
Pass
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = z_TexCoord0;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NightTex;
uniform vec4 _LightPos;
uniform float _HorizontalShift;
in vec2 vUv;
const float Pi = 3.14159265358979;
void main() {
    vec2 uv = vec2(vUv.x + _HorizontalShift, vUv.y);
    vec3 day = texture(_MainTex, uv).rgb;
    vec3 night = texture(_NightTex, uv).rgb;
    float lon = vUv.x * 2.0 * Pi - Pi, lat = vUv.y * Pi - 0.5 * Pi;
    // Two of the four sines and cosines from the other two: a latitude's cosine is never
    // negative, and a longitude's sine is negative in the western half of each turn of u. A
    // software rasterizer's sine costs many times a square root; the root loses at most 3.5e-4
    // where the other is near 1, which moves the light across the terminator's band by under
    // one level in 255.
    float sinLat = sin(lat), cosLon = cos(lon);
    float cosLat = sqrt(max(1.0 - sinLat * sinLat, 0.0));
    float sinLon = sqrt(max(1.0 - cosLon * cosLon, 0.0)) * (fract(vUv.x) < 0.5 ? -1.0 : 1.0);
    vec3 normal = vec3(cosLat * cosLon, sinLat, cosLat * sinLon);
    float sunHeight = dot(normal, normalize(_LightPos.xyz));
    float light = smoothstep(-0.1, 0.1, sunHeight);
    vec3 dark = day * 0.06 + night * 0.5;
    z_FragColor = vec4(mix(dark, day, light), 1.0);
}
#endif
ENDGLSL
