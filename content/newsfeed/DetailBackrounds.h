#pragma once
// The backgrounds behind the news detail text: top (over the picture, fading in as the text is
// pulled up), mid (a nine-slice whose material's "_Full" follows the pull) and bot (below, to the
// bottom of the screen). Main thread.
#include "ui/core/Control.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface::NewsFeed {

class DetailBackrounds : public Control {
public:
    Sprite* top = nullptr;
    Sprite9* mid = nullptr;
    Sprite* bot = nullptr;
    float topmidsize = 0;

    // space: the bottom edge of the spacer row over the picture, points from the top.
    void SetFakeItemSpace(float space);
    // offset: how far the text has been pulled over the picture, 0 to 1.
    void SetOffset(float offset);
};

}  // namespace Tarq::Interface::NewsFeed
