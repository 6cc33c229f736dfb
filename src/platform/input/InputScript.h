#pragma once
// InputScript: a scenario of timed pointer and key events read from a text
// file and played into Input the way the window's event pump feeds it, so a
// screen can be played in the real window without a person at it.
//
// One event a line: "TIME KIND ...", TIME in seconds from the start, "#"
// starts a comment, blank lines are skipped, times never go back.
//   TIME down X Y [touch [ID]]   press the left mouse button (or finger ID, 0 by default) at X, Y
//   TIME move X Y [touch [ID]]   move the mouse (or the finger) to X, Y
//   TIME up   X Y [touch [ID]]   release it at X, Y
//   TIME key  NAME               press and release a key (a, 0, escape, space, return, f3, left, ...)
// X, Y are canvas units of the 1280x720 reference screen from the top-left
// corner, y down (what a 1280x720 screenshot shows); they become pixels by
// the canvas scaler's factor for the window, so at 1280x720 they are pixels.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace korvath {

class InputScript {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Key };
        double time = 0;
        Kind kind = Kind::Move;
        glm::vec2 point{0, 0};  // reference units from the top-left corner
        int finger = -1;        // -1: the mouse
        KeyCode key = KeyCode::None;
        int line = 0;
    };

    // None, with "FILE:LINE: reason" in error, when the file cannot be read or a line is bad.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName, std::string& error);

    // Posts, in file order, every event not yet posted whose time is at most
    // `now` seconds, for a screen of `screen` pixels whose canvases draw
    // `unitsToPixels` pixels per reference unit.
    void PostDue(double now, glm::vec2 screen, float unitsToPixels);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

    // A reference point as screen pixels (origin bottom-left, y up).
    static glm::vec2 ToScreen(glm::vec2 point, glm::vec2 screen, float unitsToPixels);
    // The key a script names, KeyCode::None for an unknown name.
    static KeyCode KeyNamed(std::string_view name);

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

} // namespace korvath
