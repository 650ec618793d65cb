#pragma once
// Text rows coloured from the style table through colour tags: a link row (text, link word,
// text) that opens its address on a tap, a how-to row (a coloured title over a body text) and a
// FAQ row (a question or an answer) that scrolls the list to its target row on a tap.
#include <string>

#include "engine/math/Color.h"
#include "menus/menu/MenuControllerBase.h"

namespace Tarq::Interface::Menu {

// Two hex digits of v in 0..1: v x 255 rounded half to even.
std::string FloatToHex(float v);
// Colours equal when the sum of the squared component differences is below 1e-10.
bool SameColor(const Engine::Color& a, const Engine::Color& b);

class LinkMenuItem : public MenuItem {
public:
    LinkMenuItem(MenuString name, const MenuString& beforeLink, const std::string& link, const MenuString& afterLink,
                 std::string url, MenuString linkColorTag);
    std::string Name() override { return _name.value_or("").empty() ? "Credits" : *_name; }
    float Space() override { return RowHeightSpace(); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    virtual std::string BuildText() const;
    // Six digits, no alpha.
    static std::string ColorToHex(const Engine::Color& c);
    const std::string& LinkColorTag() const { return _linkColorTag; }

private:
    MenuString _name;
    std::string _beforeLink, _link, _afterLink;
    Engine::Color _color{0, 0, 0, 0};
    std::string _url, _linkColorTag;
};

class HowToMenuItem : public MenuItem {
public:
    HowToMenuItem(MenuString name, std::string title, std::string text)
        : _name(std::move(name)), _title(std::move(title)), _text(std::move(text)) {}
    std::string Name() override { return _name.value_or("").empty() ? "Credits" : *_name; }
    float Space() override { return RowHeightSpace(); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
    virtual std::string BuildText() const;
    // Eight digits with alpha.
    static std::string ColorToHex(const Engine::Color& c);

private:
    MenuString _name;
    std::string _title, _text;
    Engine::Color _color{0, 0, 0, 0}, _color2{0, 0, 0, 0};
};

class FAQMenuItem : public MenuItem {
public:
    FAQMenuItem(MenuString name, std::string question, std::string answer, int targetRow)
        : _name(std::move(name)), _question(std::move(question)), _answer(std::move(answer)), _targetRow(targetRow) {}
    std::string Name() override { return _name.value_or("").empty() ? "Credits" : *_name; }
    float Space() override { return RowHeightSpace(); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    int TargetRow() const { return _targetRow; }
    void Click();

private:
    MenuString _name;
    std::string _question, _answer;
    int _targetRow;
};

}  // namespace Tarq::Interface::Menu
