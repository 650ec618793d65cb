/*
 * Divides the height among the three backgrounds in SetFakeItemSpace and follows the pull in
 * SetOffset, which uses the stored topmidsize.
 */
#include "content/newsfeed/DetailBackrounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tarq::Interface::NewsFeed {

void DetailBackrounds::SetFakeItemSpace(float space) {
    topmidsize = space;
    if (!top || !mid || !bot) return;
    top->DesignSize.y = WholePixel(space - mid->DesignSize.y);
    mid->BorderMax.y = top->DesignSize.y;
    const float H = size(true).y;
    // A negative space would make the rest taller than the control. With H = 800, mid 40 and space
    // -50, top is -90 and the rest 850, so bot is held to 800.
    bot->DesignSize.y = std::min(WholePixel(H - top->DesignSize.y - mid->DesignSize.y), H);
}

void DetailBackrounds::SetOffset(float offset) {
    if (!top || !mid || !bot) return;
    if (mid->material) mid->material->SetFloat("_Full", offset);
    top->alpha = offset;
    // Pulled up fully, top covers where mid was.
    if (offset >= 1) top->DesignSize.y = WholePixel(topmidsize);
    const bool midWasActive = mid->gameObject().activeSelf();
    mid->SetActive(offset < 1);
    top->SetActive(top->DesignSize.y >= 0);
    // Laid out at once only when mid appears or disappears, not at each step of the pull.
    if (midWasActive != mid->gameObject().activeSelf())
        for (Control* c : {static_cast<Control*>(top), static_cast<Control*>(mid), static_cast<Control*>(bot)})
            c->Layout(this);
}

}  // namespace Tarq::Interface::NewsFeed
