#pragma once
// The display half of the static toolbox: the interface pixel scale from the screen's density
// and size, Greek letters and superscript digits of star names, byte sizes as text, the
// render-target capability test and scene-tree operations (layers, materials of the renderers
// below an object, components made from object templates). (Utils derives from it, so these are
// also Utils::PixelScale and so on.) Main thread.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <functional>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "framework/ServiceInitializer.h"

namespace Tarq {

class UtilsDisplay {
public:
    static constexpr std::array<float, 5> SupportedScales = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
    static constexpr std::array<const char*, 5> SIZE_NAMES = {"b", "kb", "mb", "gb", "tb"};

    static float DeviceDPI();
    static float DeviceSmallScale();
    static float DeviceBigScale();
    // [the smaller of small and big, big]
    static std::array<float, 2> pixelScale();
    static float NotRoundedPixelScale(int kind);
    static float RoundPixelScale(int kind);
    // Kind 0: ordinary controls; 1: the big scale. Rounded to a supported scale and cached.
    static float PixelScale(int kind);
    static void ResetPixelScale();

    // A Greek first letter becomes its name's translation in the "name" table, a superscript
    // second character its plain digit.
    static std::string LocalizeGreekAndSuperscript(std::string_view text);
    // "1.5 mb"
    static std::string GetSizeString(int64_t size);

    // Renders a 2 x 2 target of the format cleared to grey and reads it back; cached when the
    // platform supports the format.
    static bool SupportsRenderTextureFormat(Engine::RenderTextureFormat format);

    // The layer of the object and of every descendant; nothing for a null object.
    static void SetLayerRecursively(Engine::GameObject* object, int layer);
    // Calls the action for every material of every renderer of the object and its descendants,
    // inactive ones included: the renderers' own copies (made when needed) or their shared
    // materials. Nothing without an action.
    using MaterialAction = std::function<void(Engine::Material&)>;
    static void UpdateMaterialRecursively(Engine::GameObject* node, const MaterialAction& action);
    static void UpdateSharedMaterialRecursively(Engine::GameObject* node, const MaterialAction& action);
    // Makes the template (a root object, or under `parent`) and returns its root's component of
    // type T; null (and an error) when the template makes nothing or the root lacks one.
    template <typename T>
    static T* CreateComponent(const ObjectTemplate* t, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* root = Instantiate(t, parent);
        T* component = root ? root->GetComponent<T>() : nullptr;
        if (root != nullptr && component == nullptr)
            Engine::Log::Error("CreateComponent: template " + t->name + " has no component of the type asked for");
        return component;
    }
    // The same with the template of that path in the packaged resources folder.
    template <typename T>
    static T* CreateComponent(std::string_view templateName, Engine::GameObject* parent = nullptr) {
        std::shared_ptr<const ObjectTemplate> t = Engine::Resources::Load<ObjectTemplate>(templateName);
        if (t == nullptr) {
            Engine::Log::Error("CreateComponent: no template named " + std::string(templateName));
            return nullptr;
        }
        return CreateComponent<T>(t.get(), parent);
    }
    // The template's root object, made under parent or as a root; null when it makes nothing.
    static Engine::GameObject* Instantiate(const ObjectTemplate* t, Engine::GameObject* parent);

    // Depth first: each child, else its descendants.
    static Engine::GameObject* FindChildRecursively(Engine::GameObject* node, std::string_view name);
    // "/" + root name + ... + "/" + object name.
    static std::string GetSceneObjectPath(const Engine::GameObject& object);
    template <typename T>
    static T* FindComponent(std::string_view name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Shortest text that reads back as the same float ("3", "2.7379324").
    static std::string FloatText(float value);
};

}  // namespace Tarq
