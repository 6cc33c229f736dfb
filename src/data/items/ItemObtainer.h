#pragma once
// ItemObtainer: the one place where rewards become changes of the player's
// save data. Each granted item also queues a slot of the obtained-items
// popup, which ShowItem then reveals slot by slot until the player closes it.
// A long-lived manager that keeps its popup across scene loads.

#include <string>
#include <string_view>
#include <vector>

#include "data/items/DefinitionManager.h"
#include "data/items/ItemObtainerSlot.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace korvath {

class ItemObtainer : public Behaviour {
public:
    using Item = DefinitionManager::Item;
    using ItemType = DefinitionManager::ItemType;

    static inline thread_local Ref<ItemObtainer> instance;

    // Raised when the popup has been closed and cleared: the mission list
    // refreshes its progress and the daily login panel closes.
    static inline thread_local Event<> onItemDisplayCleared;
    // Raised for every slot revealed: the audio player plays kRevealSound.
    static inline thread_local Event<> onSlotRevealed;

    // Game seconds between two revealed slots.
    static constexpr float kRevealInterval = 0.5f;
    // Content units per game second the slot row scrolls left while revealing.
    static constexpr float kScrollSpeed = 750;
    // Played as a one-shot for every slot shown (see onSlotRevealed).
    static constexpr std::string_view kRevealSound = "click";

    // The popup's parts (ItemObtainerPopup builds them).
    Ref<GameObject> itemObtainerPanel;
    // The horizontally scrolling row the slots are created in, and its scroll view.
    Ref<RectTransform> itemObtainerContent;
    Ref<ScrollRect> itemObtainerScrollView;
    Ref<Button> closeButton;
    Ref<ItemObtainerSlot> itemObtainerSlotTemplate;

    static void Describe(auto& f) {
        f("itemObtainerPanel", &ItemObtainer::itemObtainerPanel);
        f("itemObtainerContent", &ItemObtainer::itemObtainerContent);
        f("itemObtainerScrollView", &ItemObtainer::itemObtainerScrollView);
        f("closeButton", &ItemObtainer::closeButton);
        f("itemObtainerSlotTemplate", &ItemObtainer::itemObtainerSlotTemplate);
    }

    void Awake() override;
    void OnDisable() override;

    // Grants each item at once, in list order, and queues a hidden slot for
    // every item of a known type. Callers then call ShowItem().
    void AddItem(const std::vector<Item>& _items);
    void AddItem(const Item& _item);
    // Opens the popup and reveals the queued slots; ignored while a reveal runs
    // (slots queued meanwhile are revealed by the running one).
    void ShowItem();
    // Closes the popup and drops every slot.
    void CleanAnimation();
    void ButtonCloseItemObtainer();

    // Slots created since the popup was last closed, in creation order.
    const std::vector<Ref<ItemObtainerSlot>>& itemSlotList() const { return itemSlotList_; }
    int revealedCount() const { return revealedCount_; }
    bool isShowing() const { return isShowing_; }

private:
    void ObtainItem(const Item& _item);
    bool SaveDataReady(ItemType _itemType) const;
    static std::string ItemSprite(const Item& _item);
    void CreateSlot(const std::string& _sprite, int32_t _itemCount);
    void RevealSlot(Ref<ItemObtainerSlot> _slot);
    void StopReveal();

    Routine IEShowItem();
    Routine IESkipShowItem();
    Routine IEScrollContent();

    std::vector<Ref<ItemObtainerSlot>> itemSlotList_;
    int revealedCount_ = 0;
    bool isShowing_ = false;
    RoutineHandle showRoutine_;
    RoutineHandle skipRoutine_;
    RoutineHandle scrollRoutine_;
    Subscription closeClick_;
    bool warnedNoSlotParts_ = false;
};

} // namespace korvath
