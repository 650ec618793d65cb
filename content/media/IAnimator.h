#pragma once
// What puts each new picture of a media picture on screen: it reports the texture that has just
// become invisible (so that it can be given back to the texture cache), the one that is now fully
// shown, and the picture area's size whenever it changes. Main thread.
#include <memory>

#include "content/media/IMediaDataProvider.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Interface {

using Service::Media::TexturePtr;
using PictureViewChangedEventHandler = Engine::Signal<TexturePtr>;
// Width and height in screen pixels.
using SizeChangedEventHandler = Engine::Signal<Engine::Vector2>;

class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual PictureViewChangedEventHandler& PictureHid() = 0;
    virtual PictureViewChangedEventHandler& PictureReady() = 0;
    virtual SizeChangedEventHandler& ViewSizeChanged() = 0;
    // Forgets and hides what is shown and cancels what is pending.
    virtual void ResetView() = 0;
    // The texture, drawn with the material, is to be shown next.
    virtual void Animate(std::shared_ptr<Engine::Material> material, TexturePtr texture) = 0;
};

}  // namespace Tarq::Interface
