/*
 * Turns shader text into Shader objects and keeps the process-wide tables that rendering looks
 * things up in: shaders by name, property ids, global values and global keywords. Text goes from
 * RegisterSource to Parse, which splits it into lines and tokens, hands properties, queues and
 * states to a Parser, and gives the finished shader to Register. Malformed input travels as a
 * ParseError thrown by the helpers and caught in Parse, so a half-built shader does not reach the
 * registry. The tables are function-local statics without locks, so callers must not use them from
 * several threads at once.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderInternals.h"

// The engine's own shader files, embedded at build time: pairs of file name and text, ending in
// two nulls.
extern const char* const zandrel_engine_shaders[];

namespace Engine {

namespace {

// Each shader has its own heap object, so Register can overwrite its contents while pointers
// handed out by Find stay valid.
std::map<std::string, std::unique_ptr<Shader>>& registry() {
    static std::map<std::string, std::unique_ptr<Shader>> shaders;
    return shaders;
}

// The two members are inverses: names[id] is the text and ids[text] the number. Both must grow
// together, as PropertyToID does.
struct Ids {
    std::vector<std::string> names;
    std::unordered_map<std::string, int> ids;
};

Ids& ids() {
    static Ids i;
    return i;
}

// Values are keyed by property id. The transparent comparison lets keywords be looked up by
// string_view without building a string.
struct Globals {
    std::unordered_map<int, MaterialProperty> values;
    std::set<std::string, std::less<>> keywords;
};

Globals& globals() {
    static Globals g;
    return g;
}

// Creates the entry on first use and otherwise reuses it. Only id and type are written here, and
// the setter that called fills the field belonging to that type. References into the map survive
// later insertions.
MaterialProperty& Global(std::string_view name, ShaderPropertyType type) {
    int id = Shader::PropertyToID(name);
    auto& p = globals().values[id];
    p.id = id;
    p.type = type;
    return p;
}

// Looking up a name that was never used gives it an id through PropertyToID, but adds no value.
const MaterialProperty* FindGlobal(std::string_view name) {
    auto& v = globals().values;
    auto it = v.find(Shader::PropertyToID(name));
    return it == v.end() ? nullptr : &it->second;
}

// ---- Parsing -----------------------------------------------------------------------------------

struct ParseError {
    std::string message;
};

// Splits at white space and strips the quotes from quoted text, which may contain spaces: Shader
// "My Shader" gives the two tokens Shader and My Shader. A quote opens quoted text only at the
// start of a token.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw ParseError{"unterminated quotes"};
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// The whole token has to be consumed: "1.5" passes, while "1.5x" and an empty token throw. The
// conversion follows strtof, so the decimal point depends on the C locale.
float Number(const std::string& s) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0') throw ParseError{"'" + s + "' is not a number"};
    return v;
}

// The match is exact and case-sensitive, and `what` only words the error message.
template <typename T>
T Named(const std::string& s, const std::map<std::string, T>& names, const char* what) {
    auto it = names.find(s);
    if (it == names.end()) throw ParseError{"unknown " + std::string(what) + " '" + s + "'"};
    return it->second;
}

const std::map<std::string, BlendFactor> kBlend = {
    {"Zero", BlendFactor::Zero},
    {"One", BlendFactor::One},
    {"DstColor", BlendFactor::DstColor},
    {"SrcColor", BlendFactor::SrcColor},
    {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
    {"SrcAlpha", BlendFactor::SrcAlpha},
    {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
    {"DstAlpha", BlendFactor::DstAlpha},
    {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
    {"SrcAlphaSaturate", BlendFactor::SrcAlphaSaturate},
    {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
};
// Serves both ZTest and the stencil's Comp, so both accept the same words.
const std::map<std::string, CompareFunction> kCompare = {
    {"Off", CompareFunction::Disabled}, {"Never", CompareFunction::Never},
    {"Less", CompareFunction::Less},    {"Equal", CompareFunction::Equal},
    {"LEqual", CompareFunction::LessEqual}, {"Greater", CompareFunction::Greater},
    {"NotEqual", CompareFunction::NotEqual}, {"GEqual", CompareFunction::GreaterEqual},
    {"Always", CompareFunction::Always},
};
const std::map<std::string, StencilOp> kStencilOp = {
    {"Keep", StencilOp::Keep},       {"Zero", StencilOp::Zero},         {"Replace", StencilOp::Replace},
    {"IncrSat", StencilOp::IncrementSaturate}, {"DecrSat", StencilOp::DecrementSaturate},
    {"Invert", StencilOp::Invert},   {"IncrWrap", StencilOp::IncrementWrap}, {"DecrWrap", StencilOp::DecrementWrap},
};
const std::map<std::string, CullMode> kCull = {{"Off", CullMode::Off}, {"Front", CullMode::Front}, {"Back", CullMode::Back}};
const std::map<std::string, int> kOnOff = {{"On", 1}, {"Off", 0}};

// Fills the Shader it was given by reference and keeps no other state, so that shader must outlive
// it. A throw can leave the shader partly filled, and Parse then discards it.
class Parser {
public:
    explicit Parser(Shader& s) : _s(s) {}

    // "[_Name]": a float or int property of the shader.
    int Reference(const std::string& token) {
        // Drops the brackets, so "[_StencilComp]" looks up _StencilComp. The property must already
        // be declared, which is why Parse refuses properties after the first pass.
        std::string name = token.substr(1, token.size() - 2);
        const ShaderProperty* p = _s.FindProperty(name);
        if (p == nullptr) throw ParseError{"state refers to undeclared property '" + name + "'"};
        if (p->type != ShaderPropertyType::Float && p->type != ShaderPropertyType::Int)
            throw ParseError{"state property '" + name + "' is not a Float or Int"};
        return p->id;
    }
    // "[]" is too short to be a reference and is treated as an ordinary value, which the tables
    // and number parsing then refuse.
    static bool IsReference(const std::string& t) { return t.size() > 2 && t.front() == '[' && t.back() == ']'; }

    // A property of -1 marks a fixed value. For a reference the id is stored instead, and T{}
    // merely fills the value field.
    template <typename T>
    StateValue<T> Value(const std::string& t, const std::map<std::string, T>& names, const char* what) {
        if (IsReference(t)) return {T{}, Reference(t)};
        return {Named(t, names, what), -1};
    }
    StateValue<int> Int(const std::string& t) {
        if (IsReference(t)) return {0, Reference(t)};
        // Fractions are cut towards zero, so "2.9" becomes 2.
        return {static_cast<int>(Number(t)), -1};
    }
    // Letters are combined as bits, so their order and repeats do not matter: "RGB" is 1 | 2 | 4 =
    // 7. The single character "0" turns off all four channels.
    StateValue<int> Mask(const std::string& t) {
        if (IsReference(t)) return {15, Reference(t)};
        if (t == "0") return {0, -1};
        int m = 0;
        for (char c : t) {
            switch (c) {
                case 'R': m |= 1; break;
                case 'G': m |= 2; break;
                case 'B': m |= 4; break;
                case 'A': m |= 8; break;
                default: throw ParseError{"bad colour mask '" + t + "'"};
            }
        }
        return {m, -1};
    }

    // Token 0 is the word Property itself, so the type is t[1], the name t[2] and the defaults
    // start at t[3].
    void Property(const std::vector<std::string>& t) {
        if (t.size() < 3) throw ParseError{"Property needs a type and a name"};
        static const std::map<std::string, ShaderPropertyType> types = {
            {"Float", ShaderPropertyType::Float},   {"Int", ShaderPropertyType::Int},
            {"Color", ShaderPropertyType::Color},   {"Vector", ShaderPropertyType::Vector},
            {"Matrix", ShaderPropertyType::Matrix}, {"Texture", ShaderPropertyType::Texture},
        };
        ShaderProperty p;
        p.type = Named(t[1], types, "property type");
        p.name = t[2];
        // A second declaration would be hidden behind the first, because FindProperty returns the
        // first match.
        if (_s.FindProperty(p.name) != nullptr) throw ParseError{"property '" + p.name + "' declared twice"};
        p.id = Shader::PropertyToID(p.name);
        std::vector<float> v;
        if (p.type == ShaderPropertyType::Texture) {
            if (t.size() > 3) {
                p.defaultTexture = t[3];
                if (p.defaultTexture != "white" && p.defaultTexture != "black" && p.defaultTexture != "gray" &&
                    p.defaultTexture != "bump")
                    throw ParseError{"unknown default texture '" + t[3] + "'"};
            }
        } else {
            for (size_t i = 3; i < t.size(); ++i) v.push_back(Number(t[i]));
            // Colours and vectors take four numbers, floats and ints one, and matrices none.
            // Defaults may be left out altogether, but a partial list such as two numbers for a
            // Color is refused.
            size_t want = p.type == ShaderPropertyType::Color || p.type == ShaderPropertyType::Vector ? 4
                          : p.type == ShaderPropertyType::Matrix                                       ? 0
                                                                                                       : 1;
            if (!v.empty() && v.size() != want)
                throw ParseError{"property '" + p.name + "' needs " + std::to_string(want) + " default values"};
            // A Color without defaults is opaque white. Other types are padded with zeros, so
            // "Float _X 3" is stored as (3, 0, 0, 0).
            if (v.empty() && p.type == ShaderPropertyType::Color) v = {1, 1, 1, 1};
            v.resize(4, 0);
            p.defaultValue = Vector4(v[0], v[1], v[2], v[3]);
        }
        _s.properties.push_back(p);
    }

    void Queue(const std::vector<std::string>& t) {
        if (t.size() != 2) throw ParseError{"Queue takes one value"};
        std::optional<int> queue = RenderQueues::Parse(t[1]);
        if (!queue) throw ParseError{"'" + t[1] + "' is not a render queue"};
        _s.renderQueue = *queue;
    }

    // Takes the whole line, since several directives may share it. For "Blend SrcAlpha One ZWrite
    // Off", Blend consumes two values, the loop then meets ZWrite, and that consumes Off.
    // Directives not mentioned keep the values already in `st`, so a later line can override an
    // earlier one.
    void State(const std::vector<std::string>& t, RenderState& st) {
        size_t i = 0;
        // Returns the token at i and steps past it. The key is needed only to say which directive
        // lacks its value.
        auto next = [&](const char* key) -> const std::string& {
            if (i >= t.size()) throw ParseError{std::string(key) + " needs a value"};
            return t[i++];
        };
        while (i < t.size()) {
            const std::string key = t[i++];
            if (key == "Blend") {
                const std::string& a = next("Blend");
                if (a == "Off") {
                    // One and Zero make the source replace the target, the same result as no
                    // blending. Off therefore stands for both factors and takes no second value.
                    st.srcBlend = {BlendFactor::One, -1};
                    st.dstBlend = {BlendFactor::Zero, -1};
                } else {
                    st.srcBlend = Value(a, kBlend, "blend factor");
                    st.dstBlend = Value(next("Blend"), kBlend, "blend factor");
                }
            } else if (key == "ZTest") {
                st.zTest = Value(next("ZTest"), kCompare, "comparison");
            } else if (key == "ZWrite") {
                st.zWrite = Value(next("ZWrite"), kOnOff, "switch");
            } else if (key == "Cull") {
                st.cull = Value(next("Cull"), kCull, "cull mode");
            } else if (key == "ColorMask") {
                st.colorMask = Mask(next("ColorMask"));
            } else if (key == "Stencil") {
                // The inner loop reads name and value pairs to the end of the line, so Stencil has
                // to be the last directive there; a ZTest after it would be taken for a stencil
                // setting and refused. Stencil alone enables the test with the RenderState
                // defaults.
                st.stencil = true;
                while (i < t.size()) {
                    const std::string k = t[i++];
                    const std::string& v = next("Stencil");
                    if (k == "Ref") st.stencilRef = Int(v);
                    else if (k == "ReadMask") st.stencilReadMask = Int(v);
                    else if (k == "WriteMask") st.stencilWriteMask = Int(v);
                    else if (k == "Comp") st.stencilComp = Value(v, kCompare, "comparison");
                    else if (k == "Pass") st.stencilPass = Value(v, kStencilOp, "stencil operation");
                    else if (k == "Fail") st.stencilFail = Value(v, kStencilOp, "stencil operation");
                    else if (k == "ZFail") st.stencilZFail = Value(v, kStencilOp, "stencil operation");
                    else throw ParseError{"unknown stencil setting '" + k + "'"};
                }
            } else {
                throw ParseError{"unknown directive '" + key + "'"};
            }
        }
    }

private:
    Shader& _s;
};

}  // namespace

// ---- Shader ------------------------------------------------------------------------------------

const ShaderProperty* Shader::FindProperty(int id) const {
    // The returned pointer refers into the properties vector, so adding a property or replacing
    // the shader can invalidate it.
    for (const auto& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

const ShaderProperty* Shader::FindProperty(std::string_view n) const {
    for (const auto& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

// The position in the list is the bit number, so reordering keywords changes which variant a mask
// selects.
int Shader::KeywordIndex(std::string_view keyword) const {
    for (size_t i = 0; i < keywords.size(); ++i)
        if (keywords[i] == keyword) return static_cast<int>(i);
    return -1;
}

// Replacing moves the new contents into the existing object, so pointers to the Shader stay valid
// but pointers to its old passes or properties do not.
void Shader::Register(Shader shader) {
    auto& slot = registry()[shader.name];
    if (slot) *slot = std::move(shader);  // keep addresses that materials hold
    else slot = std::make_unique<Shader>(std::move(shader));
}

// Loading the engine's shaders first means they are present at any lookup. It also means a shader
// registered before the first Find is replaced if an engine shader has the same name.
const Shader* Shader::Find(const std::string& name) {
    Detail::RegisterEngineShaders();
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

// Works line by line with `number` as the current line for error messages. The Shader line must
// come first, then properties, then passes; state lines apply to the latest pass.
std::optional<Shader> Shader::Parse(std::string_view source, std::string* error) {
    Shader s;
    s.declaresProperties = true;
    Parser parser(s);
    std::istringstream in{std::string(source)};
    std::string line;
    int number = 0;
    bool named = false;
    try {
        while (std::getline(in, line)) {
            ++number;
            // Comments are cut before tokens are split, so "//" ends the line even inside quotes.
            // GLSL lines are read by the inner loop below and keep their comments.
            if (size_t c = line.find("//"); c != std::string::npos) line.resize(c);
            auto t = Tokens(line);
            if (t.empty()) continue;
            const std::string& key = t[0];
            if (!named && key != "Shader") throw ParseError{"a shader file starts with: Shader \"Name\""};
            if (key == "Shader") {
                if (named || t.size() != 2) throw ParseError{"Shader takes one name, once"};
                s.name = t[1];
                named = true;
            } else if (key == "Property") {
                if (!s.passes.empty()) throw ParseError{"properties come before the passes"};
                parser.Property(t);
            } else if (key == "Queue") {
                parser.Queue(t);
            } else if (key == "Keywords") {
                // Repeated keywords are skipped so that each one has a single bit. The limit of 32
                // keeps the bit numbers within 0 to 31.
                for (size_t i = 1; i < t.size(); ++i)
                    if (s.KeywordIndex(t[i]) < 0) s.keywords.push_back(t[i]);
                if (s.keywords.size() > 32) throw ParseError{"more than 32 keywords"};
            } else if (key == "Pass") {
                if (t.size() != 1) throw ParseError{"Pass stands alone on its line"};
                s.passes.emplace_back();
            } else if (key == "GLSLPROGRAM") {
                // A file with one pass and default state may leave out the Pass line.
                if (s.passes.empty()) s.passes.emplace_back();
                if (!s.passes.back().glsl.empty()) throw ParseError{"a pass has one program"};
                int start = number;
                std::string glsl;
                bool closed = false;
                while (std::getline(in, line)) {
                    ++number;
                    // The plain search runs first so that ordinary GLSL lines are not tokenised,
                    // where a lone quote would throw. The token comparison then allows white space
                    // around ENDGLSL but no other words.
                    if (line.find("ENDGLSL") != std::string::npos && Tokens(line) == std::vector<std::string>{"ENDGLSL"}) {
                        closed = true;
                        break;
                    }
                    glsl += line + "\n";
                }
                if (!closed) {
                    // The loop has run to the end of the file, so the number is set back to make
                    // the error point at the opening line.
                    number = start;
                    throw ParseError{"GLSLPROGRAM without ENDGLSL"};
                }
                s.passes.back().glsl = "#line " + std::to_string(start + 1) + "\n" + glsl;
            } else {
                if (s.passes.empty()) throw ParseError{"'" + key + "' outside a pass"};
                parser.State(t, s.passes.back().state);
            }
        }
        // These checks need the whole file, so their errors carry the number of the last line
        // read, or 0 for empty text.
        if (!named) throw ParseError{"no Shader line"};
        if (s.passes.empty()) throw ParseError{"no pass"};
        for (size_t i = 0; i < s.passes.size(); ++i)
            if (s.passes[i].glsl.empty()) throw ParseError{"pass " + std::to_string(i) + " has no GLSLPROGRAM"};
    } catch (const ParseError& e) {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": " + e.message;
        return std::nullopt;
    }
    return s;
}

bool Shader::RegisterSource(std::string_view source, std::string_view origin) {
    std::string error;
    auto shader = Parse(source, &error);
    if (!shader) {
        Log::Error("Shader: " + std::string(origin) + ": " + error);
        return false;
    }
    Register(std::move(*shader));
    return true;
}

// Steps over name and text pairs until a null name. A malformed file is logged by RegisterSource
// and the remaining ones are still registered.
void Shader::RegisterEmbedded(const char* const* files) {
    for (const char* const* e = files; e[0] != nullptr; e += 2) RegisterSource(e[1], e[0]);
}

std::optional<int> RenderQueues::Parse(std::string_view text) {
    static const std::map<std::string, int, std::less<>> names = {
        {"Background", Background}, {"Geometry", Geometry}, {"AlphaTest", AlphaTest},
        {"Transparent", Transparent}, {"Overlay", Overlay},
    };
    std::string_view base = text;
    int offset = 0;
    // The search starts at index 1, so a leading sign is not taken for an offset; it stays in the
    // base and is refused. "Overlay-10" splits into Overlay and 10 and gives 4000 - 10 = 3990.
    if (size_t sign = text.find_first_of("+-", 1); sign != std::string_view::npos) {
        base = text.substr(0, sign);
        std::string_view digits = text.substr(sign + 1);
        // Six digits at most keep std::stoi within int range, so it cannot throw here. A second
        // sign, as in "Geometry+1+1", fails the digit check.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        offset = std::stoi(std::string(digits)) * (text[sign] == '-' ? -1 : 1);
    }
    if (auto it = names.find(base); it != names.end()) return it->second + offset;
    if (base.empty() || base.size() > 6 || base.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoi(std::string(base)) + offset;
}

// Ids count up from 0 in order of first use and are not released. They depend on that order, so
// they should not be stored beyond the run.
int Shader::PropertyToID(std::string_view name) {
    auto& i = ids();
    std::string key(name);
    auto it = i.ids.find(key);
    if (it != i.ids.end()) return it->second;
    int id = static_cast<int>(i.names.size());
    i.names.push_back(key);
    i.ids.emplace(std::move(key), id);
    return id;
}

// An unknown or negative id gives a shared empty string. Otherwise the reference points into the
// names vector and may become invalid when PropertyToID adds a name.
const std::string& Shader::IDToName(int id) {
    static const std::string none;
    auto& i = ids();
    return id >= 0 && static_cast<size_t>(id) < i.names.size() ? i.names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(std::string_view n, float v) { Global(n, ShaderPropertyType::Float).value = Vector4(v, 0, 0, 0); }
// Ints share the float storage, so they are exact only up to a magnitude of 16777216 (2 to the
// 24th).
void Shader::SetGlobalInt(std::string_view n, int v) {
    Global(n, ShaderPropertyType::Int).value = Vector4(static_cast<float>(v), 0, 0, 0);
}
void Shader::SetGlobalColor(std::string_view n, Color c) { Global(n, ShaderPropertyType::Color).value = Vector4(c.r, c.g, c.b, c.a); }
void Shader::SetGlobalVector(std::string_view n, Vector4 v) { Global(n, ShaderPropertyType::Vector).value = v; }
void Shader::SetGlobalMatrix(std::string_view n, const Matrix4x4& m) { Global(n, ShaderPropertyType::Matrix).matrix = m; }
void Shader::SetGlobalTexture(std::string_view n, Texture* t) {
    auto& p = Global(n, ShaderPropertyType::Texture);
    p.texture = t;
    // Records that the texture was set, even to null, which a null pointer alone could not show.
    p.hasTexture = true;
}
// The getters do not compare types; they read the field they need. A name without a value gives 0,
// a default colour or vector, the identity matrix or null.
float Shader::GetGlobalFloat(std::string_view n) {
    auto* p = FindGlobal(n);
    return p ? p->value.x : 0;
}
int Shader::GetGlobalInt(std::string_view n) { return static_cast<int>(GetGlobalFloat(n)); }
Color Shader::GetGlobalColor(std::string_view n) {
    auto* p = FindGlobal(n);
    return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : Color();
}
Vector4 Shader::GetGlobalVector(std::string_view n) {
    auto* p = FindGlobal(n);
    return p ? p->value : Vector4();
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view n) {
    auto* p = FindGlobal(n);
    return p ? p->matrix : Matrix4x4::identity();
}
Texture* Shader::GetGlobalTexture(std::string_view n) {
    auto* p = FindGlobal(n);
    return p ? p->texture : nullptr;
}
void Shader::EnableKeyword(std::string_view k) { globals().keywords.emplace(k); }
void Shader::DisableKeyword(std::string_view k) {
    auto& set = globals().keywords;
    // The entry is erased through its iterator because find accepts a string_view. Disabling a
    // keyword that is not on does nothing.
    if (auto it = set.find(k); it != set.end()) set.erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view k) {
    const auto& set = globals().keywords;
    return !set.empty() && set.find(k) != set.end();
}
// Compares addresses without touching the texture. The entry stays with hasTexture still true, so
// it reads as a global set to null.
void Shader::ForgetGlobalTexture(const Texture* t) {
    if (t == nullptr) return;
    for (auto& [id, p] : globals().values)
        if (p.hasTexture && p.texture == t) p.texture = nullptr;
}

// Property ids and registered shaders stay, so cached ids remain valid, but pointers from
// GlobalProperty do not.
void Shader::ResetGlobals() {
    globals().values.clear();
    globals().keywords.clear();
}

namespace Detail {

// Takes an id, so a caller that has one avoids hashing the name. The pointer lasts until
// ResetGlobals.
const MaterialProperty* GlobalProperty(int id) {
    auto& v = globals().values;
    if (v.empty()) return nullptr;
    auto it = v.find(id);
    return it == v.end() ? nullptr : &it->second;
}

// Runs its work once. The flag is set first, so a nested call would return at once instead of
// starting again.
void RegisterEngineShaders() {
    static bool done = false;
    if (done) return;
    done = true;
    Shader::RegisterEmbedded(zandrel_engine_shaders);
}

}  // namespace Detail

}  // namespace Engine
