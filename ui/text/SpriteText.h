#pragma once
// The text control. It does not build glyphs itself: its child "TextMeshObject" carries the
// engine's text mesh, which draws a string with a font at a pixel size with the display tags,
// and it measures with the engine's text measurer (TextGUIStyle). Between the two it decides
// what is drawn: the full layout (ProcessString2) wraps the text to the control's width by
// turning every wrap of the measurer into a line feed (the text mesh does not wrap), shrinks the
// character size by steps of 1 down to a minimum while it does not fit, and truncates to the
// longest beginning that fits followed by "..."; it keeps the cursor position of every drawn
// character for the link areas of an HrefAnalyzer on the same object. The simple layout only
// measures.
//
// Character indices count UTF-16 units (the layout's strings are UTF-16 inside). Sizes: points
// (x PixelScale = pixels) unless named pixels. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/TextMeasurer.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextStyle.h"
#include "ui/core/Colored.h"
#include "ui/text/TagProcessing.h"

namespace Tarq::Interface {

class HrefAnalyzer;

// The font a text uses. The measurer defaults to the font's own metrics; a test may give a
// measurer of fixed advances, and a text may then be measured without a font to draw with.
class SpriteFontDefinition {
public:
    std::shared_ptr<Engine::Font> font;
    std::shared_ptr<Engine::TextMeasurer> measurer;
    std::shared_ptr<Engine::Material> _material;

    static std::shared_ptr<SpriteFontDefinition> Of(std::shared_ptr<Engine::Font> font);
    static std::shared_ptr<SpriteFontDefinition> Measured(std::shared_ptr<Engine::TextMeasurer> measurer);
    Engine::Material* material() const;
    void SetMaterial(std::shared_ptr<Engine::Material> m) { _material = std::move(m); }
    std::shared_ptr<Engine::TextMeasurer> Measurer() const;
    bool Equals(const SpriteFontDefinition* other) const { return other && other->font == font; }
    size_t GetHashCode() const { return font ? std::hash<const void*>()(font.get()) + 31 : 1; }
};

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum class TruncateMode { Truncate = 0, Resize = 1, DoNothing = 2 };

struct OpenHrefEventsArg {
    explicit OpenHrefEventsArg(std::string href) : Href(std::move(href)) {}
    std::string Href;
};

class SpriteText : public Colored {
public:
    using HrefEvent = Engine::Signal<SpriteText*, const OpenHrefEventsArg&>;

    std::function<void()> OnUpdateMesh;
    std::string _text = "Hello World";
    std::string _oldText;
    float offsetZ = 0;
    float characterSpacing = 1;
    float lineSpacing = 1;
    float lineSpaceSize = 0;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    bool HasVerticalLimit = true;
    float _expectedWidth = 0;
    float _expectedHeight = 0;
    bool explicitAlpha = false;
    int tabSize = 4;
    std::string tabSpaces = "\t";
    std::shared_ptr<SpriteFontDefinition> font;
    bool multiline = false;
    bool isClone = false;
    bool stringContentChanged = true;
    float _realTextHeight = 0, _realTextWidth = 0;
    bool m_hidden = false;
    std::string displayString;
    bool ShouldResizeToFit = false;
    bool IsSimple = false;
    TruncateMode truncateMode = TruncateMode::Truncate;
    float _minCharacterSize = 0;
    float _realCharacterSize = 0;
    float characterSize = 1;
    std::string characterSizeTag;
    Engine::GameObject* textMeshGameObject = nullptr;
    Engine::TextMesh* textMesh = nullptr;
    bool richText = false;
    bool _textNeedsLayout = false;
    Engine::Vector2 prevSize{};
    float prevPixelScale = 0;
    bool hasTextMaterial = false;
    // Measurer cursor (pixels, y down) of every drawn non-tag character, line feeds included.
    std::vector<Engine::Vector2> positions;
    std::vector<int> addedNewLines;
    std::vector<int> removedSpaces;
    Engine::Vector2 shift{};

    HrefEvent OpenHref, PressHref, DownHref, UpHref;

    // The text as set; setting lays it out at once for the simple layout, else at the next
    // layout of the control.
    virtual const std::string& Text() const { return _text; }
    virtual void SetText(const std::string& value);
    const std::string& DisplayString() const { return displayString; }
    float RealTextWidth();
    float RealTextHeight() const { return _realTextHeight; }
    float RealCharacterSize() const { return _realCharacterSize; }
    void SetRealCharacterSize(float value);
    float BaseCharacterSize() const { return characterSize; }
    void SetBaseCharacterSize(float value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);
    void SetExpectedWidth(float w);
    void SetExpectedWidthAndHeight(float w, float h);
    void LayoutText();
    void Layout(Control* parent) override;
    void OnLayout() override;
    float GetTextWidth(const std::string& s);
    float GetTextWidthForCharacterSize(const std::string& s, float size);
    Engine::Vector2 GetTextSizeSimple(const std::string& s, float fixedWidth);
    void SetColor(Engine::Color c);
    Engine::Material* TextMaterial();
    void SetTextMaterial(std::shared_ptr<Engine::Material> m);
    void SetFont(std::shared_ptr<Engine::Font> f);
    void SetHorizontalAlignment(HorizontalAlignment a);
    void SetCharacterSpacing(float s);
    bool IsHidden() const { return m_hidden; }
    virtual void Copy(SpriteText& other);
    static std::string LocalizeString(const std::string& s);
    void ColorizeByTag(const ColorByKey& colorByKey) override;
    static Engine::TextAnchor HorizontalAlignmentToTextAnchor(HorizontalAlignment a);
    // The measurer settings at the present character size and pixel scale.
    Engine::TextStyle& TextGUIStyle();
    // The line-height factor: measured heights to drawn heights.
    float LineHeightFactor();
    HrefAnalyzer* hrefAnalyzer();
    Engine::GameObject& TextMeshGameObject();
    Engine::TextMesh& TextMesh();
    virtual void UpdateMesh();
    void UpdateColor();

    // Links: writes the link's colour into the display
    // string; with updateMesh the text mesh shows it at once.
    void ColorizeHref(const HrefInfo& link, bool updateMesh);
    virtual void HrefClicked(const std::string& href);
    virtual void HrefPressed(const std::string& href);
    virtual void HrefDowned(const std::string& href);
    virtual void HrefUpped(const std::string& href);
    // Characters of the display string before the closing tags and "..." that truncation
    // appended (its whole length when nothing was cut).
    int KeptLength() const { return _keptLength; }

    virtual void Init();
    virtual void ProcessString2(std::u16string s);
    void ProcessStringSimple(const std::string& s);

protected:
    void Awake() override;
    void Start() override;
    void Update() override {}

private:
    friend class HrefAnalyzer;
    void ResetToBaseSize();
    Engine::Vector2 ParentSize(bool inPoints);
    void ClearHrefs();
    void SetDisplay(std::u16string display);

    Engine::TextStyle _style;
    std::shared_ptr<Engine::Material> _textMaterial;
    std::u16string _display16;
    int _keptLength = 0;
};

}  // namespace Tarq::Interface
