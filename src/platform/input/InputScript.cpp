/*
 * Turns a text scenario into a time-ordered list of events and replays that list into Input as a
 * clock advances. Load reads the whole file and hands it to Parse, which cuts it into lines, drops
 * comments and lets ParseLine fill one Event per line or give a reason for refusing it. PostDue
 * then walks the list with the cursor next_, relying on the order of times that Parse enforces.
 * The cursor only moves forward, so each event is posted once.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "platform/input/Input.h"

namespace korvath {

namespace {

// Reads the whole token as a finite number.
bool Number(const std::string& token, double& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    // The end check refuses trailing text such as "1.5s", and isfinite is needed because
    // from_chars also accepts "inf" and "nan".
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Reads a decimal integer that must fill the token; overflow fails too. For "3x" it returns false
// but has already written 3 to out, so callers must test the result first.
bool Whole(const std::string& token, int& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at whitespace, which also swallows the carriage return left at the end of a line with
// Windows line endings.
std::vector<std::string> Tokens(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// The reason a line is refused, empty when it is good.
std::string ParseLine(const std::vector<std::string>& t, InputScript::Event& e) {
    using Kind = InputScript::Event::Kind;
    if (t.size() < 2) return "expected TIME KIND ...";
    if (!Number(t[0], e.time) || e.time < 0) return fmt::format("bad time \"{}\" (seconds from the start)", t[0]);
    const std::string& kind = t[1];
    if (kind == "key") {
        e.kind = Kind::Key;
        if (t.size() != 3) return "expected TIME key NAME";
        e.key = InputScript::KeyNamed(t[2]);
        if (e.key == KeyCode::None) return fmt::format("unknown key \"{}\"", t[2]);
        return {};
    }
    if (kind == "down") e.kind = Kind::Down;
    else if (kind == "move") e.kind = Kind::Move;
    else if (kind == "up") e.kind = Kind::Up;
    else return fmt::format("unknown kind \"{}\" (down, move, up or key)", kind);
    double x = 0, y = 0;
    // The size test comes first so that t[2] and t[3] are read only when they exist.
    if (t.size() < 4 || !Number(t[2], x) || !Number(t[3], y)) return fmt::format("expected TIME {} X Y", kind);
    e.point = {float(x), float(y)};
    // Without a fifth token the finger keeps its default of -1, which PostDue treats as the mouse.
    if (t.size() == 4) return {};
    if (t[4] != "touch" || t.size() > 6) return "after X Y only \"touch [ID]\" may follow";
    e.finger = 0;
    // A negative id is refused because it would be replayed as the mouse. "0.5 down 100 200 touch
    // 2" gives finger 2, and a bare "touch" gives finger 0.
    if (t.size() == 6 && (!Whole(t[5], e.finger) || e.finger < 0)) return fmt::format("bad finger id \"{}\"", t[5]);
    return {};
}

} // namespace

KeyCode InputScript::KeyNamed(std::string_view name) {
    // The cast relies on KeyCode using the character codes of lowercase letters and digits;
    // uppercase names are not matched.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<KeyCode>(name[0]);
    static const std::pair<std::string_view, KeyCode> kNames[] = {
        {"escape", KeyCode::Escape}, {"space", KeyCode::Space}, {"return", KeyCode::Return},
        {"enter", KeyCode::Return}, {"tab", KeyCode::Tab}, {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete}, {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}, {"lshift", KeyCode::LeftShift},
        {"rshift", KeyCode::RightShift}, {"lctrl", KeyCode::LeftControl}, {"rctrl", KeyCode::RightControl},
        {"lalt", KeyCode::LeftAlt}, {"ralt", KeyCode::RightAlt},
    };
    for (const auto& [n, key] : kNames)
        if (n == name) return key;
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        std::string digits(name.substr(1));
        // Needs F1 to F12 to be consecutive in KeyCode: "f3" becomes F1 + 2.
        if (Whole(digits, n) && n >= 1 && n <= 12) return static_cast<KeyCode>(int(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    InputScript script;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;
        Event e;
        e.line = number;
        std::string reason = ParseLine(tokens, e);
        // Equal times pass and keep their file order.
        if (reason.empty() && !script.events_.empty() && e.time < script.events_.back().time)
            reason = fmt::format("time {} is before the line above's {}", tokens[0], script.events_.back().time);
        if (!reason.empty()) {
            error = fmt::format("{}:{}: {}", fileName, number, reason);
            // One bad line discards the events already read, so a caller never gets half a script.
            return std::nullopt;
        }
        script.events_.push_back(e);
    }
    return script;
}

glm::vec2 InputScript::ToScreen(glm::vec2 point, glm::vec2 screen, float unitsToPixels) {
    // Scales first, then flips y: with a factor of 1.5 on a 1920x1080 screen, (100, 200) becomes
    // (150, 780).
    return {point.x * unitsToPixels, screen.y - point.y * unitsToPixels};
}

void InputScript::PostDue(double now, glm::vec2 screen, float unitsToPixels) {
    // A clock summed from 1/60 s frames drifts by rounding: an event due on a
    // frame's boundary still lands on that frame.
    constexpr double kSlack = 1e-6;
    using Kind = Event::Kind;
    // Stops at the first event not yet due; after a long frame all overdue events are posted in
    // one call.
    for (; next_ < events_.size() && events_[next_].time <= now + kSlack; ++next_) {
        const Event& e = events_[next_];
        const glm::vec2 p = ToScreen(e.point, screen, unitsToPixels);
        switch (e.kind) {
            case Kind::Key:
                Input::PostKey(e.key, true);
                Input::PostKey(e.key, false);
                break;
            case Kind::Down:
            case Kind::Up: {
                const bool down = e.kind == Kind::Down;
                if (e.finger >= 0) {
                    if (down) Input::PostTouchDown(e.finger, p);
                    else Input::PostTouchUp(e.finger, p);
                } else {
                    // The move is queued ahead of the button change, so the pointer is in place
                    // when the button acts.
                    Input::PostMouseMove(p);
                    Input::PostMouseButton(0, down, p);
                }
                break;
            }
            case Kind::Move:
                if (e.finger >= 0) Input::PostTouchMove(e.finger, p);
                else Input::PostMouseMove(p);
                break;
        }
    }
}

} // namespace korvath
