#pragma once
// The tag scan of rich text. Display tags (b, i, size, color, material, quad) stay in the text
// for the text mesh to draw; the layout only needs to know which characters are theirs (they
// take no room). Link tags (<a href="...">…</a>) are taken out; the linked span is wrapped in a
// placeholder colour tag "<color=#XXXXXX>…</color>" whose seven characters "#XXXXXX" the link
// component overwrites with the link's colour, and a record of the link is made.
//
// Only matched pairs and quads are tags: an opening tag never closed, and a closing tag that
// does not close the innermost open one, stay plain characters (the text mesh's RichText reads
// tags by the same rules). Indices count UTF-16 code units. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace Tarq::Interface {

enum class tagType { B = 0, I = 1, SIZE = 2, COLOR = 3, MATERIAL = 4, QUAD = 5, A = 6 };

struct tagRange {
    tagType type = tagType::B;
    int start = 0;  // in the text without link tags
    int length = 0;
    static std::u16string_view CloseString(tagType type);
};

// One link of a text.
class HrefInfo {
public:
    // Of the link's first character in the text without tags (after the layout: in the display
    // string without tags).
    int StartInTextWithNoTags = 0;
    // Of the link's placeholder colour tag in the text without link tags (after the layout: in
    // the display string).
    int StartInTextWithEngineTags = 0;
    // Characters of the link's text, tags not counted.
    int Length = 0;
    std::optional<std::string> Href;
    int StartInOriginalText = 0;
    bool isPressed = false;
    bool isSelected = false;
    double time = 0;
    bool ignoreClick = false;

    const std::vector<Engine::Rect>& Frames() const { return _frames; }
    std::vector<Engine::Rect>& Frames() { return _frames; }

private:
    std::vector<Engine::Rect> _frames;
};

struct TagProcessingResult {
    // Over the text without link tags: true for each character of a display tag.
    std::vector<bool> IsTagMapWithoutNonEngineTags;
    // The links that have a target.
    std::vector<std::shared_ptr<HrefInfo>> Hrefs;
    std::u16string StringWithoutNonEngineTags;
};

class TagProcessing {
public:
    static constexpr std::u16string_view LinkColorPlaceholder = u"<color=#XXXXXX>";

    static TagProcessingResult Process(std::u16string_view str);
    static TagProcessingResult Process(std::string_view utf8);
    // str followed by the closing tags of the display tags left open in it, innermost first.
    static std::u16string Fix(std::u16string_view str);
    static std::string Fix(std::string_view utf8);
};

}  // namespace Tarq::Interface
