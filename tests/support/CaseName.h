#pragma once

// Names for the rows of parameterised tests, so that a failure names its row
// and one row runs alone (--gtest_filter='*/ValuesReadBack.*/smallest_integer').

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testrows {

// A row's description as a test name: letters and digits stay, bytes beyond
// ASCII are spelled in hex ("\xC3\xA9" gives "xC3xA9"), and every run of other
// characters becomes one underscore ("string one byte too long" gives
// "string_one_byte_too_long"). Two rows that read alike make the test program
// fail at start naming both, so each row needs its own description.
inline std::string caseName(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    bool gap = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && !std::isalnum(byte)) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        if (byte < 0x80) {
            name += c;
        } else {
            name += 'x';
            name += kHex[byte >> 4];
            name += kHex[byte & 0xF];
        }
    }
    return name.empty() ? std::string("empty") : name;
}

// A text with its signs, and the blanks around it, spelled out, for rows that
// differ only in them ("  -$10" gives "space space minus hex 10").
inline std::string spelled(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case ' ':
                out += i < first || i > last ? " space " : " ";
                break;
            case '-':
                out += " minus ";
                break;
            case '+':
                out += " plus ";
                break;
            case '$':
                out += " hex ";
                break;
            default:
                out += text[i];
        }
    }
    return out.empty() ? std::string("empty") : out;
}

// Names each row by its `what` member.
struct NameByWhat {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return caseName(info.param.what);
    }
};

// Names each row by its `name` member.
struct NameByName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return caseName(info.param.name);
    }
};

// Names a row without a description of its own by its place in the table and
// what `describe(row)` says of it ("r3_a_misses_aa"); the place keeps rows
// apart whose texts differ only in characters a name cannot hold.
template <class Describe>
struct NameByPlace {
    Describe describe;
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return "r" + std::to_string(info.index) + "_" + caseName(describe(info.param));
    }
};
template <class Describe>
NameByPlace(Describe) -> NameByPlace<Describe>;

}  // namespace testrows
