#pragma once
// Reading JSON text and CBOR that come from outside the process (server answers, cache and
// settings files). nlohmann::json parses, copies, compares and prints a value by recursion, so a
// document nested tens of thousands of levels deep (a few hundred kilobytes of brackets, or 100 KB
// of CBOR array heads) would overflow the stack while it is parsed or long after. Such a document
// is refused: no legitimate document of this application nests anywhere near MaxDepth levels.
// Every parse of outside JSON or CBOR goes through this class.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogText.h"

namespace Engine {

class JsonText {
public:
    static constexpr size_t MaxDepth = 256;

    // Thrown by Parse for a text nested deeper than MaxDepth.
    struct TooDeep : std::runtime_error {
        TooDeep() : std::runtime_error("JSON text nested deeper than " + std::to_string(MaxDepth) + " levels") {}
    };

    // True when no array or object of the text lies deeper than maxDepth levels (the top-level
    // value is level 1). One pass; brackets inside strings do not count.
    static bool DepthWithin(std::string_view text, size_t maxDepth = MaxDepth);

    // J::parse with the depth limit: throws TooDeep or the library's parse error.
    template <typename J = nlohmann::json>
    static J Parse(std::string_view text) {
        if (!DepthWithin(text)) throw TooDeep();
        return J::parse(text);
    }
    // The same, without exceptions: a discarded value (is_discarded()) for a text that is too deep
    // or not JSON.
    template <typename J = nlohmann::json>
    static J TryParse(std::string_view text) {
        if (!DepthWithin(text)) return J(J::value_t::discarded);
        return J::parse(text, nullptr, false);
    }
    // The same, with the library's parser callback (a reader that keeps parts of a cut text, or
    // drops what it has read as it goes).
    template <typename J = nlohmann::json>
    static J TryParse(std::string_view text, typename J::parser_callback_t callback) {
        if (!DepthWithin(text)) return J(J::value_t::discarded);
        return J::parse(text, std::move(callback), false);
    }
    // Whether the text is JSON within the depth limit, without building it.
    static bool IsValid(std::string_view text);

    // J::from_cbor with the depth limit: throws TooDeep or the library's parse error. The reader
    // stops at the first array or map past the limit, so it never recurses deeper than that.
    // `strict` as the library's: false accepts bytes after the value.
    template <typename J = nlohmann::json>
    static J FromCbor(const std::vector<std::uint8_t>& bytes, bool strict = true) {
        J result;
        nlohmann::detail::json_sax_dom_parser<J> dom(result, true);
        DepthLimited<J, nlohmann::detail::json_sax_dom_parser<J>> sax{dom};
        const bool ok = J::sax_parse(bytes, &sax, J::input_format_t::cbor, strict);
        if (sax.tooDeep) throw TooDeep();
        if (!ok) throw std::runtime_error("not CBOR");
        return result;
    }

    // A value for a log line: its compact JSON (texts that are not UTF-8 with U+FFFD), bounded
    // and escaped as LogText::Excerpt does, so that a megabyte answer cannot flood the log.
    template <typename J>
    static std::string Excerpt(const J& value, size_t maxBytes = LogText::MaxBytes) {
        return LogText::Excerpt(value.dump(-1, ' ', false, J::error_handler_t::replace), maxBytes);
    }

private:
    // Forwards every event to the library's tree builder, counting the open arrays and maps.
    template <typename J, typename Sax>
    struct DepthLimited {
        Sax& inner;
        size_t depth = 0;
        bool tooDeep = false;

        bool null() { return inner.null(); }
        bool boolean(bool value) { return inner.boolean(value); }
        bool number_integer(typename J::number_integer_t value) { return inner.number_integer(value); }
        bool number_unsigned(typename J::number_unsigned_t value) { return inner.number_unsigned(value); }
        bool number_float(typename J::number_float_t value, const typename J::string_t& text) {
            return inner.number_float(value, text);
        }
        bool string(typename J::string_t& value) { return inner.string(value); }
        bool binary(typename J::binary_t& value) { return inner.binary(value); }
        bool key(typename J::string_t& value) { return inner.key(value); }
        bool start_object(std::size_t elements) { return Open() && inner.start_object(elements); }
        bool end_object() {
            --depth;
            return inner.end_object();
        }
        bool start_array(std::size_t elements) { return Open() && inner.start_array(elements); }
        bool end_array() {
            --depth;
            return inner.end_array();
        }
        template <typename Exception>  // the library's own type, thrown by the builder as it is
        bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
            return inner.parse_error(position, token, e);
        }
        bool Open() {
            if (++depth <= MaxDepth) return true;
            tooDeep = true;
            return false;
        }
    };
};

}  // namespace Engine
