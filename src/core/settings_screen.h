#pragma once
// SettingsScreen: the option screen as the game manager sees it when it reads the settings at
// start-up. The option screen (OptionModal, ui/) derives from it; the first one to wake is
// Current until it is destroyed.

#include "core/option_settings.h"
#include "platform/scene/component.h"

namespace game {

class GameManager;

class SettingsScreen : public engine::Behaviour {
 public:
  static SettingsScreen* Current();

  // Binds the screen's controls to `gm`'s saves (quality toggles to SaveQuality, sliders to
  // SaveBGM and SaveSE) and puts `stored` on them; switching the stored quality's toggle on
  // applies and stores that level through its listener.
  virtual void BindSettings(GameManager& gm, const OptionSettings& stored) = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
};

}  // namespace game
