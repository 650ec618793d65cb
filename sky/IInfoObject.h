#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tarq::Sky {

class SkyObject;
class INavigator;

// What the information panel shows of an object.
class IInfoObject {
public:
    virtual ~IInfoObject() = default;
    virtual std::string tag() const = 0;
    // The key under which the media gallery files the object.
    virtual std::string galleryTag() const = 0;
    // A 3D view of the object is offered.
    virtual bool Allowed3D() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string ShortTitle() const = 0;
    // The keys of the fact lists to show.
    virtual std::vector<std::string> GetFactsIdentifiers() const = 0;
    // Which table of figures applies; none for none.
    virtual std::optional<std::string> GetFiguresKind() const = 0;
    virtual std::string GetInfographicsKind() const = 0;
    // The formatted value of one information key at JD for the observer.
    virtual std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                                                         const INavigator& navigator) const = 0;
    // A surface atlas exists.
    virtual bool AtlasAvailability() const = 0;
    // Mission tags, or none.
    virtual std::optional<std::vector<std::string>> Missions() const = 0;
};

}  // namespace Tarq::Sky
