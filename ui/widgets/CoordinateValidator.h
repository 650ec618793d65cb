#pragma once
// Validators of the coordinate fields: a scene component over a group of text fields that form
// one number. It parses the fields' texts as the user types (whole degrees and minutes, decimal
// seconds or decimal degrees; the invariant culture, the point as separator), keeps the parsed
// values, decides whether the group is valid or empty, colours each field's background and
// placeholder by colour tags and raises TextChanged. CoordinateValidatorDDD checks one field;
// CoordinateValidatorDMS checks degrees, minutes and seconds and combines them. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Tarq::Interface {

class EditText;
class SpriteBase;
class Sprite9;
class SpriteText;

// What a field holds.
enum class CoordinateType { Degrees = 0, Minutes = 1, Seconds = 2 };

// One text field of a group, set up by the form.
struct CoordinateField {
    Engine::Ref<EditText> _editText;
    Engine::Ref<SpriteBase> _substrate;  // coloured by validity
    Engine::Ref<Sprite9> _edgingField;   // the frame; not used by the validators
    Engine::Ref<SpriteText> _placeholder;
    CoordinateType _type = CoordinateType::Degrees;
    Engine::Vector2 _range{0, 0};  // smallest and largest accepted value, both inclusive
    std::optional<double> ParseResult;
    bool IsEmpty = true;

    EditText* GetEditText() const { return _editText.get(); }
    // Empty, or parsed and inside the range.
    bool IsValid() const;
};

class ICoordinateValidator {
public:
    virtual ~ICoordinateValidator() = default;
    virtual bool IsValid() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::optional<double> ParseResult() const = 0;
    std::vector<std::function<void()>> TextChanged;
};

class CoordinateValidator : public Engine::Component, public ICoordinateValidator {
public:
    std::string _defaultColor;
    std::string _validColor;
    std::string _nonValidColor;
    std::string _placeholderValidColor;
    std::string _placeholderNonValidColor;
    std::vector<CoordinateField> _fields;

    bool IsValid() const override { return false; }
    bool IsEmpty() const override { return false; }
    std::optional<double> ParseResult() const override { return std::nullopt; }
    virtual void OnValidateData(EditText* editText, const std::optional<std::string>& text);
    virtual void Validate() {}

    // Puts the fields in place and routes their text changes here (replacing the fields' own
    // handlers).
    void SetFields(std::vector<CoordinateField> fields);

    // The number in the text, or none: whole numbers ("-" optional, then digits) when isInt,
    // else decimals (one point at most, either side may be empty). A number that does not fit
    // a double is not parsed; so is a lone "-" or ".". Exponents, a plus sign, a decimal comma
    // and spaces never match.
    static std::optional<double> Parse(const std::optional<std::string>& text, bool isInt);

    void Awake() override;

protected:
    void OnTextChanged();
    // Background and placeholder tags of one field by its own state.
    void ColorField(CoordinateField& field) const;
    void SetTags(CoordinateField& field, const std::string& substrate, const std::string& placeholder) const;
    // Recolours every coloured control below this component from the style table.
    void Recolor();
    static std::optional<std::string> CurrentText(const CoordinateField& field);

private:
    void Hook();
};

class CoordinateValidatorDDD : public CoordinateValidator {
public:
    bool IsValid() const override { return !_fields.empty() && _fields[0].IsValid(); }
    bool IsEmpty() const override { return _fields.empty() || _fields[0].IsEmpty; }
    std::optional<double> ParseResult() const override;
    void OnValidateData(EditText* editText, const std::optional<std::string>& text) override;
    void Validate() override;
};

class CoordinateValidatorDMS : public CoordinateValidator {
public:
    float _maxValue = 90;  // the largest combined value in degrees

    bool IsValid() const override;
    bool IsEmpty() const override;
    // Degrees + minutes / 60 + seconds / 3600, each part only when it parsed; none when none did.
    std::optional<double> ParseResult() const override { return GetResultValue(); }
    void OnValidateData(EditText* editText, const std::optional<std::string>& text) override;
    void Validate() override;
    virtual void ValidAndEmptyCheck();

    std::optional<double> GetResultValue() const;
};

}  // namespace Tarq::Interface
