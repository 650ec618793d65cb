/*
 * Parses the texts of coordinate fields, keeps the results in the fields and shows their validity
 * in colour. A text change arrives through the handler that Hook installs and goes to
 * OnValidateData, which stores the result, sets colour tags, turns the tags into colours and then
 * tells the listeners. The single-field validator judges its first field alone; the three-part one
 * also limits the combined value and can mark the whole group invalid. IsValid and IsEmpty read
 * the stored results and not the live text, which Validate reads again.
 */
#include "ui/widgets/CoordinateValidator.h"

#include <charconv>
#include <cmath>

#include "framework/Styles.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Interface {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-?[0-9]*" then, for decimals, "\.?[0-9]*", over the whole text.
bool MatchesMask(std::string_view s, bool isInt) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (!isInt && i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    // "1.2.3" stops at the second point with i at 3 of 5, so it does not match.
    return i == s.size();
}

}  // namespace

bool CoordinateField::IsValid() const {
    if (IsEmpty) return true;
    if (!ParseResult) return false;
    return _range.x <= *ParseResult && *ParseResult <= _range.y;
}

std::optional<double> CoordinateValidator::Parse(const std::optional<std::string>& text, bool isInt) {
    std::string_view s = text ? std::string_view(*text) : std::string_view();
    // The mask has to come first: from_chars by itself would accept "inf" and "nan" and would take
    // the "12" of "12,5".
    if (!MatchesMask(s, isInt)) return std::nullopt;
    bool hasDigit = false;
    for (char c : s) hasDigit = hasDigit || IsDigit(c);
    if (!hasDigit) return std::nullopt;  // "", "-", "." and "-." are no numbers
    double value = 0;
    // from_chars ignores the locale, so the point is the separator on every system. A number too
    // large for a double comes back as an error.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Covers fields that are in place before the component wakes; SetFields covers later ones. Hooking
// a field twice still leaves one handler, as the list is assigned and not appended to.
void CoordinateValidator::Awake() { Hook(); }

void CoordinateValidator::SetFields(std::vector<CoordinateField> fields) {
    _fields = std::move(fields);
    Hook();
}

void CoordinateValidator::Hook() {
    for (CoordinateField& f : _fields) {
        EditText* e = f.GetEditText();
        if (!e) continue;
        // The handler asks the Ref at each call, so a report is dropped once the Ref no longer
        // yields the validator.
        Engine::Ref<CoordinateValidator> self(this);
        e->OnTextChanged = {[self](EditText* who, const std::string& text) {
            if (CoordinateValidator* v = self.get()) v->OnValidateData(who, text);
        }};
    }
}

void CoordinateValidator::OnValidateData(EditText*, const std::optional<std::string>&) {}

void CoordinateValidator::OnTextChanged() {
    auto handlers = TextChanged;  // a handler may change the list
    for (auto& h : handlers)
        if (h) h();
}

void CoordinateValidator::SetTags(CoordinateField& field, const std::string& substrate,
                                  const std::string& placeholder) const {
    if (SpriteBase* s = field._substrate.get()) s->colorTag = substrate;
    if (SpriteText* p = field._placeholder.get()) p->colorTag = placeholder;
}

void CoordinateValidator::ColorField(CoordinateField& field) const {
    bool valid = field.IsValid();
    // IsEmpty is asked first because an empty field also counts as valid and would otherwise take
    // the valid background.
    const std::string& background = field.IsEmpty ? _defaultColor : valid ? _validColor : _nonValidColor;
    SetTags(field, background, valid ? _placeholderValidColor : _placeholderNonValidColor);
}

// A tag is only a key into the style table; this pass turns it into a colour, so it has to follow
// every change of tags.
void CoordinateValidator::Recolor() {
    const Styles& styles = Styles::Instance();
    UIUtils::ColorizeRecursively(&gameObject(), [&styles](const std::string& key) { return styles.ColorByKey(key); });
}

std::optional<std::string> CoordinateValidator::CurrentText(const CoordinateField& field) {
    EditText* e = field.GetEditText();
    return e ? e->GetText() : std::nullopt;
}

std::optional<double> CoordinateValidatorDDD::ParseResult() const {
    return _fields.empty() ? std::nullopt : _fields[0].ParseResult;
}

void CoordinateValidatorDDD::OnValidateData(EditText*, const std::optional<std::string>& text) {
    if (_fields.empty()) return;
    CoordinateField& f = _fields[0];
    f.ParseResult = Parse(text, false);
    f.IsEmpty = !text || text->empty();
    // Tags, colours and listeners come after the stored result, so a listener that asks IsValid or
    // ParseResult gets the new state.
    ColorField(f);
    Recolor();
    OnTextChanged();
}

void CoordinateValidatorDDD::Validate() {
    if (_fields.empty()) return;
    OnValidateData(_fields[0].GetEditText(), CurrentText(_fields[0]));
}

bool CoordinateValidatorDMS::IsValid() const {
    for (const CoordinateField& f : _fields)
        if (!f.IsValid()) return false;
    // A group of empty fields passes the loop, since each counts as valid, but fails here for want
    // of a value.
    std::optional<double> v = GetResultValue();
    return v && *v <= _maxValue;
}

bool CoordinateValidatorDMS::IsEmpty() const {
    for (const CoordinateField& f : _fields)
        if (!f.IsEmpty) return false;
    return true;
}

std::optional<double> CoordinateValidatorDMS::GetResultValue() const {
    if (_fields.size() < 3) return std::nullopt;  // such a group takes the single-field validator
    // Stays without a value until a part parses, which keeps "nothing entered" apart from a typed
    // 0.
    std::optional<double> result;
    if (auto d = _fields[0].ParseResult) result = *d;
    if (auto m = _fields[1].ParseResult) result = result.value_or(0) + *m / 60;
    if (auto s = _fields[2].ParseResult) result = result.value_or(0) + *s / 3600;
    return result;
}

// Overwrites the tags that ColorField has set, so it must run after it. With 90 and 30 entered
// each field is within its range, but 90.5 exceeds a maximum of 90 and the whole group is marked.
void CoordinateValidatorDMS::ValidAndEmptyCheck() {
    if (IsValid()) return;
    for (CoordinateField& f : _fields) SetTags(f, _nonValidColor, _placeholderNonValidColor);
}

void CoordinateValidatorDMS::OnValidateData(EditText* editText, const std::optional<std::string>& text) {
    for (CoordinateField& f : _fields) {
        if (!editText || f.GetEditText() != editText) continue;
        f.ParseResult = Parse(text, f._type != CoordinateType::Seconds);
        f.IsEmpty = !text || text->empty();
        break;
    }
    // Every field is coloured again, not just the changed one, because an earlier group failure
    // may have marked them all.
    for (CoordinateField& f : _fields) ColorField(f);
    ValidAndEmptyCheck();
    Recolor();
    OnTextChanged();
}

void CoordinateValidatorDMS::Validate() {
    // Each turn is a full pass, so TextChanged is raised once per field, at first with later
    // fields still on their earlier results.
    for (size_t i = 0; i < _fields.size(); ++i) OnValidateData(_fields[i].GetEditText(), CurrentText(_fields[i]));
}

}  // namespace Tarq::Interface
