/*
 * Derives the interface scale from the screen, turns values into display text, tests render
 * formats and walks scene trees. A scale passes from density and shorter side through pixelScale,
 * NotRoundedPixelScale and RoundPixelScale to PixelScale. Scales and format results are kept in
 * one shared State, so a changed screen shows only after ResetPixelScale.
 */
#include "framework/UtilsDisplay.h"

#include "engine/render/Renderer.h"
#include "framework/SceneObjectExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "framework/ActiveRenderTexture.h"
#include "framework/CrashReportHelper.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/StringHelper.h"

namespace Tarq {

namespace {

// A scale of 0 means not computed yet. The arrays are indexed by kind, 0 or 1, without a range
// check.
struct State {
    std::array<float, 2> notRounded{0, 0};
    std::array<float, 2> rounded{0, 0};
    std::map<Engine::RenderTextureFormat, bool> supportedTex;
};

// A local static is built at the first call, so it is ready even for code that runs during static
// initialisation.
State& state() {
    static State s;
    return s;
}

const std::map<char32_t, const char*>& greeks() {
    static const std::map<char32_t, const char*> table = [] {
        static constexpr const char* names[] = {"Alpha", "Beta",    "Gamma", "Delta", "Epsilon", "Zeta",
                                                "Eta",   "Theta",   "Iota",  "Kappa", "Lambda",  "Mu",
                                                "Nu",    "Xi",      "Omicron", "Pi",  "Rho",     "Sigma",
                                                "Tau",   "Upsilon", "Phi",   "Chi",   "Psi",     "Omega"};
        std::map<char32_t, const char*> t;
        int i = 0;
        for (char32_t c = 0x03B1; c <= 0x03C9; ++c) {
            // Skipping without advancing `i` keeps names and letters in step: rho at 0x03C1 takes
            // "Rho" and sigma at 0x03C3 takes "Sigma". The 25 code points less this one match the
            // 24 names.
            if (c == 0x03C2) continue;  // the final sigma has no entry
            t[c] = names[i++];
        }
        return t;
    }();
    return table;
}

// A table is needed because superscript 1, 2 and 3 lie outside the run of code points that holds
// the others.
const std::map<char32_t, const char*>& digits() {
    static const std::map<char32_t, const char*> table = {
        {0x2070, "0"}, {0x00B9, "1"}, {0x00B2, "2"}, {0x00B3, "3"}, {0x2074, "4"},
        {0x2075, "5"}, {0x2076, "6"}, {0x2077, "7"}, {0x2078, "8"}, {0x2079, "9"}};
    return table;
}

float ShorterSide() {
    return static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
}

// "{0:0.0}": one decimal, halves away from zero on the exact value.
std::string OneDecimal(float value) {
    char exact[128];
    // Forty decimals show the float's stored value, so the rounding below works on that and not on
    // an already rounded text. 2.25 gives "2.3", but 0.95f is stored just below 0.95 and gives
    // "0.9".
    std::snprintf(exact, sizeof exact, "%.40f", static_cast<double>(value));
    std::string s = exact;
    size_t point = s.find('.');
    std::string whole = s.substr(0, point);
    int tenth = s[point + 1] - '0';
    bool up = s[point + 2] >= '5';
    // A tenth that reaches 10 carries into the whole part: 9.96 becomes "10.0".
    if (up && ++tenth == 10) {
        tenth = 0;
        long long w = std::stoll(whole) + (value < 0 ? -1 : 1);
        whole = std::to_string(w);
    }
    return whole + "." + std::to_string(tenth);
}

}  // namespace

std::string UtilsDisplay::FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float UtilsDisplay::DeviceDPI() { return Device::dpi(); }

// Three quarters of the weight is on density and one quarter on the shorter side. At 420 dpi and
// 1080 pixels this is 2.386 + 0.352 = 2.738.
float UtilsDisplay::DeviceSmallScale() {
    float density = DeviceDPI();
    if (density == 0) return 1.0f;
    return density / 132.0f * 3.0f * 0.25f + ShorterSide() / 768.0f * 0.25f;
}

float UtilsDisplay::DeviceBigScale() {
    float density = DeviceDPI();
    // A density of 0 would be divided by below, so a fixed scale is returned instead.
    if (density == 0) return 1.5f;
    // The inner quotient times 2.54 is the shorter side in centimetres, so the factor on density
    // grows with physical size. At 420 dpi and 1080 pixels the side is 6.53 cm and the result
    // about 2.845.
    return density * ((ShorterSide() / density * 2.54f - 4.987f) * 0.024512308f + 0.375f) / 2.54f / 24.0f;
}

std::array<float, 2> UtilsDisplay::pixelScale() {
    float small = DeviceSmallScale();
    float big = DeviceBigScale();
    return {std::min(small, big), big};
}

float UtilsDisplay::NotRoundedPixelScale(int kind) {
    auto& cache = state().notRounded[static_cast<size_t>(kind)];
    if (cache == 0) cache = pixelScale()[static_cast<size_t>(kind)];
    return cache;
}

// Picks the supported scale nearest by ratio, not by difference. For 2.738 the ratios are 2.738,
// 1.825, 1.369, 1.096 and 1.461, so 3.0 wins. Starting `best` at the scale itself leaves index 0
// for anything up to 1, and on a tie the smaller scale stays.
float UtilsDisplay::RoundPixelScale(int kind) {
    float s = NotRoundedPixelScale(kind);
    float best = s;
    size_t index = 0;
    for (size_t i = 0; i < SupportedScales.size(); ++i) {
        float t = SupportedScales[i];
        float ratio = s > t ? s / t : t / s;
        if (best > ratio) {
            index = i;
            best = ratio;
        }
    }
    return SupportedScales[index];
}

float UtilsDisplay::PixelScale(int kind) {
    auto& cache = state().rounded[static_cast<size_t>(kind)];
    if (cache == 0) {
        // Stored before the report below reads the array, so only the other kind may need
        // computing there. That other result is not stored, and its own first PixelScale call
        // still logs it.
        cache = RoundPixelScale(kind);
        Engine::Log::Info("roundedPixelScale(" + std::to_string(kind) + "):" + FloatText(cache));
        // The key shows both scales; the other one is computed here if it was not yet.
        auto& r = state().rounded;
        float small = r[0] != 0 ? r[0] : RoundPixelScale(0);
        float big = r[1] != 0 ? r[1] : RoundPixelScale(1);
        CrashReportHelper::SetCustomKey("pixelScale", "small=" + FloatText(small) + ", big=" + FloatText(big) +
                                                          ", Device DPI=" + FloatText(DeviceDPI()));
    }
    return cache;
}

// Both arrays must be cleared: rounding starts from the unrounded cache and would bring the old
// scale back. Format results stay.
void UtilsDisplay::ResetPixelScale() {
    state().notRounded = {0, 0};
    state().rounded = {0, 0};
}

// The two characters are tested independently: "α²" becomes the translation of "Alpha" followed by
// "2", and "a²" becomes "a2". Later characters are copied unchanged.
std::string UtilsDisplay::LocalizeGreekAndSuperscript(std::string_view text) {
    if (text.empty()) return std::string(text);
    size_t i = 0;
    char32_t first = StringHelper::DecodeUtf8(text, i);
    size_t afterFirst = i;
    std::string firstText(text.substr(0, afterFirst));
    bool replaced = false;
    if (auto g = greeks().find(first); g != greeks().end()) {
        firstText = Localization::Localize(g->second, "name");
        replaced = true;
    }
    std::string secondText;
    size_t afterSecond = afterFirst;
    if (afterFirst < text.size()) {
        char32_t second = StringHelper::DecodeUtf8(text, afterSecond);
        secondText = std::string(text.substr(afterFirst, afterSecond - afterFirst));
        if (auto d = digits().find(second); d != digits().end()) {
            secondText = d->second;
            replaced = true;
        }
    }
    if (!replaced) return std::string(text);
    return firstText + secondText + std::string(text.substr(afterSecond));
}

std::string UtilsDisplay::GetSizeString(int64_t size) {
    if (size < 0) size = 0;
    size_t i = 0;
    while (i < 4 && (size >> (10 * i)) > 1024) ++i;
    // Shifting by one unit less and dividing by 1024 keeps the fraction. 1572864 stops at i = 2,
    // and 1536 / 1024 gives "1.5 mb". Exactly 1024 does not pass the loop's test and stays "1024.0
    // b".
    float value = i == 0 ? static_cast<float>(size) : static_cast<float>(size >> (10 * (i - 1))) / 1024.0f;
    return OneDecimal(value) + " " + SIZE_NAMES[i];
}

bool UtilsDisplay::SupportsRenderTextureFormat(Engine::RenderTextureFormat format) {
    auto& cache = state().supportedTex;
    if (auto it = cache.find(format); it != cache.end()) return it->second;
    // This refusal is not cached, so the platform is asked again next time.
    if (!Engine::RenderTexture::SupportsRenderTextureFormat(format)) return false;
    Engine::RenderTexture* target = Engine::RenderTexture::GetTemporary(2, 2, 0, format);
    target->wrapMode = Engine::TextureWrapMode::Clamp;
    ActiveRenderTexture::Set(target);
    target->Clear(Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    Engine::Texture2D texture(2, 2);
    texture.ReadPixels(0, 0, 2, 2, 0, 0);
    // The target is deactivated before it goes back to the pool; the pixel comes from the
    // texture's own copy.
    ActiveRenderTexture::Reset();
    Engine::Color pixel = texture.GetPixel(0, 0);
    Engine::RenderTexture::ReleaseTemporary(target);
    const std::string name = Engine::ToString(format);
    bool ok = true;
    // The format's name tells which channels to test: "ARGB32" needs all four. They were cleared
    // to 0.5, so a value under 0.1 means the channel did not survive the round trip.
    if (name.find('R') != std::string::npos && pixel.r < 0.1f) ok = false;
    if (name.find('G') != std::string::npos && pixel.g < 0.1f) ok = false;
    if (name.find('B') != std::string::npos && pixel.b < 0.1f) ok = false;
    if (name.find('A') != std::string::npos && pixel.a < 0.1f) ok = false;
    cache[format] = ok;
    return ok;
}

void UtilsDisplay::SetLayerRecursively(Engine::GameObject* object, int layer) {
    if (object != nullptr) SceneObjectExtensions::SetLayerRecursively(*object, layer);
}

namespace {

// Visits a node's own renderers before those of its children.
void EachRenderer(Engine::GameObject& node, const std::function<void(Engine::Renderer&)>& f) {
    for (Engine::Renderer* r : node.GetComponents<Engine::Renderer>()) f(*r);
    for (Engine::GameObject* child : node.children()) EachRenderer(*child, f);
}

}  // namespace

void UtilsDisplay::UpdateMaterialRecursively(Engine::GameObject* node, const MaterialAction& action) {
    if (node == nullptr || !action) return;
    EachRenderer(*node, [&](Engine::Renderer& r) {
        for (Engine::Material* m : r.materials())
            if (m != nullptr) action(*m);
    });
}

// A change made here shows on every renderer that uses the same material.
void UtilsDisplay::UpdateSharedMaterialRecursively(Engine::GameObject* node, const MaterialAction& action) {
    if (node == nullptr || !action) return;
    EachRenderer(*node, [&](Engine::Renderer& r) {
        for (Engine::Material* m : r.sharedMaterials())
            if (m != nullptr) action(*m);
    });
}

// Null in gives null out, so CreateComponent can pass a null template and never reach its name.
Engine::GameObject* UtilsDisplay::Instantiate(const ObjectTemplate* t, Engine::GameObject* parent) {
    return t == nullptr ? nullptr : t->Instantiate(parent);
}

// The start node itself is not compared. A match deep under an earlier child wins over a later
// direct child of the same name.
Engine::GameObject* UtilsDisplay::FindChildRecursively(Engine::GameObject* node, std::string_view name) {
    if (node == nullptr) return nullptr;
    for (Engine::GameObject* child : node->children()) {
        if (child->name() == name) return child;
        if (!child->children().empty())
            if (Engine::GameObject* found = FindChildRecursively(child, name)) return found;
    }
    return nullptr;
}

std::string UtilsDisplay::GetSceneObjectPath(const Engine::GameObject& object) {
    std::string path = "/" + object.name();
    // Walks up from the object, putting each parent's name in front, so the root ends up first.
    for (const Engine::GameObject* p = object.parent(); p != nullptr; p = p->parent()) path = "/" + p->name() + path;
    return path;
}

}  // namespace Tarq
