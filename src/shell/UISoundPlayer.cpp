/*
 * Maps each sound choice to a sound name and a way of playing through one table, and hooks the
 * object's controls to it. Awake listens to a button's clicks and to the pointer going down and up
 * on a slider. Both lead to PlaySound, which looks up the chosen row and hands it to the audio
 * player.
 */
#include "shell/UISoundPlayer.h"

#include "platform/core/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "shell/AudioPlayer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UISoundPlayer);

namespace {
using S = UISoundPlayer::eventTriggerSound;

// One table row: enumName is the text for the value itself, sound the name given to the audio
// player.
struct SoundInfo {
    S value;
    std::string_view enumName;
    std::string_view sound;
    bool oneShot;
};
constexpr SoundInfo kSounds[] = {
    {S::buttonSound1, "buttonSound1", "click", true},
    {S::mainmenuBuildingArcher, "mainmenuBuildingArcher", "buildingarchery", false},
    {S::mainmenuBuildingBarrack, "mainmenuBuildingBarrack", "buildingbarrack", false},
    {S::mainmenuBuildingStable, "mainmenuBuildingStable", "buildingstable", false},
    {S::mainmenuBuildingTemple, "mainmenuBuildingTemple", "buildingherotemple", false},
    {S::mainmenuShopNav, "mainmenuShopNav", "mainmenushopnav", false},
    {S::lootboxOpen, "lootboxOpen", "lootboxopen", true},
    {S::cardFlip, "cardFlip", "cardflip", true},
    {S::cardExpand, "cardExpand", "cardexpand", false},
    {S::mainmenuBuildingBase, "mainmenuBuildingBase", "buildingbase", false},
    {S::map, "map", "map", false},
};

// Gives null for a value without a row, such as an unlisted number cast to the enum; the callers
// turn that into "Unknown", an empty name, false or silence.
const SoundInfo* InfoOf(S sound) {
    for (const auto& s : kSounds)
        if (s.value == sound) return &s;
    return nullptr;
}
} // namespace

std::string_view Name(UISoundPlayer::eventTriggerSound sound) {
    const SoundInfo* info = InfoOf(sound);
    return info ? info->enumName : "Unknown";
}

std::string_view UISoundPlayer::SoundName(eventTriggerSound sound) {
    const SoundInfo* info = InfoOf(sound);
    return info ? info->sound : "";
}

bool UISoundPlayer::PlaysOneShot(eventTriggerSound sound) {
    const SoundInfo* info = InfoOf(sound);
    return info && info->oneShot;
}

void UISoundPlayer::Awake() {
    if (auto* button = GetComponent<Button>())
        click_ = button->onClick.SubscribeScoped([self = Ref<UISoundPlayer>(this)] {
            if (self) self->PlaySound();
        });
    if (GetComponent<Slider>()) {
        auto* trigger = GetComponent<EventTrigger>();
        // An event trigger already on the object is reused; otherwise the slider gets a new one.
        if (!trigger) trigger = &gameObject().AddComponent<EventTrigger>();
        // The trigger may outlive this component: the calls hold a ref, not the component.
        for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp})
            trigger->AddListener(type, [self = Ref<UISoundPlayer>(this)](PointerEventData&) {
                if (self) self->PlaySound();
            });
    }
}

void UISoundPlayer::PlaySound() const {
    AudioPlayer* player = AudioPlayer::instance.get();
    // The choice is read at play time, so changing componentSound after Awake affects the next
    // click.
    const SoundInfo* info = InfoOf(componentSound);
    if (!player || !info) return;
    player->PlaySFX(info->sound, info->oneShot);
}

} // namespace korvath
