// Lambert lighting from the scene's lights (directional and point, with a linear fall-off to the
// light's range) plus the ambient colour, on a texture times a colour.
Shader "Lit/Diffuse"
Property Texture _MainTex white
Property Color _Color 1 1 1 1
Pass
GLSLPROGRAM
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vUv = Z_TRANSFORM_TEX(z_TexCoord0, _MainTex_ST);
    vec4 world = z_ObjectToWorld * vec4(z_Vertex, 1.0);
    vWorld = world.xyz;
    // Normals go by the inverse transpose, so that uneven scales keep them perpendicular.
    vNormal = normalize((vec4(z_Normal, 0.0) * z_WorldToObject).xyz);
    gl_Position = z_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUv;
in vec3 vNormal;
in vec3 vWorld;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = z_AmbientColor.rgb;
    for (int i = 0; i < z_LightCount; ++i) {
        vec4 p = z_LightPosition[i];
        vec3 toLight = p.w == 0.0 ? p.xyz : p.xyz - vWorld;
        float fade = p.w == 0.0 ? 1.0 : clamp(1.0 - length(toLight) / max(z_LightAttenuation[i].x, 1e-4), 0.0, 1.0);
        light += z_LightColor[i].rgb * max(dot(n, normalize(toLight)), 0.0) * fade;
    }
    vec4 albedo = texture(_MainTex, vUv) * _Color;
    z_FragColor = vec4(albedo.rgb * light, albedo.a);
}
#endif
ENDGLSL
