// SDL events reach the game's Input as pointer and key events (no display needed).

#include "platform/render/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// Builds SDL events by hand and passes them straight to SdlInput, without SDL's event queue. The
// fixture makes SdlInput the source of the world's Input, so the tests feed events, run a frame
// and then question Input. Keys for the window itself and the quit event are checked on SdlInput
// directly.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the fields written must belong to the member that the type selects.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() { world_.Get<Input>().SetSource(sdl_.MakeSource()); }
  // False means that the event does not ask to quit. The pixel scale is 2 and the drawable is 200
  // pixels high.
  void Feed(const SDL_Event& e) { EXPECT_FALSE(sdl_.Handle(e, 2.0f, 200)); }
  Input& In() { return world_.Get<Input>(); }

  World world_;
  SdlInput sdl_;
};

TEST_F(SdlInputTest, MouseActsAsThePointerInBottomLeftPixels) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  world_.Frame(0.02f);
  EXPECT_TRUE(In().GetMouseButtonDown(0));
  // Window points times the pixel scale, y flipped against the drawable height.
  EXPECT_EQ(In().PointerPosition(), glm::vec2(20, 160));

  Feed(Mouse(SDL_MOUSEMOTION, 30, 40));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
  world_.Frame(0.02f);
  EXPECT_TRUE(In().GetMouseButtonUp(0));
  EXPECT_FALSE(In().GetMouseButton(0));
  // The point (30, 40) becomes x = 30 * 2 = 60 and y = 200 - 40 * 2 = 120.
  EXPECT_EQ(In().PointerPosition(), glm::vec2(60, 120));

  // Button 0 was released above, so it would read as held here just if the right button counted as
  // the pointer.
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  right.button.button = SDL_BUTTON_RIGHT;
  Feed(right);
  world_.Frame(0.02f);
  EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(SdlInputTest, SkillKeysRepeatsAndFocusLoss) {
  for (SDL_Keycode code : {SDLK_q, SDLK_w, SDLK_e, SDLK_r, SDLK_f})
    Feed(KeyEvent(SDL_KEYDOWN, code));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_q, true));
  world_.Frame(0.02f);
  for (Key key : {Key::kQ, Key::kW, Key::kE, Key::kR, Key::kF}) EXPECT_TRUE(In().GetKeyDown(key));
  // No frame has run since this press when the focus is lost, and it still must not leave the
  // pointer held.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  world_.Frame(0.02f);
  EXPECT_FALSE(In().GetKey(Key::kQ));
  EXPECT_TRUE(In().GetKeyUp(Key::kQ));
  EXPECT_FALSE(In().GetMouseButton(0)) << "focus loss releases the pointer";
}

TEST_F(SdlInputTest, WindowKeysAndQuit) {
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_F3));
  EXPECT_TRUE(sdl_.TakePressed(Key::kF3));
  EXPECT_FALSE(sdl_.TakePressed(Key::kF3)) << "taken once";
  EXPECT_EQ(SdlInput::KeyOf(SDLK_ESCAPE), Key::kEscape);
  EXPECT_EQ(SdlInput::KeyOf(SDLK_7), Key::kDigit7);
  EXPECT_EQ(SdlInput::KeyOf(SDLK_F12), Key::kF12);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(sdl_.Handle(quit, 1.0f, 100));
}

}  // namespace
}  // namespace engine
