// The start-up downloads' loading reports: they reach the scene controller
// while it exists and go nowhere without one or after it is gone.

#include <gtest/gtest.h>

#include "data/content/LoadingReport.h"
#include "platform/core/GameObject.h"
#include "shell/SceneController.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using LoadingReportTest = test::WorldTest;

TEST_F(LoadingReportTest, WithoutAControllerTheReportsGoNowhere) {
    EXPECT_EQ(LoadingReport::StartJob(true), -1);
    LoadingReport::Progress(0, 0.5f);
    LoadingReport::Status("Downloading 50.0%");
    LoadingReport::ClearStatus();
    Frames(1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(LoadingReportTest, ReportsFeedTheControllersBarAndTextWhileItExists) {
    auto& sc = GameObject::Create("SceneController").AddComponent<SceneController>();
    const int32_t job = LoadingReport::StartJob(true);
    EXPECT_EQ(job, 0);
    EXPECT_TRUE(sc.GetLoadingState());
    EXPECT_TRUE(sc.loadingVideoPlaying);
    EXPECT_FALSE(sc.loadingBackgroundShown) << "download jobs show no background objects";

    LoadingReport::Status("Downloading 50.0%");
    EXPECT_EQ(sc.loadingProgressText, "Downloading 50.0%");
    LoadingReport::Progress(job, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.5f);
    LoadingReport::ClearStatus();
    EXPECT_TRUE(sc.loadingProgressText.empty());
    LoadingReport::Progress(job, 1.0f);
    EXPECT_TRUE(sc.jobs.empty());

    // A duplicate controller destroys itself and does not take the reports.
    GameObject::Create("SceneController2").AddComponent<SceneController>();
    Frames(1);
    EXPECT_EQ(LoadingReport::StartJob(false), 1);
    EXPECT_EQ(sc.jobs.Order(), std::vector<int32_t>{1});

    Destroy(sc.gameObject());
    Frames(1);
    EXPECT_EQ(LoadingReport::StartJob(false), -1) << "a destroyed controller takes no more reports";
}

} // namespace
} // namespace korvath
