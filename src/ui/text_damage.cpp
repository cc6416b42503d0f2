/*
 * Shows floating damage texts that rise from a unit and fade out. NewText takes a node from the
 * pool, resets it and adds it to `texts`; OnRepaint then ages each text, moves its offsets, and
 * calls Place to put it at the unit's point in the camera's view. A text leaves the list and is
 * parked when its alpha runs out or its unit is gone. The list, the cached camera and the canvas
 * parent are shared by these steps, and Awake must set the parent before NewText can show
 * anything.
 */
#include "ui/text_damage.h"

#include "ui/component_at.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/camera/camera.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec4 kShadowColour{0.0f, 0.0f, 0.0f, 0.75f};

}  // namespace

void TextDamage::Read(const engine::FieldReader& fields) {
  fields.ReadRef("text", textNode_);
  fields.ReadRef("shadow", shadowNode_);
}

void TextDamage::Awake() {
  trs = &Trans();
  LayoutRoot = Object().GetComponent<engine::CanvasGroup>();
  Rect = Object().GetComponent<engine::RectTransform>();
  ani = Object().GetComponent<engine::ClipPlayer>();
  m_Text = ComponentAt<engine::Text>(textNode_);
  m_Shadow = ComponentAt<engine::Text>(shadowNode_);
  // Nodes are reused, so room for 32 characters lets usual texts be assigned without a new
  // allocation.
  m_text.reserve(32);
}

void TextDamage::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = LayoutRoot.Get()) group->alpha = alpha;
}

// Turns off both text layers until Place puts them somewhere valid, so a reused node does not
// flash at its former position.
void TextDamage::Hide() {
  placed = false;
  if (engine::Text* t = m_Text.Get()) t->SetEnabled(false);
  if (engine::Text* t = m_Shadow.Get()) t->SetEnabled(false);
}

// Both anchors go to the viewport point `v`, and the offset centres the text and adds its drift.
// With v = (0.5, 0.5), a measured size of 40 by 16, Xcountervail 0 and Ycountervail 2, the offset
// is (-19.5, 17.5).
void TextDamage::Place(const glm::vec2& v, int fontSize, const glm::vec2& measured) {
  if (engine::RectTransform* rect = Rect.Get()) {
    rect->SetAnchors(v, v);
    rect->SetAnchoredPosition(
        glm::vec2(v.x - measured.x / 2.0f + Xcountervail, measured.y + Ycountervail - v.y));
  }
  if (engine::Text* t = m_Text.Get()) {
    t->fontSize = fontSize;
    t->text = m_text;
    t->color = m_Color;
    t->SetEnabled(true);
  }
  if (engine::Text* t = m_Shadow.Get()) {
    t->fontSize = fontSize;
    t->text = m_text;
    // The shadow fades along with the text: at a text alpha of 0.4 its own is 0.75 * 0.4 = 0.3.
    t->color = glm::vec4(glm::vec3(kShadowColour), kShadowColour.a * m_Color.a);
    t->SetEnabled(true);
  }
  placed = true;
}

TextDamageManager* TextDamageManager::Instance() {
  // Gives null when there is no current view or when it is of another type.
  return dynamic_cast<TextDamageManager*>(DamageTextView::Current());
}

void TextDamageManager::Awake() {
  DamageTextView::Awake();
  CanvasParent = Object().Handle();
  // Room is set aside up front, so that adding texts in play does not make the list or the child
  // array grow until kTextRoom is passed.
  texts.reserve(kTextRoom);
  Trans().ReserveChildren(Trans().ChildCount() + kTextRoom);
  Stock();
}

void TextDamageManager::Stock() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  PoolManager& pool = PoolManager::Instance();
  const std::string& name = gm->GameConf.TextDamage;
  // The nodes are held until the loop ends. Pushing each one back at once could make the next
  // GetObj return that same node instead of a further one.
  std::vector<engine::Transform*> taken;
  taken.reserve(kTextStock);
  for (size_t n = pool.ParkedCount(name); n < static_cast<size_t>(kTextStock); ++n) {
    engine::Transform* node = pool.GetObj(name);
    if (!node) break;
    taken.push_back(node);
  }
  for (engine::Transform* node : taken) {
    node->Object().SetActive(false);
    pool.PushObj(*node);
  }
}

// Keeps the camera it finds and searches again only when the reference is empty, taking the
// world's first camera if there is no main one. ScreenPosition reads MCamera directly, so this has
// to run before it.
engine::Camera* TextDamageManager::Cam() {
  if (!MCamera) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
      std::vector<engine::Camera*> all;
      engine::Camera::GetAllCameras(Object().GetWorld(), all);
      if (!all.empty()) camera = all.front();
    }
    MCamera = camera;
  }
  return MCamera.Get();
}

void TextDamageManager::NewText(std::string_view text, engine::Transform* trans,
                                const glm::vec4& color, int size) {
  const GameManager* gm = GameManager::Instance();
  engine::Transform* parent = CanvasParent.Get() ? &CanvasParent.Get()->Trans() : nullptr;
  if (!gm || !trans || !parent) return;
  engine::Transform* node = PoolManager::Instance().GetObj(gm->GameConf.TextDamage);
  TextDamage* t = node ? node->Object().GetComponent<TextDamage>() : nullptr;
  if (!t) {
    // A node without a TextDamage component goes straight back to the pool rather than staying
    // checked out.
    if (node) PoolManager::Instance().PushObj(*node);
    return;
  }
  // Every value that OnRepaint changes is reset here, since a pooled node still holds the alpha,
  // speed and offsets of its last use.
  t->m_Speed = 2.0f;
  t->m_Color = color;
  t->m_text.assign(text);
  t->m_Transform = trans->Object().Handle();
  t->m_Size = size;
  t->movement = static_cast<TextDamageWay>(paths_.Range(0, 5));
  t->Yquickness = 10.0f;
  t->YquicknessScaleFactor = 1.5f;
  t->Xcountervail = 0.0f;
  t->Ycountervail = 2.0f;
  node->SetParent(parent, false);
  node->SetAsFirstSibling();
  if (engine::RectTransform* rect = t->Rect.Get()) rect->SetAnchoredPosition(glm::vec2(0.0f));
  node->SetLocalScale(glm::vec3(1.0f));
  t->SetAlpha(color.a);
  t->Hide();
  if (engine::ClipPlayer* clip = t->ani.Get()) clip->Play();
  texts.emplace_back(t);
}

// Measures how many pixels a span of two world units around the node covers, for example 460 - 400
// = 60. The result is larger for near units, and OnRepaint uses it to scale both drift and font
// size.
int TextDamageManager::ScreenPosition(const engine::Transform& t) const {
  const engine::Camera* camera = MCamera.Get();
  if (!camera) return 0;
  const glm::vec3 p = t.Position();
  const float top = camera->WorldToScreenPoint(p + kUp).y;
  const float bottom = camera->WorldToScreenPoint(p - kUp).y;
  return static_cast<int>(top - bottom);
}

void TextDamageManager::Park(TextDamage& text) {
  text.Object().SetActive(false);
  PoolManager::Instance().PushObj(text.Trans());
}

void TextDamageManager::OnRepaint() {
  const engine::Camera* camera = Cam();
  if (!camera) return;
  const float dt = Object().GetWorld().Time().DeltaTime();
  for (size_t i = 0; i < texts.size();) {
    TextDamage* text = texts[i].Get();
    if (!text) {
      // The index stays put after the erase, so the text that moves into this place is still
      // handled in this frame.
      texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const engine::GameObject* unit = text->m_Transform.Get();
    if (!unit) {
      // The unit is gone (its scene ended): the rest waits for the next frame.
      Park(*text);
      texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    // FadeSpeed is in hundredths of alpha per second: a value of 50 would take away half the
    // opacity in one second.
    text->m_Color.a -= dt * FadeSpeed / 100.0f;
    text->SetAlpha(text->m_Color.a);
    if (text->m_Color.a <= 0.0f) {
      Park(*text);
      texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
      // The text that moved into this place waits for the next frame.
      ++i;
      continue;
    }
    const engine::Transform& node = unit->Trans();
    const int s = ScreenPosition(node);
    // The drift speeds up with age: from 10 with a factor of 1.5, Yquickness reaches 13 after two
    // seconds.
    text->Yquickness += dt * text->YquicknessScaleFactor;
    // Multiplying by dt keeps the drift independent of the frame rate, and `s` keeps it in
    // proportion to the unit's size on the screen.
    const float k = dt * FloatingSpeed * static_cast<float>(s) * text->Yquickness;
    switch (text->movement) {
      case TextDamageWay::Up:
        text->Ycountervail += 0.15f * k;
        break;
      case TextDamageWay::Left:
        text->Ycountervail += 0.1f * k;
        text->Xcountervail -= 0.06f * k;
        break;
      case TextDamageWay::Right:
        text->Ycountervail += 0.1f * k;
        text->Xcountervail += 0.06f * k;
        break;
      case TextDamageWay::LeftUp:
        text->Ycountervail += 0.12f * k;
        text->Xcountervail += 0.03f * k;
        break;
      case TextDamageWay::RightUp:
        text->Ycountervail += 0.12f * k;
        text->Xcountervail -= 0.03f * k;
        break;
    }
    const glm::vec3 p = node.Position() + 0.5f * kUp;
    const glm::vec3 toText = p - camera->Position();
    const float distance = glm::length(toText);
    // Zero distance is handled apart to avoid dividing by it. The clamp is needed because rounding
    // can push the dot product just past 1, where acos gives NaN.
    const float angle = distance > 0.0f
                            ? glm::degrees(std::acos(glm::clamp(
                                  glm::dot(camera->Forward(), toText / distance), -1.0f, 1.0f)))
                            : 0.0f;
    const glm::vec3 v = camera->WorldToViewportPoint(p);
    // A point behind the camera would land mirrored on the screen; it is left where it was.
    if (distance <= HideDistance && angle <= MaxViewAngle && v.z > 0.0f) {
      // Averages the requested size with half the unit's pixel span: size 20 and span 60 give (20
      // + 30) / 2 = 25.
      const int fontSize = (text->m_Size + s / 2) / 2;
      const glm::vec2 measured = engine::Gui::CalcSize(text->m_text);
      text->Place(glm::vec2(v), fontSize, measured);
    }
    ++i;
  }
}

}  // namespace game
