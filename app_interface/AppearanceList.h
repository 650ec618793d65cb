#pragma once
// The passes panel's list: one section, a column-title header, then one row per pass made from
// the row template when it comes into view and destroyed when it leaves. Every row but the last
// has a separator. Main thread.
#include <memory>
#include <vector>

#include "app_interface/AppearanceItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "sky/Appearance.h"
#include "ui/core/ListControl.h"

namespace Tarq::Sky {
class IObjects;
class Satellite;
}  // namespace Tarq::Sky

namespace Tarq::Zandrel {

class AppearanceList : public Interface::ListControl {
public:
    static constexpr float ItemSpace = 50;
    static constexpr float HeaderSpace = 42;

    std::shared_ptr<Engine::ObjectTemplate> listItemTemplate;
    std::shared_ptr<Engine::ObjectTemplate> headerItemTemplate;
    NotificationCheckedHandler NotificationChecked;

    void Init(std::shared_ptr<Sky::Satellite> satellite, std::vector<Sky::Appearance> appearances);
    std::optional<bool> OnNotificationChecked();
    const std::shared_ptr<Sky::Satellite>& satellite() const { return _satellite; }
    const std::vector<Sky::Appearance>& appearances() const { return _appearances; }

    int ItemCount(int section) override;
    Control* CreateHeader(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control* ctrl, int section, int index) override { return true; }
    float GetHeaderSpace(int section) override { return HeaderSpace; }
    float GetItemSpace(int section, int index) override { return ItemSpace; }

protected:
    void Awake() override;

private:
    void TakeScale(Control* cell);

    std::shared_ptr<Sky::Satellite> _satellite;
    std::vector<Sky::Appearance> _appearances;
    Sky::IObjects* _objects = nullptr;
};

}  // namespace Tarq::Zandrel
