#pragma once
// The tracked toggle at the right end of a satellite row. A touch anywhere on it is its own tap
// (its check box takes none), which the row's detail area reports to the list and the list to the
// provider; the check box shows only the state the provider sets.
#include "ui/widgets/Button.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface {
class SpriteText;
}

namespace Tarq::Zandrel::Search {

class TrackedDetailControl : public Interface::Button {
public:
    Interface::CheckBox* checkBox = nullptr;
    Interface::SpriteText* onTitle = nullptr;
    Interface::SpriteText* offTitle = nullptr;

    // The width the row's detail area takes for it: its design width at creation.
    float Width() const { return _originalWidth; }
    bool IsTracked() const { return checkBox && checkBox->GetOn(); }
    void SetIsTracked(bool value) {
        if (checkBox) checkBox->SetOn(value);
    }

protected:
    void Awake() override;
    // After the check box's own start (it takes touches from its Awake on).
    void Start() override;

private:
    float _originalWidth = 0;
};

}  // namespace Tarq::Zandrel::Search
