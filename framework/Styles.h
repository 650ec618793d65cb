#pragma once
// The shared table of named colours and font sizes, read once from the packaged "styles.json".
// Keys are grouped in modes ("normal" by default); a mode inherits the keys it lacks from its
// "parent". A parent chain that loops is reported once at load and ends a lookup where it
// would come round again. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/core/Signal.h"

namespace Tarq {

class Styles {
public:
    static constexpr const char* StyleTablePath = "styles.json";
    static constexpr Engine::Color DefaultColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // (255, 235, 4)
    static constexpr int DefaultFontSize = 100;

    class Mode {
    public:
        void AddColor(const std::string& key, Engine::Color color) { _colors[key] = color; }
        void AddFontSize(const std::string& key, int size) { _fontSize[key] = size; }
        // In this mode, then up the parent chain.
        std::optional<Engine::Color> ColorByKey(const std::string& key) const;
        std::optional<int> FontSizeByKey(const std::string& key) const;
        // Logs the keys of this mode that `other` cannot find.
        void CompareMode(const Mode& other, const std::string& modeName) const;

        const Mode* Parent = nullptr;

    private:
        template <typename T>
        std::optional<T> Find(const std::map<std::string, T> Mode::*table, const std::string& key) const;
        std::map<std::string, Engine::Color> _colors;
        std::map<std::string, int> _fontSize;
    };

    // Made on first use from the packaged file, in the mode "normal".
    static Styles& Instance();
    // A table read from the given text (none: the file could not be read), in the mode "normal".
    static std::unique_ptr<Styles> FromText(const std::optional<std::string>& text);
    // Tests: the next Instance reads the file again.
    static void ResetForTesting();

    Engine::Signal<> OnModeChanged;
    std::function<int(const std::string& key, int size)> FontSizeModifier;

    const std::string& CurrentModeTag() const { return _currentModeTag; }
    void SetCurrentModeTag(const std::string& value);
    bool isLoaded() const { return _isLoaded; }

    Engine::Color ColorByKey(const std::string& key) const;
    bool ColorByKey(const std::string& key, Engine::Color& c) const;
    Engine::Color ColorByKey(const std::string& key, const std::string& defaultKey) const;
    int FontSizeByKey(const std::string& key) const;
    void CompareModes(const std::string& modeName1, const std::string& modeName2) const;

private:
    Styles() = default;
    void Load(const std::optional<std::string>& text);
    const Mode* Current() const;

    std::map<std::string, Engine::Color> colorTags;
    std::map<std::string, int> alphaTags;
    std::map<std::string, int> fontSizeTags;
    std::map<std::string, Mode> modes;
    std::string _currentModeTag;
    bool _isLoaded = false;
};

}  // namespace Tarq
