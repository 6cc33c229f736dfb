/*
 * Live captures form a per-thread stack linked through outer_, with innermost at its top:
 * construction pushes and destruction pops. The counting methods scan the lines gathered so far,
 * and text matching is case-sensitive.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>
#include <cassert>

namespace korvath {

namespace {
thread_local LogCapture* innermost = nullptr;
} // namespace

LogCapture::LogCapture(bool echo) : outer_(innermost), echo_(echo) { innermost = this; }

LogCapture::~LogCapture() {
    // Ending an outer capture first would leave innermost pointing at a destroyed object once the
    // inner one restores its outer_.
    assert(innermost == this && "log captures must end in the reverse order of their making, on their own thread");
    innermost = outer_;
}

LogCapture* LogCapture::Innermost() { return innermost; }

int LogCapture::Count(std::string_view text) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::Count(LogLevel level) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view substring) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(substring) != std::string::npos; });
}

} // namespace korvath
