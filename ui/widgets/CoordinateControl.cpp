/*
 * Runs a form for latitude, longitude and elevation, edited either as decimal degrees or as
 * degrees, minutes and seconds. The three _temp values hold the position between edits: SetState
 * fills them, a field losing focus or a hemisphere switch writes parsed values back, and
 * SetCoordinates rewrites the fields of both modes from them. Latitude counts north and longitude
 * east as positive, and the altitude is kept in the displayed unit. Init wires lines, fields and
 * tabs once; its callbacks hold a Ref to the form and test it before use.
 */
#include "ui/widgets/CoordinateControl.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/Styles.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/CoordinateFormat.h"
#include "ui/widgets/CoordinateValidator.h"
#include "ui/widgets/EditText.h"
#include "ui/widgets/TabControl.h"

namespace Tarq::Interface {

namespace {

constexpr const char* Alerts = "alerts";

std::string Alert(const char* tag) { return Localization::Localize(tag, Alerts); }

// A null who gives -1 even when the array has empty slots, which a plain comparison would match.
template <size_t N>
int IndexOf(const std::array<EditText*, N>& fields, const EditText* who) {
    for (size_t i = 0; i < N; ++i)
        if (who && fields[i] == who) return static_cast<int>(i);
    return -1;
}

// The first component T in the subtree of node, depth first, the node itself included or not.
template <typename T>
T* FirstBelow(Engine::GameObject& node, bool self) {
    // An explicit stack. Children go on in reverse, so the first child comes off first: for
    // children A (with a child A1) and B the order is A, A1, B.
    std::vector<Engine::GameObject*> pending;
    if (self)
        pending.push_back(&node);
    else
        pending.assign(node.children().rbegin(), node.children().rend());
    while (!pending.empty()) {
        Engine::GameObject* next = pending.back();
        pending.pop_back();
        if (T* found = next->GetComponent<T>()) return found;
        pending.insert(pending.end(), next->children().rbegin(), next->children().rend());
    }
    return nullptr;
}

// The font-size tag on the first text below the field and the tag's size on its edit text.
void StyleField(Control* field, const std::string& fontSize) {
    if (!field) return;
    if (SpriteText* text = FirstBelow<SpriteText>(field->gameObject(), false)) text->characterSizeTag = fontSize;
    if (EditText* edit = FirstBelow<EditText>(field->gameObject(), true))
        edit->SetTextSize(static_cast<float>(Styles::Instance().FontSizeByKey(fontSize)));
}

}  // namespace

// --- sections and lines ---

void CoordinateSectionDDD::LayoutFields(float, float, const std::string& fontSize) {
    // The decimal section styles its one field and ignores the width and the spacing.
    if (_fields.size() == 1) StyleField(_fields.front(), fontSize);
}

// A single field only gets its text size. Several fields form a row from the left, each placed by
// the one before it: with a width of 50 and a space of 10 they start at 0, 60 and 120. An empty
// slot is skipped and leaves no gap, because previous stays on the last real field.
void CoordinateSectionDMS::LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) {
    if (_fields.size() == 1) {
        StyleField(_fields.front(), fontSize);
        return;
    }
    const Control* previous = nullptr;
    for (Control* field : _fields) {
        if (!field) continue;
        StyleField(field, fontSize);
        field->DesignSize.x = fieldsWidth;
        field->BorderMin.x = previous ? previous->BorderMin.x + previous->DesignSize.x + fieldSpace : 0;
        previous = field;
    }
}

void CoordinateLine::LayoutFields(bool slim) {
    // Each layout value is a pair: x holds the slim form's number and y the normal one's.
    auto pick = [slim](Engine::Vector2 v) { return slim ? v.x : v.y; };
    if (editFields) editFields->BorderMin.x = pick(fieldsBorderLeft);
    const std::string& tag = slim ? fontSizeSlim : fontSizeNormal;
    if (title) {
        title->characterSizeTag = tag;
        title->BorderMin.x = pick(titleBorder);
    }
    for (CoordinateSection* s : {dddSection, dmsSection})
        if (s) s->LayoutFields(pick(fieldsWidth), fieldSpace, tag);
    const Styles& styles = Styles::Instance();
    // The size tags must be written before this call, which asks for a size by key.
    UIUtils::ChangeFontRecursively(&gameObject(), [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

// Each call replaces the action, but the validator is hooked only once. The hook reads
// _textChanged when it fires, so a later action takes over without a second listener. Without a
// validator the action is just stored and _hooked stays false, so a later call can still hook.
void CoordinateSection::SetTextChanged(std::function<void()> action) {
    _textChanged = std::move(action);
    if (_hooked || !_validator) return;
    _hooked = true;
    // The hook sits in the validator's list, which does not belong to the section, so it checks
    // that the section still exists.
    Engine::Ref<CoordinateSection> self(this);
    _validator->TextChanged.push_back([self] {
        CoordinateSection* s = self.get();
        if (s && s->_textChanged) s->_textChanged();
    });
}

// Text that does not parse gives 0, the same as a real 0; IsDataValid tells the two apart.
double CoordinateSection::SectionValue() const {
    if (!_validator) return 0;
    return _validator->ParseResult().value_or(0);
}

void CoordinateSection::Validate() {
    if (_validator) _validator->Validate();
}

void CoordinateSectionDMS::Init(const std::vector<std::string>& tags) {
    if (switcher) switcher->Init(tags);
}

// The fields hold the size of the angle and the switcher its sign: element "0" is positive, the
// other negative. For latitude, 12.5 under N stays 12.5 and under S becomes -12.5. A section
// without a switcher keeps the parsed value.
double CoordinateSectionDMS::SectionValue() const {
    if (!_validator) return 0;
    auto v = _validator->ParseResult();
    if (!v) return 0;
    return switcher && switcher->Selected != "0" ? -*v : *v;
}

void CoordinateSectionDMS::SetSwitcherChanged(std::function<void()> action) {
    if (!switcher) return;
    // Assigned rather than appended, so repeated calls leave a single handler.
    switcher->OnElementSelected = {[action](TabControl*, CheckBox*) {
        if (action) action();
    }};
}

void CoordinateSectionDMS::SetSwitcher(int position) {
    if (switcher) switcher->SelectElement(std::to_string(position), false);
}

void CoordinateSectionDMS::SetActiveSection(bool isActive) {
    if (switcher) switcher->SetActive(isActive);
    SetActive(isActive);
}

void CoordinateLine::SetTitle(const std::string& text) {
    if (title) title->SetText(text);
}

void CoordinateLine::Init(const std::vector<std::string>& tags) {
    if (dmsSection) dmsSection->Init(tags);
}

void CoordinateLine::SetTextChanged(const std::function<void()>& action) {
    for (CoordinateSection* s : {dddSection, dmsSection})
        if (s) s->SetTextChanged(action);
}

void CoordinateLine::SetSwitcherChanged(const std::function<void()>& action) {
    for (CoordinateSection* s : {dddSection, dmsSection})
        if (s) s->SetSwitcherChanged(action);
}

double CoordinateLine::GetValues(bool dddMode) const {
    CoordinateSection* s = Section(dddMode);
    return s ? s->SectionValue() : 0;
}

bool CoordinateLine::IsDataValid(bool dddMode) const {
    CoordinateSection* s = Section(dddMode);
    return s && s->_validator && s->_validator->IsValid();
}

// A missing section or validator counts as empty here and as invalid in IsDataValid, so an
// incomplete line never passes for a filled one.
bool CoordinateLine::isFieldsEmpty(bool dddMode) const {
    CoordinateSection* s = Section(dddMode);
    return !s || !s->_validator || s->_validator->IsEmpty();
}

void CoordinateLine::SetSwitcherPosition(int position) {
    if (dmsSection) dmsSection->SetSwitcher(position);
}

void CoordinateLine::ChangeMode(bool dddMode) {
    if (dddSection) dddSection->SetActiveSection(dddMode);
    if (dmsSection) dmsSection->SetActiveSection(!dddMode);
}

void CoordinateLine::Validate() {
    if (dmsSection) dmsSection->Validate();
    if (dddSection) dddSection->Validate();
}

// --- the form ---

bool CoordinateControl::IsModeDDD() const { return !_tabControl || _tabControl->Selected == _defaultLabel; }

void CoordinateControl::SetElevationPlaceholders(const std::string& heightUnitTag) {
    std::string text = Alert("COORDINATES_ALERT_PLACEHOLDER_ELEVATION");
    const std::string key = "%{RT_HEIGHT_UNIT}";
    // The search resumes behind the inserted text. A unit tag that itself contained the key would
    // otherwise be replaced again without end.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + heightUnitTag.size()))
        text.replace(at, key.size(), heightUnitTag);
    for (EditText* e : {_editDDD[2], _editDMS[6]})
        if (e && e->placeHolder) e->placeHolder->SetText(text);
}

void CoordinateControl::Init(const std::string& heightUnitTag) {
    // Later calls return here, so handlers are not wired twice and a new unit tag is not picked
    // up; SetState passes that on separately.
    if (_init) return;
    _init = true;
    if (_latitude) _latitude->SetTitle(Alert("COORDINATES_ALERT_LATITUDE"));
    if (_longitude) _longitude->SetTitle(Alert("COORDINATES_ALERT_LONGITUDE"));
    if (_elevation) _elevation->SetTitle(Alert("COORDINATES_ALERT_ELEVATION"));
    // The order of the tabs carries the sign: N and W are element 0, S and E element 1.
    // SetCoordinates and the sections' SectionValue rely on it, so swapping two tags would mirror
    // the coordinates.
    if (_latitude) _latitude->Init({Alert("COORDINATES_ALERT_TAB_N"), Alert("COORDINATES_ALERT_TAB_S")});
    if (_longitude) _longitude->Init({Alert("COORDINATES_ALERT_TAB_W"), Alert("COORDINATES_ALERT_TAB_E")});
    if (_tabControl) _tabControl->Init({Alert("COORDINATES_ALERT_TAB_DDD"), Alert("COORDINATES_ALERT_TAB_DMS")});

    auto placeholder = [](EditText* e, const char* tag) {
        if (e && e->placeHolder) e->placeHolder->SetText(Alert(tag));
    };
    placeholder(_editDDD[0], "COORDINATES_ALERT_PLACEHOLDER_DECIMAL_DEGREES");
    placeholder(_editDDD[1], "COORDINATES_ALERT_PLACEHOLDER_DECIMAL_DEGREES");
    const char* dms[3] = {"COORDINATES_ALERT_PLACEHOLDER_DEGREES", "COORDINATES_ALERT_PLACEHOLDER_MINUTES",
                          "COORDINATES_ALERT_PLACEHOLDER_SECONDS"};
    // Fields 0 to 2 belong to latitude and 3 to 5 to longitude, so i % 3 picks the same unit in
    // both. Field 6 is the elevation, handled below.
    for (int i = 0; i < 6; ++i) placeholder(_editDMS[i], dms[i % 3]);
    SetElevationPlaceholders(heightUnitTag);

    // Halves round to even (the default rounding mode).
    const float size = static_cast<float>(
        std::nearbyint(Styles::Instance().FontSizeByKey(_fieldTextSize) * (Device::IsTablet() ? 1.1 : 1.0)));
    std::vector<EditText*> all(_editDDD.begin(), _editDDD.end());
    all.insert(all.end(), _editDMS.begin(), _editDMS.end());
    Engine::Ref<CoordinateControl> self(this);
    for (EditText* e : all) {
        if (!e) continue;
        e->SetTextSize(size);
        e->OnReturn = [self](EditText* who) {
            CoordinateControl* c = self.get();
            return c ? c->OnFocusNextField(who) : false;
        };
        e->OnFocusChanged = {[self](EditText* who, bool on, bool) {
            if (CoordinateControl* c = self.get()) c->OnFocusChanged(who, on);
        }};
    }
    if (_tabControl) {
        // The fields are hidden while the tab slides, and OnChangeMode shows those of the new mode
        // once the tab is selected.
        _tabControl->OnTabAnimationStart = [self](TabControl*, CheckBox*) {
            if (CoordinateControl* c = self.get()) c->SetVisibilityFields(false);
        };
        _tabControl->OnElementSelected = {[self](TabControl*, CheckBox*) {
            if (CoordinateControl* c = self.get()) c->OnChangeMode();
        }};
    }
    for (CoordinateLine* line : {_latitude, _longitude, _elevation}) {
        if (!line) continue;
        line->SetTextChanged([self] {
            if (CoordinateControl* c = self.get()) c->OnTextChanged();
        });
        line->SetSwitcherChanged([self] {
            if (CoordinateControl* c = self.get()) c->OnSwitcherChanged();
        });
    }
}

void CoordinateControl::SetState(const LocationService::Location& location, double heightUnit,
                                 const std::string& heightUnitTag, const std::string& mode) {
    // While this is set, OnChangeMode leaves the visibility of the fields alone, because the
    // selection below comes from the program and not from a tab slide.
    _setState = true;
    _heightUnit = heightUnit;
    Init(heightUnitTag);
    // Needed from the second call on, when Init returns early but the unit may have changed.
    SetElevationPlaceholders(heightUnitTag);
    if (location.type() != LocationService::Location::Type::Default) {
        _tempLatitude = location.Latitude();
        _tempLongitude = location.Longitude();
        // Kept in the displayed unit and divided back in GetLocation: a stored 100 with a unit of
        // 2 is shown as 200 and returned as 200 / 2 = 100.
        _tempAltitude = location.Altitude() * heightUnit;
    } else {
        _tempLatitude = _tempLongitude = _tempAltitude = 0;
    }
    SetCoordinates();
    if (_tabControl) _tabControl->SelectElement(mode.empty() ? _defaultLabel : mode, false);
    // Set here directly, so the lines match the mode whether or not the selection reported a
    // change.
    for (CoordinateLine* line : {_latitude, _longitude, _elevation})
        if (line) line->ChangeMode(IsModeDDD());
    _setState = false;
}

void CoordinateControl::SetCoordinates() {
    auto set = [](EditText* e, const std::string& text) {
        if (e) e->SetText(text);
    };
    const std::string elevation = CoordinateFormat::Write(_tempAltitude);
    set(_editDDD[0], CoordinateFormat::Write(_tempLatitude));
    set(_editDDD[1], CoordinateFormat::Write(_tempLongitude));
    set(_editDDD[2], elevation);
    // The sign travels apart from the parts, because a 0 cannot carry a minus: -0.5 is 0 degrees
    // and 30 minutes on the negative side.
    const auto lat = CoordinateFormat::Split(_tempLatitude), lon = CoordinateFormat::Split(_tempLongitude);
    if (_latitude) _latitude->SetSwitcherPosition(lat.negative ? 1 : 0);
    // The opposite of latitude, since W is element 0: a negative longitude selects 0 and a
    // positive one selects 1.
    if (_longitude) _longitude->SetSwitcherPosition(lon.negative ? 0 : 1);
    const int parts[6] = {lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes, lon.seconds};
    for (int i = 0; i < 6; ++i) set(_editDMS[i], std::to_string(parts[i]));
    set(_editDMS[6], elevation);
    // Comes last, so the validators judge the complete new set of fields and not a mix of old and
    // new parts.
    for (CoordinateLine* line : {_latitude, _longitude, _elevation})
        if (line) line->Validate();
}

bool CoordinateControl::AllValid(bool dddMode) const {
    for (CoordinateLine* line : {_latitude, _longitude, _elevation})
        if (!line || !line->IsDataValid(dddMode)) return false;
    return true;
}

void CoordinateControl::OnTextChanged() {
    // Lets EditTextLostFocus read the field back; without it the kept value stays.
    _userChangedText = true;
    const bool ddd = IsModeDDD();
    // Latitude and longitude must be filled in as well as valid, while the elevation only has to
    // be valid.
    const bool valid = _latitude && _longitude && _elevation && _latitude->IsDataValid(ddd) &&
                       !_latitude->isFieldsEmpty(ddd) && _longitude->IsDataValid(ddd) && !_longitude->isFieldsEmpty(ddd) &&
                       _elevation->IsDataValid(ddd);
    const TextChangedHandler copy = TextChanged;
    for (const auto& f : copy)
        if (f) f(valid);
}

void CoordinateControl::OnFocusChanged(EditText* who, bool on) {
    if (on) {
        // Two native views report in no fixed order: the next field's focus may arrive before
        // the previous field's loss. The previous field is committed first, or its typing
        // would be judged by the new field's (still unchanged) state.
        if (_lastField && _lastField != who) EditTextLostFocus(_lastField, IsModeDDD());
        _lastField = who;
        // Cleared only after the previous field was committed, which still needs the old value;
        // from here on it speaks for the new field.
        _userChangedText = false;
    } else {
        EditTextLostFocus(who, IsModeDDD());
    }
}

// One invalid line blocks the commit of any field. The _temp values, the texts and _lastField then
// stay as they are, so the user can go on correcting. A field that does not belong to the given
// mode is refused too.
bool CoordinateControl::EditTextLostFocus(EditText* who, bool dddMode) {
    if (!AllValid(dddMode)) return false;
    const int k = dddMode ? IndexOf(_editDDD, who) : IndexOf(_editDMS, who);
    if (k < 0) return false;
    // An untouched field is not read back, because its text can be coarser than the kept value.
    // 10.1234 is 10 degrees, 7 minutes and 24.24 seconds, but the field shows whole seconds;
    // reading 24 back would give 10.12333, and merely passing through the field would move the
    // point.
    if (_userChangedText) {
        if (dddMode) {
            if (k == 0) _tempLatitude = _latitude->GetValues(true);
            if (k == 1) _tempLongitude = _longitude->GetValues(true);
            if (k == 2) _tempAltitude = _elevation->GetValues(true);
        } else {
            // Fields 0 to 2 make up the latitude, 3 to 5 the longitude and 6 the elevation, so a
            // change to one part reads its whole section.
            if (k <= 2) _tempLatitude = _latitude->GetValues(false);
            else if (k <= 5) _tempLongitude = -_longitude->GetValues(false);  // the section counts west positive
            else _tempAltitude = _elevation->GetValues(false);
        }
    }
    // Rewrites both modes, so the other tab already shows the new value when it is opened.
    SetCoordinates();
    if (_lastField == who) _lastField = nullptr;  // a later focus report must not clear the next field
    return true;
}

// Only notes the request; OnLayout moves the keyboard on.
bool CoordinateControl::OnFocusNextField(EditText* who) {
    _lastField = who;
    _focusField = true;
    return false;  // keeps the keyboard open until the next layout decides
}

void CoordinateControl::UpdateLayout() {
    _layoutUpdated = true;
    const float ps = PixelScale();
    // Compared in units free of the pixel scale: 600 pixels at a scale of 2 count as 300. A scale
    // of zero or less gives the normal layout instead of a division by zero.
    const bool slim = ps > 0 && size().x / ps <= _minWidth;
    for (CoordinateLine* line : {_latitude, _longitude, _elevation})
        if (line) line->LayoutFields(slim);
}

void CoordinateControl::OnLayout() {
    // Decided at the first pass that knows the form's width.
    if (!_layoutUpdated && size().x > 0) UpdateLayout();
    if (!_focusField) return;
    // Cleared before the keyboard is touched, so one request moves the focus once.
    _focusField = false;
    EditText* who = _lastField;
    if (IsModeDDD()) {
        int k = IndexOf(_editDDD, who);
        // The elevation is the last field and closes the keyboard. Handling it first also keeps k
        // + 1 inside the array below.
        if (k == 2) {
            _lastField = nullptr;
            who->TurnKeyboard(false);
        } else if (k >= 0 && _editDDD[k + 1]) {
            _editDDD[k + 1]->TurnKeyboard(true);
        }
    } else {
        int k = IndexOf(_editDMS, who);
        if (k == 6) {
            _lastField = nullptr;
            who->TurnKeyboard(false);
        } else if (k >= 0 && _editDMS[k + 1]) {
            _editDMS[k + 1]->TurnKeyboard(true);
        }
    }
}

void CoordinateControl::OnChangeMode() {
    const bool ddd = IsModeDDD();
    if (_lastField) EditTextLostFocus(_lastField, !ddd);  // in the mode that was left
    for (CoordinateLine* line : {_latitude, _longitude, _elevation})
        if (line) line->ChangeMode(ddd);
    if (!_setState) SetVisibilityFields(true);
    // Handlers get the label of the new mode, after the old mode's edit was committed and the
    // lines were switched.
    const std::string mode = _tabControl ? _tabControl->Selected : _defaultLabel;
    const ModeChangedHandler copy = ModeChanged;
    for (const auto& f : copy)
        if (f) f(mode);
}

void CoordinateControl::OnSwitcherChanged() {
    // In decimal mode the sign is part of the typed number, so the switcher has no say.
    if (IsModeDDD()) return;
    _tempLatitude = _latitude ? _latitude->GetValues(false) : 0;
    // The section counts W as positive and the kept value counts east: 73 under W is stored as
    // -73.
    _tempLongitude = _longitude ? -_longitude->GetValues(false) : 0;
    _tempAltitude = _elevation ? _elevation->GetValues(false) : 0;
    SetCoordinates();
}

// False hides the fields of both modes; true shows those of the current mode and keeps the others
// hidden.
void CoordinateControl::SetVisibilityFields(bool onAll) {
    const bool ddd = IsModeDDD();
    for (EditText* e : _editDDD)
        if (e) e->SetVisibility(onAll && ddd);
    for (EditText* e : _editDMS)
        if (e) e->SetVisibility(onAll && !ddd);
}

// A touch on the form itself ends the edit. With no field in edit it does nothing.
void CoordinateControl::OnBegin(Engine::Vector2) {
    if (!_lastField) return;
    _lastField->TurnKeyboard(false);
    _lastField = nullptr;
}

LocationService::Location CoordinateControl::GetLocation() {
    // A value typed into the field still in edit was already reported valid: it counts.
    if (_lastField) EditTextLostFocus(_lastField, IsModeDDD());
    return LocationService::Location(_tempLatitude, _tempLongitude, _tempAltitude / _heightUnit,
                                     LocationService::Location::Type::User);
}

}  // namespace Tarq::Interface
