/*
 * Forwards loading progress to one attached sink per thread. Every report goes through Current,
 * which looks at the owner again each time.
 */
#include "data/content/LoadingReport.h"

namespace korvath {

void LoadingReport::Attach(Object& owner, Sink& sink) {
    owner_ = &owner;
    sink_ = &sink;
}

// sink_ is a plain pointer that cannot tell when its object is gone, so owner_ must be tested
// before it is used.
LoadingReport::Sink* LoadingReport::Current() { return owner_ ? sink_ : nullptr; }

int32_t LoadingReport::StartJob(bool needVideo) {
    Sink* sink = Current();
    return sink ? sink->StartNewLoadingJob(false, needVideo) : -1;
}

void LoadingReport::Progress(int32_t job, float value) {
    if (Sink* sink = Current()) sink->UpdateJobProgress(job, value);
}

void LoadingReport::Status(const std::string& text) {
    if (Sink* sink = Current()) sink->UpdateLoadingProgressText(text);
}

void LoadingReport::ClearStatus() {
    if (Sink* sink = Current()) sink->ClearLoadingProgressText();
}

} // namespace korvath
