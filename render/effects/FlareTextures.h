#pragma once
// The lens flares' sprite sheet, made from numbers: one row of square white cells whose alpha is
// the sprite's shape (the flare items tint them with their colours). Cells, left to right:
// Glow (a bright core with a wide soft halo, the flare at the Sun), Ring (a thin soft ring),
// Hexagon (a six-sided aperture ghost with a soft edge), Disc (a round ghost with a soft edge).
// Made once at build time into the packaged textures (Textures/Flares).
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::FlareTextures {

enum class Cell { Glow = 0, Ring = 1, Hexagon = 2, Disc = 3 };
constexpr int CellCount = 4;

// The sheet: CellCount cells of cellSize x cellSize pixels side by side.
std::unique_ptr<Engine::Texture2D> Sheet(int cellSize = 64);
// The cell's rectangle in the sheet, in pixels.
Engine::Rect CellRect(Cell cell, int cellSize = 64);
// The shape's alpha at (x, y) from the cell's centre, in half cell widths (1 at the cell's edge).
float Alpha(Cell cell, float x, float y);

}  // namespace Tarq::Sky::FlareTextures
