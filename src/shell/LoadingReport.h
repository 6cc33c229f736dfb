#pragma once
// LoadingReport: how the start-up downloads tell the loading screen about
// their jobs and status texts; without a scene controller there is nothing to
// show and the calls do nothing.

#include <cstdint>
#include <string>

namespace korvath {

class LoadingReport {
public:
    // A job with no background objects; -1 when there is no scene controller.
    static int32_t StartJob(bool needVideo);
    static void Progress(int32_t job, float value);
    static void Status(const std::string& text);
    static void ClearStatus();
};

} // namespace korvath
