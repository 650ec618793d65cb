#pragma once
// A form for typing a place: latitude, longitude and elevation, as decimal degrees (mode DDD,
// tab "0") or as degrees, minutes and seconds with a hemisphere switch (mode DMS, tab "1"). It
// keeps the place as three numbers, writes them into the fields of both modes, validates what is
// typed, commits a field's value when the field loses focus (and, before the place is read, the
// field still being edited), and moves the keyboard on with the return key. Each row is a
// CoordinateLine with a section per mode; at its first layout with a width the rows take their slim
// or normal sizes. Texts come from the table "alerts". Main thread.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "services/Location.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class AnimatedTabControl;
class CoordinateValidator;
class EditText;
class SpriteText;

// The fields of one row in one mode, with their validator.
class CoordinateSection : public Control {
public:
    CoordinateValidator* _validator = nullptr;
    std::vector<Control*> _fields;

    virtual const std::function<void()>& SwitcherChanged() const { return _switcherChanged; }
    virtual void SetSwitcherChanged(std::function<void()> action) { _switcherChanged = std::move(action); }
    // The one action run after each validation of this section's fields.
    virtual void SetTextChanged(std::function<void()> action);
    // The validator's value, 0 without one.
    virtual double SectionValue() const;
    virtual void Init(const std::vector<std::string>&) {}
    virtual void SetSwitcher(int) {}
    virtual void SetActiveSection(bool) {}
    // The slim or normal sizes: font-size tag and text size of the fields, and for several fields
    // their width and their places side by side from the left.
    virtual void LayoutFields(float, float, const std::string&) {}
    void Validate();

protected:
    std::function<void()> _textChanged;
    std::function<void()> _switcherChanged;

private:
    bool _hooked = false;
};

class CoordinateSectionDDD : public CoordinateSection {
public:
    void SetActiveSection(bool isActive) override { SetActive(isActive); }
    // Only with exactly one field: its text's font-size tag and its edit text's size.
    void LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) override;
};

class CoordinateSectionDMS : public CoordinateSection {
public:
    // Tab "0" north or west, "1" south or east.
    AnimatedTabControl* switcher = nullptr;

    void Init(const std::vector<std::string>& tags) override;
    // The value with the hemisphere's sign: negative on tab "1".
    double SectionValue() const override;
    void SetSwitcherChanged(std::function<void()> action) override;
    void SetSwitcher(int position) override;
    void SetActiveSection(bool isActive) override;
    void LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) override;
};

class CoordinateLine : public Control {
public:
    CoordinateSection* dddSection = nullptr;
    CoordinateSection* dmsSection = nullptr;
    SpriteText* title = nullptr;
    // The container of the sections.
    Control* editFields = nullptr;
    // The slim (x) and normal (y) sizes, points, and the font-size tags of each layout.
    std::string fontSizeNormal, fontSizeSlim;
    Engine::Vector2 titleBorder{};
    Engine::Vector2 fieldsBorderLeft{};
    Engine::Vector2 fieldsWidth{};
    float fieldSpace = 0;

    void SetTitle(const std::string& text);
    void Init(const std::vector<std::string>& tags);
    void SetTextChanged(const std::function<void()>& action);
    void SetSwitcherChanged(const std::function<void()>& action);
    double GetValues(bool dddMode) const;
    bool IsDataValid(bool dddMode) const;
    bool isFieldsEmpty(bool dddMode) const;
    void SetSwitcherPosition(int position);
    void ChangeMode(bool dddMode);
    void Validate();
    // The slim or the normal sizes for the title, the fields container and both sections, then
    // every text of the row restyled from its font-size tag.
    void LayoutFields(bool slim);

private:
    CoordinateSection* Section(bool dddMode) const { return dddMode ? dddSection : dmsSection; }
};

class CoordinateControl : public Control {
public:
    using TextChangedHandler = std::vector<std::function<void(bool valid)>>;
    using ModeChangedHandler = std::vector<std::function<void(const std::string& mode)>>;

    AnimatedTabControl* _tabControl = nullptr;
    CoordinateLine* _latitude = nullptr;
    CoordinateLine* _longitude = nullptr;
    CoordinateLine* _elevation = nullptr;
    std::array<EditText*, 3> _editDDD{};
    std::array<EditText*, 7> _editDMS{};
    std::string _fieldTextSize;
    // At or below this width in points the rows take their slim sizes (chosen once, at the
    // first layout).
    float _minWidth = 0;
    TextChangedHandler TextChanged;
    ModeChangedHandler ModeChanged;

    void SetState(const LocationService::Location& location, double heightUnit, const std::string& heightUnitTag,
                  const std::string& mode);
    // The place as typed: the field being edited is committed first when its value is valid.
    LocationService::Location GetLocation();
    bool IsModeDDD() const;
    void SetVisibilityFields(bool onAll);
    EditText* LastField() const { return _lastField; }
    double TempLatitude() const { return _tempLatitude; }
    double TempLongitude() const { return _tempLongitude; }
    double TempAltitude() const { return _tempAltitude; }

    void OnBegin(Engine::Vector2 pos) override;
    void OnLayout() override;
    bool LayoutUpdated() const { return _layoutUpdated; }

private:
    void UpdateLayout();
    void Init(const std::string& heightUnitTag);
    void SetElevationPlaceholders(const std::string& heightUnitTag);
    void SetCoordinates();
    void OnTextChanged();
    void OnFocusChanged(EditText* who, bool on);
    // Commits who's number when every line is valid in that mode; true when it did.
    bool EditTextLostFocus(EditText* who, bool dddMode);
    bool OnFocusNextField(EditText* who);
    void OnChangeMode();
    void OnSwitcherChanged();
    bool AllValid(bool dddMode) const;

    double _tempLatitude = 0, _tempLongitude = 0, _tempAltitude = 0;
    EditText* _lastField = nullptr;
    bool _focusField = false;
    bool _userChangedText = false;
    bool _init = false;
    bool _setState = false;
    bool _layoutUpdated = false;
    double _heightUnit = 1;
    std::string _defaultLabel = "0";
};

}  // namespace Tarq::Interface
