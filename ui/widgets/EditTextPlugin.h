#pragma once
// The desktop's stand-in for the platform's native text view, on the plugin bridge as
// "com.brevantis.edittext.EditTextPlugin" (made by its constructor "<init>", no arguments).
//
// It honours every call the text field makes ("Init" with the callback proxy, "SetFont",
// "SetBold", "SetTextSize", "SetReturnKeyType", "SetNumeric", "SetColor", "SetMargins",
// "SetVisibility", "TurnKeyboard", "SetText" with or without a caret, "GetText",
// "GetSelectionStart", "GetSelectionEnd", "Destroy") and keeps their state. While visible it
// edits and draws its text with the immediate-mode GUI text field in the rectangle its margins
// leave, so a desktop window has a working field: a click in it (or "TurnKeyboard" true) gives it
// the keyboard, typing edits at the caret, the return key reports a return. Like the platform's
// view it reports every change of its text (also those made by "SetText"), every change of its
// focus and every return through the proxy's "onTextChanged", "onFocusChanged" and "onReturn",
// called from a thread of its own, in order.
//
// Backspace: the text field's own per-frame step removes the character before a caret inside the
// text through "SetText" (text, caret); the view removes it itself only where that step does not
// act (the caret at the end of the text), so one key removes one character. Carets count UTF-16
// units; the view has no selection of its own, so both ends are the caret. Calls come on the main
// thread; after "Destroy" the view reports nothing more and ignores every call.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/AndroidBridge.h"

namespace Tarq::Interface {

class EditTextPlugin : public Engine::Android::ObjectImpl {
public:
    static constexpr const char* ClassName = "com.brevantis.edittext.EditTextPlugin";

    EditTextPlugin();
    ~EditTextPlugin() override;

    // Registers the class on the bridge (idempotent).
    static void Install();
    // The views made and not yet destroyed, oldest first.
    static std::vector<std::shared_ptr<EditTextPlugin>> LiveViews();

    Engine::Android::Value Call(const std::string& method, const Engine::Android::Args& args) override;

    // What the calls left (main thread).
    const std::string& text() const { return _text; }
    int caret() const { return _caret; }
    bool visible() const { return _visible; }
    bool focused() const { return _focused; }
    const std::string& family() const { return _family; }
    bool bold() const { return _bold; }
    float textSize() const { return _textSize; }
    int returnKeyType() const { return _returnKeyType; }
    bool numeric() const { return _numeric; }
    Engine::Color color() const { return _color; }
    // left, top, right, bottom: pixels from the screen's edges.
    const std::vector<int>& margins() const { return _margins; }
    // Every call by name, in order.
    const std::vector<std::string>& calls() const { return _calls; }
    bool destroyed() const { return _destroyed; }
    // Tests: blocks until every report made so far has been delivered to the proxy.
    void WaitForReports();

    // The GUI pass of one view; `id` is the number its text field gets in this pass.
    void OnGUI(int id);

private:
    void Report(std::string method, Engine::Android::Value argument);
    void SetTextAndCaret(std::string text, int caret);
    void SetFocused(bool on);
    void StopThread();

    std::string _text;
    int _caret = 0;
    bool _visible = false;
    bool _focused = false;
    bool _keyboardWanted = false;
    int _lastId = 0;
    int _stepEditFrame = -1;
    std::string _family;
    bool _bold = false;
    float _textSize = 20;
    int _returnKeyType = 0;
    bool _numeric = false;
    Engine::Color _color = Engine::Color::black();
    std::vector<int> _margins{0, 0, 0, 0};
    std::vector<std::string> _calls;
    bool _destroyed = false;

    std::shared_ptr<Engine::Android::ObjectImpl> _proxy;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stop = false;
};

}  // namespace Tarq::Interface
