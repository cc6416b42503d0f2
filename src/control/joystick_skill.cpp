/*
 * Turns presses, drags and releases, from a finger or a key, into casts of the hero's skill, and
 * mirrors that skill's state on the button's images. Init binds the hero and the skill, and later
 * calls work on that pair. A press marks the skill as held; FixedUpdate then draws the fills from
 * the shared skill and ends holds that have run out or become unusable through Release, as the
 * finger and the key do. The grey overlay is also state: Unusable reads back what Init or
 * FixedUpdate last wrote there.
 */
#include "control/joystick_skill.h"

#include <algorithm>
#include <string>

#include "control/control_event_log.h"
#include "control/joystick.h"
#include "control/player_manager.h"
#include "core/enums/skill_name.h"
#include "platform/anim/animator.h"
#include "platform/data/field_reader.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "units/unit_bace.h"

namespace game {
namespace {

struct ButtonName {
  std::string_view name;
  engine::Key key;
};
// Button n (1 to 5) is entry n - 1.
constexpr ButtonName kButtons[] = {{"Handle (1)", engine::Key::kQ},
                                   {"Handle (2)", engine::Key::kW},
                                   {"Handle (3)", engine::Key::kE},
                                   {"Handle (4)", engine::Key::kR},
                                   {"Handle (5)", engine::Key::kF}};

// The hero's skill that button `slot` shows; nullptr when the slot holds none.
SkillRef SkillOfSlot(const UnitBace& hero, int slot) {
  const SkillUnit& set = hero.skills;
  SkillRef skill;
  switch (slot) {
    case 1:
      skill = set.attack;
      break;
    case 2:
      skill = set.skill;
      break;
    case 3:
      skill = set.ultimate;
      break;
    case 4:
      skill = set.item;
      break;
    case 5:
      if (!set.itemList.empty()) skill = set.itemList.front();
      break;
    default:
      break;
  }
  return skill && !skill->IsEmpty() ? skill : nullptr;
}

template <class T>
engine::Ref<T> PartOf(const engine::ObjectHandle& node) {
  engine::GameObject* object = node.Get();
  return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

// The characters of a UTF-8 text.
int CodePoints(std::string_view text) {
  int count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a character counts once, at its
  // first byte: 仲間 is six bytes and gives 2.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Entry i names the node read into parts_[i], so the order must follow enum Part; the
// static_assert in Read checks the number of names, not their order.
constexpr const char* kPartNames[] = {"image",       "imageUnAble", "imageCool",
                                      "imageCharge", "imageKeep",   "imageSelect",
                                      "imageTimes",  "textTimes",   "textName"};

}  // namespace

void JoystickSkill::Read(const engine::FieldReader& fields) {
  static_assert(std::size(kPartNames) == kParts);
  for (int i = 0; i < kParts; ++i) fields.ReadRef(kPartNames[i], parts_[i]);
}

void JoystickSkill::TakeParts() {
  if (partsTaken_) return;
  partsTaken_ = true;
  image = PartOf<engine::Image>(parts_[kImage]);
  imageUnAble = PartOf<engine::Image>(parts_[kUnAble]);
  imageCool = PartOf<engine::Image>(parts_[kCool]);
  imageCharge = PartOf<engine::Image>(parts_[kCharge]);
  imageKeep = PartOf<engine::Image>(parts_[kKeep]);
  imageSelect = PartOf<engine::Image>(parts_[kSelect]);
  imageTimes = PartOf<engine::Image>(parts_[kTimes]);
  textTimes = PartOf<engine::Text>(parts_[kTextTimes]);
  textName = PartOf<engine::Text>(parts_[kTextName]);
  anim = Object().GetComponent<engine::Animator>();
}

void JoystickSkill::Awake() {
  TakeParts();
}

int JoystickSkill::Slot() const {
  for (int i = 0; i < 5; ++i) {
    if (Object().Name() == kButtons[i].name) return i + 1;
  }
  return 0;
}

engine::Key JoystickSkill::KeyOf() const {
  const int slot = Slot();
  return slot > 0 ? kButtons[slot - 1].key : engine::Key::kNone;
}

UnitBace* JoystickSkill::Hero() const {
  return hero_.Get();
}

void JoystickSkill::SetShown(const engine::Ref<engine::Image>& part, bool shown) {
  if (engine::Image* i = part.Get(); i && i->Enabled() != shown) i->SetEnabled(shown);
}

void JoystickSkill::SetFill(const engine::Ref<engine::Image>& part, float amount) {
  if (engine::Image* i = part.Get()) i->SetFillAmount(amount);
}

float JoystickSkill::Fill(const engine::Ref<engine::Image>& part) const {
  const engine::Image* i = part.Get();
  return i ? i->FillAmount() : 0.0f;
}

void JoystickSkill::SetFull(bool full) {
  if (engine::Animator* a = anim.Get(); a && a->GetBool("full") != full) a->SetBool("full", full);
}

int JoystickSkill::FittingFontSize(const engine::Text& name) {
  constexpr int kSmallest = 12;
  // Init overwrites the text's font size with the result, so the template's size is saved on the
  // first call; fitting from the current size would let one long name shrink all later ones.
  if (nameFontSize_ == 0) nameFontSize_ = name.fontSize;
  const engine::RectTransform* rect = name.Object().GetComponent<engine::RectTransform>();
  const int characters = CodePoints(name.text);
  if (!rect || characters == 0) return nameFontSize_;
  // The names are Japanese: a character is about as wide as the font is high.
  const int fit = static_cast<int>(rect->Size().x) / characters;
  // With a width of 130, 8 characters give 16, while 3 give 43 and are held to a template size of
  // 24. std::clamp needs a lower bound no greater than the upper, so the template's size must be
  // at least 12.
  return std::clamp(fit, kSmallest, nameFontSize_);
}

bool JoystickSkill::Unusable() const {
  const engine::Image* overlay = imageUnAble.Get();
  return !skill || (overlay && overlay->Enabled());
}

void JoystickSkill::Init() {
  TakeParts();
  // Must come before hero_ and skill change: Release casts and cools through both, and would
  // otherwise act on the new pair while the old skill stayed held.
  if (skill && skill->isKeeping) Release("rebound");
  const PlayerManager* players = PlayerManager::Instance();
  UnitBace* hero = players ? players->Hero() : nullptr;
  hero_ = hero;
  if (const int slot = Slot(); slot > 0) skill = hero ? SkillOfSlot(*hero, slot) : nullptr;
  isAssDir = false;
  // Makes the next physics step write the new skill's count even when it equals the old one.
  timesShown_ = -1;
  SetFill(imageKeep, 0.0f);
  SetFull(false);
  if (engine::Text* name = textName.Get()) {
    name->text = skill ? std::string(ToText(skill->skillName)) : std::string();
    name->fontSize = FittingFontSize(*name);
  }
  if (!skill) {
    SetShown(imageUnAble, true);
    SetShown(imageTimes, false);
    if (engine::Text* times = textTimes.Get()) times->SetEnabled(false);
    SetShown(imageSelect, false);
    SetFill(imageCool, 0.0f);
    SetFill(imageCharge, 0.0f);
    return;
  }
  // A first look by Mp; while the button has a hero, each physics step overwrites the overlay from
  // disAble.
  SetShown(imageUnAble, !hero || hero->Mp() < skill->cost);
  if (skill->coolTime == 0.0f) SetFill(imageCool, 0.0f);
  const bool counted = skill->useTimes != 0;
  SetShown(imageTimes, counted);
  if (engine::Text* times = textTimes.Get()) times->SetEnabled(counted);
  if (counted) {
    if (engine::Image* face = image.Get()) face->raycastTarget = true;
  }
  SetShown(imageSelect, skill->spell == SpellType::select);
}

void JoystickSkill::PointerDown(const engine::PointerEvent* event) {
  if (Unusable()) return;
  UnitBace* hero = Hero();
  // disAble is tested besides Unusable because the overlay is refreshed in the physics step and
  // can lag behind it.
  if (!hero || IsReelingFromHit(*hero) || skill->disAble) return;
  SetShown(imageSelect, true);
  // A key press has no event and so no position to start the stick from.
  if (event && skill->canMove) {
    if (Joystick* stick = Joystick::Instance()) stick->PointerDown(*event);
  }
  skill->isKeeping = true;
  hero->isKeepingSkill = true;
  // A time left over from the last hold could already reach keepTime and make a loop skill let go
  // at the next physics step.
  skill->nowKeepTime = 0.0f;
  const bool cast = skill->spell != SpellType::click;
  LogButtonPress(Slot(), *skill, cast);
  if (!cast) return;
  // Release clears the flag only after casting a click skill, so a drag in the last hold of a keep
  // or loop skill may have left it set.
  isAssDir = false;
  hero->Spelld(skill, false, -1, false);
}

void JoystickSkill::Drag(const engine::PointerEvent& event) {
  if (!skill || !skill->isKeeping || !skill->canMove) return;
  isAssDir = true;
  if (Joystick* stick = Joystick::Instance()) stick->Drag(event);
}

void JoystickSkill::PointerUp(const engine::PointerEvent* /*event*/) {
  Release("player");
}

// The reason goes to the log only, so a held click skill is cast even when the button is hidden or
// rebound, provided its hero still exists. Without a hold nothing happens.
void JoystickSkill::Release(const char* reason) {
  if (!skill || !skill->isKeeping) return;
  if (skill->spell == SpellType::select) {
    // The first release selects (the skill stays held); the release that clears the mark
    // ends the hold, so the skill cools and the hero is free for its other skills.
    const bool selected = imageSelect && imageSelect->Enabled();
    SetShown(imageSelect, !selected);
    if (selected) {
      LogButtonRelease(Slot(), *skill, reason, false);
      Cold();
    }
    return;
  }
  SetShown(imageSelect, false);
  if (skill->canMove) {
    if (Joystick* stick = Joystick::Instance()) stick->PointerUp();
  }
  // Letting the stick go runs code outside this class; if that has already ended the hold, going
  // on would cast and cool the skill a second time.
  if (!skill->isKeeping) return;
  UnitBace* hero = Hero();
  const bool cast = hero && skill->spell == SpellType::click;
  LogButtonRelease(Slot(), *skill, reason, cast);
  if (cast) {
    hero->Spelld(skill, isAssDir, -1, false);
    isAssDir = false;
  }
  Cold();
}

void JoystickSkill::ReSet() {
  SetFill(imageKeep, 0.0f);
  SetFull(false);
  if (!skill || skill->spell != SpellType::select) SetShown(imageSelect, false);
}

void JoystickSkill::Spelld() {
  UnitBace* hero = Hero();
  if (!hero || !skill) return;
  hero->Spelld(skill, isAssDir, -1, false);
  isAssDir = false;
}

void JoystickSkill::Cold() {
  SetFill(imageKeep, 0.0f);
  SetFull(false);
  UnitBace* hero = Hero();
  if (!skill) return;
  if (hero) {
    hero->Cold(*skill, 0.0f, 0.0f);
  } else {
    skill->isKeeping = false;  // the hero is gone: only the hold ends
  }
}

// The hold is a flag on the skill shared with the hero, so it would outlast the button's being
// hidden if it were not ended here.
void JoystickSkill::OnDisable() {
  if (skill) Release("hidden");
}

void JoystickSkill::Update() {
  const engine::Key key = KeyOf();
  if (key == engine::Key::kNone) return;
  const engine::Input& input = Object().GetWorld().Get<engine::Input>();
  // Down is handled before up, so a key pressed and let go within one frame still makes a whole
  // press.
  if (input.GetKeyDown(key)) PointerDown(nullptr);
  if (input.GetKeyUp(key)) PointerUp(nullptr);
}

void JoystickSkill::FixedUpdate() {
  if (!skill || !Hero()) return;
  Skill& s = *skill;
  // The last test catches a leftover fill: with both times at 0 it is drawn as 0 once and then
  // left alone. A coolTime of 3 and a nowCoolTime of 1.5 fill half.
  if (s.coolTime > 0.0f || s.nowCoolTime > 0.0f || Fill(imageCool) > 0.0f) {
    SetFill(imageCool, s.coolTime > 0.0f ? s.nowCoolTime / s.coolTime : 0.0f);
  }
  if (s.chargePara > 0.0f || s.nowChargePara > 0.0f || Fill(imageCharge) > 0.0f) {
    if (s.nowChargePara != 0.0f) {
      SetFill(imageCharge, s.chargePara > 0.0f ? s.nowChargePara / s.chargePara : 1.0f);
      SetFull(s.nowChargePara == s.chargePara);
    } else {
      SetFill(imageCharge, 0.0f);
      SetFull(false);
    }
  }
  if (s.isKeeping && (s.keepTime > 0.0f || s.nowKeepTime > 0.0f || Fill(imageKeep) > 0.0f)) {
    if (Unusable()) {
      Release("unusable");
    } else {
      SetFill(imageKeep, s.keepTime > 0.0f ? s.nowKeepTime / s.keepTime : 0.0f);
    }
    // The release above may have ended the hold, so isKeeping is asked again. A loop skill lets go
    // here; the others stay held with "full" set.
    if (s.isKeeping && s.keepTime > 0.0f && s.nowKeepTime >= s.keepTime) {
      SetFull(true);
      if (s.spell == SpellType::loop) Release("time");
    }
  }
  if (s.useTimes != 0 && s.nowUseTimes != timesShown_) {
    timesShown_ = s.nowUseTimes;
    if (engine::Text* times = textTimes.Get()) times->text = std::to_string(s.nowUseTimes);
  }
  // Written after the hold check, which therefore sees the previous step's overlay: a skill that
  // becomes disabled during a hold loses it one step later.
  SetShown(imageUnAble, s.disAble);
  if (engine::Image* face = image.Get()) face->raycastTarget = !s.disAble;
}

}  // namespace game
