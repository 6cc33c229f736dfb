#pragma once
// DownloadReminderManager: the login scene's reminder that asks the player
// before the unit content is downloaded, showing the size in megabytes. It
// opens when the unit content manager raises its consent notice.

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace korvath {

class DownloadReminderManager : public Behaviour {
public:
    // The latest one created; no duplicate check.
    static inline thread_local Ref<DownloadReminderManager> instance;

    // Megabytes shown; every call adds its size.
    float downloadSize = 0;
    // The reminder's state, which its panel and label display.
    bool panelShown = false;
    std::string reminderText;

    void Awake() override;

    void EnableDownloadReminderPanel(bool _stat, int64_t _size);
    void ButtonProceedDownload();

private:
    Subscription consentNeeded_;
};

} // namespace korvath
