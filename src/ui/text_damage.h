#pragma once
// Floating combat text: damage numbers, heals and "Miss" rise from the unit that was hit and
// fade out. The damage operation picks the text, colour and size (ShowDamageText); the manager
// takes a pooled TextDamage for it, and once per drawn frame, in the repaint pass, fades every
// live text, moves it along its path (faster with time and with the unit's size on the screen)
// and places it over its unit. A text that has faded returns to the pool.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/enums/text_damage_way.h"
#include "platform/scene/component.h"
#include "platform/util/random.h"
#include "units/damage_text.h"

namespace engine {
class Camera;
class CanvasGroup;
class ClipPlayer;
class FieldReader;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One floating text, on the root of the pooled template "TextDamage".
class TextDamage : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> LayoutRoot;  // may be absent; its alpha follows the text's
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Text> m_Shadow;  // may be absent: a dark copy beneath, for contrast
  engine::Transform* trs = nullptr;    // own node
  engine::Ref<engine::RectTransform> Rect;
  engine::Ref<engine::ClipPlayer> ani;  // played once when the text starts

  glm::vec4 m_Color{1.0f};  // alpha falls as the text fades
  TextDamageWay movement = TextDamageWay::Up;
  float Xcountervail = 0.0f;  // canvas units
  float Ycountervail = 0.0f;
  int m_Size = 100;  // base font size
  float m_Speed = 0.0f;
  std::string m_text;
  engine::ObjectHandle m_Transform;  // the unit's node the text rises from
  float Yquickness = 0.0f;           // speed factor, grows with time
  float YquicknessScaleFactor = 0.0f;
  bool placed = false;  // shown once the pass has put it over its unit

  // Shows the text at its unit (anchors at viewport point `v`, offsets added) in `fontSize`.
  void Place(const glm::vec2& v, int fontSize, const glm::vec2& measured);
  // Sets the fade on the canvas group.
  void SetAlpha(float alpha);
  // Hides the text until it is first placed.
  void Hide();

  void Awake() override;
  // Data: "text", "shadow" (node paths of Text elements; "" the root).
  void Read(const engine::FieldReader& fields);

 private:
  engine::ObjectHandle textNode_, shadowNode_;
};

class TextDamageManager : public DamageTextView {
 public:
  TextDamageManager() : DamageTextView(engine::kTickRepaint) {}

  static TextDamageManager* Instance();

  static constexpr float FadeSpeed = 150.0f;  // alpha per second, in hundredths
  static constexpr float FloatingSpeed = 2.0f;
  static constexpr float HideDistance = 80.0f;   // world units from the camera
  static constexpr float MaxViewAngle = 180.0f;  // degrees off the camera's forward axis
  static constexpr size_t kTextRoom = 128;       // live texts before the list grows
  // Texts made ready in the pool at start-up, so a fight rarely has to copy the template.
  static constexpr int kTextStock = 64;

  engine::ObjectHandle CanvasParent;    // the texts' parent: this manager's canvas node
  engine::Ref<engine::Camera> MCamera;  // the main camera, else the current one; found on use
  std::vector<engine::Ref<TextDamage>> texts;  // live texts, in creation order

  void NewText(std::string_view text, engine::Transform* trans, const glm::vec4& color,
               int size) override;
  // Pixels that two world units cover at `t` on the screen (nearer units give more).
  int ScreenPosition(const engine::Transform& t) const;

  // The drawing pass, once per drawn frame.
  void OnRepaint() override;
  void Awake() override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  void Park(TextDamage& text);
  // Puts kTextStock texts into the pool (when it holds fewer).
  void Stock();
  engine::Camera* Cam();
  // Draws the paths: presentation only, so it never moves the game's random sequence.
  engine::Random paths_{0x7E47D4A6Eull};
};

}  // namespace game
