#pragma once
// The process-wide menu builder: makes row controls from the packaged object templates under
// "Prefabs/Interface/". The templates of most rows (plain row, switch, disabled switch, icon
// holder) are read once when the builder is made and kept in its cache; one laid-out copy of each
// lives under the inactive holder "MenuBuilderCache", which survives scene loads, so that their
// materials, textures and glyphs are loaded before the first menu opens. The engine cannot copy
// a live object, so a row is made from the cached template itself, which is the same tree; any
// other path is read through the packaged resources each time it is asked for. Main thread.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menus/menu/MenuItem.h"

namespace Tarq::Interface::Menu {

class MenuBuilder : public IMenuBuilder {
public:
    static MenuBuilder& Instance();
    // Tests: the next Instance() makes a new builder (the holder is destroyed).
    static void ResetForTesting();

    // The first control of the copy or its descendants; null (logged) for a template that is
    // missing or holds no control.
    Control* CreateWithFullPath(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) override;

    bool IsCached(const std::string& fullPath) const { return instantiatedObjects.count(fullPath) > 0; }
    Engine::GameObject* Holder() const { return objInstances.get(); }

private:
    MenuBuilder();
    void CacheResourceObject(const std::string& path);

    // Null once destroyed (a test's scene reset destroys every object, the holder too).
    Engine::Ref<Engine::GameObject> objInstances;
    std::map<std::string, std::shared_ptr<const Engine::ObjectTemplate>> instantiatedObjects;
    static std::unique_ptr<MenuBuilder> _instance;
};

}  // namespace Tarq::Interface::Menu
