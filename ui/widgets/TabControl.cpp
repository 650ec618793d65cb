/*
 * Clicks from the hooked check boxes, finger moves and direct calls from owners lead to
 * SelectElement, which records the chosen name in Selected and sets the state of each stored box.
 * The animated control also computes the highlight's travel and picks the separators to fade
 * there; OnLayout then advances the running animation and ApplyMove turns its value into offsets
 * and alphas. Object names tie everything together: they are the keys of elements, the value of
 * Selected and, read as numbers, the way to the neighbouring separators. A box therefore needs its
 * final name before Hook stores it.
 */
#include "ui/widgets/TabControl.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Localization.h"
#include "framework/UtilsDisplay.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

namespace {

// Accepts a string only if the whole of it is a number: "2" gives 2, while "", "2a", " 2" and a
// value too large for int give nothing. A minus sign is accepted, so callers still check the lower
// bound.
std::optional<int> ParseIndex(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Searches depth first and does not test the node itself. A match deep inside an earlier child
// wins over a later direct child of the same name.
Engine::GameObject* FindBelow(Engine::GameObject& node, const std::string& name) {
    for (Engine::GameObject* c : node.children()) {
        if (c->name() == name) return c;
        if (Engine::GameObject* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

// The text may sit on the object named by look or on one of its direct children; anything deeper
// is not considered.
SpriteText* TextBelow(Engine::GameObject& tab, const char* look) {
    Engine::GameObject* o = FindBelow(tab, look);
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<SpriteText>()) return t;
    for (Engine::GameObject* c : o->children())
        if (auto* t = c->GetComponent<SpriteText>()) return t;
    return nullptr;
}

// Null is accepted because a tab at either end of the row has a separator on one side only.
void SetAlpha(Control* c, float a) {
    if (c) c->alpha = a;
}

}  // namespace

void TabControl::Raise(const OnSelectedDelegate& list, TabControl* who, CheckBox* sender) {
    // The loop runs over a copy, so a handler may add or remove handlers in the list while it is
    // being called.
    const OnSelectedDelegate copy = list;
    for (const auto& f : copy)
        if (f) f(who, sender);
}

// Assigns whole handler lists, so whatever was set on the box's down and click events before is
// replaced. The lambdas call virtual methods, which lets the animated control handle the click
// itself. A second box with the same name takes the first one's place in elements.
void TabControl::Hook(CheckBox* element) {
    element->OnButtonDown = {[this](Button* b) { OnButtonDown(b); }};
    element->OnButtonClick = {[this](Button* b) { OnButtonClick(b); }};
    elements[element->gameObject().name()] = element;
}

void TabControl::Awake() {
    for (Engine::GameObject* c : gameObject().children())
        if (auto* box = c->GetComponent<CheckBox>()) Hook(box);
}

// Applies a name that was set before the start, going through the virtual overload.
void TabControl::Start() {
    if (!Selected.empty()) SelectElement(Selected, true);
}

void TabControl::AddElement(CheckBox* element) {
    if (!element) return;
    Hook(element);
    // The first box added becomes the selected one. This also happens when Selected holds a name
    // that no stored box has.
    if (!GetSelected()) SelectElement(element, true);
}

void TabControl::AddElement(CheckBox* element, bool addToHierarchy) {
    if (element && addToHierarchy) {
        element->gameObject().SetParent(&gameObject());
        UtilsDisplay::SetLayerRecursively(&element->gameObject(), gameObject().layer());
    }
    AddElement(element);
}

void TabControl::SelectElement(CheckBox* element, bool) {
    if (!element) return;
    // The name is recorded even when the box turns out not to be stored; in that case no box
    // changes its state.
    Selected = element->gameObject().name();
    bool stored = false;
    for (auto& [name, box] : elements) stored = stored || box == element;
    if (!stored) return;
    for (auto& [name, box] : elements) box->SetOn(box == element);
}

void TabControl::SelectElement(const std::string& elementName, bool) {
    // An unknown name is kept as well: the boxes stay as they were and GetSelected returns null
    // until a box of that name is added.
    Selected = elementName;
    if (!IsElementExists(elementName)) return;
    for (auto& [name, box] : elements) box->SetOn(name == elementName);
}

CheckBox* TabControl::GetSelected() const {
    auto it = elements.find(Selected);
    return it == elements.end() ? nullptr : it->second;
}

void TabControl::OnButtonDown(Button* sender) { Raise(OnElementDown, this, dynamic_cast<CheckBox*>(sender)); }

void TabControl::OnButtonClick(Button* sender) {
    auto* box = dynamic_cast<CheckBox*>(sender);
    // Setting every state again also keeps exactly one box on when the tap has flipped the
    // selected box itself. A sender that is not a check box selects nothing, yet the handlers
    // still run, with a null box.
    SelectElement(box, true);
    Raise(OnElementSelected, this, box);
}

void AnimatedTabControl::Awake() {
    TabControl::Awake();
    // The finish handler is given the tab selected at the moment the animation ends.
    animatedFloat.OnFinish = [this] {
        if (OnTabAnimationFinish) OnTabAnimationFinish(this, GetSelected());
    };
    // Check boxes from the scene take precedence; the tags are localized and built into tabs only
    // when there are none.
    if (!checkBoxes.empty()) {
        Init();
    } else if (!tags.empty()) {
        std::vector<std::string> titles;
        for (const std::string& tag : tags) titles.push_back(Localization::Localize(tag, "main"));
        Init(titles);
    }
}

CheckBox* AnimatedTabControl::Tab(int i) const {
    auto it = elements.find(std::to_string(i));
    return it == elements.end() ? nullptr : it->second;
}

Control* AnimatedTabControl::Separator(int i) const {
    return i >= 0 && i < static_cast<int>(separators.size()) ? separators[static_cast<size_t>(i)] : nullptr;
}

void AnimatedTabControl::Init() {
    for (CheckBox* box : checkBoxes)
        if (box) Hook(box);
    _tabCount = static_cast<int>(checkBoxes.size());
}

// Can be called again with other titles: existing tabs get new texts, lacking ones are made and
// surplus ones are hidden. An empty list leaves the previous row and its count untouched.
void AnimatedTabControl::Init(const std::vector<std::string>& localizedTags) {
    if (localizedTags.empty() || !checkBoxContainer) return;
    const int n = static_cast<int>(localizedTags.size());
    _tabCount = n;
    // The container is as many units wide as there are tabs, so a tab of width 1 takes an equal
    // share: with three tabs in 300 pixels, 100 each.
    checkBoxContainer->DesignSize.x = checkBoxContainer->InitialSize.x = static_cast<float>(n);
    Engine::GameObject& container = checkBoxContainer->gameObject();
    // Made once and stretched over the whole container, so a tap on any tab goes to SwitcherClick.
    if (switcherMode && !switcherButton) {
        Engine::GameObject& o = Engine::GameObject::Create("SwitcherButton", &container);
        o.transform().SetLocalPosition({0, 0, -10});
        switcherButton = &o.AddComponent<Button>();
        switcherButton->Anchor = {BOTH_SIDE, BOTH_SIDE};
        switcherButton->SetMouseControl(true);
        switcherButton->OnButtonClick = {[this](Button* b) { SwitcherClick(b); }};
    }
    while (static_cast<int>(elements.size()) < n && checkBoxPrefab) {
        // The next index is the number of stored tabs, which continues the numbering after an
        // earlier, shorter row.
        const int id = static_cast<int>(elements.size());
        Engine::GameObject* o = checkBoxPrefab->Instantiate(&container);
        CheckBox* box = o ? o->GetComponent<CheckBox>() : nullptr;
        if (!box) {
            Engine::Log::Error("AnimatedTabControl.Init: the tab template makes no check box");
            if (o) Engine::GameObject::DestroyImmediate(o);
            // Without a new box elements would not grow and the loop would never end.
            break;
        }
        if (SpriteText* on = TextBelow(*o, "on"); on && !colorOn.empty()) on->colorTag = colorOn;
        if (SpriteText* off = TextBelow(*o, "off"); off && !colorOff.empty()) off->colorTag = colorOff;
        box->DesignSize.x = 1;
        box->BorderMin.x = static_cast<float>(id);
        // The name must be set before Hook, which uses it as the key; Tab and ParseIndex rely on
        // it being the index.
        o->SetName(std::to_string(id));
        Hook(box);
    }
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        CheckBox* box = Tab(i);
        if (!box) continue;
        if (i < n) {
            for (const char* look : {"on", "off"})
                if (SpriteText* t = TextBelow(box->gameObject(), look)) t->SetText(localizedTags[static_cast<size_t>(i)]);
            box->SetActive(true);
        } else {
            box->SetActive(false);
        }
    }
    if (separatorsOn && n >= 3) {
        while (static_cast<int>(separators.size()) < n - 1 && separatorPrefab) {
            const int i = static_cast<int>(separators.size());
            Engine::GameObject* o = separatorPrefab->Instantiate(&container);
            Control* sep = o ? o->GetComponent<Control>() : nullptr;
            if (!sep) {
                Engine::Log::Error("AnimatedTabControl.Init: the separator template makes no control");
                if (o) Engine::GameObject::DestroyImmediate(o);
                break;
            }
            if (!colorSep.empty()) {
                // Walks the separator's objects with a stack and colours only the first sprite it
                // meets.
                std::vector<Engine::GameObject*> pending{o};
                while (!pending.empty()) {
                    Engine::GameObject* next = pending.back();
                    pending.pop_back();
                    if (auto* sprite = next->GetComponent<SpriteBase>()) {
                        sprite->colorTag = colorSep;
                        break;
                    }
                    for (Engine::GameObject* c : next->children()) pending.push_back(c);
                }
            }
            sep->DesignSize.x = 1;
            sep->BorderMin.x = static_cast<float>(i);
            o->SetName("sep" + std::to_string(i));
            separators.push_back(sep);
        }
    }
    // Going from four titles to three leaves separators 0 and 1 visible and hides 2; with two
    // titles all are hidden.
    for (size_t i = 0; i < separators.size(); ++i) separators[i]->SetActive(static_cast<int>(i) < n - 1 && n >= 3);
    // Runs last so that the objects just created get the layer and style too.
    UtilsDisplay::SetLayerRecursively(&gameObject(), gameObject().layer());
    UIUtils::ChangeStyleRecursively(&gameObject());
}

// Unlike the base version, an unknown name is ignored and Selected keeps its value.
void AnimatedTabControl::SelectElement(const std::string& elementName, bool animation) {
    auto it = elements.find(elementName);
    if (it == elements.end()) return;
    SelectElement(it->second, animation);
}

void AnimatedTabControl::SelectElement(CheckBox* element, bool animation) {
    if (!element) return;
    if (slider) slider->SetActive(true);
    unSelected = Selected;
    Selected = element->gameObject().name();
    if (!IsElementExists(Selected)) return;
    for (auto& [name, box] : elements) box->SetOn(name == Selected);
    EnableSeparators(false);
    // Selecting the current tab again still restores the box states, the highlight and the hidden
    // separators, but starts no move and reports nothing. The refusal in OnButtonClick depends on
    // this.
    if (element == previousSelected) return;
    if (OnTabAnimationStart) OnTabAnimationStart(this, element);
    const float T = animation ? animationTime : 0.0f;
    const float x = slider ? slider->BorderMin.x : 0.0f;
    const float e = element->BorderMin.x;
    // The offset is startBorder plus the animated value times animBorder, so 1 is the old place
    // and 0 the new one. From tab 0 to tab 2: startBorder 2, animBorder -2, and the value 0.5 puts
    // the highlight at 1.
    animBorder = x - e;
    startBorder = e;
    const bool first = previousSelected == nullptr;
    if (first) {
        // The first selection lands without a visible move; its finish is reported only when
        // it was asked to animate, at the next layout.
        auto finish = std::exchange(animatedFloat.OnFinish, nullptr);
        animatedFloat.StartAnimation(0, 1, MathLib::Curve::NonLinear, T);
        animatedFloat.OnFinish = std::move(finish);
        animatedFloat.Update(animationTime);
    } else {
        animatedFloat.StartAnimation(0, 1, MathLib::Curve::NonLinear, T);
    }
    // Pointers left from the previous move would otherwise go on being faded by ApplyMove.
    prevSepL = prevSepR = currSepL = currSepR = nullptr;
    if (!separators.empty()) {
        const int count = static_cast<int>(separators.size());
        // Without a previous tab only the separators beside the new one change.
        if (auto i = ParseIndex(unSelected); i && IsElementExists(unSelected)) {
            prevSepL = *i > 0 ? Separator(*i - 1) : nullptr;
            prevSepR = *i != count ? Separator(*i) : nullptr;
        }
        if (auto j = ParseIndex(Selected)) {
            currSepL = *j > 0 ? Separator(*j - 1) : nullptr;
            currSepR = *j != count ? Separator(*j) : nullptr;
        }
        // Neighbouring tabs share the separator between them. It is dropped from both roles and so
        // keeps the alpha 0 that EnableSeparators(false) gave it, instead of being faded in and
        // out at once. From tab 1 to 2 separator 1 is shared (the check below), 0 fades in and 2
        // fades out.
        if (prevSepL && prevSepL == currSepR) {
            prevSepL = currSepR = nullptr;
        } else {
            SetAlpha(prevSepL, 0);
            SetAlpha(currSepR, 1);
        }
        if (prevSepR && prevSepR == currSepL) {
            prevSepR = currSepL = nullptr;
        } else {
            SetAlpha(prevSepR, 0);
            SetAlpha(currSepL, 1);
        }
    }
    // Without a duration the end state is set here rather than at a later layout.
    if (T == 0) {
        if (slider) slider->BorderMin.x = e;
        SetAlpha(prevSepL, 1);
        SetAlpha(prevSepR, 1);
        SetAlpha(currSepL, 0);
        SetAlpha(currSepR, 0);
    }
    // Stored last, because the checks above need the tab of the previous selection.
    previousSelected = element;
}

void AnimatedTabControl::ApplyMove() {
    if (slider) slider->BorderMin.x = startBorder + animatedFloat.Current() * animBorder;
    const float p = animatedFloat.Progress();
    SetAlpha(prevSepL, p);
    SetAlpha(prevSepR, p);
    SetAlpha(currSepL, 1 - p);
    SetAlpha(currSepR, 1 - p);
}

void AnimatedTabControl::OnLayout() {
    if (!animatedFloat.Processing()) return;
    animatedFloat.Update(Engine::Time::deltaTime());
    // Applied after the update, so the layout in which the animation ends also places the final
    // values.
    ApplyMove();
}

void AnimatedTabControl::OnButtonClick(Button* sender) {
    auto* box = dynamic_cast<CheckBox*>(sender);
    if (!box) return;
    if (!ShouldSelect) {
        SelectElement(box, true);
        // Raised even if the tapped tab was already selected.
        Raise(OnElementSelected, this, GetSelected());
        return;
    }
    // The owner may answer during the call or much later; these references tell whether the
    // control and the tab still exist by then.
    Engine::Ref<AnimatedTabControl> self = this;
    Engine::Ref<CheckBox> tapped = box;
    ShouldSelect(box->gameObject().name(), [this, self, tapped](bool select) {
        // The control (or the tab) may be gone when the owner answers later.
        if (!self || !tapped) return;
        if (select) {
            SelectElement(tapped.get(), true);
            Raise(OnElementSelected, this, GetSelected());
        } else {
            // Nothing was selected while the question was open, so this only puts back the boxes,
            // one of which the tap had flipped.
            SelectElement(Selected, false);
        }
    });
}

// Scrubbing takes the same way as a tap, so ShouldSelect is asked and the selection is reported.
// Tabs hidden by a shorter Init are skipped.
void AnimatedTabControl::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    if ((slider && slider->HitTest(pos)) || Moving()) return;
    for (auto& [name, box] : elements)
        if (box->gameObject().activeInHierarchy() && box->HitTest(pos)) {
            OnButtonClick(box);
            return;
        }
}

// Disabling keeps Selected, so enabling later brings back the same tab.
void AnimatedTabControl::EnableTab(bool enable) {
    if (CheckBox* box = GetSelected()) box->SetOn(enable);
    if (slider) slider->SetActive(enable);
    EnableSeparators(!enable);
}

void AnimatedTabControl::EnableSeparators(bool enable) {
    if (separators.empty()) return;
    auto k = ParseIndex(Selected);
    if (!k) return;
    const int count = static_cast<int>(separators.size());
    // Tab k lies between separators k - 1 and k. With three separators, tab 0 has only separator 0
    // and tab 3 only separator 2.
    if (*k > 0) SetAlpha(Separator(*k - 1), enable ? 1.0f : 0.0f);
    if (*k != count) SetAlpha(Separator(*k), enable ? 1.0f : 0.0f);
}

void AnimatedTabControl::SwitcherClick(Button*) {
    auto a = ParseIndex(Selected);
    if (!a) {
        Engine::Log::Error("AnimatedTabControl: can't parse Selected item!");
        return;
    }
    // Only the tabs of the last Init: hidden tabs kept for reuse are never reached.
    if (_tabCount <= 0) return;
    // The remainder wraps the last tab to the first: with three tabs, 2 leads to (2 + 1) % 3 = 0.
    // OnElementSelected is not raised on this path.
    SelectElement(std::to_string((*a + 1) % _tabCount), true);
}

// Reaches only the boxes listed in checkBoxes; tabs built from titles are not added to that list.
void AnimatedTabControl::SetMouseControlCheckBoxes(bool mouseControl) {
    for (CheckBox* box : checkBoxes)
        if (box) box->SetMouseControl(mouseControl);
}

}  // namespace Tarq::Interface
