#pragma once
// LogCapture: records every line logged on this thread while it lives, so a
// test can check that a warning was logged, and how often. Captures nest and
// the innermost records; captured lines skip the console unless echo is set.

#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace korvath {

class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines whose whole text is `text`.
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;
    // True when some line's text contains `substring`.
    bool Contains(std::string_view substring) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    static LogCapture* Innermost();

    std::vector<LogLine> lines_;
    LogCapture* outer_;
    bool echo_;
};

} // namespace korvath
