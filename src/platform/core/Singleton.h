#pragma once
// The long-lived manager rule in one place: the first instance becomes the
// class-wide `instance` and survives scene loads; a later one logs the class's
// own duplicate text and destroys its object.
//
//   class AudioPlayer : public Behaviour {
//   public:
//       static inline thread_local Ref<AudioPlayer> instance;
//       void Awake() override {
//           if (!ClaimSingleton(*this, "AudioPlayer already exsists, destorying object!")) return;
//           ...
//       }
//   };

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace korvath {

template <class T>
bool ClaimSingleton(T& self, std::string_view duplicateText) {
    if (T::instance && T::instance.get() != &self) {
        Log::Info(duplicateText);
        Destroy(self.gameObject());
        return false;
    }
    T::instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace korvath
