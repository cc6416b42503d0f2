#pragma once
// JoystickSkill: one of the five skill buttons on the stick. The button's object name picks the
// hero skill it casts ("Handle (1)" the attack ... "Handle (5)" the first extra item, the
// companion summoning) and its key (Q W E R F). It casts by the skill's mode: a click skill on
// release, keep and loop skills on press with the cooldown on release (a loop skill lets go by
// itself when its hold time is up), a select skill toggles its mark. A skill that may be cast on
// the move turns the button into a second stick while held; dragging it aims the next cast
// along the hero's facing. Each physics step it shows the cooldown, charge, hold and remaining
// uses, greys out when the skill cannot be used and lets a hold go when it becomes unusable.
//
// States: empty (no skill) | idle -press-> held (skill.isKeeping) -release-> idle; select
// skills: idle <-> selected. A hold also ends when the button is hidden or reset.

#include "platform/input/key.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"
#include "units/skill.h"

namespace engine {
class Animator;
class FieldReader;
class Image;
class Text;
}  // namespace engine

namespace game {

class UnitBace;

class JoystickSkill : public engine::Behaviour {
 public:
  JoystickSkill() : Behaviour(engine::kTickUpdate | engine::kTickFixedUpdate) {}

  // The parts of the button (children of its object).
  engine::Ref<engine::Image> image;        // the face; takes touches only while usable
  engine::Ref<engine::Image> imageUnAble;  // the grey overlay; enabled = the skill is unusable
  engine::Ref<engine::Image> imageCool;    // cooldown fill
  engine::Ref<engine::Image> imageCharge;  // charge fill
  engine::Ref<engine::Image> imageKeep;    // hold-time fill
  engine::Ref<engine::Image> imageSelect;  // selection / pressed highlight
  engine::Ref<engine::Image> imageTimes;   // background of the uses counter
  engine::Ref<engine::Text> textTimes;     // remaining uses
  engine::Ref<engine::Text> textName;      // the skill's name on the face
  engine::Ref<engine::Animator> anim;      // bool "full": charged or held to the end
  // The hero skill shown, shared with the hero; nullptr for an empty button.
  SkillRef skill;
  // Set by dragging: the next cast aims where the hero faces instead of at its target.
  bool isAssDir = false;

  // The slot of the hero's skill set this button shows, by its object's name: 1 to 5, or 0.
  int Slot() const;
  // The key that presses this button (Q W E R F), or none.
  engine::Key KeyOf() const;

  // Binds the button to the hero's skill of its slot and sets its look; a hold in progress
  // is let go first.
  void Init();
  // The pointer handlers; keys and internal releases pass none.
  void PointerDown(const engine::PointerEvent* event);
  void Drag(const engine::PointerEvent& event);
  void PointerUp(const engine::PointerEvent* event);
  // Clears the hold fill, the "full" flag and, unless the skill is a select skill, the mark.
  void ReSet();
  // Casts the skill at once, aimed as dragged.
  void Spelld();
  // Clears the hold fill and "full", and starts the skill's cooldown.
  void Cold();
  // Whether the grey overlay is shown: the skill cannot be used now (or there is none).
  bool Unusable() const;

  void OnPointerDown(const engine::PointerEvent& event) override { PointerDown(&event); }
  void OnPointerDrag(const engine::PointerEvent& event) override { Drag(event); }
  void OnPointerUp(const engine::PointerEvent& event) override { PointerUp(&event); }
  // The button's key going down and up.
  void Update() override;
  // The fills, the uses counter, usability and the automatic releases.
  void FixedUpdate() override;
  void Awake() override;
  void OnDisable() override;

  // Data: "image", "imageUnAble", "imageCool", "imageCharge", "imageKeep", "imageSelect",
  // "imageTimes", "textTimes", "textName" (node paths from the template root); the animator is
  // the one on the button's object.
  void Read(const engine::FieldReader& fields);

 private:
  // The hero the button was bound to by Init; the button acts on it alone.
  UnitBace* Hero() const;
  // The pointer-up handling: lets a hold go (casting a click skill) and starts the cooldown.
  // `reason` is logged: "player", "unusable", "time", "hidden", "rebound".
  void Release(const char* reason);
  // The face's font size that fits the skill's name on one line, at most the template's.
  int FittingFontSize(const engine::Text& name);
  // Resolves the parts read from data into their graphics (once).
  void TakeParts();
  void SetShown(const engine::Ref<engine::Image>& part, bool shown);
  void SetFill(const engine::Ref<engine::Image>& part, float amount);
  void SetFull(bool full);
  // The fill shown by `part`, 0 when it is absent.
  float Fill(const engine::Ref<engine::Image>& part) const;

  // The parts' nodes as read from data, resolved into the graphics above by Awake.
  enum Part {
    kImage,
    kUnAble,
    kCool,
    kCharge,
    kKeep,
    kSelect,
    kTimes,
    kTextTimes,
    kTextName,
    kParts
  };
  engine::ObjectHandle parts_[kParts];
  engine::Ref<UnitBace> hero_;
  bool partsTaken_ = false;
  int nameFontSize_ = 0;  // the template's font size of the name, 0 until first read
  int timesShown_ = -1;   // the count textTimes shows, to rewrite it only when it changes
};

}  // namespace game
