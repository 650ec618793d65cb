#pragma once
// Small enumerations shared by the fonts, the text measurer and the text mesh.
namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline FontStyle Combine(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}
inline bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
inline bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

// Where a block of text stands against its box (or its object's origin, for a text mesh).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// How the lines of a block stand against each other.
enum class TextAlignment { Left, Center, Right };

// 0, 0.5 or 1: the share of the free width left of the text, and of the free height above it.
inline float HorizontalShare(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float VerticalShare(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace Engine
