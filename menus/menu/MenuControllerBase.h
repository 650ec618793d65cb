#pragma once
// The application's side of a menu: visibility and enabling of items, separators, named values
// (getter and setter pairs by value kind), named actions and the item factory that turns one item
// object of the menu description into an item. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "framework/FloatRange.h"
#include "menus/menu/MenuItem.h"

namespace Tarq::Interface::Menu {

// Text values may be none.
using MenuString = std::optional<std::string>;

template <typename T>
struct MenuParameter {
    MenuParameter() = default;
    MenuParameter(std::function<T()> getter, std::function<void(T)> setter)
        : Getter(std::move(getter)), Setter(std::move(setter)) {}
    std::function<T()> Getter;
    std::function<void(T)> Setter;
};

class IMenuController {
public:
    virtual ~IMenuController() = default;
    virtual Engine::Signal<>& OrientationChanged() = 0;
    virtual bool IsItemEnabled(const std::string& name) = 0;
    virtual bool IsItemVisible(const std::string& name) = 0;
    virtual SeparatorState ItemSeparatorState(SeparatorPosition position, const SeparatorArgs& args) = 0;
    virtual void PlayClick() = 0;
    virtual void PerformAction(const std::string& name, const MenuString& parameter) = 0;
    virtual bool PerformResultAction(const std::string& name, const MenuString& parameter) = 0;
    virtual bool GetBool(const std::string& name) = 0;
    virtual MenuString GetString(const std::string& name) = 0;
    virtual int GetInt(const std::string& name) = 0;
    virtual float GetFloat(const std::string& name) = 0;
    virtual FloatRange GetFloatRange(const std::string& name) = 0;
    // Throws std::logic_error for a name that no table holds (nothing is stored then).
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual void SetString(const std::string& name, const MenuString& value) = 0;
    virtual void SetInt(const std::string& name, int value) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    virtual void SetFloatRange(const std::string& name, FloatRange value) = 0;
    virtual float DefaultItemHeight() = 0;
    virtual float DefaultSectionHeaderHeight() = 0;
    virtual bool UseDefaultRootTitleBar() = 0;
    virtual std::string GetMenuSectionHeaderPath() = 0;
    virtual std::unique_ptr<IMenuItem> CreateItem(const nlohmann::json& item) = 0;
};

class MenuControllerBase : public IMenuController {
public:
    ~MenuControllerBase() override = default;

    Engine::Signal<>& OrientationChanged() override { return _orientationChanged; }
    bool IsItemEnabled(const std::string&) override { return true; }
    bool IsItemVisible(const std::string&) override { return true; }
    SeparatorState ItemSeparatorState(SeparatorPosition position, const SeparatorArgs& args) override;
    void PlayClick() override {}
    void PerformAction(const std::string& name, const MenuString& parameter) override;
    bool PerformResultAction(const std::string&, const MenuString&) override { return true; }

    bool GetBool(const std::string& name) final;
    MenuString GetString(const std::string& name) final;
    int GetInt(const std::string& name) final;
    float GetFloat(const std::string& name) final;
    FloatRange GetFloatRange(const std::string& name) final;
    void SetBool(const std::string& name, bool value) final;
    void SetString(const std::string& name, const MenuString& value) final;
    void SetInt(const std::string& name, int value) final;
    void SetFloat(const std::string& name, float value) final;
    void SetFloatRange(const std::string& name, FloatRange value) final;

    std::unique_ptr<IMenuItem> CreateItem(const nlohmann::json& item) override;

    // The member as a string; none when missing or of another kind.
    static MenuString GetString(const nlohmann::json& d, const std::string& key);
    // JSON flags, "true"/"false" in any case (blanks ignored), non-zero numbers; else false.
    static bool GetBool(const nlohmann::json& d, const std::string& key);
    // One entry per element of an array member: the string, or none.
    static std::vector<MenuString> GetStringArray(const nlohmann::json& d, const std::string& key);
    // A decimal number held in a string member; 0 when missing, not a string or unparsable.
    static float ParseHeight(const MenuString& text);

protected:
    // Call InitParameters from the derived constructor (virtual calls do not reach it from here).
    MenuControllerBase() = default;
    virtual void InitParameters() = 0;
    virtual void SaveStates() = 0;

    std::map<std::string, MenuParameter<bool>> BoolParameters;
    std::map<std::string, MenuParameter<MenuString>> StringParameters;
    std::map<std::string, MenuParameter<int>> IntParameters;
    std::map<std::string, MenuParameter<float>> FloatParameters;
    std::map<std::string, MenuParameter<FloatRange>> FloatRangeParameters;
    std::map<std::string, std::function<void(const MenuString&)>> MenuActions;
    std::map<std::string, std::function<bool(const MenuString&)>> MenuResultActions;

private:
    template <typename T>
    T GetValue(const std::string& name, const std::map<std::string, MenuParameter<T>>& table, T fallback);
    template <typename T>
    void SetParameter(const std::string& name, const T& value, std::map<std::string, MenuParameter<T>>& table,
                      const std::string& text, bool save);
    Engine::Signal<> _orientationChanged;
};

// Runs a user event's write; a name the controller lacks is logged as "<where>: <error>", nothing
// else happens (the widget follows the controller's value at the next Update).
void GuardedWrite(const char* where, const std::function<void()>& write);

}  // namespace Tarq::Interface::Menu
