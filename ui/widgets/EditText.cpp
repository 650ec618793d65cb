/*
 * Connects a text field to one of two editors: a native view reached by method name, or, with
 * viaGUI, the string the GUI pass edits in place. Setters store the value in the control first and
 * then forward it, so Init can replay the stored settings once the view exists. Reports travel the
 * other way: the view calls the proxy, its handlers post to the dispatcher, and the posted work
 * looks the field up through _self before raising events. Update polls for what has no setter call
 * behind it: typed GUI text, the effective colour and the pixel scale. On teardown the proxy is
 * cut first, then the view destroyed, then the reference dropped.
 */
#include "ui/widgets/EditText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "framework/Dispatcher.h"
#include "ui/core/MouseManager.h"
#include "ui/text/SpriteText.h"
#include "ui/text/Utf16.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditTextPlugin.h"

namespace Tarq::Interface {

namespace A = Engine::Android;

EditText::AndroidPluginCallback::AndroidPluginCallback(OnTextChangedHandler text, OnFocusChangedHandler focus,
                                                       OnReturnHandler ret)
    : ObjectImpl("com.brevantis.edittext.EditTextPluginCallback"),
      _textChangeHandler(std::move(text)),
      _focusChangeHandler(std::move(focus)),
      _returnHandler(std::move(ret)) {}

// The lock is held while the handler runs, which is what lets Cut wait for it. The mutex is not
// recursive, so a handler must never call back into Call or Cut.
A::Value EditText::AndroidPluginCallback::Call(const std::string& method, const A::Args& args) {
    std::lock_guard lock(_mutex);
    if (method == "onTextChanged") {
        // A report without an argument counts as empty text, and for focus below as focus lost.
        if (_textChangeHandler) _textChangeHandler(args.empty() ? std::string() : A::As<std::string>(args[0], method));
    } else if (method == "onFocusChanged") {
        if (_focusChangeHandler) _focusChangeHandler(!args.empty() && A::As<bool>(args[0], method));
    } else if (method == "onReturn") {
        if (_returnHandler) _returnHandler();
    } else {
        throw A::JavaException("Method " + ClassName() + "." + method + " not found");
    }
    return {};
}

// Once this returns no handler is running, and a late Call finds null handlers and does nothing.
void EditText::AndroidPluginCallback::Cut() {
    std::lock_guard lock(_mutex);
    _textChangeHandler = nullptr;
    _focusChangeHandler = nullptr;
    _returnHandler = nullptr;
}

// One emoji is four bytes in UTF-8 but two units here, so "a" followed by an emoji has length 3.
int EditText::TextLength(const std::string& text) { return static_cast<int>(ToUtf16(text).size()); }

// Does nothing without a view, so setters may run before Init or after a failed one. A Java
// exception is logged and goes no further, so callers get no sign of the failure.
template <typename... Args>
void EditText::Native(const char* method, Args&&... args) {
    if (viaGUI || editText.IsNull()) return;
    try {
        editText.Call(method, std::forward<Args>(args)...);
    } catch (const A::JavaException& e) {
        Engine::Log::Error(std::string("EditText.") + method + ": " + e.what());
    }
}

void EditText::Init() {
    _self = this;
    if (Engine::GameObject* o = Button::Child(gameObject(), "ClearButton"))
        if (auto* b = o->GetComponent<Button>()) clearButton = b;
    if (clearButton) {
        // The button is not hidden here: the empty text comes back as a report, and
        // TextChangedMessage then sets its alpha to 0.
        clearButton->OnButtonClick = {[this](Button*) { SetText(""); }};
        clearButton->alpha = 0;
    }
    if (Engine::GameObject* o = Button::Child(gameObject(), "PlaceHolder"))
        if (auto* t = o->GetComponent<SpriteText>()) placeHolder = t;
    if (placeHolder) placeHolder->SetActive(enablePlaceholderOnStart);
    if (viaGUI) {
        editActive = true;
    } else {
        try {
            // The class has to be registered before it is looked up. If creation fails, editText
            // stays null and each later Native call is a no-op.
            EditTextPlugin::Install();
            A::JavaClass type(PluginClassName);
            editText = type.CallStatic<A::JavaObject>("<init>");
        } catch (const A::JavaException& e) {
            Engine::Log::Error(std::string("EditText.Init: no native text view: ") + e.what());
        }
        // The handlers run on the view's thread: they only post (the focus flag is atomic),
        // and the posted work finds out on the main thread whether the field still exists.
        // They are cut before the field goes, so `this` is alive while one runs.
        _proxy = std::make_shared<AndroidPluginCallback>(
            [this](const std::string& text) { TextChangedMessage(text); },
            [this](bool on) { FocusChangedMessage(on); }, [this] { ReturnMessage(); });
        // Connects the proxy before the settings below are sent; the view drops reports made
        // before its Init.
        Native("Init", std::static_pointer_cast<A::ObjectImpl>(_proxy));
    }
    SetFont(fontNameIOS, fontNameIOS, bold);
    SetTextSize(textSize);
    SetReturnKey(returnKeyType);
    SetNumeric(numeric);
    UpdateColor();
}

void EditText::SetFont(const std::string& iosName, const std::string& androidName, bool isBold) {
    fontNameIOS = iosName;
    fontNameAndroid = androidName;
    bold = isBold;
    if (viaGUI) {
        // The cached font belongs to the old name; the next OnGUI builds a new one if a name is
        // set.
        GUIfont.reset();
        return;
    }
    if (!androidName.empty()) {
        // The cast to unsigned char matters: tolower is undefined for negative char values, which
        // UTF-8 bytes can be.
        std::string lower = androidName;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        Native("SetFont", lower, isBold);
    } else {
        // With no family name only the weight is sent and the view keeps its current family.
        Native("SetBold", isBold);
    }
}

void EditText::SetTextSize(float size) {
    textSize = size;
    // Remembers the scale this size was sent with; Update compares against it to notice a change
    // of scale.
    textSizeInPixels = PixelScale() * size;
    Native("SetTextSize", size);
}

void EditText::SetReturnKey(ReturnKeyType value) {
    returnKeyType = value;
    Native("SetReturnKeyType", static_cast<int32_t>(value));
}

void EditText::SetNumeric(bool value) {
    numeric = value;
    Native("SetNumeric", value);
}

void EditText::UpdateColor() {
    const float a = FinalAlpha();
    // Kept as the last colour sent, so that Update can tell when the view is out of date.
    finalColor = {color.r * a, color.g * a, color.b * a, color.a * a};
    Native("SetColor", finalColor.r, finalColor.g, finalColor.b, finalColor.a);
}

void EditText::SetRect(int left, int top, int width, int height) {
    if (viaGUI) {
        editRect = Engine::Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                                static_cast<float>(height));
        return;
    }
    // The view takes margins from the four screen edges, not a size. On an 800x600 screen, left
    // 100, top 50, width 300 and height 40 become margins 100, 50, 400 and 510.
    Native("SetMargins", int32_t{left}, int32_t{top}, int32_t{Engine::Screen::width() - left - width},
           int32_t{Engine::Screen::height() - top - height});
}

void EditText::SetVisibility(bool v) {
    if (viaGUI)
        editActive = v;
    else
        Native("SetVisibility", v);
}

void EditText::TurnKeyboard(bool on) { Native("TurnKeyboard", on); }

// The limit itself is allowed: with maxCharacters 5, five units pass and six do not.
bool EditText::LengthExceeded(const std::string& text) const {
    return maxCharacters != -1 && TextLength(text) > maxCharacters;
}

void EditText::SetText(const std::string& text) {
    // Text that is too long is refused whole, not shortened, and the field keeps what it had.
    if (LengthExceeded(text)) return;
    if (viaGUI) {
        editString = text;
        TextChangedMessage(text);
        return;
    }
    Native("SetText", text);
}

std::optional<std::string> EditText::GetText() {
    if (viaGUI) return editString;
    if (editText.IsNull()) return std::nullopt;
    // A failed call gives none, just as a missing view does, so none must not be read as empty
    // text.
    try {
        return editText.Call<std::string>("GetText");
    } catch (const A::JavaException& e) {
        Engine::Log::Error(std::string("EditText.GetText: ") + e.what());
        return std::nullopt;
    }
}

void EditText::RaiseFocus(bool on, bool native) {
    // Iterates over a copy, since a listener may add or remove listeners and that would invalidate
    // the iteration.
    const OnFocusChangedDelegate copy = OnFocusChanged;
    for (const auto& f : copy)
        if (f) f(this, on, native);
}

void EditText::OnGetFocus() {
    isFocus = true;
    RaiseFocus(true, false);
}

void EditText::OnLoseFocus() {
    isFocus = false;
    RaiseFocus(false, false);
}

// May run on the view's thread, so it touches no widget itself. The lambda owns copies of the text
// and of _self, and a null _self at run time means the field is gone.
void EditText::TextChangedMessage(const std::string& text) {
    Dispatcher::Add([self = _self, text] {
        EditText* field = self.get();
        if (!field) return;
        if (field->clearButton) field->clearButton->alpha = text.empty() ? 0.0f : 1.0f;
        if (field->placeHolder) field->placeHolder->SetActive(text.empty());
        const OnTextChangedDelegate copy = field->OnTextChanged;
        for (const auto& f : copy)
            if (f) f(field, text);
    });
}

void EditText::FocusChangedMessage(bool on) {
    // GetFocus can already return the new value while OnFocusChanged is still waiting in the
    // dispatcher.
    isFocus = on;
    Dispatcher::Add([self = _self, on] {
        if (EditText* field = self.get()) field->RaiseFocus(on, true);
    });
}

void EditText::ReturnMessage() {
    Dispatcher::Add([self = _self] {
        EditText* field = self.get();
        // The keyboard closes when there is no OnReturn or when it returns true; returning false
        // keeps it open for more typing.
        if (field && (!field->OnReturn || field->OnReturn(field))) field->TurnKeyboard(false);
    });
}

void EditText::Backspace() {
    if (editText.IsNull() || viaGUI) return;
    const std::optional<std::string> text = GetText();
    if (!text || text->empty()) return;
    int s = 0, e = 0;
    try {
        s = editText.Call<int32_t>("GetSelectionStart");
        e = editText.Call<int32_t>("GetSelectionEnd");
    } catch (const A::JavaException& ex) {
        Engine::Log::Error(std::string("EditText.Backspace: ") + ex.what());
        return;
    }
    std::u16string t = ToUtf16(*text);
    const int length = static_cast<int>(t.size());
    // A caret at the very end fails this test, and the key is left to the view's own text field.
    // Inside the text the step is done here: "abc" with the caret at 2 becomes "ac" with the caret
    // at 1.
    if (!(s >= 0 && s < length && e >= 0 && e < length)) return;
    const int lo = std::min(s, e), hi = std::max(s, e);
    if (lo == hi) {
        if (hi == 0) return;
        // A character outside the basic plane is a surrogate pair: both units go.
        int from = hi - 1;
        // For the units a, D83D, DE00, b with the caret at 3, from starts at 2, moves to 1, and
        // two units are erased, leaving "ab".
        if (from > 0 && t[static_cast<size_t>(from)] >= 0xDC00 && t[static_cast<size_t>(from)] <= 0xDFFF &&
            t[static_cast<size_t>(from - 1)] >= 0xD800 && t[static_cast<size_t>(from - 1)] <= 0xDBFF)
            --from;
        t.erase(static_cast<size_t>(from), static_cast<size_t>(hi - from));
        Native("SetText", ToUtf8(t), int32_t{from});
    } else {
        // The selection may run backwards, hence lo and hi: "abcde" with start 3 and end 1 loses
        // units 1 and 2 and becomes "ade", caret at 1.
        t.erase(static_cast<size_t>(lo), static_cast<size_t>(std::min(hi - lo, length - lo)));
        Native("SetText", ToUtf8(t), int32_t{lo});
    }
}

void EditText::Update() {
    if (viaGUI && editString != prevString) {
        // The GUI text field knows no limit, so an edit that is too long is undone here by
        // restoring the last accepted text, and nothing is reported.
        if (LengthExceeded(editString)) {
            editString = prevString;
            return;
        }
        prevString = editString;
        TextChangedMessage(editString);
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Backspace)) Backspace();
    const float a = FinalAlpha();
    const Engine::Color want{color.r * a, color.g * a, color.b * a, color.a * a};
    const float dr = want.r - finalColor.r, dg = want.g - finalColor.g, db = want.b - finalColor.b,
                da = want.a - finalColor.a;
    // A squared distance, so differences below about 0.00001 do not cause a call to the view.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) UpdateColor();
    // Both sides come from the same product, so the exact comparison settles after one
    // SetTextSize.
    if (textSizeInPixels != textSize * PixelScale()) SetTextSize(textSize);
}

void EditText::OnLayout() {
    const Engine::Vector2 p = position(), s = size();
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    // Turns a centre-based position with y pointing up into a left and top with y pointing down.
    // On 800x600, a 200x40 control at (100, 50) gets left 400 and top 230.
    SetRect(static_cast<int>(p.x - s.x / 2 + W / 2), static_cast<int>(H / 2 - (p.y + s.y / 2)), static_cast<int>(s.x),
            static_cast<int>(s.y));
}

void EditText::OnGUI() {
    if (!viaGUI || !editActive) return;
    Engine::Event* e = Engine::Event::current();
    if (!e) return;
    const bool focused = MouseManager::FocusControl() == this;
    if (focused && e->type == Engine::EventType::KeyDown && e->keyCode == Engine::KeyCode::Return) ReturnMessage();
    const float ps = PixelScale();
    const std::string& name = fontNameIOS;  // not on Android
    // Created on first use and kept until SetFont drops it, so a font is not built in every GUI
    // pass.
    if (!name.empty() && !GUIfont)
        GUIfont = Engine::Font::CreateDynamicFontFromOSFont(
            name, std::max(1, static_cast<int>(std::lround(textSize * ps))));
    if (GUIfont) Engine::GUI::skin().font = GUIfont;
    Engine::GUI::skin().settings.cursorColor = color;
    // Works on a copy of the skin's style, so these settings stay with this field, whereas the
    // font and cursor colour above are written to the skin itself.
    Engine::GUIStyle style = Engine::GUI::skin().textField;
    style.normal.textColor = style.focused.textColor = color;
    style.clipping = Engine::TextClipping::Clip;
    style.padding = {0, 0, 0, 2};
    style.alignment = Engine::TextAnchor::MiddleLeft;
    style.fontSize = static_cast<int>(textSize * ps);
    style.fontStyle = bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal;
    if (!focused) style.focused = style.normal;
    // Only stores the result; Update finds the difference from prevString, checks the length and
    // reports it.
    editString = Engine::GUI::TextField(editRect, editString, style);
}

void EditText::OnDestroy() {
    if (viaGUI) {
        editActive = false;
        return;
    }
    // No report may reach the field from here on.
    if (_proxy) _proxy->Cut();
    // Must come before Dispose, because Native does nothing once the reference is null.
    Native("Destroy");
    editText.Dispose();
}

}  // namespace Tarq::Interface
