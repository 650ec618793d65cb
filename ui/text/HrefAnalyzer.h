#pragma once
// Tappable links of a rich text. The component sits beside a SpriteText; after each full layout
// it lays one HrefButton over every line segment of every link (from the cursor positions the
// layout kept), turns taps, touches and long presses on them into the text's OpenHref, DownHref,
// UpHref and PressHref, and writes each link's colour, chosen by its state from the style
// table, into the seven characters "#XXXXXX" of the link's placeholder colour tag.
//
// A link held longer than pressTimeLimit toggles its selection, raises PressHref at once and
// swallows the click of its release. Times are the frame clock's seconds. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/TagProcessing.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

class SpriteText;

class HrefButton : public Button {
public:
    int hrefIndex = 0;
    Sprite* s = nullptr;
    void SetRandomColor();
};

class HrefAnalyzer : public Engine::Component {
public:
    std::string normal;
    std::string normalPressed;
    std::string selected;
    std::string selectedPressed;
    float pressTimeLimit = 1.5f;
    // One link button; none: a transparent HrefButton anchored to the text's left and top.
    std::shared_ptr<Engine::ObjectTemplate> hrefButtonPrefab;
    std::vector<Control*> hrefButtons;

    SpriteText* textControl();
    const std::vector<std::shared_ptr<HrefInfo>>& Hrefs() const { return _hrefs; }
    void SetHrefs(std::vector<std::shared_ptr<HrefInfo>> hrefs) { _hrefs = std::move(hrefs); }

    void ClearHrefs();
    // positions: cursor of every drawn non-tag character; str: the display string without tags.
    void PrepareHrefs(const std::vector<Engine::Vector2>& positions, const std::u16string& str, float heightMultiplier,
                      Engine::Vector2 shift);
    // Every link whose colour tag is whole in the kept part of the display string.
    void ColorizeAllHrefs();
    void HrefDown(Button* button);
    void HrefUp(Button* button);
    void HrefButtonClicked(Button* button);
    virtual void OnOpenHref(const std::string& href);
    virtual void OnPressHref(const std::string& href);
    void FixHrefsForSymbolInsert(int indexWithEngineTags, int indexWithNoTags);
    void FixHrefsForSymbolRemove(int indexWithEngineTags, int indexWithNoTags);
    static int GetColorPosition(const HrefInfo& link);
    std::string GetColorString(const HrefInfo& link) const;
    // "#RRGGBB" of a colour, each channel x 255 truncated.
    static std::string FormatColor(Engine::Color c);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    HrefInfo* LinkOf(Button* button);
    bool CanColor(const HrefInfo& link);
    void Recolor(const HrefInfo& link, bool updateMesh);
    Engine::GameObject* MakeButton();
    void Fix(int indexWithEngineTags, int indexWithNoTags, int delta);
    SpriteText* _spriteText = nullptr;
    std::vector<std::shared_ptr<HrefInfo>> _hrefs;
};

}  // namespace Tarq::Interface
