#include "app_interface/intro/IntroTemplates.h"

#include <map>
#include <string>

#include "app_interface/intro/IntroMultipage.h"
#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "framework/UtilsDisplay.h"
#include "ui/core/FadeClippingPanel.h"
#include "ui/core/TemplateParts.h"
#include "ui/search/SearchTemplates.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Interface::Control;

const Color Veil(0.02f, 0.04f, 0.10f, 0.9f);
const Color Card(0.10f, 0.14f, 0.30f, 0.5f);
const Color White(1, 1, 1, 1);
const Color Caption(0.78f, 0.82f, 0.92f, 1);
const Color ResultColour(0.55f, 0.85f, 0.6f, 1);

using Interface::TemplateParts::Node;
using Interface::TemplateParts::Picture;

Interface::Sprite& Fill(const std::string& name, GameObject& parent, Color colour, Control::anchor y = Control::BOTH_SIDE,
                        Vector2 size = {}) {
    auto& s = Picture(name, parent, Interface::SearchTemplates::PlainMaterial, {8, 8}, colour, Control::BOTH_SIDE, y, size);
    s.transform().SetLocalPosition({0, 0, 1});  // behind its siblings
    return s;
}

Interface::SpriteText& Text(const std::string& name, GameObject& parent, float size, Color colour, Control::anchor y,
                            Vector2 design, bool multiline) {
    auto& t = Interface::SearchTemplates::Text(name, parent, size, colour, Control::CENTER, y, design);
    t.multiline = multiline;
    t.horizontalAlignment = Interface::HorizontalAlignment::Center;
    return t;
}

// A rounded button with a caption; `dim` draws the inactive look-alike.
Interface::Button& RoundButton(const std::string& name, GameObject& parent, Control::anchor x, bool dim = false) {
    auto& holder = GameObject::Create(name, &parent);
    holder.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    holder.SetActive(false);
    auto& b = holder.AddComponent<Interface::Button>();
    b.Anchor = {x, Control::CENTER};
    b.DesignSize = {150, 44};
    auto look = [&](const char* lookName, const char* material, const char* tag) {
        auto& s = Picture<Interface::Sprite9>(lookName, holder, material, {64, 32}, White);
        s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = 10;
        s.colorTag = tag;
    };
    look("normal", dim ? "Materials/Interface/ButtonDisabled@1" : "Materials/Interface/ButtonNormal@1", "IntroButtonColor");
    look("pressed", "Materials/Interface/ButtonPressed@1", "IntroButtonPressedColor");
    auto& caption = Text("Text", holder, 15, White, Control::CENTER, {0, 22}, false);
    caption.Anchor = {Control::BOTH_SIDE, Control::CENTER};
    caption.BorderMin.x = caption.BorderMax.x = 6;
    caption._minCharacterSize = 9;  // a long caption shrinks before it is cut
    caption.transform().SetLocalPosition({0, 0, -1});
    holder.SetActive(true);
    b.SetMouseControl(!dim);
    return b;
}

struct BlockLook {
    const char* name;
    IntroBlockType type;
    const char* icon;
    bool twoChoices;
};

IntroBlock& Block(GameObject& parent, const BlockLook& look) {
    using T = IntroTemplates;
    auto& holder = GameObject::Create(look.name, &parent);
    holder.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    holder.SetActive(false);
    auto& block = holder.AddComponent<IntroBlock>();
    block.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    block.type = look.type;
    block.noTemplateButtons = look.twoChoices;
    // The column is a phone's width on every screen: a tablet's narrower fractions would squeeze
    // the captions and the text into a third of it.
    block.maxButtonWidthTablet = block.maxButtonWidthPhone;
    block.maxTextWidthTablet = block.maxTextWidthPhone;

    // The card behind the page: the upper piece from the page's top down to the description, the
    // lower one from there to the page's bottom, one colour, so that together they frame the pin,
    // the title, the text and the buttons. Both reach a column's width beyond each side, where the
    // clip frame fades them out.
    auto& content = Node<Control>("Content", holder, Control::BOTH_SIDE, Control::BOTH_SIDE);
    block._contentControl = &content;
    auto& upper = Fill("MiddleGradient", content.gameObject(), Card, Control::MAX_SIDE, {0, T::CardTopHeight()});
    auto& lower = Fill("BottomSolid", content.gameObject(), Card);
    for (Control* piece : {static_cast<Control*>(&upper), static_cast<Control*>(&lower)})
        piece->BorderMin.x = piece->BorderMax.x = -T::ColumnWidth;
    block._middleGradientBackground = &upper;
    block._bottomSolidBackground = &lower;

    auto& icon = Picture(std::string("Icon"), holder, look.icon, {64, 64}, White, Control::CENTER, Control::MAX_SIDE,
                         {T::IconSize, T::IconSize});
    icon.BorderMax.y = T::Margin;
    auto& title = Text("Title", holder, 21, White, Control::MAX_SIDE, {335, T::TitleHeight}, false);
    title.BorderMax.y = T::TitleTop;
    block.blockTitle = &title;
    block.CapitalizeTitle = true;

    // The row's border is what the block takes off a fifth of its height: the row then rests a
    // margin above the page's bottom.
    auto& row = Node<Control>("Buttons", holder, Control::CENTER, Control::MIN_SIDE, {320, T::ButtonHeight});
    row.BorderMin.y = T::RowBorder();
    block.blockButtons = &row;
    auto& description = Text("Description", holder, 15, Caption, Control::MIN_SIDE, {320, T::TextHeight}, true);
    description.BorderMin.y = T::TextGap;
    block.blockDescription = &description;
    auto& result = Text("Result", holder, 16, ResultColour, Control::MIN_SIDE, {320, T::TextHeight}, true);
    block.blockResult = &result;

    if (look.twoChoices) {
        block.buttons = {&RoundButton("Button0", row.gameObject(), Control::MIN_SIDE),
                         &RoundButton("Button1", row.gameObject(), Control::MAX_SIDE)};
    } else {
        // Button 1 is the dim look-alike of button 0, in its place, until the block may be used.
        block.buttons = {&RoundButton("Button0", row.gameObject(), Control::CENTER),
                         &RoundButton("Button1", row.gameObject(), Control::CENTER, true)};
    }
    holder.SetActive(true);
    return block;
}

GameObject* MakeMultipage(GameObject& parent) {
    auto& root = GameObject::Create("IntroMultipage", &parent);
    root.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    root.SetActive(false);
    auto& intro = root.AddComponent<IntroMultipage>();
    intro.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    intro.panelTag = "Intro";
    // The panel takes the taps that reach it, so the sky under it does not.
    intro.SetMouseControl(true);

    intro.backgroundPicture = &Fill("BackgroundPicture", root, Veil);
    auto& blur = Fill("BackgroundBlur", root, Color(0, 0, 0, 0.75f));
    blur.gameObject().SetActive(false);
    intro.backgroundBlur = &blur;

    // The pages are drawn through the clip frame (their own layer), whose left and right bands fade
    // what reaches beyond the column; the page and the band of next and close under it stand
    // together in the middle of the screen.
    using T = IntroTemplates;
    auto& clip = Node<Interface::FadeClippingPanel>("ClipPanel", root, Control::CENTER, Control::BOTH_SIDE,
                                                    {3 * T::ColumnWidth, 0});
    clip.layerName = T::SlidesLayer;
    clip.fadeShader = Interface::FadeClippingPanel::EdgeFadeShader();
    intro.clipPanel = &clip;
    auto& slides = Node<FadeSlideView>("SlideView", clip.gameObject(), Control::CENTER, Control::CENTER,
                                       {T::ColumnWidth, T::PageHeight});
    slides.BorderMin.y = T::ButtonBand;
    slides.gameObject().SetActive(false);
    intro.slideView = &slides;
    const BlockLook looks[] = {
        {"LocationBlock", IntroBlockType::Location, "Materials/Interface/IntroLocation@1", true},
        {"NotificationsBlock", IntroBlockType::Notification, "Materials/Interface/IntroNotifications@1", false},
        {"AppTrackingBlock", IntroBlockType::AppTracking, "Materials/Interface/IntroAppTracking@1", false},
    };
    IntroBlock* made[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        made[i] = &Block(slides.gameObject(), looks[i]);
        slides.slides.push_back(made[i]);
    }
    intro.locationBlock = made[0];
    intro.notificationsBlock = made[1];
    intro.appTrackingBlock = made[2];
    auto button = [](IntroBlock* b, size_t i) { return static_cast<Interface::Button*>(b->buttons[i]); };
    intro.setCurrentLocationButton = button(made[0], 0);
    intro.setCustomLocationButton = button(made[0], 1);
    intro.allowNotificationsButton = button(made[1], 0);
    intro.allowAppTrackingButton = button(made[2], 0);
    UtilsDisplay::SetLayerRecursively(&slides.gameObject(), Interface::ClippingPanel::LayerOf(T::SlidesLayer));
    slides.gameObject().SetActive(true);

    auto& band = Node<Control>("ButtonBand", root, Control::CENTER, Control::CENTER, {T::ColumnWidth, T::ButtonBand});
    band.BorderMax.y = T::PageHeight;
    intro.nextButton = &RoundButton("NextButton", band.gameObject(), Control::CENTER);
    intro.nextButton->DesignSize.x = 200;
    intro.closeButton = &RoundButton("CloseButton", band.gameObject(), Control::CENTER);
    intro.closeButton->DesignSize.x = 200;
    return &root;
}

}  // namespace

std::shared_ptr<Engine::ObjectTemplate> IntroTemplates::Load(std::string_view path) {
    if (auto packaged = Engine::Resources::Load<Engine::ObjectTemplate>(path)) return packaged;
    static std::map<std::string, std::shared_ptr<Engine::ObjectTemplate>, std::less<>> made;
    if (auto found = made.find(path); found != made.end()) return found->second;
    if (path != Multipage) return nullptr;
    auto t = std::make_shared<Engine::ObjectTemplate>(std::string(path), MakeMultipage);
    made.emplace(std::string(path), t);
    return t;
}

}  // namespace Tarq::Zandrel::Intro
