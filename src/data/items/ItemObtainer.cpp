#include "data/items/ItemObtainer.h"

#include "data/content/ServerDataProcessor.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataSpriteData.h"
#include "data/time/LocalSpriteManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ItemObtainer);

void ItemObtainer::Awake() {
    if (!ClaimSingleton(*this, "ItemObtainer already exsists, destorying object!")) return;
    if (closeButton) {
        closeButton->gameObject().SetActive(false);
        closeClick_ = closeButton->onClick.SubscribeScoped([this] { ButtonCloseItemObtainer(); });
    }
}

// Deactivation stops the routines; without this the popup could never be shown again.
void ItemObtainer::OnDisable() { StopReveal(); }

void ItemObtainer::AddItem(const std::vector<Item>& _items) {
    for (const Item& item : _items) ObtainItem(item);
}

void ItemObtainer::AddItem(const Item& _item) { ObtainItem(_item); }

// One item: its slot first, then the change of the save data. A refusal by the
// save data (a negative amount beyond the balance) is logged there; the slot stays.
void ItemObtainer::ObtainItem(const Item& _item) {
    switch (_item.itemType) {
        case ItemType::Exp:
        case ItemType::Coin:
        case ItemType::Gem:
        case ItemType::Fragment:
        case ItemType::CommonFragment:
        case ItemType::ExplorePass:
        case ItemType::TrainingPass: break;
        default: return;  // Nothing, or a type this game does not know
    }
    if (!SaveDataReady(_item.itemType)) {
        Log::Warning("ItemObtainer: save data not loaded, item not granted: type ", int(_item.itemType), ", count ",
                     _item.itemCount);
        return;
    }
    CreateSlot(ItemSprite(_item), _item.itemCount);

    using P = UserDataProcessor;
    switch (_item.itemType) {
        case ItemType::Exp: P::dataUser->AddUserExp(_item.itemCount); break;
        case ItemType::Coin: P::dataInventory->AddCoin(_item.itemCount); break;
        case ItemType::Gem: P::dataInventory->AddGem(_item.itemCount); break;
        case ItemType::Fragment:
            // A fragment of a unit not owned yet unlocks it at level 1, unless the
            // fragments were refused (a spend can never give a unit).
            if (P::dataInventory->AddFragment(_item.fragID, _item.itemCount) && !P::dataAlbum->ContainUnit(_item.fragID))
                P::dataAlbum->AddUnit(_item.fragID, 1);
            break;
        case ItemType::CommonFragment: P::dataInventory->AddCommonFrag(_item.itemCount); break;
        case ItemType::ExplorePass: P::dataInventory->AddExplorePass(_item.itemCount); break;
        case ItemType::TrainingPass: P::dataInventory->AddTrainingPass(_item.itemCount); break;
        default: break;
    }
}

bool ItemObtainer::SaveDataReady(ItemType _itemType) const {
    using P = UserDataProcessor;
    switch (_itemType) {
        case ItemType::Exp: return P::dataUser != nullptr;
        case ItemType::Fragment: return P::dataInventory && P::dataAlbum;
        default: return P::dataInventory != nullptr;
    }
}

std::string ItemObtainer::ItemSprite(const Item& _item) {
    if (_item.itemType != ItemType::Fragment) return LocalSpriteManager::ReadItemSprite(_item.itemType);
    if (const auto& sprites = ServerDataProcessor::serverDataSpriteData) return sprites->ReadFragmentSprite(_item.fragID);
    Log::Warning("ItemObtainer: no sprite table for the fragment image of unit: ", _item.fragID);
    return "";
}

void ItemObtainer::CreateSlot(const std::string& _sprite, int32_t _itemCount) {
    if (!itemObtainerSlotTemplate || !itemObtainerContent) {
        if (!warnedNoSlotParts_)
            Log::Warning("ItemObtainer on \"", name(), "\": no slot template or content area, items are granted unseen");
        warnedNoSlotParts_ = true;
        return;
    }
    GameObject& copy = Instantiate(itemObtainerSlotTemplate->gameObject(), &itemObtainerContent->transform());
    copy.SetActive(false);  // hidden until revealed
    Ref<ItemObtainerSlot> slot = copy.GetComponent<ItemObtainerSlot>();
    slot->AssignItemObtainerSlotData(_sprite, std::to_string(_itemCount));
    itemSlotList_.push_back(slot);
}

void ItemObtainer::RevealSlot(Ref<ItemObtainerSlot> _slot) {
    if (_slot) _slot->gameObject().SetActive(true);
    onSlotRevealed.Raise();
}

void ItemObtainer::ShowItem() {
    if (isShowing_) return;
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("ItemObtainer on \"", name(), "\" is inactive: the popup cannot be shown");
        return;
    }
    // The reveal marks itself running and starts skip and scroll at once; they
    // are started ahead of it here so that in every later frame they see the
    // reveal's state before it changes (the close button comes up the frame
    // after the last wait ends).
    isShowing_ = true;
    skipRoutine_ = StartRoutine(IESkipShowItem());
    scrollRoutine_ = StartRoutine(IEScrollContent());
    showRoutine_ = StartRoutine(IEShowItem());
    if (itemObtainerPanel) itemObtainerPanel->SetActive(true);
}

Routine ItemObtainer::IEShowItem() {
    isShowing_ = true;
    while (revealedCount_ < int(itemSlotList_.size())) {
        RevealSlot(itemSlotList_[size_t(revealedCount_)]);
        ++revealedCount_;
        co_await Seconds(kRevealInterval);
    }
    isShowing_ = false;
}

// A tap shows every slot at once; the reveal still ends with its current wait.
Routine ItemObtainer::IESkipShowItem() {
    while (isShowing_) {
        if (Input::GetMouseButtonDown(0)) {
            for (size_t i = 0; i < itemSlotList_.size(); ++i) RevealSlot(itemSlotList_[i]);
            revealedCount_ = int(itemSlotList_.size());
        }
        co_await NextFrame();
    }
}

// Slides the row left while slots appear, until its middle is at the anchor
// (its left edge sits there at position 0); the player drags it only afterwards.
Routine ItemObtainer::IEScrollContent() {
    if (itemObtainerScrollView) itemObtainerScrollView->horizontal = false;
    while (isShowing_) {
        if (RectTransform* content = itemObtainerContent.get()) {
            const float width = content->rect().width;
            if (width > 0 && content->anchoredPosition.x > -0.5f * width)
                content->anchoredPosition.x -= kScrollSpeed * Time::deltaTime();
        }
        co_await NextFrame();
    }
    if (itemObtainerScrollView) itemObtainerScrollView->horizontal = true;
    if (closeButton) closeButton->gameObject().SetActive(true);
}

// A reveal cut short by closing would otherwise keep ShowItem ignored and
// bring the close button up over the next popup.
void ItemObtainer::StopReveal() {
    StopRoutine(showRoutine_);
    StopRoutine(skipRoutine_);
    StopRoutine(scrollRoutine_);
    if (isShowing_ && itemObtainerScrollView) itemObtainerScrollView->horizontal = true;
    isShowing_ = false;
}

void ItemObtainer::CleanAnimation() {
    StopReveal();
    if (closeButton) closeButton->gameObject().SetActive(false);
    if (itemObtainerPanel) itemObtainerPanel->SetActive(false);

    for (const auto& slot : itemSlotList_) {
        if (!slot) continue;
        slot->gameObject().SetActive(false);  // out of the row's layout now, gone at the end of the frame
        Destroy(slot->gameObject());
    }
    revealedCount_ = 0;
    if (itemObtainerContent) itemObtainerContent->anchoredPosition.x = 0;
    itemSlotList_.clear();

    onItemDisplayCleared.Raise();
}

void ItemObtainer::ButtonCloseItemObtainer() { CleanAnimation(); }

} // namespace korvath
