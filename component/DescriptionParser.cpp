/*
 * Parses the indented text format of a component description into a ComponentDescription tree in
 * two passes. meaningfulLines drops blank and comment lines and turns leading blanks into a depth.
 * Parser then walks those lines by depth, reading headers, settings and nested blocks, while
 * ValueScanner reads each value written on one line. Every error is thrown as an EReadError that
 * names the line number in the original text. Exactly one component may stand at depth zero, and
 * in each component its settings must come before its child components.
 */
#include "component/DescriptionParser_p.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checkgrid/component/Exceptions.h"

namespace checkgrid {

namespace {

struct Line {
    int number = 0;
    int depth = 0;  // indentation in steps of two blanks
    std::string_view content;
};

[[noreturn]] void fail(int line, const std::string& what) {
    throw EReadError("Line " + std::to_string(line) + ": " + what);
}

// Identifiers are ASCII only: a letter or underscore first, then digits too. Example: "_a1" is an
// identifier and "1a" is not.
bool isIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentifierChar(char c) {
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool isIdentifier(std::string_view text) {
    if (text.empty() || !isIdentifierStart(text.front())) {
        return false;
    }
    for (char c : text) {
        if (!isIdentifierChar(c)) {
            return false;
        }
    }
    return true;
}

// Identifiers joined by dots: Font.Height.
bool isSettingName(std::string_view text) {
    // Each dot-separated part must be an identifier. "Font..Height", ".Font" and "Font." fail
    // because an empty part fails isIdentifier.
    while (true) {
        std::size_t dot = text.find('.');
        if (!isIdentifier(text.substr(0, dot))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(dot + 1);
    }
}

std::string_view trim(std::string_view text) {
    // Strips blanks at the start but blanks and tabs at the end. A tab right after the indentation
    // therefore survives, and meaningfulLines reports it as tab indentation.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The byte written as the two hex digits at `pos`, if both are there.
std::optional<std::uint8_t> hexByteAt(std::string_view text, std::size_t pos) {
    // Both characters must be hex digits in either case; "4g" or a lone digit at the end fails.
    // Example: "4f" gives 79. from_chars rejects a sign for this unsigned type.
    if (pos + 2 > text.size()) {
        return std::nullopt;
    }
    std::uint8_t byte = 0;
    const char* first = text.data() + pos;
    const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
    if (error != std::errc() || end != first + 2) {
        return std::nullopt;
    }
    return byte;
}

// Splits the text into the lines that carry something, with their depth.
std::vector<Line> meaningfulLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(pos, end - pos);
        // pos can step past the text on a last line with no newline, which ends the loop. Every
        // line is counted, blank ones too, so error numbers match the text as written.
        pos = end + 1;
        ++number;
        // Drops a trailing carriage return, so CRLF line ends read like LF.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        std::size_t indent = 0;
        while (indent < raw.size() && raw[indent] == ' ') {
            ++indent;
        }
        std::string_view content = trim(raw.substr(indent));
        // A '#' starts a comment only as the first character after the indentation. Anywhere else
        // it is ordinary text.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        if (content.front() == '\t') {
            fail(number, "indent with blanks, not tabs");
        }
        // Example: three blanks fail, and four give depth 2.
        if (indent % 2 != 0) {
            fail(number, "indentation must be a multiple of two blanks");
        }
        lines.push_back({number, static_cast<int>(indent / 2), content});
    }
    return lines;
}

// Reads one value written on a single line.
class ValueScanner {
public:
    ValueScanner(std::string_view text, int line) : text_(text), line_(line) {}

    // The first character picks the kind: a quote gives a string, [ a set, @ a reference, and a
    // sign or digit an integer. A letter or underscore gives an identifier, or a handler when "()"
    // follows it directly.
    PropertyValue scan() {
        PropertyValue value;
        value.line = line_;
        if (atEnd()) {
            fail(line_, "value missing after =");
        }
        char c = text_[pos_];
        if (c == '"') {
            value.kind = PropertyValue::Kind::String;
            value.text = scanString();
        } else if (c == '[') {
            value.kind = PropertyValue::Kind::Set;
            value.items = scanSet();
        } else if (c == '@') {
            ++pos_;
            value.kind = PropertyValue::Kind::Reference;
            value.text = scanIdentifier("a component name after @");
        } else if (c == '-' || c == '+' || (c >= '0' && c <= '9')) {
            value.kind = PropertyValue::Kind::Integer;
            value.integer = scanInteger();
        } else if (isIdentifierStart(c)) {
            value.text = scanIdentifier("a value");
            // "()" must follow the name directly. "Click ()" fails below as unexpected text after
            // the value.
            if (text_.substr(pos_, 2) == "()") {
                pos_ += 2;
                value.kind = PropertyValue::Kind::Handler;
            } else {
                value.kind = PropertyValue::Kind::Identifier;
            }
        } else {
            fail(line_, "a value expected, found " + std::string(text_.substr(pos_)));
        }
        // Blanks after a value are allowed and anything else is an error, so a line holds exactly
        // one value.
        skipBlanks();
        if (!atEnd()) {
            fail(line_, "unexpected text after the value: " + std::string(text_.substr(pos_)));
        }
        return value;
    }

    // A whole line holding one string (an entry of a list of lines).
    std::string scanStringLine() {
        // The text arrives already trimmed of blanks at its start, so the quote must be its first
        // character.
        if (atEnd() || text_[pos_] != '"') {
            fail(line_, "a string in double quotes expected in a list of lines");
        }
        std::string result = scanString();
        skipBlanks();
        if (!atEnd()) {
            fail(line_, "unexpected text after the string: " + std::string(text_.substr(pos_)));
        }
        return result;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    void skipBlanks() {
        while (!atEnd() && text_[pos_] == ' ') {
            ++pos_;
        }
    }

    std::string scanIdentifier(const char* expected) {
        std::size_t start = pos_;
        if (atEnd() || !isIdentifierStart(text_[pos_])) {
            fail(line_, std::string(expected) + " expected");
        }
        while (!atEnd() && isIdentifierChar(text_[pos_])) {
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string scanString() {
        ++pos_;  // the opening quote
        std::string result;
        while (true) {
            if (atEnd()) {
                fail(line_, "string not closed: a \" is missing at its end");
            }
            char c = text_[pos_++];
            if (c == '"') {
                return result;
            }
            if (c != '\\') {
                result += c;
                continue;
            }
            if (atEnd()) {
                fail(line_, "string not closed: a \" is missing at its end");
            }
            char escape = text_[pos_++];
            switch (escape) {
                case '"':
                case '\\':
                    result += escape;
                    break;
                case 'n':
                    result += '\n';
                    break;
                case 't':
                    result += '\t';
                    break;
                case 'x': {
                    const std::optional<std::uint8_t> byte = hexByteAt(text_, pos_);
                    if (!byte) {
                        fail(line_, "\\x in a string needs two hex digits");
                    }
                    result += static_cast<char>(*byte);
                    pos_ += 2;
                    break;
                }
                default:
                    fail(line_, std::string("unknown escape \\") + escape + " in a string");
            }
        }
    }

    // "[]" and "[ ]" give an empty set, and "[A, B]" gives A and B. "[A,]" fails because an
    // identifier must follow every comma.
    std::vector<std::string> scanSet() {
        ++pos_;  // [
        std::vector<std::string> items;
        skipBlanks();
        if (!atEnd() && text_[pos_] == ']') {
            ++pos_;
            return items;
        }
        while (true) {
            skipBlanks();
            items.push_back(scanIdentifier("an identifier in the set"));
            skipBlanks();
            if (atEnd()) {
                fail(line_, "set not closed: a ] is missing");
            }
            char c = text_[pos_++];
            if (c == ']') {
                return items;
            }
            if (c != ',') {
                fail(line_, std::string("a , or ] expected in the set, found ") + c);
            }
        }
    }

    std::int64_t scanInteger() {
        // Only called when the first character is a sign or digit, so text_[pos_] is in range
        // here.
        bool negative = text_[pos_] == '-';
        if (text_[pos_] == '-' || text_[pos_] == '+') {
            ++pos_;
        }
        std::size_t start = pos_;
        while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        if (pos_ == start) {
            fail(line_, "digits expected after the sign");
        }
        // The minus is put back before the digits, so from_chars checks the range of the signed
        // value. "-9223372036854775808" fits, while the same digits without the minus are out of
        // range. A "+" alone fails as having no digits.
        std::string digits = (negative ? "-" : "") + std::string(text_.substr(start, pos_ - start));
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            fail(line_, "number out of range: " + digits);
        }
        return number;
    }

    std::string_view text_;
    int line_;
    std::size_t pos_ = 0;
};

class Parser {
public:
    explicit Parser(std::vector<Line> lines) : lines_(std::move(lines)) {}

    ComponentDescription parseRoot() {
        const Line* first = peek();
        if (!first) {
            fail(1, "the description is empty: a component header expected");
        }
        if (first->depth != 0) {
            fail(first->number, "unexpected indentation");
        }
        ComponentDescription root = parseComponent(0);
        // Any line left over after the root has depth 0, because a deeper one would have been read
        // into the root or rejected there.
        if (const Line* extra = peek()) {
            fail(extra->number,
                 "only one component may stand at the top; indent the others below " + root.name);
        }
        return root;
    }

private:
    const Line* peek() const { return next_ < lines_.size() ? &lines_[next_] : nullptr; }
    const Line& take() { return lines_[next_++]; }

    static bool isHeader(const Line& line) {
        // A bare "component" also counts as a header, so it fails below as lacking a name and
        // class rather than being read as a setting. "componentX" is not a header.
        return line.content == "component" || line.content.starts_with("component ");
    }

    // The lines deeper than `depth` must sit exactly one level deeper.
    const Line* nextAtDepth(int depth) const {
        // A shallower line or the end of the text closes the current block. A line more than one
        // level deeper is an indentation jump. Example: a depth-3 line right after a depth-1
        // setting fails.
        const Line* line = peek();
        if (!line || line->depth < depth) {
            return nullptr;
        }
        if (line->depth > depth) {
            fail(line->number, "unexpected indentation");
        }
        return line;
    }

    ComponentDescription parseComponent(int depth) {
        const Line& header = take();
        if (!isHeader(header)) {
            fail(header.number, "a component header expected: component Name Class");
        }
        std::vector<std::string_view> words;
        std::string_view rest = header.content;
        // Splits on blanks and trims after each word, so several blanks between words count as
        // one. Example: "component Main Panel" gives three words.
        while (!rest.empty()) {
            std::size_t blank = rest.find(' ');
            words.push_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view() : trim(rest.substr(blank));
        }
        if (words.size() != 3 || !isIdentifier(words[1]) || !isIdentifier(words[2])) {
            fail(header.number,
                 "a component header needs a name and a class: component Name Class");
        }
        ComponentDescription component;
        component.name = words[1];
        component.className = words[2];
        component.line = header.number;
        while (const Line* line = nextAtDepth(depth + 1)) {
            if (isHeader(*line)) {
                component.children.push_back(parseComponent(depth + 1));
            } else if (!component.children.empty()) {
                fail(line->number, "settings of " + component.name +
                                       " must come before the components stored inside it");
            } else {
                component.settings.push_back(parseSetting(depth + 1));
            }
        }
        return component;
    }

    std::pair<std::string, PropertyValue> parseSetting(int depth) {
        const Line& line = take();
        // Splits at the first '=', so a value may contain '=' itself, as in Caption = "a=b".
        std::size_t equals = line.content.find('=');
        if (equals == std::string_view::npos) {
            fail(line.number, "a setting expected: Name = value");
        }
        std::string_view name = trim(line.content.substr(0, equals));
        if (!isSettingName(name)) {
            fail(line.number, "invalid setting name: " + std::string(name));
        }
        // Reserved, so that "component = 1" and "component= 1" read alike: as a
        // malformed header, never as a setting.
        if (name == "component") {
            fail(line.number, "component begins a component header, not a setting");
        }
        std::string_view valueText = trim(line.content.substr(equals + 1));
        PropertyValue value;
        value.line = line.number;
        // The bare words lines, hex and items after the '=' open a block of entries one level
        // deeper. A quoted "lines" is an ordinary string.
        if (valueText == "lines") {
            value.kind = PropertyValue::Kind::StringList;
            while (const Line* entry = nextAtDepth(depth + 1)) {
                // entry still points into lines_, which never changes, so it stays valid after
                // take().
                take();
                value.items.push_back(ValueScanner(entry->content, entry->number).scanStringLine());
            }
        } else if (valueText == "hex") {
            value.kind = PropertyValue::Kind::Binary;
            while (const Line* entry = nextAtDepth(depth + 1)) {
                take();
                // The bytes of all hex lines are joined in order. Example: lines "0A 1b" and "ff"
                // give three bytes.
                appendHex(*entry, value.bytes);
            }
        } else if (valueText == "items") {
            value.kind = PropertyValue::Kind::Collection;
            while (const Line* item = nextAtDepth(depth + 1)) {
                take();
                // Each entry must be exactly "item", with its settings two levels deeper. An item
                // with nothing below it gives an empty settings list.
                if (item->content != "item") {
                    fail(item->number, "item expected in a collection");
                }
                PropertyValue::Settings& settings = value.collection.emplace_back();
                while (nextAtDepth(depth + 2)) {
                    // parseSetting recurses here, so an item's setting may itself hold lines, hex
                    // or items.
                    settings.push_back(parseSetting(depth + 2));
                }
            }
        } else {
            value = ValueScanner(valueText, line.number).scan();
        }
        return {std::string(name), std::move(value)};
    }

    static void appendHex(const Line& line, std::vector<std::uint8_t>& bytes) {
        std::string_view text = line.content;
        std::size_t pos = 0;
        while (pos < text.size()) {
            // Blanks between pairs are optional, so "0a0b" and "0a 0b" read alike. A pair split by
            // a blank, as in "0 a", fails.
            if (text[pos] == ' ') {
                ++pos;
                continue;
            }
            const std::optional<std::uint8_t> byte = hexByteAt(text, pos);
            if (!byte) {
                fail(line.number,
                     "bytes are written as pairs of hex digits: " + std::string(text.substr(pos)));
            }
            bytes.push_back(*byte);
            pos += 2;
        }
    }

    std::vector<Line> lines_;
    std::size_t next_ = 0;
};

}  // namespace

// Errors from either pass propagate to the caller as EReadError.
ComponentDescription parseDescription(std::string_view text) {
    return Parser(meaningfulLines(text)).parseRoot();
}

}  // namespace checkgrid
