/*
 * Lays out the text of parsed Markdown blocks. The space above and below a block is kept as
 * margins of its text, and only UpdateSize writes the block's own height, so it has to run again
 * after a change of text, margins, font tag or material. List entries give the same margins to
 * their number or marker. A block whose text node is missing stays inert: its setters do nothing
 * and its height is 0.
 */
#include "content/newsfeed/InfoBlock.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/core/InterfaceComponents.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::NewsFeed {

void InfoBlock::Init(const Markdown::IBlock& block) {
    if (text) text->SetText(block.Text());
}

void InfoBlock::SetTopSpace(float value) {
    if (text) text->BorderMax.y = value;
}

void InfoBlock::SetBottomSpace(float value) {
    if (text) text->BorderMin.y = value;
}

void InfoBlock::UpdateSize(float width) {
    if (!text) return;
    // The width goes first, because the height read next depends on the wrapping. With a width of
    // 300 and side margins of 10 and 10 the text wraps at 280.
    text->SetExpectedWidth(width - text->BorderMin.x - text->BorderMax.x);
    DesignSize.y = TextHeight();
}

float InfoBlock::TextHeight() {
    if (!text) return 0;
    // Margins are added before rounding: a text of 40 with 6 above and 4 below is rounded as 50,
    // not in three parts.
    return EvenSize(WholePixel(text->DesignSize.y + text->BorderMax.y + text->BorderMin.y));
}

void InfoBlock::UpdateFontSizeTag(const std::string& tag) {
    if (text) text->characterSizeTag = tag;
}

void InfoBlock::UpdateTextMaterial() {
    if (!text) return;
    if (!IsMaterialSet) {
        if (auto packaged = Engine::Resources::Load<Engine::Material>(TextMaterialName)) {
            // A copy, so that the texture set next does not change the packaged material that
            // other blocks load too.
            _material = std::make_shared<Engine::Material>(*packaged);
            // The font's glyph atlas, which the text's current material shows.
            if (Engine::Material* current = text->TextMaterial()) _material->SetMainTexture(current->mainTexture());
            text->SetTextMaterial(_material);
        } else {
            Engine::Log::Error(std::string("InfoBlock.UpdateTextMaterial: no packaged ") + TextMaterialName);
        }
        // Set even when loading failed, so the error is logged once per block and the text keeps
        // the material it had.
        IsMaterialSet = true;
    }
    UIUtils::ChangeStyleRecursively(&gameObject());
    // An empty text takes only its margins.
    if (text->Text().empty()) text->DesignSize.y = 0;
}

void InfoBlock::OnEnableImplTarq() {
    Control::OnEnableImplTarq();
    // Sender and arguments are passed on unchanged, so a listener sees the text that was tapped,
    // not the block.
    if (text)
        _href = text->OpenHref.Subscribe(
            [this](SpriteText* sender, const OpenHrefEventsArg& args) { OpenHref.Raise(sender, args); });
}

void InfoBlock::OnDisableImplTarq() {
    // Dropped before the base class disables the control, the reverse of the order in
    // OnEnableImplTarq.
    _href.reset();
    Control::OnDisableImplTarq();
}

void OrderedListBlock::Init(const Markdown::IBlock& block) {
    InfoBlock::Init(block);
    // A block of another kind leaves the number as the template has it; an Index of 3 gives "3.".
    if (auto* entry = dynamic_cast<const Markdown::OrderedListBlock*>(&block); entry && number)
        number->SetText(std::to_string(entry->Index) + ".");
}

void OrderedListBlock::SetTopSpace(float value) {
    InfoBlock::SetTopSpace(value);
    if (number) number->BorderMax.y = value;
}

void OrderedListBlock::SetBottomSpace(float value) {
    InfoBlock::SetBottomSpace(value);
    if (number) number->BorderMin.y = value;
}

void UnorderedListBlock::SetTopSpace(float value) {
    InfoBlock::SetTopSpace(value);
    if (marker) marker->BorderMax.y = value;
}

void UnorderedListBlock::SetBottomSpace(float value) {
    InfoBlock::SetBottomSpace(value);
    if (marker) marker->BorderMin.y = value;
}

namespace {
SpriteText* TextOf(Engine::GameObject* node) { return node ? node->GetComponent<SpriteText>() : nullptr; }

// Returns nothing, so a kind's own properties, such as "number", have to be chained before the
// builder is passed in.
template <typename T>
void WithText(Engine::ComponentTypeBuilder<T> builder) {
    WithControl(builder).template Property<Engine::GameObject*>("text", [](T& b, Engine::GameObject* node) { b.text = TextOf(node); });
}
}  // namespace

void InfoBlock::RegisterComponents() {
    using Engine::ComponentRegistry;
    WithText(ComponentRegistry::Register<TextBlock>("TextBlock"));
    WithText(ComponentRegistry::Register<HeaderBlock>("HeaderBlock"));
    WithText((ComponentRegistry::Register<OrderedListBlock>("OrderedListBlock")
                           .template Property<Engine::GameObject*>(
                               "number", [](OrderedListBlock& b, Engine::GameObject* n) { b.number = TextOf(n); })));
    WithText((ComponentRegistry::Register<UnorderedListBlock>("UnorderedListBlock")
                           .template Property<Engine::GameObject*>(
                               "marker", [](UnorderedListBlock& b, Engine::GameObject* n) { b.marker = TextOf(n); })));
}

}  // namespace Tarq::Interface::NewsFeed
