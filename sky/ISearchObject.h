#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Tarq::Sky {

// What the search lists show of an object: its title, a comment below it, its icon, and the words
// the search index matches.
class ISearchObject {
public:
    virtual ~ISearchObject() = default;
    virtual std::string tag() const = 0;
    virtual std::string Title() const = 0;
    virtual std::optional<std::string> Comment() const = 0;
    virtual const std::vector<std::string>& Search() const = 0;
    // The icon image, or null while the kind has none.
    virtual const Engine::Texture2D* Icon() const = 0;
    virtual std::string IconName() const = 0;
    virtual std::string DefaultIconName() const = 0;
};

}  // namespace Tarq::Sky
