#pragma once
// The views of a news item's Markdown blocks: a paragraph, a header (one template per level), and
// ordered and unordered list entries. Each view is made from a packaged template (BlockProvider),
// holds the block's text with its rich-text links, forwards the taps on those links, and tells
// the content list its height for a width. Main thread.
#include <memory>
#include <string>

#include "content/markdown/MarkdownParser.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface::NewsFeed {

class InfoBlock : public Control {
public:
    static constexpr const char* TextMaterialName = "Materials/TaggedTextWithAlpha";

    SpriteText::HrefEvent OpenHref;
    SpriteText* text = nullptr;
    bool IsMaterialSet = false;

    virtual void Init(const Markdown::IBlock& block);
    // The text's top (BorderMax y) and bottom (BorderMin y) margins, points.
    virtual void SetTopSpace(float value);
    virtual void SetBottomSpace(float value);
    // Wraps the text in the width less its side margins; the block's height becomes TextHeight.
    void UpdateSize(float width);
    // The text's height and margins, in whole and even pixels.
    float TextHeight();
    void UpdateFontSizeTag(const std::string& tag);
    // One material instance of its own the first time; the style table's colours and sizes every time.
    void UpdateTextMaterial();

    // The template components "TextBlock", "HeaderBlock", "OrderedListBlock" and
    // "UnorderedListBlock", with their texts named by object path ("text", "number", "marker").
    static void RegisterComponents();

protected:
    void OnEnableImplTarq() override;
    void OnDisableImplTarq() override;

private:
    Engine::Connection _href;
    std::shared_ptr<Engine::Material> _material;
};

class TextBlock : public InfoBlock {};
class HeaderBlock : public InfoBlock {};

class OrderedListBlock : public InfoBlock {
public:
    SpriteText* number = nullptr;
    // The text, and "<index>." in the number.
    void Init(const Markdown::IBlock& block) override;
    void SetTopSpace(float value) override;
    void SetBottomSpace(float value) override;
};

class UnorderedListBlock : public InfoBlock {
public:
    SpriteText* marker = nullptr;
    void SetTopSpace(float value) override;
    void SetBottomSpace(float value) override;
};

}  // namespace Tarq::Interface::NewsFeed
