// A deep-sky object's marker: a thin ring on a unit quad (first texture coordinates 0 to 1),
// drawn in the marker's own place and size (kept at the object's minimal pixel size) with the
// style colour, its alpha the marker's fade.
Shader "Tarq/DeepSkyMarker"
Property Color _Color 1 1 1 1
Queue Transparent
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite Off
Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
void main() {
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
    vUv = z_TexCoord0 * 2.0 - 1.0;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
in vec2 vUv;
void main() {
    float r = length(vUv);
    float ring = smoothstep(0.7, 0.8, r) * (1.0 - smoothstep(0.9, 1.0, r));
    if (ring <= 0.0) discard;
    z_FragColor = vec4(_Color.rgb, _Color.a * ring);
}
#endif
ENDGLSL
