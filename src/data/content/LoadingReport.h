#pragma once
// LoadingReport: how the start-up downloads report their jobs and status texts
// to whoever shows the loading screen (the scene controller attaches itself).
// With nobody attached, or once the one attached is gone, the calls do nothing.

#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace korvath {

class LoadingReport {
public:
    // What shows the reports: the loading bar's jobs and the text under it.
    class Sink {
    public:
        virtual int32_t StartNewLoadingJob(bool needBG, bool needVideo) = 0;
        virtual void UpdateJobProgress(int32_t _id, float _value) = 0;
        virtual void UpdateLoadingProgressText(const std::string& _content) = 0;
        virtual void ClearLoadingProgressText() = 0;

    protected:
        ~Sink() = default;
    };

    // The reports go to sink for as long as owner (the object that is the sink) exists.
    static void Attach(Object& owner, Sink& sink);

    // A job with no background objects; -1 when nobody is attached.
    static int32_t StartJob(bool needVideo);
    static void Progress(int32_t job, float value);
    static void Status(const std::string& text);
    static void ClearStatus();

private:
    static Sink* Current();

    static inline thread_local Ref<Object> owner_;
    static inline thread_local Sink* sink_ = nullptr;
};

} // namespace korvath
