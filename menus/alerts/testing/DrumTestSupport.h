#pragma once
// Drums for tests: text drums in DejaVu Sans on the interface layer, and a picker of six.
#include <string>

#include "engine/render/LayerMask.h"
#include "menus/alerts/DrumTimePicker.h"
#include "menus/alerts/testing/AlertsTestSupport.h"

namespace Tarq::Interface::Alerts::Testing {

class DrumsTest : public AlertsTest {
protected:
    static std::shared_ptr<Engine::Font> DrumFont() {
        static std::shared_ptr<Engine::Font> font = Engine::Font::DejaVuSans();
        return font;
    }
    // A drum of `size` points at `left` points from its parent's left edge, centred vertically.
    TextDrum& MakeDrum(const std::string& name, Control& parent, float left = 0, Engine::Vector2 size = {60, 200}) {
        auto& node = Engine::GameObject::Create(name, &parent.gameObject());
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        node.SetActive(false);
        TextDrum& d = node.AddComponent<TextDrum>();
        d.Anchor = {Control::MIN_SIDE, Control::CENTER};
        d.DesignSize = size;
        d.BorderMin.x = left;
        d.font = DrumFont();
        d.fontSize = 20;
        d.itemHeight = 30;
        d.SetMouseControl(true);
        node.SetActive(true);
        return d;
    }
    // The picker under the root: year, month, day, hour, minute and AM/PM side by side.
    DrumTimePicker& MakePicker(Control* parent = nullptr) {
        auto& node = Engine::GameObject::Create("Picker", &(parent ? *parent : *root).gameObject());
        node.SetActive(false);
        DrumTimePicker& p = node.AddComponent<DrumTimePicker>();
        p.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        p.Year = &MakeDrum("Year", p, 0, {70, 200});
        p.Month = &MakeDrum("Month", p, 70, {50, 200});
        p.Day = &MakeDrum("Day", p, 120, {40, 200});
        p.Hour = &MakeDrum("Hour", p, 180, {40, 200});
        p.Minute = &MakeDrum("Minute", p, 224, {40, 200});
        p.Am = &MakeDrum("Am", p, 268, {40, 200});
        node.SetActive(true);
        return p;
    }
    // Frames until no drum of the picker (or the drum) turns any more.
    template <typename T>
    void Rest(T& thing) {
        for (int i = 0; i < 500 && thing.IsAnimating(); ++i) Frame();
    }
    void Rest(TextDrum& drum) {
        for (int i = 0; i < 500 && drum.IsScrolling(); ++i) Frame();
    }
};

}  // namespace Tarq::Interface::Alerts::Testing
