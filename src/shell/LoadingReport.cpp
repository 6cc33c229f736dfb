/*
 * Forwards each call to the scene controller if one exists, so callers need no check.
 */
#include "shell/LoadingReport.h"

#include "shell/SceneController.h"

namespace korvath {

// The -1 can go straight into Progress: job numbers count up from 0, so no entry matches.
int32_t LoadingReport::StartJob(bool needVideo) {
    return SceneController::instance ? SceneController::instance->StartNewLoadingJob(false, needVideo) : -1;
}

void LoadingReport::Progress(int32_t job, float value) {
    if (SceneController::instance) SceneController::instance->UpdateJobProgress(job, value);
}

void LoadingReport::Status(const std::string& text) {
    if (SceneController::instance) SceneController::instance->UpdateLoadingProgressText(text);
}

void LoadingReport::ClearStatus() {
    if (SceneController::instance) SceneController::instance->ClearLoadingProgressText();
}

} // namespace korvath
