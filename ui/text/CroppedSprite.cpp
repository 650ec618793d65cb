/*
 * Shows the middle part of a texture in a control by setting the child sprite's texture rectangle
 * and design size. SetTexture only marks the crop as pending; OnLayout does the work once
 * PrepareTextureSize has found a texture and all sizes are above zero. A change of size or of crop
 * mode also makes a new crop necessary.
 */
#include "ui/text/CroppedSprite.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

void CroppedSprite::Awake() {
    for (Engine::GameObject* child : gameObject().children())
        if (child->name() == "Sprite") {
            // Only direct children are searched, and the first one of that name decides. Without a
            // SpriteBase there, SetTexture returns false and no crop takes place.
            _sprite = child->GetComponent<SpriteBase>();
            break;
        }
    if (_sprite) _sprite->uv_size = {1, 1};
}

bool CroppedSprite::SetTexture(const std::string& folder, const std::string& name) {
    cropRequired = true;
    return _sprite && _sprite->SetTexture(folder, name);
}

bool CroppedSprite::SetTexture(std::shared_ptr<Engine::Texture> texture) {
    cropRequired = true;
    return _sprite && _sprite->SetTexture(std::move(texture));
}

Engine::Vector2 CroppedSprite::ImageSize() const { return _sprite ? _sprite->DesignSize : Engine::Vector2{}; }

void CroppedSprite::OnLayout() {
    const Engine::Vector2 s = size(true);
    const Engine::Vector2 d = s - _prevSize;
    // The squared distance is compared, so a size change shorter than 0.00001 counts as none.
    // LastCropMode is updated only after a finished crop, so a new mode is noticed until then.
    if (d.x * d.x + d.y * d.y < 1e-10f && cropMode == LastCropMode) {
        if (!cropRequired) return;
    } else {
        cropRequired = true;
        _prevSize = s;
    }
    if (!PrepareTextureSize()) return;
    // A hidden or unsized cell, or a texture without texels, would divide by zero: the crop
    // stays pending until every size is known.
    if (s.x <= 0 || s.y <= 0 || PixelScale() <= 0 || _tWidth <= 0 || _tHeight <= 0) return;
    Crop();
    cropRequired = false;
    LastCropMode = cropMode;
}

bool CroppedSprite::PrepareTextureSize() {
    if (!_sprite) return false;
    Engine::Texture* t = _sprite->RealTex();
    if (!t || textureAspect <= 0) return false;
    // A 512 x 256 texture with textureAspect 2 is treated as 256 x 256.
    _tWidth = static_cast<float>(t->width()) / textureAspect;
    _tHeight = static_cast<float>(t->height());
    return true;
}

void CroppedSprite::Crop() {
    const Engine::Vector2 s = size(true);
    const float x = s.x, y = s.y, p = PixelScale(), tW = _tWidth, tH = _tHeight;
    float cw = 0, ch = 0, dx = 0, dy = 0;
    switch (cropMode) {
        case CropMode::CropAll: {
            // rx and ry are texels per screen pixel. When both are at least 1, a piece is cut out
            // texel for pixel; otherwise the texture is enlarged to cover the control. A 100 x 100
            // texture on 200 x 100 pixels has rx = 0.5 and ry = 1, so its middle 100 x 50 texels
            // fill the control.
            const float rx = tW / (p * x), ry = tH / (p * y);
            if (std::min(rx, ry) >= 1) {
                cw = std::min(tW, p * x);
                ch = std::min(tH, p * y);
            } else if (ry >= rx) {
                cw = tW;
                ch = rx * p * y;
            } else {
                cw = ry * p * x;
                ch = tH;
            }
            dx = x;
            dy = y;
            break;
        }
        // The full texture height is used and only the width is cropped. A texture too narrow for
        // the control makes the sprite narrower instead of being stretched.
        case CropMode::CropX:
            dy = y;
            dx = std::min(x, y * tW / tH);
            ch = tH;
            cw = tH * dx / y;
            break;
        case CropMode::CropY:
            dx = x;
            dy = std::min(y, x * tH / tW);
            cw = tW;
            ch = tW * dy / x;
            break;
        case CropMode::HorizontalBanner: {
            // The larger scale wins, so the texture covers the control in both directions.
            const float f = std::max(y / tH, x / tW);
            cw = x / f;
            ch = y / f;
            dx = x;
            dy = y;
            break;
        }
    }
    // Half of what is cut off goes to each side: 50 of 100 texels give a height of 0.5 and a top
    // of 0.25.
    _sprite->uv_height = ch / tH;
    _sprite->uv_top = (tH - ch) / (2 * tH);
    _sprite->DesignSize = {dx, dy};
    _sprite->uv_width = cw / tW;
    _sprite->uv_left = (tW - cw) / (2 * tW);
    _sprite->UpdateMesh();
}

}  // namespace Tarq::Interface
