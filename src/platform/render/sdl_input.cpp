#include "platform/render/sdl_input.h"

#include <SDL2/SDL.h>

#include <optional>

namespace engine {

namespace {
std::optional<InputKey> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_q: return InputKey::kQ;
    case SDLK_w: return InputKey::kW;
    case SDLK_e: return InputKey::kE;
    case SDLK_r: return InputKey::kR;
    case SDLK_f: return InputKey::kF;
    case SDLK_ESCAPE: return InputKey::kEscape;
    case SDLK_F3: return InputKey::kF3;
    default: return std::nullopt;
  }
}
}  // namespace

bool SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || pointerDown_) break;
      pointerDown_ = true;
      pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (sink_) sink_->PointerDown(pointer_);
      break;
    case SDL_MOUSEMOTION:
      if (!pointerDown_) break;
      pointer_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      if (sink_) sink_->PointerDrag(pointer_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
      pointerDown_ = false;
      pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (sink_) sink_->PointerUp(pointer_);
      break;
    case SDL_KEYDOWN:
      if (auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) {
        const int k = static_cast<int>(*key);
        if (keys_[k]) break;
        keys_[k] = true;
        pressed_[k] = true;
        if (sink_) sink_->KeyDown(*key);
      }
      break;
    case SDL_KEYUP:
      if (auto key = KeyOf(event.key.keysym.sym)) {
        const int k = static_cast<int>(*key);
        if (!keys_[k]) break;
        keys_[k] = false;
        if (sink_) sink_->KeyUp(*key);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
  return false;
}

void SdlInput::ReleaseAll() {
  if (pointerDown_) {
    pointerDown_ = false;
    if (sink_) sink_->PointerUp(pointer_);
  }
  for (int k = 0; k < kInputKeyCount; ++k) {
    if (!keys_[k]) continue;
    keys_[k] = false;
    if (sink_) sink_->KeyUp(static_cast<InputKey>(k));
  }
}

bool SdlInput::TakePressed(InputKey key) {
  const int k = static_cast<int>(key);
  const bool was = pressed_[k];
  pressed_[k] = false;
  return was;
}

}  // namespace engine
