/*
 * Text rules for fields: integers and booleans are parsed the way the field setters accept them,
 * and UTF-8 text is cut to a byte limit without splitting a character. cutToBytes walks the text
 * with sequenceLength, which counts each malformed byte as a one-byte unit.
 */
#include "checkgrid/data/FieldText.h"

#include <charconv>

#include "data/TextFold_p.h"

namespace checkgrid {

namespace fieldtext {
namespace {

// Length of the UTF-8 sequence that starts at `at`, or 1 for a byte that does
// not start a complete, well-formed one. Well-formed excludes overlong forms,
// surrogates and values above U+10FFFF, which the second byte's range rules out.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    unsigned char low = 0x80;  // range of the second byte
    unsigned char high = 0xBF;
    // C0 and C1 would only start overlong forms, and F5 and above start nothing valid, so these
    // leads keep length 1. For example, E0 needs a second byte of A0..BF, ED one of 80..9F (no
    // surrogates), and F4 one of 80..8F (nothing above U+10FFFF).
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // A sequence cut short by the end of the text counts as one invalid byte.
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 1;
        }
    }
    return length;
}

}  // namespace

// Accepts leading spaces, an optional sign, then either a hex prefix ($, x, X or 0x) with hex
// digits, or decimal digits. Nothing may follow the digits, not even a space.
std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    bool hex = false;
    if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        hex = true;
        at += 1;
    } else if (at + 1 < text.size() && text[at] == '0' &&
               (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        hex = true;
        at += 2;
    }
    // A sign or prefix with no digits, such as "-" or "$", fails.
    if (at == text.size()) {
        return std::nullopt;
    }
    if (hex) {
        // A 32-bit pattern; the sign negates it within 32 bits.
        std::uint32_t pattern = 0;
        const char* digits = text.data() + at;
        const char* end = text.data() + text.size();
        // from_chars into an unsigned type takes no sign of its own and fails past FFFFFFFF. The
        // whole 32-bit pattern is kept, so "$FFFFFFFF" and "-$1" both give -1, and "-$80000000"
        // gives the minimum int32.
        const auto [stop, error] = std::from_chars(digits, end, pattern, 16);
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
        if (negative) {
            pattern = 0u - pattern;
        }
        return static_cast<std::int32_t>(pattern);
    }
    std::uint64_t value = 0;
    // A negative number may reach 2147483648. Checking after each digit keeps the value at most
    // limit * 10 + 9, far inside 64 bits.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    const auto magnitude = static_cast<std::int64_t>(value);
    // The negation runs in 64 bits, so -2147483648 is formed without overflowing int32.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Any nonempty prefix of either word matches, ignoring case, so a single first letter is enough.
// The false word is tried first, so a prefix shared by both words reads as false.
std::optional<bool> parseBoolean(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::size_t characters = textfold::characterCount(text);
    // Both words are ASCII, so characters and bytes coincide in them.
    if (characters <= kFalseText.size() &&
        textfold::equalsIgnoringCase(text, kFalseText.substr(0, characters))) {
        return false;
    }
    if (characters <= kTrueText.size() &&
        textfold::equalsIgnoringCase(text, kTrueText.substr(0, characters))) {
        return true;
    }
    return std::nullopt;
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
    // Text already within the limit is returned whole without being scanned.
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + sequenceLength(text, end);
        // Stops before the first unit that would cross the limit, so the result never exceeds
        // maxBytes and never ends inside a valid sequence.
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace fieldtext

}  // namespace checkgrid
