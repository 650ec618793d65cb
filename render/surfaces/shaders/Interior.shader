// The parts of a planet's cut-away interior: the shell and the cut faces of each part, placed by
// the scene's own matrix (the interior keeps no "mvp1"). The colour is _MainTex (white on the
// shells, the layers' picture on the faces) times _Color, shaded by how squarely the surface
// faces the viewer, at the body's _Opacity. The shells mark the stencil with 1
// (_StencilInteriorWrite 2, "replace"; the faces keep it, 0): the globe, clouds and atmosphere of
// the host then draw where a shell is (their "_StencilInteriorComp" is "equal" while the interior
// shows), so that where the opening part has swung away the cut faces show through. Drawn just
// before the globes, so the mark is there when they draw.
Shader "Sky/Interior"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Property Float _Opacity 1
Property Float _StencilInteriorWrite 0
Queue 1990
Pass
Blend SrcAlpha OneMinusSrcAlpha
ZWrite On
Cull Back
Stencil Ref 1 Comp Always Pass [_StencilInteriorWrite]
GLSLPROGRAM
#ifdef VERTEX
out vec2 vUv;
out vec3 vNormal;
out vec3 vView;
void main() {
    vUv = z_TexCoord0;
    vNormal = z_Normal;
    vView = (z_WorldToObject * vec4(z_WorldSpaceCameraPos, 1.0)).xyz - z_Vertex;
    gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Opacity;
in vec2 vUv;
in vec3 vNormal;
in vec3 vView;
void main() {
    float facing = max(dot(normalize(vNormal), normalize(vView)), 0.0);
    vec4 c = texture(_MainTex, vUv) * _Color;
    z_FragColor = vec4(c.rgb * (0.55 + 0.45 * facing), c.a * _Opacity);
}
#endif
ENDGLSL
