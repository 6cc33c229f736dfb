#include "data/time/DateTimeManager.h"

#include "data/time/TimeText.h"
#include "platform/clock/Clock.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DateTimeManager);

void DateTimeManager::Awake() {
    if (!ClaimSingleton(*this, "DateTimeManager already exsists, destorying object!")) return;
    Synchronise();
}

void DateTimeManager::OnApplicationFocus(bool focus) {
    if (focus && instance.get() == this) Synchronise();
}

// The reference time is the device clock read a second time, so the
// difference stays near zero; a remote source would be read here instead.
void DateTimeManager::Synchronise() {
    serverTime = Clock::Now();
    serverClientTimeDiffetence = serverTime - Clock::Now();
}

DateTime DateTimeManager::GetSyncTime() {
    const int64_t difference = instance ? instance->serverClientTimeDiffetence : 0;
    return Clock::Now().AddSeconds(difference);
}

std::string DateTimeManager::GetSyncTimeString() { return TimeText::Format(GetSyncTime()); }

bool DateTimeManager::IsDifferentDay(std::string_view _lastTime) {
    if (_lastTime.empty()) return true;
    const auto last = TimeText::Parse(_lastTime);
    if (!last) {
        Log::Warning("DateTimeManager IsDifferentDay: not a stored time, counted as never: \"", _lastTime, "\"");
        return true;
    }
    return GetSyncTime().Date() > last->Date();
}

} // namespace korvath
