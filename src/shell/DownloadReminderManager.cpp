/*
 * Keeps the download reminder's text and visibility, opening it on the consent notice and starting
 * the download once the player proceeds.
 */
#include "shell/DownloadReminderManager.h"

#include <fmt/format.h>

#include "data/content/UnitPrefabAddressableManager.h"
#include "platform/core/ComponentType.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DownloadReminderManager);

void DownloadReminderManager::Awake() {
    // Only the instance, the latest reminder, answers the notice.
    if (instance) instance->consentNeeded_.Cancel();
    instance = this;
    consentNeeded_ = UnitPrefabAddressableManager::onDownloadConsentNeeded.SubscribeScoped(
        [self = Ref<DownloadReminderManager>(this)](int64_t size) {
            if (self) self->EnableDownloadReminderPanel(true, size);
        });
}

void DownloadReminderManager::EnableDownloadReminderPanel(bool _stat, int64_t _size) {
    panelShown = _stat;
    // Bytes to megabytes: 52428800 adds 50 and shows "50.0MB". A size of 0 leaves the total as it
    // was.
    downloadSize += float(double(_size) / 1024.0 / 1024.0);
    reminderText = fmt::format(
        "Download size <color=#FCD600>{:.1f}MB</color>\n\n<color=#ABABAB>Using data over a cellular network may incur "
        "additional fees.</color>",
        downloadSize);
}

void DownloadReminderManager::ButtonProceedDownload() {
    // Hides the reminder before the download starts, passing 0 so that the total does not grow.
    EnableDownloadReminderPanel(false, 0);
    if (UnitPrefabAddressableManager::instance) UnitPrefabAddressableManager::instance->DownloadUnitPrefabData();
}

} // namespace korvath
