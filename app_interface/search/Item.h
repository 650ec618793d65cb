#pragma once
// The search item of one sky object, shared by every tab, the local results and the server's.
// Its names and comment come from the object (held after the first read); a satellite's icon is
// its model's packaged icon, else the downloaded icon pack's, else the packaged default.
#include <memory>
#include <optional>
#include <string>

#include "sky/SkyObject.h"
#include "ui/search/SearchItem.h"

namespace Tarq::Zandrel::Search {

class Item : public Interface::SearchItem {
public:
    static constexpr const char* IconFolder = "Textures/Interface/Satellites/";
    static constexpr const char* DefaultIcon = "Textures/Interface/Satellites/Default@2";

    Item(std::shared_ptr<Sky::SkyObject> skyObject, bool accessible, bool selectable, bool searchable);

    const std::shared_ptr<Sky::SkyObject>& SkyObject() const { return _skyObject; }

    int Priority() const override { return 5; }
    std::string name() const override;
    void set_name(std::string value) override { _name = std::move(value); }
    std::string displayName() const override;
    std::string comment() const override;
    void set_comment(std::string value) override { _comment = std::move(value); }
    std::shared_ptr<Engine::Texture> itemImage() const override;
    void set_itemImage(std::shared_ptr<Engine::Texture> value) override;
    void Initialize() override;

    // The icon of a satellite model: a model id that is no plain file name (letters, digits, '.',
    // '_', '-'; not "." or "..") is never pasted into a path and gets the default icon.
    static std::shared_ptr<Engine::Texture> SatelliteIcon(const std::string& modelId);

private:
    std::shared_ptr<Sky::SkyObject> _skyObject;
    mutable std::optional<std::string> _name, _comment;
    mutable std::optional<std::shared_ptr<Engine::Texture>> _image;
};

}  // namespace Tarq::Zandrel::Search
