// The end panel's defeat advice: the texts come from the content package the
// world runs on, more of them than the panel shows, unless the HUD has its own.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/hud/EndPanel.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "data/content/DefeatAdvice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class EndPanelTest : public test::WorldTest {
protected:
    UIManager& Build(std::vector<std::string> ownAdvice = {}) {
        GameObject& manager = GameObject::Create("GameManager");
        manager.SetActive(false);
        UIManager& ui = manager.AddComponent<UIManager>();
        ui.proposal = std::move(ownAdvice);
        RectTransform& canvas = RectTransform::Create("GamePlayHud");
        canvas.gameObject().AddComponent<Canvas>();
        EndPanel::Build(HudParts{manager, ui, canvas.transform(), canvas.transform(), HudWidgets::builder()});
        return ui;
    }
};

TEST_F(EndPanelTest, TheDefeatAdviceComesFromTheContentPackage) {
    UseContent(KORVATH_SOURCE_CONTENT_DIR);
    UIManager& ui = Build();
    EXPECT_EQ(ui.proposal, DefeatAdvice::Load(KORVATH_SOURCE_CONTENT_DIR));
    EXPECT_GT(ui.proposal.size(), size_t(UIManager::kProposalSlots));
    EXPECT_EQ(ui.proposal_text.size(), size_t(UIManager::kProposalSlots));
}

TEST_F(EndPanelTest, TheHudsOwnAdviceIsKept) {
    UseContent(KORVATH_SOURCE_CONTENT_DIR);
    UIManager& ui = Build({"Hold the line."});
    EXPECT_EQ(ui.proposal, std::vector<std::string>{"Hold the line."});
}

} // namespace
} // namespace korvath
