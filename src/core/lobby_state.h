#pragma once
// LobbyState: the lobby as every folder below it sees it. The lobby manager (LobbyManager,
// lobby/) derives from it; "in the lobby" means that a lobby manager exists, and InLobby() is
// the one place that answers it.

#include "platform/scene/component.h"

namespace game {

class LobbyState : public engine::Behaviour {
 public:
  // The lobby manager of the running scene; nullptr outside the lobby.
  static LobbyState* Current();

  // The lobby's choices as the auto modes make them: the candidates now in each group, and
  // choosing the one at `index` as a touch on it would (nothing when it is not choosable).
  virtual int HeroCandidateCount() const = 0;
  virtual void ChooseHero(int index) = 0;
  virtual int FriendCandidateCount() const = 0;
  virtual void ChooseFriend(int index) = 0;
  // The companion slots still empty, 0 to 2.
  virtual int EmptyFriendSlots() const = 0;
  // Whether `unit` is one of the (at most two) companions chosen here: like the unowned
  // candidates, they are left at 1 hit point instead of dying in the lobby.
  virtual bool IsChosenCompanion(const engine::GameObject& unit) const = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
};

// The game is in the lobby: a lobby manager exists.
inline bool InLobby() {
  return LobbyState::Current() != nullptr;
}

}  // namespace game
