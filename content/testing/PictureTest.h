#pragma once
// The gallery pictures' tests: a picture of any kind whose texture requests are kept for the test
// to answer, textures of a size, and a fixture that makes such a picture with its sprite.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/newsfeed/GalleryPicture.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface::Testing {

// Requests are kept for the test to answer.
template <class Picture>
class ScriptedRequests : public Picture {
public:
    struct Request {
        std::string id;
        bool thumbnail;
        PictureProvider::TextureCallback handler;
    };
    std::vector<Request> requests;

protected:
    void RequestTexture(const std::string& id, bool thumbnail, PictureProvider::TextureCallback handler) override {
        requests.push_back({id, thumbnail, std::move(handler)});
    }
};

inline PictureProvider::TexturePtr Texture(int w, int h) { return std::make_shared<Engine::Texture2D>(w, h); }

// A 200 x 100 picture with a sprite showing the whole texture.
template <class Picture>
class PictureTest : public UiTest {
protected:
    Picture& MakePicture() {
        Picture& p = Make<Picture>("picture");
        p.DesignSize = {200, 100};
        p.imageSprite = &Make<Sprite>("sprite", &p);
        p.imageSprite->uv_width = p.imageSprite->uv_height = 1;
        return p;
    }
    Service::Gallery::GalleryImageProvider provider;
};

}  // namespace Tarq::Interface::Testing
