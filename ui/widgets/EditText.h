#pragma once
// The single-line text field. The text is edited in the platform's native text view (on this
// desktop its stand-in, EditTextPlugin) laid over the control's rectangle on every layout, or,
// with viaGUI, in the engine's immediate-mode GUI text field drawn at that rectangle. The control
// keeps the field's settings, shows a placeholder ("PlaceHolder") while the reported text is
// empty and a clear button ("ClearButton") while it is not, and turns the view's reports, which
// come on the view's own thread, into main-thread events in their order: every report is posted
// through the dispatcher (the focus flag alone is written at once, atomically) and does nothing
// once the field is gone; the proxy's handlers are cut before the view is destroyed.
//
// Text lengths count UTF-16 units; maxCharacters -1 means no limit. Main thread unless noted.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/text/Font.h"
#include "engine/text/GUI.h"
#include "ui/core/Colored.h"

namespace Tarq::Interface {

class Button;
class SpriteText;

class EditText : public Colored, public Engine::GUIBehaviour {
public:
    static constexpr const char* PluginClassName = "com.brevantis.edittext.EditTextPlugin";
    static constexpr const char* baseFontArial = "arial";
    static constexpr const char* baseFontHelvetica = "helvetica";
    static constexpr const char* baseFontTahoma = "tahoma";
    static constexpr const char* baseFontVerdana = "verdana";
    static constexpr const char* baseFontTimes = "times";
    static constexpr const char* baseFontTimesNewRoman = "times new roman";
    static constexpr const char* baseFontPalatino = "palatino";
    static constexpr const char* baseFontGeorgia = "georgia";
    static constexpr const char* baseFontBaskerville = "baskerville";
    static constexpr const char* baseFontCourier = "courier";
    static constexpr const char* baseFontCourierNew = "courier new";
    static constexpr const char* baseFontIOSHelveticaNeue = "Helvetica Neue";
    static constexpr const char* baseFontAndroidCasual = "casual";
    static constexpr const char* baseFontAndroidCursive = "cursive";
    static constexpr const char* baseFontAndroidMonospace = "monospace";
    static constexpr const char* baseFontAndroidSansSerif = "sans-serif";
    static constexpr const char* baseFontAndroidSansSerifBlack = "sans-serif-black";
    static constexpr const char* baseFontAndroidSansSerifCondensed = "sans-serif-condensed";
    static constexpr const char* baseFontAndroidSansSerifCondensedLight = "sans-serif-condensed-light";
    static constexpr const char* baseFontAndroidSansSerifLight = "sans-serif-light";
    static constexpr const char* baseFontAndroidSansSerifMedium = "sans-serif-medium";
    static constexpr const char* baseFontAndroidSansSerifSmallcaps = "sans-serif-smallcaps";
    static constexpr const char* baseFontAndroidSansSerifThin = "sans-serif-thin";
    static constexpr const char* baseFontAndroidSerif = "serif";
    static constexpr const char* baseFontAndroidSerifMonospace = "serif-monospace";

    enum ReturnKeyType { Search = 0, Send = 1, Done = 2, Go = 3 };
    enum TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
    enum KeyboardColorType { KeyboardDefault = 0, Dark = 1, Light = 2 };

    using OnTextChangedDelegate = std::vector<std::function<void(EditText*, const std::string&)>>;
    using OnFocusChangedDelegate = std::vector<std::function<void(EditText*, bool on, bool native)>>;
    using OnReturnDelegate = std::function<bool(EditText*)>;

    // The proxy the native view calls back, on its own thread. Cut drops the handlers and waits
    // for a handler that is running.
    class AndroidPluginCallback : public Engine::Android::ObjectImpl {
    public:
        using OnTextChangedHandler = std::function<void(const std::string&)>;
        using OnFocusChangedHandler = std::function<void(bool)>;
        using OnReturnHandler = std::function<void()>;
        AndroidPluginCallback(OnTextChangedHandler text, OnFocusChangedHandler focus, OnReturnHandler ret);
        Engine::Android::Value Call(const std::string& method, const Engine::Android::Args& args) override;
        void Cut();

    private:
        std::mutex _mutex;
        OnTextChangedHandler _textChangeHandler;
        OnFocusChangedHandler _focusChangeHandler;
        OnReturnHandler _returnHandler;
    };

    OnTextChangedDelegate OnTextChanged;
    OnFocusChangedDelegate OnFocusChanged;
    OnReturnDelegate OnReturn;
    Button* clearButton = nullptr;
    SpriteText* placeHolder = nullptr;
    bool enablePlaceholderOnStart = true;
    std::string fontNameIOS;
    std::string fontNameAndroid;
    bool bold = false;
    float textSize = 20;
    int maxCharacters = -1;
    ReturnKeyType returnKeyType = Search;
    bool numeric = false;
    TextAutocorrectionType autocorrection = Default;
    float textSizeInPixels = 0;
    Engine::Rect editRect{};
    std::string editString;
    std::string prevString;
    bool editActive = false;
    bool viaGUI = false;
    std::shared_ptr<Engine::Font> GUIfont;
    // Written by the view's thread.
    std::atomic<bool> isFocus{false};
    KeyboardColorType keyboardColor = KeyboardDefault;
    Engine::Android::JavaObject editText;

    void Init();
    void SetFont(const std::string& iosName, const std::string& androidName, bool isBold);
    void SetTextSize(float size);
    ReturnKeyType ReturnKey() const { return returnKeyType; }
    void SetReturnKey(ReturnKeyType value);
    bool Numeric() const { return numeric; }
    void SetNumeric(bool value);
    TextAutocorrectionType Autocorrection() const { return autocorrection; }
    void SetAutocorrection(TextAutocorrectionType value) { autocorrection = value; }
    void UpdateColor();
    void SetRect(int left, int top, int width, int height);
    void SetVisibility(bool v);
    void TurnKeyboard(bool on);
    void SetText(const std::string& text);
    // None without a view.
    std::optional<std::string> GetText();
    bool GetFocus() const { return isFocus; }
    bool LengthExceeded(const std::string& text) const;
    void TextChangedMessageWin(const std::string& text) { TextChangedMessage(text); }
    void OnGetFocus() override;
    void OnLoseFocus() override;
    void OnLayout() override;
    void OnGUI() override;

    // UTF-16 units.
    static int TextLength(const std::string& text);

protected:
    void Awake() override { Init(); }
    void Update() override;
    void OnDestroy() override;

private:
    template <typename... A>
    void Native(const char* method, A&&... args);
    void TextChangedMessage(const std::string& text);
    void FocusChangedMessage(bool on);
    void ReturnMessage();
    void Backspace();
    void RaiseFocus(bool on, bool native);

    std::shared_ptr<AndroidPluginCallback> _proxy;
    // Made on the main thread at Init and only read afterwards, also by the view's thread.
    Engine::Ref<EditText> _self;
};

}  // namespace Tarq::Interface
