/*
 * Walks a control's object tree with an explicit stack instead of recursion and sets the same text
 * on each label it meets; siblings are therefore visited last to first.
 */
#include "app_interface/ControlExtension.h"

#include <vector>

#include "ui/text/SpriteText.h"

namespace Tarq {

void ControlExtension::SetAllCaptions(Interface::Control& control, const std::string& text) {
    std::vector<Engine::GameObject*> nodes{&control.gameObject()};
    while (!nodes.empty()) {
        Engine::GameObject* node = nodes.back();
        nodes.pop_back();
        for (Interface::SpriteText* label : node->GetComponents<Interface::SpriteText>()) label->SetText(text);
        nodes.insert(nodes.end(), node->children().begin(), node->children().end());
    }
}

}  // namespace Tarq
