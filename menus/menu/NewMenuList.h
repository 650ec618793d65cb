#pragma once
// One list of the menu description shown as a scrolling list: sections with headers (a header
// for each section whose name the controller shows) and the items' rows, which are made once by
// the items and reused. Every frame the list refreshes every item from the controller; it asks
// the controller which items are visible and enabled whenever it lays a row out. A filler row
// (negative space) takes the height left free below the rows while the whole list fits. Main
// thread.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "menus/menu/MenuControllerBase.h"
#include "menus/menu/MenuDescription.h"
#include "ui/core/ListControl.h"

namespace Tarq::Interface::Menu {

class NewMenuList : public ListControl {
public:
    static constexpr float HEADER_HEIGHT = 28;

    void Init(const std::string& listName, const nlohmann::json& sections, IMenuController* controller,
              IMenuBuilder* builder);
    void Open();
    void Close();
    float HeaderHeight = HEADER_HEIGHT;

    const SectionDescription& GetSection(int index) const { return (*_description)[index]; }
    IMenuItem* GetItem(int section, int index) const { return GetSection(section)[index]; }
    const std::optional<ListDescription>& Description() const { return _description; }
    // Headers and item spaces together, without the free space a filler row takes.
    float Height();
    float UsableHeight() { return std::floor(InsetedSize()); }
    bool FitsInHeight() { return Height() <= UsableHeight(); }
    float SpaceLeft() { return UsableHeight() - Height(); }

    int SectionCount() override { return _description ? _description->SectionsCount() : 0; }
    int ItemCount(int section) override { return _description ? GetSection(section).ItemsCount() : 0; }
    Control* CreateHeader(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control* ctrl, int section, int index) override;
    float GetHeaderSpace(int section) override { return IsSectionVisible(section) ? HeaderHeight : 0; }
    float GetItemSpace(int section, int index) override { return ItemSpace(section, index, true); }
    bool IsFirstItemInSection(int section, int index) override;
    bool IsLastItemInSection(int section, int index) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool IsSectionVisible(int section);
    bool IsVisible(IMenuItem* item);
    float ItemSpace(int section, int index, bool withLeftover);

    IMenuController* _controller = nullptr;
    IMenuBuilder* _builder = nullptr;
    std::optional<ListDescription> _description;
    std::map<IMenuItem*, float> _initialHeights;
    Engine::Connection _orientation;
};

}  // namespace Tarq::Interface::Menu
