/*
 * Turns a date's stored tick text back into a date, throwing when the text is unusable.
 */
#include "framework/State.h"

#include <charconv>
#include <stdexcept>

namespace Tarq {

Engine::DateTime DateTimeTraits::Read(const std::string& k, const Engine::DateTime& d) {
    std::string text = PlayerPrefsEx::GetString(k, std::to_string(d.Ticks()));
    int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars stops at the first non-digit without an error: 12x gives 12 with end at the x, so
    // the end check refuses it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("DateTimeState: '" + text + "' is not a tick count");
    if (ticks < Engine::DateTime::MinTicks || ticks > Engine::DateTime::MaxTicks)
        throw std::out_of_range("DateTimeState: ticks " + text + " outside the date range");
    return Engine::DateTime(ticks);
}

}  // namespace Tarq
