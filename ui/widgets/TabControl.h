#pragma once
// Tab controls: a row of check boxes of which exactly one is on, the selected tab.
//
// TabControl keeps the check boxes (its direct children, or added later) by their object names,
// selects one and reports touch-downs and selections. AnimatedTabControl builds its tabs from a
// template and a list of titles (tab i is one unit wide at offset i and named "i"; separator i,
// "sep" + i, lies between tabs i and i + 1 and exists only for three tabs or more), slides a
// highlight under the selected tab over animationTime while fading the separators beside the
// old and the new tab, may ask its owner (ShouldSelect) before a tapped tab takes effect, lets
// the finger scrub across the tabs, and in switcher mode cycles to the next tab on any tap.
// Tabs and separators are made once and reused: a later Init with fewer titles hides the rest.
// Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "math/AnimatedEntity.h"
#include "ui/core/BridgeControl.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface {

class TabControl : public Control {
public:
    using OnSelectedDelegate = std::vector<std::function<void(TabControl*, CheckBox*)>>;

    OnSelectedDelegate OnElementSelected;
    OnSelectedDelegate OnElementDown;
    std::map<std::string, CheckBox*> elements;
    std::string Selected;

    void AddElement(CheckBox* element);
    void AddElement(CheckBox* element, bool addToHierarchy);
    virtual void SelectElement(CheckBox* element, bool animation);
    virtual void SelectElement(const std::string& elementName, bool animation);
    CheckBox* GetSelected() const;
    bool IsElementExists(const std::string& name) const { return elements.count(name) != 0; }
    virtual void OnButtonDown(Button* sender);
    virtual void OnButtonClick(Button* sender);

protected:
    void Awake() override;
    void Start() override;
    void Hook(CheckBox* element);
    static void Raise(const OnSelectedDelegate& list, TabControl* who, CheckBox* sender);
};

class AnimatedTabControl : public TabControl {
public:
    using ShouldSelectCompletionHandler = std::function<void(bool select)>;
    using ShouldSelectHandler = std::function<void(const std::string& name, ShouldSelectCompletionHandler completion)>;
    using AnimationHandler = std::function<void(TabControl*, CheckBox*)>;

    std::shared_ptr<Engine::ObjectTemplate> checkBoxPrefab;
    std::shared_ptr<Engine::ObjectTemplate> separatorPrefab;
    BridgeControl* slider = nullptr;
    Control* checkBoxContainer = nullptr;
    bool separatorsOn = true;
    bool switcherMode = false;
    float animationTime = 0.25f;
    std::string colorOff, colorOn, colorSep;
    std::vector<std::string> tags;
    std::vector<CheckBox*> checkBoxes;
    std::vector<Control*> separators;
    CheckBox* previousSelected = nullptr;
    std::string unSelected;
    Button* switcherButton = nullptr;
    MathLib::AnimatedFloat animatedFloat;
    Control* prevSepL = nullptr;
    Control* prevSepR = nullptr;
    Control* currSepL = nullptr;
    Control* currSepR = nullptr;
    float startBorder = 0, animBorder = 0;
    ShouldSelectHandler ShouldSelect;
    AnimationHandler OnTabAnimationStart;
    AnimationHandler OnTabAnimationFinish;

    // Registers the scene-data tabs of checkBoxes.
    void Init();
    // Builds the row for these titles; nothing for none.
    void Init(const std::vector<std::string>& localizedTags);
    void SelectElement(CheckBox* element, bool animation) override;
    void SelectElement(const std::string& elementName, bool animation) override;
    void OnButtonClick(Button* sender) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnLayout() override;
    void EnableTab(bool enable);
    void EnableSeparators(bool enable);
    void SwitcherClick(Button* who);
    void SetMouseControlCheckBoxes(bool mouseControl);
    // The number of tabs of the last Init.
    int TabCount() const { return _tabCount; }
    bool Moving() const { return animatedFloat.Processing(); }

protected:
    void Awake() override;

private:
    CheckBox* Tab(int i) const;
    Control* Separator(int i) const;
    void ApplyMove();
    int _tabCount = 0;
};

}  // namespace Tarq::Interface
