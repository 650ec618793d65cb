/*
 * Builds the object trees of five alerts in code. Each public method returns a template whose
 * function makes a new tree under the given parent when it is run. MakeAlert lays out the common
 * part (root, box, title, message, buttons and animation), and the methods then add, move or
 * resize their own parts. The root is inactive during this work and is activated as the last step,
 * when the alert's pointers to its parts are set. The texts of all trees share one font
 * definition.
 */
#include "menus/alerts/AlertTemplates.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayerMask.h"
#include "engine/text/Font.h"
#include "menus/alerts/Alert.h"
#include "menus/alerts/AlertAnimation.h"
#include "menus/alerts/ImageAlert.h"
#include "menus/alerts/Rate.h"
#include "menus/alerts/SpeechRecognitionAlert.h"
#include "ui/text/CroppedSprite.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface::Alerts {

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Every object of these trees is created here, which is what puts each of them on the UI layer.
GameObject& Node(const std::string& name, GameObject* parent) {
    GameObject& o = GameObject::Create(name, parent);
    o.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    return o;
}

// The anchors are horizontal, then vertical; MIN_SIDE is left or bottom and MAX_SIDE right or top.
// With BOTH_SIDE the control spans its parent, so callers leave that part of DesignSize at 0 and
// use borders for the margins.
template <typename T>
T& Add(GameObject& parent, const std::string& name, Control::anchor x, Control::anchor y) {
    T& c = Node(name, &parent).AddComponent<T>();
    c.Anchor = {x, y};
    return c;
}

std::shared_ptr<SpriteFontDefinition> Font() {
    // Built on the first call and kept for the life of the program, so every text refers to the
    // same definition.
    static std::shared_ptr<SpriteFontDefinition> font = SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    return font;
}

// Spans the parent's width and hangs from its top. Callers that need another place change the
// anchor afterwards.
SpriteText& Text(GameObject& parent, const std::string& name, float size, bool multiline) {
    SpriteText& t = Add<SpriteText>(parent, name, Control::BOTH_SIDE, Control::MAX_SIDE);
    t.font = Font();
    t.characterSize = t._realCharacterSize = size;
    t.multiline = multiline;
    t.horizontalAlignment = HorizontalAlignment::Center;
    t.color = Engine::Color::white();
    t._text = "";
    t.ShouldResizeToFit = true;  // its design height follows the laid-out text
    return t;
}

// A sprite filling its parent with one of the interface's materials, or plain in `colour`.
Sprite& Fill(GameObject& parent, const std::string& name, const char* material, Engine::Color colour) {
    Sprite& s = Add<Sprite>(parent, name, Control::BOTH_SIDE, Control::BOTH_SIDE);
    s.uv_width = 64;
    s.uv_height = 32;
    s.color = colour;
    // The name is only the middle of the path: "Mask" loads "Materials/Interface/Mask@1".
    s.SetMaterial(Engine::Resources::Load<Engine::Material>(std::string("Materials/Interface/") + material + "@1"), true);
    return s;
}

// A button's look: the rounded picture in nine slices, so its corners keep their radius.
Sprite9& Look(GameObject& parent, const std::string& name, const char* material) {
    Sprite9& s = Add<Sprite9>(parent, name, Control::BOTH_SIDE, Control::BOTH_SIDE);
    s.uv_width = 64;
    s.uv_height = 32;
    s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = 10;
    s.SetMaterial(Engine::Resources::Load<Engine::Material>(std::string("Materials/Interface/") + material + "@1"), true);
    return s;
}

// A plain fill in `colour`: the white centre of the interface's disc picture, stretched.
Sprite& Plain(GameObject& parent, const std::string& name, Engine::Color colour) {
    Sprite& s = Fill(parent, name, "Mask", colour);
    // Replaces the 64 by 32 area set by Fill with a small window from 12 to 20 in both directions,
    // so the disc's edge stays out of the stretched picture.
    s.uv_left = s.uv_top = 12;
    s.uv_width = s.uv_height = 8;
    return s;
}

// A button of the box's bottom row named `name`, with its normal and pressed looks and caption.
Button& MakeButton(GameObject& parent, const char* name, SpriteText*& caption) {
    Button& b = Add<Button>(parent, name, Control::BOTH_SIDE, Control::MIN_SIDE);
    // Width 0 fits only a button that spans its parent. A caller that changes the horizontal
    // anchor must set DesignSize.x too, as the two-button row does with 116.
    b.DesignSize = {0, AlertTemplates::ButtonHeight};
    b.SetMouseControl(true);
    Look(b.gameObject(), "normal", "ButtonNormal");
    Look(b.gameObject(), "pressed", "ButtonPressed");
    SpriteText& t = Text(b.gameObject(), "caption", 18, false);
    // Moves the caption from the top, where Text puts it, to the button's vertical middle, with a
    // margin of 10 on the left and right.
    t.Anchor = {Control::BOTH_SIDE, Control::CENTER};
    t.DesignSize = {0, 24};
    t.BorderMin.x = t.BorderMax.x = 10;
    // Hands the caption back through the reference, so the caller's alert can change the text
    // later without searching the tree.
    caption = &t;
    return b;
}

// Plain pointers into the tree, which owns the objects. The alert is held as its base type, so a
// template must cast it back to exactly the type it gave MakeAlert.
struct Parts {
    GameObject* root = nullptr;
    Alert* alert = nullptr;
    Control* box = nullptr;
};

// The alert's root (inactive while it is filled in), its box with the background, title area,
// message area and texts; `buttons` of 1 or 2 (0: none).
template <typename A>
Parts MakeAlert(GameObject& parent, const std::string& name, int buttons) {
    Parts p;
    p.root = &Node(name, &parent);
    p.root->SetActive(false);
    A& alert = p.root->AddComponent<A>();
    p.alert = &alert;
    alert.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    alert._boxOuterBorders = {AlertTemplates::OuterBorder, AlertTemplates::OuterBorder};
    Control& box = Add<Control>(*p.root, "Box", Control::CENTER, Control::CENTER);
    box.DesignSize = {AlertTemplates::BoxWidth, AlertTemplates::BoxHeight};
    p.box = &box;
    alert.boxControl = &box;
    Sprite& background = Plain(box.gameObject(), "Background", AlertTemplates::BoxColor());
    Control& title = Add<Control>(box.gameObject(), "Title", Control::BOTH_SIDE, Control::MAX_SIDE);
    title.DesignSize = {0, AlertTemplates::TitleHeight};
    alert.titleControl = &title;
    SpriteText& titleText = Text(title.gameObject(), "TitleText", 20, false);
    titleText.BorderMin = {16, 8};
    titleText.BorderMax = {16, 14};
    alert.alertTitle = &titleText;
    Control& message = Add<Control>(box.gameObject(), "Message", Control::BOTH_SIDE, Control::BOTH_SIDE);
    alert.messageControl = &message;
    SpriteText& text = Text(message.gameObject(), "MessageText", 16, true);
    // Keeps the text clear of the bottom row: 16 below the buttons, their height, then a gap of
    // 12. The space is reserved even with no buttons, so a template without a bottom row has to
    // reset it.
    text.BorderMin = {16, AlertTemplates::ButtonHeight + 16 + 12};
    text.BorderMax = {16, 4};
    alert.alertText = &text;
    // A single button sits directly in the box and spans its width, so only its bottom margin is
    // set.
    if (buttons == 1) {
        alert.buttonOk = &MakeButton(box.gameObject(), Alert::ButtonOk, alert.buttonOkCaption);
        alert.buttonOk->BorderMin.y = 16;
    } else if (buttons == 2) {
        // Two buttons share a row inset by 16 on each side, Cancel at the left end and Ok at the
        // right. The row is BoxWidth - 32 wide and the buttons take 2 * 116 = 232, so a BoxWidth
        // below 264 would make them overlap.
        Control& row = Add<Control>(box.gameObject(), "Buttons", Control::BOTH_SIDE, Control::MIN_SIDE);
        row.DesignSize = {0, AlertTemplates::ButtonHeight};
        row.BorderMin = {16, 16};
        row.BorderMax.x = 16;
        alert.buttonCancel = &MakeButton(row.gameObject(), Alert::ButtonCancel, alert.buttonCancelCaption);
        alert.buttonCancel->Anchor[0] = Control::MIN_SIDE;
        alert.buttonCancel->DesignSize.x = 116;
        alert.buttonOk = &MakeButton(row.gameObject(), Alert::ButtonOk, alert.buttonOkCaption);
        alert.buttonOk->Anchor[0] = Control::MAX_SIDE;
        alert.buttonOk->DesignSize.x = 116;
    }
    // Comes after the box is filled, because the loop below collects only the direct children
    // present now. A part added to the box later fades with the contents only if its template
    // appends it to the list.
    AlertAnimation& animation = p.root->AddComponent<AlertAnimation>();
    animation._box = &box;
    animation._boxBackground = &background;
    // The contents fade in last: every part of the box but its background.
    for (GameObject* child : box.gameObject().children())
        if (Control* c = child->GetComponent<Control>(); c && c != &background) animation._boxAlertContent.push_back(c);
    return p;
}

// The build function must return the root it created under the parent. Nothing is created until
// the template is instantiated, and each instantiation makes a separate tree.
std::shared_ptr<Engine::ObjectTemplate> Made(const std::string& name, std::function<GameObject*(GameObject&)> build) {
    return std::make_shared<Engine::ObjectTemplate>(name, std::move(build));
}

}  // namespace

std::shared_ptr<Engine::ObjectTemplate> AlertTemplates::Ok() {
    return Made("AlertOk", [](GameObject& parent) {
        Parts p = MakeAlert<Alert>(parent, "AlertOk", 1);
        p.root->SetActive(true);
        return p.root;
    });
}

std::shared_ptr<Engine::ObjectTemplate> AlertTemplates::OkCancel() {
    return Made("AlertOkCancel", [](GameObject& parent) {
        Parts p = MakeAlert<Alert>(parent, "AlertOkCancel", 2);
        p.root->SetActive(true);
        return p.root;
    });
}

std::shared_ptr<Engine::ObjectTemplate> AlertTemplates::Rate() {
    return Made("AlertRate", [](GameObject& parent) {
        // Alerts::Rate has to be qualified: inside this method plain Rate would name the method
        // itself, not the alert class.
        Parts p = MakeAlert<Alerts::Rate>(parent, "AlertRate", 2);
        auto& rate = static_cast<Alerts::Rate&>(*p.alert);
        // Five stars in a row above the buttons.
        rate.alertText->BorderMin.y += 48;
        Control& row = Add<Control>(p.box->gameObject(), "Stars", Control::CENTER, Control::MIN_SIDE);
        // The row is made after MakeAlert collected the contents, so it is added by hand to fade
        // in with the rest.
        p.root->GetComponent<AlertAnimation>()->_boxAlertContent.push_back(&row);
        row.DesignSize = {5 * 40, 40};
        // The row starts 8 above the buttons and spans ButtonHeight + 24 to ButtonHeight + 64. The
        // message text, raised by 48, starts at ButtonHeight + 76, which leaves a gap of 12.
        row.BorderMin.y = ButtonHeight + 16 + 8;
        for (int i = 0; i < 5; ++i) {
            CheckBox& star = Add<CheckBox>(row.gameObject(), "Star" + std::to_string(i + 1), Control::MIN_SIDE, Control::BOTH_SIDE);
            star.DesignSize.x = 36;
            // Each star has a cell of 40 and is 36 wide, centred by the offset of 2. The first
            // covers 2 to 38 and the last 162 to 198, which fits the row's 200.
            star.BorderMin.x = 40.0f * static_cast<float>(i) + 2;
            star.SetMouseControl(true);
            Fill(star.gameObject(), "off", "CheckBoxOff", Engine::Color::white());
            Fill(star.gameObject(), "on", "CheckBoxOn", Engine::Color::white());
            // Filled from left to right, so the index in stars plus one is the star's number:
            // stars[0] is "Star1".
            rate.stars.push_back(&star);
        }
        p.root->SetActive(true);
        return p.root;
    });
}

std::shared_ptr<Engine::ObjectTemplate> AlertTemplates::Image() {
    return Made("AlertImage", [](GameObject& parent) {
        // No buttons are asked for, because they belong in the message column here and not in the
        // box's bottom row.
        Parts p = MakeAlert<ImageAlert>(parent, "AlertImage", 0);
        auto& alert = static_cast<ImageAlert&>(*p.alert);
        // As large as the screen allows: the box is fitted in the alert's own size.
        alert.DesignSize = {10000, 10000};
        // The picture at the box's top-left corner under its mask frame.
        CroppedSprite& picture = Add<CroppedSprite>(p.box->gameObject(), "Picture", Control::MIN_SIDE, Control::MAX_SIDE);
        Sprite& pictureSprite = Add<Sprite>(picture.gameObject(), "Sprite", Control::CENTER, Control::CENTER);
        pictureSprite.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Sprite@1"), true);
        alert.imageControl = &picture;
        MaskedSprite& frame = Add<MaskedSprite>(p.box->gameObject(), "ImageMask", Control::MIN_SIDE, Control::MAX_SIDE);
        frame.mask_uv_width = 32;
        frame.mask_uv_height = 32;
        frame.MaskBorderLeft = 8;
        frame.uv_width = frame.uv_height = 32;
        frame.color = Engine::Color(0, 0, 0, 0);  // the frame only shapes; the picture shows whole
        frame.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/MaskedFrame@1"), true);
        alert.image = &frame;
        // The message column holds the title, the message and the buttons.
        GameObject& column = alert.messageControl->gameObject();
        // The title leaves the box for the column, where the message text already is, so moving
        // the column moves all the texts together.
        alert.titleControl->gameObject().SetParent(&column);
        Control& buttons = Add<Control>(column, "Buttons", Control::BOTH_SIDE, Control::MIN_SIDE);
        buttons.BorderMin.x = buttons.BorderMax.x = 16;
        alert.buttonsControl = &buttons;
        alert.buttonOk = &MakeButton(buttons.gameObject(), Alert::ButtonOk, alert.buttonOkCaption);
        alert.buttonOk->Anchor[1] = Control::MAX_SIDE;
        alert.buttonCancel = &MakeButton(buttons.gameObject(), Alert::ButtonCancel, alert.buttonCancelCaption);
        alert.buttonCancel->Anchor = {Control::CENTER, Control::MAX_SIDE};
        alert.buttonCancel->DesignSize.x = 120;
        // Matches the button: 120 wide less the caption's margins of 10 on each side.
        alert.buttonCancelCaption->DesignSize.x = 100;
        // Drops the room MakeAlert kept for a bottom row, since the buttons have a control of
        // their own in the column.
        alert.alertText->BorderMin.y = 0;
        p.root->SetActive(true);
        return p.root;
    });
}

std::shared_ptr<Engine::ObjectTemplate> AlertTemplates::SpeechRecognition() {
    return Made("AlertSpeechRecognition", [](GameObject& parent) {
        // Asks for the one-button form and then re-anchors that button, so its caption and
        // pointers are already wired up.
        Parts p = MakeAlert<SpeechRecognitionAlert>(parent, "AlertSpeechRecognition", 1);
        auto& alert = static_cast<SpeechRecognitionAlert&>(*p.alert);
        Control& mic = Add<Control>(p.box->gameObject(), "Microphone", Control::CENTER, Control::MAX_SIDE);
        mic.DesignSize = {64, 64};
        // The picture spans its control, so it follows whatever size and place the alert gives
        // micPicControl. The listening wheel below works the same way.
        Fill(mic.gameObject(), "Picture", "Mask", Engine::Color::white());
        alert.micPicControl = &mic;
        Control& voice = Add<Control>(p.box->gameObject(), "Listening", Control::CENTER, Control::MAX_SIDE);
        voice.DesignSize = {48, 24};
        Fill(voice.gameObject(), "Picture", "WaitWheel", Engine::Color::white());
        alert.voiceImage = &voice;
        // The state text hangs from the box's top like the pictures.
        alert.alertText->gameObject().SetParent(&p.box->gameObject());
        // Only the text moves to the box; the message control stays where it was, now empty, and
        // the alert's pointer to it remains valid.
        alert.alertText->Anchor = {Control::CENTER, Control::MAX_SIDE};
        alert.buttonOk->Anchor = {Control::CENTER, Control::MAX_SIDE};
        // Needed because the button no longer spans the box and would otherwise keep its width of
        // 0.
        alert.buttonOk->DesignSize.x = 120;
        p.root->SetActive(true);
        return p.root;
    });
}

}  // namespace Tarq::Interface::Alerts
