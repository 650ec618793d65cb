#pragma once
// Tests of texts: a text control on the interface layer under the test root, measured with
// fixed advances (exact numbers) or with DejaVu Sans through FreeType.
#include <memory>
#include <string>

#include "engine/render/LayerMask.h"
#include "engine/text/Font.h"
#include "engine/text/TextMeasurer.h"
#include "ui/core/UiTestSupport.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface::Testing {

class TextTest : public UiTest {
protected:
    static std::shared_ptr<SpriteFontDefinition> Fixed(float advance = 10, int referenceSize = 0) {
        return SpriteFontDefinition::Measured(std::make_shared<Engine::FixedAdvanceMeasurer>(advance, 20, referenceSize));
    }
    static std::shared_ptr<SpriteFontDefinition> DejaVu() {
        static std::shared_ptr<Engine::Font> font = Engine::Font::DejaVuSans();
        return SpriteFontDefinition::Of(font);
    }
    // A text of `size` points with its bottom-left corner at `corner` (screen-centred pixels).
    template <typename T = SpriteText>
    T& MakeText(const std::string& name, Engine::Vector2 size, std::shared_ptr<SpriteFontDefinition> font,
                float characterSize = 10, Engine::Vector2 corner = {-400, 0}) {
        auto& node = Engine::GameObject::Create(name, &root->gameObject());
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        T& t = node.AddComponent<T>();
        t.forcedScale = 1;
        t.font = std::move(font);
        t.characterSize = t._realCharacterSize = characterSize;
        Place(t, corner + size / 2, size);
        return t;
    }
};

}  // namespace Tarq::Interface::Testing
