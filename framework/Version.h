#pragma once
// A dotted version of 2 to 4 numeric components (major.minor[.build[.revision]]); a missing
// component is not zero, so 0.0 and 0.0.0 differ. Compared component by component.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Tarq {

class Version {
public:
    Version() = default;
    Version(int major, int minor, int build = -1, int revision = -1)
        : _major(major), _minor(minor), _build(build), _revision(revision) {}

    // Digits only in each component; anything else (a suffix, a sign, a fifth part) fails.
    static std::optional<Version> TryParse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }        // -1 when absent
    int Revision() const { return _revision; }  // -1 when absent
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;

private:
    int _major = 0;
    int _minor = 0;
    int _build = -1;
    int _revision = -1;
};

}  // namespace Tarq
