/*
 * Connects menu items to the application's values and actions by name, and builds the items from
 * their JSON description. Reads and writes go through one table for each value kind: a read that
 * fails is logged and gives a fallback, while a write to an unknown name throws, and GuardedWrite
 * is the wrapper that turns that into a log entry. The tables start empty, so until a derived
 * class fills them every name counts as unknown. The static JSON readers are lenient and give
 * none, false or 0 for members of the wrong kind, and CreateItem relies on that.
 */
#include "menus/menu/MenuControllerBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "menus/menu/AppMenuItem.h"
#include "menus/menu/LinkMenuItem.h"
#include "menus/menu/LocationMenuItem.h"
#include "menus/menu/NestedListMenuItem.h"
#include "menus/menu/RateMenuItem.h"
#include "menus/menu/SimpleMenuItem.h"
#include "menus/menu/SwitcherMenuItem.h"
#include "menus/menu/WebMenuItem.h"

namespace Tarq::Interface::Menu {

namespace {

std::string InvalidParameter(const std::string& name) { return "Invalid menu parameter: " + name; }

// Default stream formatting keeps six significant digits and drops trailing zeros: 2.0 gives "2"
// and 1234567 gives "1.23457e+06". The text goes only to the analytics event; the setter gets the
// float itself.
std::string FloatText(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Lower(std::string s) {
    // Taking the character as unsigned char keeps bytes above 127 from reaching tolower as
    // negative values, which is undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n\f\v");
    // Text of blanks only has to leave here, since substr would throw for a start of npos.
    // Otherwise "  true " has its first mark at 2 and its last at 5, which gives a length of 4.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n\f\v") - b + 1);
}

// The cast of a null item gives null, so a missing neighbour does not count as empty.
bool IsEmpty(IMenuItem* item) { return dynamic_cast<EmptyMenuItem*>(item) != nullptr; }
bool IsDescribed(IMenuItem* item) {
    if (!item) return false;
    ListItem* row = item->Control();
    return row && row->HasDescription();
}

}  // namespace

// The top separator looks back at the previous item, the bottom one at the current and the next.
// Between two plain rows the upper one's bottom is None and the lower one's top is Bordered, so
// only the lower row asks for a line. If the upper row has a description, both become Full, as do
// the top of the first row and the bottom of the last.
SeparatorState MenuControllerBase::ItemSeparatorState(SeparatorPosition position, const SeparatorArgs& args) {
    if (position == SeparatorPosition::Top)
        return IsEmpty(args.PreviousItem) || IsDescribed(args.PreviousItem) || args.IsFirstItem
                   ? SeparatorState::Full
                   : SeparatorState::Bordered;
    return IsEmpty(args.NextItem) || IsDescribed(args.CurrentItem) || args.IsLastItem ? SeparatorState::Full
                                                                                    : SeparatorState::None;
}

void MenuControllerBase::PerformAction(const std::string& name, const MenuString& parameter) {
    auto it = MenuActions.find(name);
    if (it == MenuActions.end()) {
        Engine::Log::Error("Invalid menu action: " + name);
        return;
    }
    // Runs outside a try block, so an exception from the action reaches the caller, unlike one
    // from a getter.
    it->second(parameter);
}

// An unknown name is thrown and caught in the same function, so that it shares one log line and
// one fallback with a getter that throws. GetInt on an unknown name therefore logs the error and
// returns 0, and the caller cannot tell this from a stored 0.
template <typename T>
T MenuControllerBase::GetValue(const std::string& name, const std::map<std::string, MenuParameter<T>>& table,
                               T fallback) {
    try {
        auto it = table.find(name);
        if (it == table.end()) throw std::logic_error(InvalidParameter(name));
        return it->second.Getter();
    } catch (const std::exception& e) {
        Engine::Log::Error("MenuController.GetValue<T>: Couldn't convert " + name + ". " + e.what());
        return fallback;
    }
}

// The order matters: the lookup throws before anything has changed, and a setter that throws
// prevents both the analytics event and the save. SaveStates comes last so that it runs with the
// new value in place.
template <typename T>
void MenuControllerBase::SetParameter(const std::string& name, const T& value,
                                      std::map<std::string, MenuParameter<T>>& table, const std::string& text,
                                      bool save) {
    auto it = table.find(name);
    if (it == table.end()) throw std::logic_error(InvalidParameter(name));
    it->second.Setter(value);
    Analytics::LogEvent("Settings", name, text, false);
    if (save) SaveStates();
}

bool MenuControllerBase::GetBool(const std::string& name) { return GetValue(name, BoolParameters, false); }
MenuString MenuControllerBase::GetString(const std::string& name) { return GetValue(name, StringParameters, MenuString()); }
int MenuControllerBase::GetInt(const std::string& name) { return GetValue(name, IntParameters, 0); }
float MenuControllerBase::GetFloat(const std::string& name) { return GetValue(name, FloatParameters, 0.0f); }
FloatRange MenuControllerBase::GetFloatRange(const std::string& name) {
    return GetValue(name, FloatRangeParameters, FloatRange());
}

void MenuControllerBase::SetBool(const std::string& name, bool value) {
    SetParameter(name, value, BoolParameters, value ? "True" : "False", true);
}
void MenuControllerBase::SetString(const std::string& name, const MenuString& value) {
    // None is turned away before the lookup, so it is logged and does not throw even for an
    // unknown name. It also keeps the dereference below valid.
    if (!value) {
        Engine::Log::Error("MenuController.SetValue<T>: Unexpected type std::optional<std::string>");
        return;
    }
    SetParameter(name, value, StringParameters, *value, true);
}
void MenuControllerBase::SetInt(const std::string& name, int value) {
    SetParameter(name, value, IntParameters, std::to_string(value), true);
}
void MenuControllerBase::SetFloat(const std::string& name, float value) {
    // Float and range writes pass false, so they do not call SaveStates; bool, string and int
    // writes save at once.
    SetParameter(name, value, FloatParameters, FloatText(value), false);
}
void MenuControllerBase::SetFloatRange(const std::string& name, FloatRange value) {
    SetParameter(name, value, FloatRangeParameters, value.ToString(), false);
}

MenuString MenuControllerBase::GetString(const nlohmann::json& d, const std::string& key) {
    if (!d.is_object()) return std::nullopt;
    auto it = d.find(key);
    // Other kinds are not converted: a height written as 40 gives none, while "40" in quotes gives
    // the text.
    if (it == d.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool MenuControllerBase::GetBool(const nlohmann::json& d, const std::string& key) {
    if (!d.is_object()) return false;
    auto it = d.find(key);
    if (it == d.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    // Only the word counts in a string: " TRUE " is true but "1" is false, although the number 1
    // is true by the line above. Null, arrays and objects fall through to false.
    if (it->is_string()) return Lower(Trim(it->get<std::string>())) == "true";
    return false;
}

std::vector<MenuString> MenuControllerBase::GetStringArray(const nlohmann::json& d, const std::string& key) {
    std::vector<MenuString> out;
    if (!d.is_object()) return out;
    auto it = d.find(key);
    if (it == d.end() || !it->is_array()) return out;
    // Elements that are not strings stay in place as none, so positions match the source array:
    // ["a", 5, "b"] gives "a", none, "b".
    for (const auto& e : *it) out.push_back(e.is_string() ? MenuString(e.get<std::string>()) : std::nullopt);
    return out;
}

float MenuControllerBase::ParseHeight(const MenuString& text) {
    if (!text) return 0;
    const std::string t = Trim(*text);
    float v = 0;
    // from_chars ignores the locale and does not skip leading blanks, hence the trim above. It
    // stops at the first character that does not fit, so the end test is what makes "40px" give 0
    // and not 40. A negative number passes through as it is.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return 0;
    return v;
}

// Picks the item class by the exact, case-sensitive "type" text. A missing type and an unknown one
// both give null without a log entry, so the caller must test the result.
std::unique_ptr<IMenuItem> MenuControllerBase::CreateItem(const nlohmann::json& d) {
    const MenuString type = GetString(d, "type");
    if (!type) return nullptr;
    auto s = [&](const char* key) { return GetString(d, key); };
    // A missing member becomes an empty string here and is not reported, so the item is still
    // made. Members read through s alone stay none, which lets an item tell absent from empty.
    auto required = [&](const char* key) { return s(key).value_or(""); };
    if (*type == "item")
        return std::make_unique<SimpleMenuItem>(required("text"), s("textColorTag"), s("description"), s("icon"),
                                                s("button"), required("action"), s("parameter"));
    if (*type == "text") return std::make_unique<TextMenuItem>(s("name").value_or(""), required("text"));
    if (*type == "empty") return std::make_unique<EmptyMenuItem>(s("height"));
    if (*type == "copyright") return std::make_unique<CopyrightMenuItem>(required("text"));
    if (*type == "switcher")
        return std::make_unique<SwitcherMenuItem>(required("text"), s("name").value_or(""), s("comment"),
                                                  s("description"));
    if (*type == "rateItem") return std::make_unique<RateMenuItem>(required("text"), s("textColorTag"));
    if (*type == "rangeSlider") return std::make_unique<RangeSliderMenuItem>(s("name").value_or(""));
    if (*type == "tabControl") return std::make_unique<TabControlMenuItem>(s("name").value_or(""));
    if (*type == "slider") return std::make_unique<SliderMenuItem>(s("name").value_or(""));
    if (*type == "link")
        return std::make_unique<LinkMenuItem>(s("name"), s("beforeLink"), required("link"), s("afterLink"),
                                              s("url").value_or(""), s("linkColorTag"));
    if (*type == "itemAlternateIcons")
        return std::make_unique<AlternateIconsMenuItem>(required("text"), s("comment"), s("textColorTag"), s("icon"),
                                                        s("button"), required("action"), s("parameter"));
    if (*type == "location") return std::make_unique<LocationMenuItem>();
    if (*type == "language") return std::make_unique<LanguageMenuItem>();
    if (*type == "reminder") return std::make_unique<ReminderMenuItem>(s("icon"));
    if (*type == "nestedList")
        return std::make_unique<NestedListMenuItem>(s("name").value_or(""), GetStringArray(d, "items"), s("description"));
    // The index is read as text, so one written as a JSON number arrives as none.
    if (*type == "appItem") return AppMenuItem::FromIndex(s("index"));
    if (*type == "web")
        return std::make_unique<WebMenuItem>(s("url").value_or(""), s("name").value_or(""), GetBool(d, "local"),
                                             GetBool(d, "request"));
    return nullptr;
}

// Errors thrown by the setter or by SaveStates are caught here as well. When the save is what
// failed, the setter has already taken the new value.
void GuardedWrite(const char* where, const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(where) + ": " + e.what());
    }
}

}  // namespace Tarq::Interface::Menu
