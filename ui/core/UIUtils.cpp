/*
 * Applies colours and font sizes, looked up by key, to a whole tree of nodes, and colours the
 * links inside a text. The tree walks visit the given node and all its descendants, and the style
 * functions run the colour walk first and the font walk second. The lookups are passed in as
 * functions; the shortest overload takes them from the shared Styles instance.
 */
#include "ui/core/UIUtils.h"

#include <cstdio>
#include <vector>

#include "framework/Styles.h"
#include "ui/core/Colored.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

void UIUtils::ColorizeRecursively(Engine::GameObject* node, const ColorByKey& colorByKey) {
    if (!node) return;
    std::vector<Engine::GameObject*> pending{node};
    while (!pending.empty()) {
        Engine::GameObject* next = pending.back();
        pending.pop_back();
        for (Colored* c : next->GetComponents<Colored>()) c->ColorizeByTag(colorByKey);
        // Pushed in reverse so that the first child is popped first: a parent comes before its
        // children, and siblings keep their order. The explicit stack keeps deep trees from using
        // up the call stack.
        for (auto it = next->children().rbegin(); it != next->children().rend(); ++it) pending.push_back(*it);
    }
}

void UIUtils::ChangeFontRecursively(Engine::GameObject* node, const FontSizeByKey& fontSizeByKey) {
    if (!node || !fontSizeByKey) return;
    std::vector<Engine::GameObject*> pending{node};
    while (!pending.empty()) {
        Engine::GameObject* next = pending.back();
        pending.pop_back();
        // Texts without a size tag keep the size they have.
        for (SpriteText* t : next->GetComponents<SpriteText>())
            if (!t->characterSizeTag.empty())
                t->SetBaseCharacterSize(static_cast<float>(fontSizeByKey(t->characterSizeTag)));
        for (auto it = next->children().rbegin(); it != next->children().rend(); ++it) pending.push_back(*it);
    }
}

void UIUtils::ChangeStyleRecursively(Engine::GameObject* node, const ColorByKey& colorByKey,
                                     const FontSizeByKey& fontSizeByKey) {
    // A null node does nothing in either walk; an empty font lookup skips only the fonts.
    ColorizeRecursively(node, colorByKey);
    ChangeFontRecursively(node, fontSizeByKey);
}

void UIUtils::ChangeStyleRecursively(Engine::GameObject* node) {
    const Styles& styles = Styles::Instance();
    ChangeStyleRecursively(
        node, [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

std::optional<std::string> UIUtils::ColorizeHrefs(const std::optional<std::string>& text,
                                                  const ColorByKey& colorByKey) {
    if (!text) return std::nullopt;
    Engine::Color c = colorByKey(HREF_COLOR_TAG);
    char tag[32];
    // Channels from 0 to 1 become two hex digits each, rounded down: 1, 0.5, 0, 1 gives ff7f00ff.
    // That makes 17 characters, well within the buffer.
    std::snprintf(tag, sizeof tag, "<color=#%02x%02x%02x%02x>", static_cast<int>(c.r * 255),
                  static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), static_cast<int>(c.a * 255));
    const std::string& s = *text;
    std::string out;
    size_t e = 0;
    while (e < s.size()) {
        // The space in the opening mark keeps other tags that begin with the same letter from
        // matching. A mark that is not found is placed at the end of the text, so the two
        // positions are equal only when neither is left, and the last branch copies the remainder.
        size_t o = s.find("<a ", e), k = s.find("</a>", e);
        if (o == std::string::npos) o = s.size();
        if (k == std::string::npos) k = s.size();
        if (o < k) {
            size_t g = s.find('>', o);
            // An opening tag that is never closed by a bracket is copied unchanged with everything
            // after it.
            if (g == std::string::npos) {
                out += s.substr(e);
                break;
            }
            out += s.substr(e, g + 1 - e);
            // The colour opens after the link's own tag and closes before its end tag, so the two
            // stay properly nested.
            out += tag;
            e = g + 1;
        } else if (k < o) {
            out += s.substr(e, k - e);
            out += "</color></a>";
            // Skips the four characters of the end tag, which was already written with the
            // colour's end.
            e = k + 4;
        } else {
            out += s.substr(e);
            break;
        }
    }
    return out;
}

}  // namespace Tarq::Interface
