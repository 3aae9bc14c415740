#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class MenuSlider;

// The interface controller on the main canvas: panels, the back key, the book list, the
// character buttons, interface sounds and the language selector.
// Only declared so far, with the language selector the game master sets at start; the rest is
// built with the interface shell.
class UIController : public engine::Behaviour {
    ORVIK_COMPONENT("UIController")
  public:
    // Its horizontal scroll bar selects the language (index / 10).
    engine::Ref<engine::ScrollRect> scrollLanguage;

    // Interface sounds, played by index on sfxSourceUI.
    std::vector<std::shared_ptr<engine::AudioClip>> sfxAudios;
    engine::Ref<engine::AudioSource> sfxSourceUI;

    // The book list: the hub (van) entry, with a UiWorldButton; the new-book badge; the unlock
    // indicator at the next book; the book slider.
    engine::Ref<engine::SceneObject> btHub;
    engine::Ref<engine::SceneObject> livroNovo;
    engine::Ref<engine::SceneObject> livroHubDesbloquear;
    engine::Ref<MenuSlider> menuSlider;
    engine::Ref<engine::SceneObject> pnWorldLivros;  // the book list panel
    engine::Ref<engine::SceneObject> newUnlocked;    // the entry the new-book mark marks

    // Plays interface sound i once (nothing for an index without a clip).
    void PlayEffect(int i);
    // Not built yet: they only say so in the log.
    void AtualizaListaLivros();
    void CharacterUIPosition(bool orvikLarge);
};

}  // namespace game
