/*
 * Lays out an alert with a square picture above or beside its texts, and manages where that
 * picture comes from. SetImagePath and SetImageTexture both end in Show, which swaps the texture
 * in and marks the box sizes as stale; UpdateInnerLayout later derives the box, picture, texts and
 * buttons from the orientation. A generation counter ties an asynchronous load to the request that
 * started it, so a newer path or a close voids the answer. Awake has to record the mask's starting
 * values before the first layout, because layout overwrites them.
 */
#include "menus/alerts/ImageAlert.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "framework/Device.h"
#include "services/TextureLoader.h"

namespace Tarq::Interface::Alerts {

namespace {

// The function static builds one transparent 1x1 texture on the first call, and later calls share
// it for the rest of the program.
std::shared_ptr<Engine::Texture2D> Placeholder() {
    static std::shared_ptr<Engine::Texture2D> clear = [] {
        auto t = std::make_shared<Engine::Texture2D>(1, 1);
        t->SetPixels({Engine::Color(0, 0, 0, 0)});
        t->Apply();
        return t;
    }();
    return clear;
}

}  // namespace

void ImageAlert::Awake() {
    Alert::Awake();
    // UpdateInnerLayout writes new mask values over the old ones, so it works from these copies;
    // otherwise each turn of the screen would subtract the border again.
    if (image) {
        _initialImageMaskSize = image->mask_uv_width;
        _initialImageBorder = image->MaskBorderLeft;
    }
}

void ImageAlert::SetImagePath(const std::string& path) {
    // Setting the path already held does not start a second load. ForgetPicture clears the path,
    // so after a close the same one gets past this check.
    if (path == _imagePath) return;
    _imagePath = path;
    const int generation = ++_loadGeneration;
    std::weak_ptr<void> alive = AliveToken();
    TextureLoader::LoadTextureDirect(path, [this, alive, generation](std::shared_ptr<Engine::Texture2D> texture) {
        // The token has to be tested first: the lambda holds a bare this, and _loadGeneration may
        // be read only while the alert still exists.
        if (alive.expired() || generation != _loadGeneration) return;
        Show(std::move(texture), true);
    });
}

void ImageAlert::SetImageTexture(std::shared_ptr<Engine::Texture2D> texture) {
    // The picture no longer comes from the path.
    if (!_imagePath.empty()) {
        // An empty path lets the same address be set again later, and the new generation stops a
        // load still under way from replacing the caller's texture.
        _imagePath.clear();
        ++_loadGeneration;
    }
    Show(std::move(texture), false);
}

void ImageAlert::Show(std::shared_ptr<Engine::Texture2D> texture, bool owned) {
    // Showing the same texture again needs no new layout. Ownership can only be given up here:
    // once a caller has handed the texture in, a later owned call does not claim it back.
    if (texture == _imageTexture) {
        _ownsTexture = _ownsTexture && owned;
        return;
    }
    // A texture of our own goes with its last holder; a caller's stays the caller's.
    _imageTexture = std::move(texture);
    _ownsTexture = owned && _imageTexture != nullptr;
    if (imageControl) imageControl->SetTexture(_imageTexture);
    _needToInitBoxSizes = true;
}

// Drops the alert's reference and voids a pending load, so an answer that arrives after closing
// cannot bring the picture back.
void ImageAlert::ForgetPicture() {
    _imageTexture.reset();
    _ownsTexture = false;
    _imagePath.clear();
    ++_loadGeneration;
    // A sprite cannot be left without a texture: a clear one of ours takes the picture's place, at
    // once, since the closed alert has no layout pass that would apply a deferred change.
    if (imageControl && imageControl->_sprite) imageControl->_sprite->SetTexture(Placeholder(), true);
}

void ImageAlert::DidClose() {
    Alert::DidClose();
    ForgetPicture();
}

void ImageAlert::UpdateLayout() {
    if (AwakeComplete()) _needToInitBoxSizes = true;
}

void ImageAlert::UpdateInnerLayout() {
    if (!boxControl) return;
    const Engine::Vector2 own = size(true);
    const float maxW = std::min(DesignSize.x, own.x - 2 * _boxOuterBorders.x);
    const float maxH = std::min(DesignSize.y, own.y - 2 * _boxOuterBorders.y);
    const bool portrait = Device::IsPortrait();
    // The box is measured in squares, two high in portrait and two wide in landscape, and the
    // tighter direction sets the square's side. With maxima of 660 x 400 in portrait, 400 / 2 =
    // 200 is below 660, so the box becomes 200 x 400. If both directions agree, the box keeps the
    // maxima.
    const float rows = portrait ? 2 : 1, columns = portrait ? 1 : 2;
    Engine::Vector2 box{maxW, maxH};
    if (maxH / rows < maxW / columns)
        box = {columns * maxH / rows, maxH};
    else if (maxH / rows > maxW / columns)
        box = {maxW, maxW / columns * rows};
    _needToInitBoxSizes = false;

    const float picture = portrait ? box.x : box.x / 2;
    for (Control* c : {static_cast<Control*>(image), static_cast<Control*>(imageControl)})
        if (c) c->DesignSize = {picture, picture};
    if (image) {
        // The mask is cut by one border along the edge where the picture meets the text. With a
        // size of 32 and a border of 8, portrait gives 32 x 24 and landscape 24 x 32.
        image->mask_uv_width = portrait ? _initialImageMaskSize : _initialImageMaskSize - _initialImageBorder;
        image->mask_uv_height = portrait ? _initialImageMaskSize - _initialImageBorder : _initialImageMaskSize;
        image->MaskBorderRight = portrait ? _initialImageBorder : 0;
        image->MaskBorderBottom = portrait ? 0 : _initialImageBorder;
        image->UpdateMesh();
    }

    const std::optional<std::string> cancel = CancelTitle();
    const bool hasCancel = buttonCancel && cancel && !cancel->empty();
    float buttonsHeight = 0;
    // Heights add up from the OK button on. With both buttons 60 high, no OK border and spaces of
    // 20, cancel gets an offset of 80 and the total is 140; a hidden cancel button adds nothing.
    if (buttonOk) buttonsHeight = buttonOk->DesignSize.y + buttonOk->BorderMax.y;
    if (buttonCancel) {
        buttonCancel->SetActive(hasCancel);
        if (hasCancel) {
            buttonCancel->BorderMax.y = buttonsHeight + spaces;
            buttonsHeight = buttonCancel->BorderMax.y + buttonCancel->DesignSize.y;
        }
    }
    if (buttonsControl) buttonsControl->DesignSize.y = buttonsHeight;

    const float w = portrait ? box.x : box.x / 2;
    const bool hasTitle = alertTitle && !alertTitle->Text().empty();
    if (titleControl) titleControl->SetActive(hasTitle);
    if (messageControl) {
        messageControl->BorderMin.x = portrait ? 0 : picture;
        messageControl->BorderMax.y = portrait ? picture : 0;
    }
    if (buttonsControl) buttonsControl->BorderMin.y = portrait ? innerBorder : 0;
    const float titleHeight = hasTitle && titleControl ? titleControl->DesignSize.y : 0;
    if (hasTitle)
        alertTitle->SetExpectedWidthAndHeight(w - alertTitle->BorderMin.x - alertTitle->BorderMax.x,
                                              initialTitleDesignSize.y - alertTitle->BorderMin.y - alertTitle->BorderMax.y);
    // The title and the message share the column above the buttons.
    const float textTop = hasTitle ? (portrait ? innerBorder : 0) + titleHeight + spaces : (portrait ? spaces : 0);
    const float buttonsBorder = buttonsControl ? buttonsControl->BorderMin.y : 0;
    // The height left for the message in a column as high as the picture. In portrait with a
    // picture of 500, buttons of 60, a border of 26, spaces of 20 and no title, it is 500 - 60 -
    // 26 - 20 - 20 = 374.
    float room = picture - buttonsHeight - buttonsBorder - spaces - textTop;
    if (!portrait) room = picture - buttonsHeight - buttonsBorder - 2 * spaces - titleHeight;
    const bool hasMessage = alertText && !alertText->Text().empty();
    float textHeight = 0;
    if (hasMessage) {
        // The text's height is read back only after it has been given its width and room; what is
        // left in room afterwards is spare.
        alertText->SetExpectedWidthAndHeight(WholePixel(w - alertText->BorderMin.x - alertText->BorderMax.x), room);
        textHeight = alertText->DesignSize.y;
        room -= textHeight;
    }
    if (portrait) {
        if (alertText) alertText->BorderMax.y = textTop;
        // Spare room is cut from the box: with 274 left over, a height of 1000 becomes 726. A text
        // higher than its room makes the value negative, and max then leaves the box as it was.
        box.y -= std::max(0.0f, room);
        if (titleControl) titleControl->BorderMax.y = innerBorder;
        if (messageControl) messageControl->BorderMin.y = 0;
    } else {
        // Centres the text column with equal margins. In a box 400 high, buttons of 60, a text of
        // 100, no title and two spaces of 20 use 200, which leaves 100 above and below.
        const float margin = WholePixel((box.y - (buttonsHeight + spaces + titleHeight + spaces + textHeight)) * 0.5);
        if (messageControl) messageControl->BorderMax.y = messageControl->BorderMin.y = margin;
        if (titleControl) titleControl->BorderMax.y = 0;
        if (alertText) alertText->BorderMax.y = hasTitle ? titleHeight + spaces : 0;
    }
    if (buttonCancel && buttonCancelCaption && hasCancel) {
        const float captionBorders = buttonCancelCaption->BorderMin.x + buttonCancelCaption->BorderMax.x;
        const float need = buttonCancelCaption->RealTextWidth() + captionBorders;
        const float areaWidth = buttonsControl ? w - buttonsControl->BorderMin.x - buttonsControl->BorderMax.x : w;
        // The button follows its caption between two limits. With w 400, caption borders of 40 and
        // a least width of 150, a need of 120 gives 150 and a need of 500 gives 360, before
        // EvenSize.
        const float least = std::max(buttonCancelCaption->DesignSize.x, areaWidth / 3);
        const float most = w - captionBorders;
        buttonCancel->DesignSize.x = EvenSize(need < least ? least : std::min(need, most));
    }
    // Set last, since portrait may have shortened the box above; the animation has to start from
    // the final size.
    boxControl->DesignSize = box;
    if (alertAnimation) alertAnimation->Init(box);
}

}  // namespace Tarq::Interface::Alerts
