/*
 * Splits marked-up text into runs in a single left-to-right scan. Parse finds each candidate tag
 * and flushes the text before it, then lets Parser change the current look. The look is the top of
 * two separate stacks, one for colours and one for sizes, so the two kinds of tag may overlap
 * without closing each other.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>
#include <string>

namespace korvath {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseColor(std::string_view v, float baseAlpha) {
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return std::nullopt;
    float channel[4] = {0, 0, 0, baseAlpha};
    // Two digits per channel: "#FF8000" gives 1, 128/255 and 0. The length check above keeps i + 2
    // in range.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        auto hi = HexDigit(v[i + 1]), lo = HexDigit(v[i + 2]);
        if (!hi || !lo) return std::nullopt;
        channel[i / 2] = float(*hi * 16 + *lo) / 255.0f;
    }
    return glm::vec4(channel[0], channel[1], channel[2], channel[3]);
}

std::optional<int> ParseSize(std::string_view v) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must fill the whole value, so "12px" fails, as do zero, negatives and overflow.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return std::nullopt;
    return n;
}

struct Parser {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> colors;
    std::vector<int> sizes;

    void Add(std::string_view text) {
        if (text.empty()) return;
        glm::vec4 c = colors.back();
        int s = sizes.back();
        // Text from a refused tag has the look of the run before it and joins it here.
        if (!runs.empty() && runs.back().color == c && runs.back().fontSize == s) runs.back().text += text;
        else runs.push_back(TextRun{std::string(text), c, s});
    }

    // True when the tag was understood and applied; nothing changes otherwise.
    bool Tag(std::string_view tag) {
        if (tag == "/color") {
            // The bottom entry is the label's base look and must stay, as Add reads back()
            // unchecked.
            if (colors.size() < 2) return false;
            colors.pop_back();
            return true;
        }
        if (tag == "/size") {
            if (sizes.size() < 2) return false;
            sizes.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            // Alpha comes from the base colour, not from an enclosing colour tag.
            auto c = ParseColor(tag.substr(6), colors.front().a);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (tag.starts_with("size=")) {
            auto s = ParseSize(tag.substr(5));
            if (!s) return false;
            sizes.push_back(*s);
            return true;
        }
        return false;
    }
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, glm::vec4 baseColor, int baseSize) {
    Parser p;
    p.colors.push_back(baseColor);
    p.sizes.push_back(baseSize);
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') { ++i; continue; }
        size_t close = text.find('>', i + 1);
        // Without another '>' no later tag can be complete; the rest is added after the loop.
        if (close == std::string_view::npos) break;
        // Text before a tag keeps the look it had; a tag that is not markup stays plain text.
        p.Add(text.substr(plainStart, i - plainStart));
        plainStart = i;
        // A refused tag skips only its '<', so in "a < b <size=20>" the real tag is still found.
        if (p.Tag(text.substr(i + 1, close - i - 1))) plainStart = i = close + 1;
        else ++i;
    }
    p.Add(text.substr(plainStart));
    return p.runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text, glm::vec4(1), 1)) out += run.text;
    return out;
}

} // namespace korvath
