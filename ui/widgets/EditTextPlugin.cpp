/*
 * Implements the text view class that EditText creates and drives by method name through the
 * bridge. Calls change the view's state directly, while its reports go into a queue that a thread
 * of its own, started by Init, delivers to the proxy in order. A single GUI behaviour draws the
 * live, visible views, and each drawing pass also takes in typing, caret moves and focus changes.
 * The caret is kept in UTF-16 units and converted to code points for the GUI cursor. Destroy ends
 * reporting for good, as the stop flag is not cleared again.
 */
#include "ui/widgets/EditTextPlugin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/text/GUI.h"
#include "ui/text/Utf16.h"

namespace Tarq::Interface {

namespace A = Engine::Android;

namespace {

// Guards the list returned by Live(); hold it for each access.
std::mutex liveMutex;
// Weak pointers, so being listed does not keep a view alive.
std::vector<std::weak_ptr<EditTextPlugin>>& Live() {
    static std::vector<std::weak_ptr<EditTextPlugin>> views;
    return views;
}

// Draws every visible view in the GUI pass, in the order they were made.
class EditTextViews : public Engine::GUIBehaviour {
public:
    void OnGUI() override {
        // Numbering starts at 1 because 0 is the value used below to release the keyboard.
        int id = 0;
        for (const auto& view : EditTextPlugin::LiveViews())
            if (view->visible()) view->OnGUI(++id);
    }
};

// A missing argument becomes a JavaException, the same type the field's Native catches and logs.
template <typename T>
T Arg(const A::Args& args, size_t i, const std::string& method) {
    if (i >= args.size()) throw A::JavaException(std::string(EditTextPlugin::ClassName) + "." + method + ": missing argument");
    return A::As<T>(args[i], method);
}

// Code points in the first `units` UTF-16 units, and back.
int CodePointsBefore(const std::u16string& s, int units) {
    // Counts each unit except low surrogates, so a pair counts once: in a, pair, b the first 3
    // units hold 2 code points. UnitsBefore turns that 2 back into 3.
    int n = 0;
    for (int i = 0; i < units && i < static_cast<int>(s.size()); ++i)
        if (!(s[static_cast<size_t>(i)] >= 0xDC00 && s[static_cast<size_t>(i)] <= 0xDFFF)) ++n;
    return n;
}
int UnitsBefore(const std::u16string& s, int codePoints) {
    int i = 0;
    for (int n = 0; n < codePoints && i < static_cast<int>(s.size()); ++n) {
        const char16_t c = s[static_cast<size_t>(i)];
        // A high surrogate at the very end has no partner and advances by one, which keeps the
        // index within the string.
        i += (c >= 0xD800 && c <= 0xDBFF && i + 1 < static_cast<int>(s.size())) ? 2 : 1;
    }
    return i;
}

// Checks characters, not number syntax: "1-2" passes, and so does empty text, so a numeric field
// can be cleared.
bool Numeric(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+'; });
}

}  // namespace

EditTextPlugin::EditTextPlugin() : ObjectImpl(ClassName) {}

// The thread's loop uses this object's members, so it has to end before they are destroyed.
EditTextPlugin::~EditTextPlugin() { StopThread(); }

void EditTextPlugin::Install() {
    // Makes repeated calls harmless, since each field's Init installs the class again.
    if (A::Bridge::HasClass(ClassName)) return;
    auto type = std::make_shared<A::ObjectImpl>(ClassName);
    type->Define("<init>", [](const A::Args&) -> A::Value {
        static EditTextViews views;  // joins the GUI pass once
        auto view = std::make_shared<EditTextPlugin>();
        std::lock_guard lock(liveMutex);
        // Drops entries of views that no longer exist, so the list does not grow with each field
        // ever made.
        std::erase_if(Live(), [](const auto& w) { return w.expired(); });
        Live().push_back(view);
        return std::static_pointer_cast<A::ObjectImpl>(view);
    });
    A::Bridge::RegisterClass(type);
}

// Returns owning pointers taken under the lock, so callers can use the views after it is released
// and none disappears during a GUI pass.
std::vector<std::shared_ptr<EditTextPlugin>> EditTextPlugin::LiveViews() {
    std::lock_guard lock(liveMutex);
    std::vector<std::shared_ptr<EditTextPlugin>> out;
    for (const auto& w : Live())
        if (auto v = w.lock(); v && !v->destroyed()) out.push_back(v);
    return out;
}

// Reports before Init or after Destroy are dropped. The queued job holds its own reference to the
// proxy, and a monostate argument means the method is called with none, as for onReturn.
void EditTextPlugin::Report(std::string method, A::Value argument) {
    if (!_proxy || _destroyed) return;
    std::lock_guard lock(_mutex);
    _queue.push_back([proxy = _proxy, method = std::move(method), argument = std::move(argument)] {
        // An exception leaving the thread's function would terminate the process, so it is logged
        // here instead.
        try {
            A::Args args;
            if (!std::holds_alternative<std::monostate>(argument)) args.push_back(argument);
            proxy->Call(method, args);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("EditTextPlugin.Report: ") + e.what());
        }
    });
    _wake.notify_one();
}

void EditTextPlugin::WaitForReports() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough, because the last job is taken out before it runs; _busy covers
    // that gap. Calling this from inside a report would wait for itself.
    _idle.wait(lock, [this] { return (_queue.empty() && !_busy) || _stop; });
}

void EditTextPlugin::StopThread() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        // Reports not yet started are discarded; one already running is finished before the join
        // returns.
        _queue.clear();
    }
    _wake.notify_all();
    _idle.notify_all();
    // A thread cannot join itself, so the join is skipped when a report ends up here.
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

// Reports even if the text is unchanged, so each SetText is answered by one onTextChanged while
// the proxy is connected.
void EditTextPlugin::SetTextAndCaret(std::string text, int caret) {
    _text = std::move(text);
    _caret = std::clamp(caret, 0, static_cast<int>(ToUtf16(_text).size()));
    Report("onTextChanged", _text);
}

void EditTextPlugin::SetFocused(bool on) {
    // Only a real change is reported, which lets OnGUI call this in each pass.
    if (on == _focused) return;
    _focused = on;
    Report("onFocusChanged", on);
}

A::Value EditTextPlugin::Call(const std::string& method, const A::Args& args) {
    // A destroyed view ignores calls and returns an empty value instead of throwing.
    if (_destroyed) return {};
    _calls.push_back(method);
    if (method == "Init") {
        _proxy = Arg<std::shared_ptr<A::ObjectImpl>>(args, 0, method);
        // A second Init replaces the proxy but keeps the running thread.
        if (!_thread.joinable())
            _thread = std::thread([this] {
                std::unique_lock lock(_mutex);
                for (;;) {
                    _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
                    if (_stop) break;
                    auto next = std::move(_queue.front());
                    _queue.pop_front();
                    _busy = true;
                    // The report runs unlocked, so the main thread can queue more meanwhile
                    // instead of blocking on a slow handler.
                    lock.unlock();
                    next();
                    lock.lock();
                    _busy = false;
                    if (_queue.empty()) _idle.notify_all();
                }
            });
    } else if (method == "SetFont") {
        _family = Arg<std::string>(args, 0, method);
        _bold = Arg<bool>(args, 1, method);
    } else if (method == "SetBold") {
        _bold = Arg<bool>(args, 0, method);
    } else if (method == "SetTextSize") {
        _textSize = Arg<float>(args, 0, method);
    } else if (method == "SetReturnKeyType") {
        _returnKeyType = Arg<int32_t>(args, 0, method);
    } else if (method == "SetNumeric") {
        _numeric = Arg<bool>(args, 0, method);
    } else if (method == "SetColor") {
        _color = {Arg<float>(args, 0, method), Arg<float>(args, 1, method), Arg<float>(args, 2, method),
                  Arg<float>(args, 3, method)};
    } else if (method == "SetMargins") {
        for (size_t i = 0; i < 4; ++i) _margins[i] = Arg<int32_t>(args, i, method);
    } else if (method == "SetVisibility") {
        _visible = Arg<bool>(args, 0, method);
        if (!_visible) {
            // Releases the keyboard only if this view still holds it; another control may have
            // taken it since the last pass.
            if (_focused && Engine::GUIUtility::keyboardControl() == _lastId) Engine::GUIUtility::SetKeyboardControl(0);
            _keyboardWanted = false;
            SetFocused(false);
        }
    } else if (method == "TurnKeyboard") {
        const bool on = Arg<bool>(args, 0, method);
        // Only a wish: the next OnGUI carries it out, as that is where the control id is known. A
        // hidden view ignores the request.
        _keyboardWanted = on && _visible;
        if (!on && _focused) {
            if (Engine::GUIUtility::keyboardControl() == _lastId) Engine::GUIUtility::SetKeyboardControl(0);
            SetFocused(false);
        }
    } else if (method == "SetText") {
        std::string text = Arg<std::string>(args, 0, method);
        int caret = static_cast<int>(ToUtf16(text).size());
        if (args.size() > 1) {
            // The field's backspace step: this frame's key is spent.
            caret = Arg<int32_t>(args, 1, method);
            // OnGUI compares this with the current frame and swallows the Backspace event, which
            // would otherwise delete a second character.
            _stepEditFrame = Engine::Time::frameCount();
        }
        SetTextAndCaret(std::move(text), caret);
    } else if (method == "GetText") {
        return _text;
    } else if (method == "GetSelectionStart" || method == "GetSelectionEnd") {
        // This view has a caret but no selection range, so start and end are equal.
        return int32_t{_caret};
    } else if (method == "Destroy") {
        // Set first, so nothing below can queue another report.
        _destroyed = true;
        if (_focused && Engine::GUIUtility::keyboardControl() == _lastId) Engine::GUIUtility::SetKeyboardControl(0);
        StopThread();
        _proxy.reset();
    } else {
        // Leaves only recognised method names in _calls.
        _calls.pop_back();
        throw A::JavaException(std::string("Method ") + ClassName + "." + method + " not found");
    }
    return {};
}

void EditTextPlugin::OnGUI(int id) {
    Engine::Event* e = Engine::Event::current();
    if (!e) return;
    _lastId = id;
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    // Rebuilds the rectangle from the margins: on 800x600, margins 100, 50, 400 and 510 give width
    // 300 and height 40.
    const Engine::Rect rect(static_cast<float>(_margins[0]), static_cast<float>(_margins[1]),
                            W - static_cast<float>(_margins[0] + _margins[2]),
                            H - static_cast<float>(_margins[1] + _margins[3]));
    if (_keyboardWanted) {
        _keyboardWanted = false;
        Engine::GUIUtility::SetKeyboardControl(id);
        Engine::GUIUtility::SetCursorIndex(CodePointsBefore(ToUtf16(_text), static_cast<int>(ToUtf16(_text).size())));
    }
    const bool mine = Engine::GUIUtility::keyboardControl() == id;
    const std::u16string before16 = ToUtf16(_text);
    if (mine) {
        // Puts the GUI cursor where _caret says, so a caret set through SetText takes effect
        // before the text field handles the event.
        Engine::GUIUtility::SetCursorIndex(CodePointsBefore(before16, _caret));
        if (e->type == Engine::EventType::KeyDown && e->keyCode == Engine::KeyCode::Return) {
            Report("onReturn", {});
            // Marks the event as used so that the text field below does not handle Return as well.
            e->Use();
        } else if (e->type == Engine::EventType::KeyDown && e->keyCode == Engine::KeyCode::Backspace &&
                   _stepEditFrame == Engine::Time::frameCount()) {
            e->Use();
        }
    }
    Engine::GUIStyle style = Engine::GUI::skin().textField;
    style.normal.textColor = style.focused.textColor = _color;
    const float dpi = Engine::DeviceInfo::dpi();
    // Scales by density: size 20 at 320 dpi gives 40 pixels, and an unknown dpi of 0 leaves it at
    // 20. The result is at least 1.
    style.fontSize = std::max(1, static_cast<int>(std::lround(_textSize * (dpi > 0 ? dpi / 160 : 1))));
    style.fontStyle = _bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal;
    style.alignment = Engine::TextAnchor::MiddleLeft;
    std::string out = Engine::GUI::TextField(rect, _text, style);
    const bool has = Engine::GUIUtility::keyboardControl() == id;
    // In a numeric view an edit that brings in other characters is refused whole; _text stays and
    // is drawn again in the next pass.
    if (out != _text && !(_numeric && !Numeric(out))) {
        // Converted before out is moved from, because the caret must be measured in the new text.
        const std::u16string out16 = ToUtf16(out);
        SetTextAndCaret(std::move(out), UnitsBefore(out16, Engine::GUIUtility::cursorIndex()));
    } else if (has) {
        _caret = UnitsBefore(before16, Engine::GUIUtility::cursorIndex());
    }
    // Comes after the text report, so an edit is reported ahead of a focus change from the same
    // pass.
    SetFocused(has);
}

}  // namespace Tarq::Interface
