/*
 * Grants items to the player's records and reveals them in a popup, checking both sides
 * separately. AddItem changes the records at once and queues hidden slots; ShowItem then opens the
 * panel and uncovers the slots over time, and CleanAnimation or the confirm button empties the
 * display without touching the records. The records and the sprite table are static, so the
 * fixture installs new ones for each test and drops them afterwards. Timing is checked by stepping
 * frames at 60 per second, with a few frames of slack around each half-second wait.
 */
#include "data/items/ItemObtainer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/content/ServerDataProcessor.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataSpriteData.h"
#include "data/time/LocalSpriteManager.h"
#include "meta/popups/ItemObtainerPopup.h"
#include "platform/input/Screen.h"
#include "platform/ui/UIDriver.h"
#include "shell/AudioPlayer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Item = DefinitionManager::Item;
using ItemType = DefinitionManager::ItemType;
using P = UserDataProcessor;

constexpr const char* kConfirmPath = "ItemObtainer/ItemObtainerPanel/ButtonConfirm";

// The middle field is a unit ID, which matters for fragments; coins pass 0. Counts may be
// negative, which makes the item a spend.
Item Coin(int32_t count) { return {ItemType::Coin, 0, count}; }
Item Fragment(int32_t unit, int32_t count) { return {ItemType::Fragment, unit, count}; }

// A new player's records, the item images and the popup as the start-up scene
// builds it, on a 720p screen. The audio player knows no sounds, so every
// one-shot it is asked for leaves a warning to count.
class ItemObtainerTest : public test::WorldTest {
protected:
    ItemObtainerTest() {
        Screen::SetSize(1280, 720);
        FreshRecords();
        auto sprites = std::make_shared<ServerDataSpriteData>();
        // Units 101 and 602 are the ones the tests grant, so their fragments find an image of
        // their own.
        sprites->fragmentSpriteList = {{ServerDataSpriteData::kPlaceholderID, "frag/unknown"},
                                       {101, "frag/101"},
                                       {602, "frag/602"}};
        ServerDataProcessor::serverDataSpriteData = sprites;

        GameObject& sprite = GameObject::Create("LocalSpriteManager");
        // The object stays inactive until the list is filled, so whatever the component does on
        // activation sees all six images. The audio player below is set up in the same way.
        sprite.SetActive(false);
        auto& manager = sprite.AddComponent<LocalSpriteManager>();
        for (const char* name : {"exp", "coin", "gem", "commonfrag", "explorepass", "trainingpass"})
            manager.miscIconList.push_back({name, std::string("icon/") + name});
        sprite.SetActive(true);

        GameObject& audio = GameObject::Create("AudioPlayer");
        audio.SetActive(false);
        auto& player = audio.AddComponent<AudioPlayer>();
        player.loadContentSounds = false;
        player.gameplayControlAudioMaxCount = 0;
        audio.SetActive(true);

        obtainer_ = &ItemObtainerPopup::Build();
        clears_ = ItemObtainer::onItemDisplayCleared.SubscribeScoped([this] { ++cleared_; });
        Frames(1);
    }
    // These statics outlive the fixture. Clearing them keeps one test's amounts and images out of
    // the next.
    ~ItemObtainerTest() override {
        FreshRecords();
        P::dataUser.reset();
        P::dataAlbum.reset();
        P::dataInventory.reset();
        ServerDataProcessor::serverDataSpriteData.reset();
    }

    // Swaps in new record objects, so amounts start from zero again. Slots already queued are not
    // touched; a test that wants both gone also calls CleanAnimation.
    static void FreshRecords() {
        P::dataUser = std::make_shared<DataUser>();
        P::dataAlbum = std::make_shared<DataAlbum>();
        P::dataInventory = std::make_shared<DataInventory>();
    }

    ItemObtainer& obtainer() { return *obtainer_; }
    const std::vector<Ref<ItemObtainerSlot>>& slots() { return obtainer_->itemSlotList(); }
    // One entry per queued slot, in queue order. A slot whose object is gone counts as not shown.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (const auto& slot : slots()) shown.push_back(slot && slot->gameObject().activeSelf());
        return shown;
    }
    bool PanelShown() { return obtainer_->itemObtainerPanel->activeSelf(); }
    bool CloseShown() { return obtainer_->closeButton->gameObject().activeSelf(); }
    bool Dragging() { return obtainer_->itemObtainerScrollView->horizontal; }
    RectTransform& Content() { return *obtainer_->itemObtainerContent; }
    // Steps until the reveal has ended; the number of frames it took.
    int FramesUntilRevealEnds() {
        int frames = 0;
        // The cap of 600 frames, ten seconds, turns a reveal that never ends into a failed check
        // instead of a hang. The result is 0 when no reveal is running.
        while (obtainer_->isShowing() && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Counts from the start of the test and is never reset, so the expected numbers add up over
    // several reveals.
    int Clicks() { return log_.Count("AudioPlayer does not have audio clip(name) to playOneShot: click"); }
    // Presses and releases at the centre of the 1280x720 screen. This takes two frames, which the
    // timing of a tapped reveal has to include.
    void Tap() {
        UIDriver::PointerDown({640, 360});
        UIDriver::PointerUp({640, 360});
    }

    Ref<ItemObtainer> obtainer_;
    int cleared_ = 0;
    // Declared last and so destroyed first: the subscription ends before the counter that its
    // callback increments.
    Subscription clears_;
};

TEST_F(ItemObtainerTest, EachItemTypeChangesItsRecordAndQueuesOneHiddenSlot) {
    const struct {
        Item item;
        // Looks the record up when called, not when the table is built, so it reads the records
        // that FreshRecords has just installed.
        std::function<int32_t()> read;
        int32_t expected;
        const char* sprite;  // nullptr: no slot
    } cases[] = {
        {{ItemType::Exp, 0, 150}, [] { return P::dataUser->ReadRemainingExp(); }, 150, "icon/exp"},
        {Coin(1200), [] { return P::dataInventory->ReadCoinAmount(); }, 1200, "icon/coin"},
        {{ItemType::Gem, 0, 30}, [] { return P::dataInventory->ReadGemCount(); }, 30, "icon/gem"},
        {Fragment(101, 5), [] { return P::dataInventory->ReadFragmentCount(101); }, 5, "frag/101"},
        {{ItemType::CommonFragment, 0, 7}, [] { return P::dataInventory->ReadCommonFragCount(); }, 7, "icon/commonfrag"},
        {{ItemType::ExplorePass, 0, 2}, [] { return P::dataInventory->ReadExplorePassCount(); }, 2, "icon/explorepass"},
        {{ItemType::TrainingPass, 0, 3}, [] { return P::dataInventory->ReadTrainingPassCount(); }, 3,
         "icon/trainingpass"},
        // Nothing and unknown types grant nothing and show nothing, whatever their fields say.
        {{ItemType::Nothing, 101, 40}, [] { return P::dataInventory->ReadFragmentCount(101); }, 0, nullptr},
        {{ItemType(42), 0, 40}, [] { return P::dataInventory->ReadCoinAmount(); }, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.item.itemType));
        FreshRecords();
        // Drops the slot left by the previous case, so the list below holds this case's slot or
        // nothing.
        obtainer().CleanAnimation();
        obtainer().AddItem(c.item);
        EXPECT_EQ(c.read(), c.expected);
        if (!c.sprite) {
            EXPECT_TRUE(slots().empty());
            continue;
        }
        ASSERT_EQ(slots().size(), 1u);
        EXPECT_EQ(slots()[0]->itemImage->sprite, c.sprite);
        EXPECT_EQ(slots()[0]->itemText->text, std::to_string(c.item.itemCount));
        EXPECT_FALSE(slots()[0]->gameObject().activeSelf()) << "hidden until revealed";
        EXPECT_EQ(slots()[0]->transform().parent(), &Content().transform());
    }
    EXPECT_FALSE(PanelShown()) << "granting alone opens nothing";
    // A one-shot sound would also log a warning here, so this shows that granting plays no click
    // either.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(ItemObtainerTest, AFragmentOfANewUnitUnlocksItAtLevelOneOnlyOnce) {
    obtainer().AddItem(Fragment(602, 10));
    EXPECT_EQ(P::dataInventory->ReadFragmentCount(602), 10);
    ASSERT_TRUE(P::dataAlbum->ContainUnit(602));
    EXPECT_EQ(P::dataAlbum->ReadUnitLevel(602), 1);

    // Moves the level away from 1, so a second unlock would be noticed as a fall back to level
    // one.
    P::dataAlbum->ModifyUnitLevel(602, 3);
    obtainer().AddItem(Fragment(602, 4));
    EXPECT_EQ(P::dataInventory->ReadFragmentCount(602), 14);
    EXPECT_EQ(P::dataAlbum->ReadUnitLevel(602), 3);
    EXPECT_EQ(P::dataAlbum->unitData.size(), 1u);
    // Two grants of the same unit stay two slots; only the record adds them up, 10 + 4 = 14.
    EXPECT_EQ(slots().size(), 2u);
}

TEST_F(ItemObtainerTest, RefusedSpendsKeepTheirSlotsAndTheRestIsStillGranted) {
    // The records start empty, so the three spends are refused. The coin total must be 20 and not
    // -30, which shows that a refused item neither goes through nor stops the list.
    obtainer().AddItem({Coin(-50), {ItemType::Gem, 0, -1}, Fragment(101, -5), Coin(20)});
    EXPECT_EQ(P::dataInventory->ReadCoinAmount(), 20);
    EXPECT_EQ(P::dataInventory->ReadGemCount(), 0);
    EXPECT_EQ(log_.Count("Not enough coin"), 1);
    EXPECT_EQ(log_.Count("Not enough gem"), 1);
    // Refused fragments give no unit.
    EXPECT_FALSE(P::dataAlbum->ContainUnit(101));
    std::vector<std::string> texts;
    for (const auto& slot : slots()) texts.push_back(slot->itemText->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"-50", "-1", "-5", "20"}));
}

TEST_F(ItemObtainerTest, WithoutItsRecordOrImageTableAnItemIsHandledSafely) {
    // No sprite table: the fragment is granted with an empty image.
    ServerDataProcessor::serverDataSpriteData.reset();
    obtainer().AddItem(Fragment(101, 3));
    EXPECT_EQ(P::dataInventory->ReadFragmentCount(101), 3);
    ASSERT_EQ(slots().size(), 1u);
    EXPECT_EQ(slots()[0]->itemImage->sprite, "");
    EXPECT_TRUE(log_.Contains("no sprite table"));

    // Save data not loaded yet: nothing to grant into, so no slot either.
    P::dataInventory.reset();
    obtainer().AddItem(Coin(100));
    // The one slot is still the fragment's from above; the refused coins added none.
    EXPECT_EQ(slots().size(), 1u);
    EXPECT_TRUE(log_.Contains("item not granted"));
}

TEST_F(ItemObtainerTest, NothingAndTwoCoinsRevealTwoSlotsHalfASecondApart) {
    obtainer().AddItem({{ItemType::Nothing, 0, 0}, Coin(100), Coin(50)});
    EXPECT_EQ(P::dataInventory->ReadCoinAmount(), 150);
    obtainer().ShowItem();
    EXPECT_TRUE(PanelShown());
    // The first slot appears inside ShowItem itself, before any frame has run.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(CloseShown());
    EXPECT_FALSE(Dragging());

    // A wait of half a second is 30 frames. Checking at 27 and again at 33 leaves three frames of
    // slack on either side.
    Frames(27);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    Frames(6);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(obtainer().revealedCount(), 2);
    // The reveal waits out the last slot's half second before the button comes.
    EXPECT_TRUE(obtainer().isShowing());
    EXPECT_FALSE(CloseShown());
    // Now 66 frames in, past the two waits of 30 that two slots need.
    Frames(33);
    EXPECT_FALSE(obtainer().isShowing());
    EXPECT_TRUE(CloseShown());
    EXPECT_TRUE(Dragging());
    EXPECT_TRUE(PanelShown()) << "open until the player confirms";
}

TEST_F(ItemObtainerTest, ATapShowsEverySlotAndTheCloseButtonFollowsTheCurrentWait) {
    obtainer().AddItem({Coin(1), Coin(2), Coin(3)});
    obtainer().ShowItem();
    Frames(5);
    Tap();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(obtainer().revealedCount(), 3);
    EXPECT_EQ(Clicks(), 1 + 3) << "one click per slot on the tap";

    // Seven frames have passed; the first wait has about 23 to go.
    const int frames = FramesUntilRevealEnds();
    // A tap uncovers the slots but does not shorten the wait in progress: 30 - 7 = 23 frames, give
    // or take three.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 26);
    // The reveal ends one frame before the button appears, so code that watches isShowing must not
    // expect the button yet.
    EXPECT_FALSE(CloseShown());
    Frames(1);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(Clicks(), 4);
}

TEST_F(ItemObtainerTest, ASecondShowItemJoinsTheRunningReveal) {
    obtainer().AddItem({Coin(1), Coin(2)});
    obtainer().ShowItem();
    // Must neither start a second run nor uncover the next slot early; either would show as an
    // extra click.
    obtainer().ShowItem();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Clicks(), 1);

    // A grant during the reveal is shown by the same run, after the others.
    Frames(10);
    obtainer().AddItem(Coin(3));
    obtainer().ShowItem();
    // 10 + 23 = 33 frames since the start: the second slot is due at 30 and the third at 60.
    Frames(23);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    Frames(30);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Clicks(), 3);
    // The late slot gets a full wait too: shown at about frame 60, it holds the reveal until about
    // 90, some 27 frames from here.
    EXPECT_GT(FramesUntilRevealEnds(), 20);
}

TEST_F(ItemObtainerTest, TheRowSlidesLeftUntilCentredOrUntilTheRevealEnds) {
    // How far the row moves in one frame at 60 frames per second.
    constexpr float kStep = ItemObtainer::kScrollSpeed / 60;
    const struct {
        int slots;
        bool tap;
        float width;  // of the row with every slot shown
    } cases[] = {
        // A short row is as wide as the view.
        {3, false, ItemObtainerPopup::kViewportWidth},
        {8, false, 2 * ItemObtainerPopup::kRowPadding + 8 * ItemObtainerPopup::kSlotWidth +
                       7 * ItemObtainerPopup::kSlotSpacing},
        // Tapped at once: the reveal ends after half a second, before the row is centred.
        {8, true, 1600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots" << (c.tap ? ", tapped" : ""));
        obtainer().CleanAnimation();
        Frames(1);
        EXPECT_EQ(Content().anchoredPosition.x, 0);
        for (int i = 0; i < c.slots; ++i) obtainer().AddItem(Coin(1));
        obtainer().ShowItem();
        if (c.tap) Tap();
        float last = Content().anchoredPosition.x;
        while (obtainer().isShowing()) {
            Frames(1);
            const float step = last - Content().anchoredPosition.x;
            last = Content().anchoredPosition.x;
            // In each frame the row either stands still or moves left by one whole step, so a jump
            // or a move to the right fails here.
            ASSERT_TRUE(std::abs(step) < 1e-3f || std::abs(step - kStep) < 1e-2f) << "step " << step;
            ASSERT_FALSE(Dragging());
        }
        EXPECT_FLOAT_EQ(Content().rect().width, c.width);
        if (c.tap) {
            // The centre is half the width, -800 for this row, and the cut reveal must stop short
            // of it. The next bound asks for real movement: at least half of what one interval at
            // full speed covers, less two steps.
            EXPECT_GT(last, -0.5f * c.width);
            EXPECT_LT(last, -0.5f * ItemObtainer::kScrollSpeed * ItemObtainer::kRevealInterval + 2 * kStep);
        } else {
            // The row stops on the first step that reaches or passes the centre, so it may
            // overshoot by one step at most. The 0.01 absorbs rounding.
            EXPECT_LE(last, -0.5f * c.width);
            EXPECT_GT(last, -0.5f * c.width - kStep - 0.01f);
        }
        Frames(1);
        EXPECT_TRUE(Dragging());
    }
}

TEST_F(ItemObtainerTest, TheConfirmButtonClosesAndClearsThePopup) {
    obtainer().AddItem({Coin(5), Coin(6)});
    obtainer().ShowItem();
    EXPECT_FALSE(UIDriver::Click(kConfirmPath)) << "no confirm while revealing";
    FramesUntilRevealEnds();
    Frames(1);
    // A copy, because slots() returns the live list, which the confirm empties. The copied Refs
    // let the test see the slot objects go.
    const std::vector<Ref<ItemObtainerSlot>> old = slots();
    ASSERT_TRUE(UIDriver::Click(kConfirmPath));

    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(CloseShown());
    EXPECT_TRUE(slots().empty());
    EXPECT_EQ(obtainer().revealedCount(), 0);
    EXPECT_EQ(Content().anchoredPosition.x, 0);
    EXPECT_EQ(cleared_, 1);
    // The list is empty at once, but the slot objects are checked only after a frame, when their
    // destruction has taken effect.
    Frames(1);
    for (const auto& slot : old) EXPECT_FALSE(slot) << "destroyed";
    EXPECT_EQ(P::dataInventory->ReadCoinAmount(), 11) << "closing only clears the display";

    // The next popup starts from scratch.
    obtainer().AddItem(Coin(1));
    obtainer().ShowItem();
    EXPECT_EQ(Shown(), std::vector<bool>{true});
    EXPECT_TRUE(PanelShown());
}

TEST_F(ItemObtainerTest, GrantingAndClearingAtOnceLeavesOnlyTheSaveDataChanged) {
    obtainer().AddItem({Fragment(101, 20), {ItemType::CommonFragment, 0, 3}});
    obtainer().CleanAnimation();
    EXPECT_EQ(P::dataInventory->ReadFragmentCount(101), 20);
    EXPECT_TRUE(P::dataAlbum->ContainUnit(101));
    EXPECT_TRUE(slots().empty());
    EXPECT_FALSE(PanelShown());
    // Clearing raises the event even though the popup was never opened.
    EXPECT_EQ(cleared_, 1);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ItemObtainerTest, ClosingDuringARevealLetsTheNextPopupRevealAtOnce) {
    obtainer().AddItem({Coin(1), Coin(2), Coin(3)});
    obtainer().ShowItem();
    Frames(3);
    obtainer().CleanAnimation();
    EXPECT_FALSE(obtainer().isShowing());
    // A cut reveal gives dragging back at once, while one that runs out does so a frame later.
    EXPECT_TRUE(Dragging());

    obtainer().AddItem(Coin(4));
    obtainer().ShowItem();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Shown(), std::vector<bool>{true});
    // The cut reveal never brings the button up over the new one.
    Frames(28);
    EXPECT_FALSE(CloseShown());
    FramesUntilRevealEnds();
    Frames(1);
    EXPECT_TRUE(CloseShown());
}

TEST_F(ItemObtainerTest, ASecondManagerDestroysItselfWithItsPopup) {
    Ref<ItemObtainer> second = &ItemObtainerPopup::Build();
    // The duplicate is noticed while it is being built, before any frame runs; its object is gone
    // a frame later.
    EXPECT_EQ(log_.Count("ItemObtainer already exsists, destorying object!"), 1);
    Frames(1);
    EXPECT_FALSE(second);
    // The first manager must stay the registered instance and still accept items, so the
    // duplicate's removal may not clear the shared pointer.
    EXPECT_EQ(ItemObtainer::instance.get(), obtainer_.get());
    obtainer().AddItem(Coin(1));
    EXPECT_EQ(slots().size(), 1u);
}

} // namespace
} // namespace korvath
