// Casting: starting a cast (Spelld), the two animation events that deliver it (Spell, Touch),
// its end and cooldown (Cold), the animation rule that interrupts a cast (PlayAnime), the
// usability flag and the cooldown cuts.

#include <algorithm>
#include <array>
#include <charconv>

#include "core/pool_manager.h"
#include "core/quest_state.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/skill_slots.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// Carries a cast through state kept on the unit, chiefly runningSkill, isSkilling and
// isMarchSkill. Spelld plays the animation first and fills that state afterwards, because
// PlayAnime clears whatever cast was running. Spell then sets up the effect of a held skill, and
// Touch reads its argument text, takes the mana, raises the hooks and calls the skill's function.
// Cold starts the cooldown and gives the held effect back to the pool. Spelld, Spell, Touch and
// Cold each end by refreshing the skill's disAble flag through CheckSkillUseble.
constexpr float kInterruptedCoolShare = 0.1f;
constexpr float kRecentCastTime = 3.0f;

// Up to five comma-separated items of an event's argument text, without copying it.
struct EventArgs {
  // Views into the event's text, which must outlive this object.
  std::array<std::string_view, 5> items{};
  size_t count = 0;

  // Splits "left,,2" into "left", an empty item and "2". The fifth item ends at its own comma, so
  // anything after that is dropped; empty text still counts as one empty item.
  explicit EventArgs(std::string_view text) {
    while (count < items.size()) {
      const size_t comma = text.find(',');
      items[count++] = text.substr(0, comma);
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
  }
  // An index past the last item reads as empty, so optional items can be tested without looking at
  // count.
  std::string_view operator[](size_t i) const { return i < count ? items[i] : std::string_view{}; }
};

// The number written in `text`, or `fallback` when it is not one.
float ParseNumber(std::string_view text, float fallback) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  float value = fallback;
  // from_chars skips no blanks, hence the trimming above, and stops at the first character that
  // does not fit: " 1.5x" gives 1.5. Text that is out of range also ends in the fallback.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : fallback;
}

// Compares with each slot's animation state name. For an unknown name Touch goes on with the
// running skill.
std::optional<SkillAni> SlotNamed(std::string_view name) {
  for (SkillAni slot :
       {SkillAni::passive, SkillAni::attack, SkillAni::skill, SkillAni::ultimate, SkillAni::item}) {
    if (SlotNamesOf(slot).state == name) return slot;
  }
  return std::nullopt;
}

}  // namespace

// Falls back from the named side to the middle node and then to the unit's own transform, so the
// result is never null. An empty or unknown side means the middle.
engine::Transform* UnitBace::BulletAnchor(std::string_view side) const {
  const engine::ObjectHandle& chosen = side == "left"    ? bulletPosLeft
                                       : side == "right" ? bulletPosRight
                                                         : bulletPosMiddle;
  if (engine::GameObject* node = chosen.Get()) return &node->Trans();
  if (engine::GameObject* middle = bulletPosMiddle.Get()) return &middle->Trans();
  return &Trans();
}

// The reference leads into skills itself, so assigning through it changes the slot.
SkillRef& UnitBace::SlotRecord(SkillAni slot) {
  switch (slot) {
    case SkillAni::attack:
      return skills.attack;
    case SkillAni::skill:
      return skills.skill;
    case SkillAni::ultimate:
      return skills.ultimate;
    case SkillAni::item:
      return skills.item;
    default:
      return skills.passive;
  }
}

std::vector<SkillRef>& UnitBace::SlotList(SkillAni slot) {
  switch (slot) {
    case SkillAni::attack:
      return skills.attackList;
    case SkillAni::skill:
      return skills.skillList;
    case SkillAni::ultimate:
      return skills.ultimateList;
    case SkillAni::item:
      return skills.itemList;
    default:
      return skills.passiveList;
  }
}

void UnitBace::CheckSkillUseble(Skill& skill) {
  // A unit at full mana is never short, even if the skill costs more than its maximum: with mpMax
  // 50 and cost 80, 50 mana is enough and 49 is not.
  const bool manaShort = skill.cost != 0 && Mp() < skill.cost && Mp() < mpMax;
  // Zero in useTimes means unlimited uses, just as zero in coolTime below means no cooldown.
  const bool usesOut = skill.useTimes != 0 && skill.nowUseTimes < 1;
  const bool cooling = skill.coolTime != 0.0f && skill.nowCoolTime > 0.0f;
  const bool running = isSkilling && runningSkill.get() == &skill;
  if (!skill.disAble) {
    const bool dashing = skillMov && skillMov.Base()->start;
    // While one skill is being held, skills that are not held themselves are blocked; the held one
    // stays usable although it is running.
    if (dashing || (running && !skill.isKeeping) || manaShort || usesOut || cooling ||
        (isKeepingSkill && !skill.isKeeping)) {
      skill.disAble = true;
    }
  } else if (!running && !manaShort && !usesOut && !cooling && !isKeepingSkill) {
    skill.disAble = false;
  }
}

void UnitBace::Spelld(const SkillRef& skill, bool isAssDir_, int mpDown_, bool aiCanBreak_) {
  if (!skill) return;
  Skill& s = *skill;
  const SlotNames& slot = SlotNamesOf(s.skillAni);
  static constexpr std::string_view kCombo[] = {"attack", "attack1", "attack2"};
  // Combo step 0 uses the slot's own state name, steps 1 and 2 use "attack1" and "attack2".
  const std::string_view name =
      s.nowNextIndex == 1 || s.nowNextIndex == 2 ? kCombo[s.nowNextIndex] : slot.state;
  // Must come before the assignments below: PlayAnime may cut the old cast's cooldown and reset
  // these same fields, which would wipe the new cast.
  PlayAnime(name, false, false);

  // A value of -1 makes Touch work out the price from the skill's cost; any other value is taken
  // as the price itself.
  mpDown = mpDown_;
  isAssDir = isAssDir_;
  runningSkill = skill;
  aiCanBreak = aiCanBreak_;
  isSkilling = true;
  if (s.canMoveDontBreak && anim) anim->SetBool(slot.run, true);
  if (s.skillAni == SkillAni::attack) {
    s.nowNextTime = s.nextTime;
    // Advances after the name was chosen, so successive attacks run through 0, 1, 2 and back to 0.
    s.nowNextIndex = (s.nowNextIndex + 1) % 3;
  }
  if (anim) {
    if (s.spell == SpellType::loop) anim->SetBool(slot.loop, true);
    if (s.spell == SpellType::keep && s.isKeeping) anim->SetBool(slot.keep, true);
  }
  // Turns towards the target unless both the skill and the caller set isAssDir.
  if (UnitBace* target = Target(); target && !(s.isAssDir && isAssDir_)) {
    LookAtPos(target->Trans().Position());
  }
  CheckSkillUseble(s);
}

void UnitBace::PlayAnime(std::string_view animName, bool isBool, bool On) {
  if (animName == "die" && On) {
    DeathAnimeSet();
    if (anim) anim->Play("death");
  }
  if (animName == "run" || animName == "walk" || animName == "dash") {
    SetMoveSpeedBool(On);
  } else if (anim) {
    if (isBool) anim->SetBool(animName, On);
    if (!(isBool && On) && animName != "die") {
      if (anim->CurrentStateName() == animName) {
        anim->SetTrigger(animName);
      } else {
        anim->Play(animName);
      }
    }
  }
  // Switching a flag off does not interrupt a cast. Cold relies on this when it stops the run
  // animation.
  if (isBool && !On) return;

  // A new animation interrupts the running cast.
  Skill* running = runningSkill.get();
  if (running && running->isKeeping && running->canMove) return;
  // Touch clears isSkilling or sets isMarchSkill when it has arguments, so this catches a cast cut
  // off before that. Its remaining cooldown shrinks to a tenth, for example from 8 seconds to 0.8.
  if (isSkilling && !isMarchSkill && running) running->nowCoolTime *= kInterruptedCoolShare;
  if (running && running->canMoveDontBreak) return;
  isSkilling = LoopedSkillOnce = aiCanBreak = isMarchSkill = isAssDir = false;
  runningSkill = nullptr;
}

void UnitBace::Spell(std::string_view args) {
  const SkillRef skill = runningSkill;
  if (!skill) return;
  Skill& s = *skill;
  engine::Transform* anchor = BulletAnchor(EventArgs(args)[0]);
  if (s.isKeeping) {
    // The zero speed lasts until Cold writes the attack or skill speed back.
    if (s.spell == SpellType::keep && anim) anim->SetFloat(SlotNamesOf(s.skillAni).speed, 0.0f);
    if (!s.keepEffect.empty()) {
      if (engine::Transform* effect = PoolManager::Instance().GetObj(s.keepEffect)) {
        effect->SetParent(anchor, true);
        effect->SetPosition(anchor->Position());
        effect->SetRotation(anchor->Rotation());
        effect->SetLocalScale(glm::vec3(1.0f));
        // Both handles are kept so that Cold can find the effect and return it to the pool.
        keepEffect = effect->Object().Handle();
        keepPos = anchor->Object().Handle();
      }
    }
  }
  CheckSkillUseble(s);
}

void UnitBace::Touch(std::string_view args) {
  SkillRef skill = runningSkill;  // held: the event may end the cast or change the slot
  if (!skill) return;
  // A Touch within a Touch (a hook that makes this unit strike again) gets parameters of its own.
  SkillPara nested;
  SkillPara& para = touching_ == 0 ? castPara_ : nested;
  // Counts the depth after para has been chosen, and the destructor lowers it on leaving, so only
  // the outermost Touch uses castPara_.
  struct Under {
    int& depth;
    explicit Under(int& d) : depth(d) { ++depth; }
    ~Under() { --depth; }
  } under(touching_);
  para.Reset();
  para.bulletPos = BulletAnchor({});
  para.keepTime = skill->nowKeepTime;
  para.chargePara = skill->nowChargePara;
  para.isAssDir = isAssDir;

  if (!args.empty()) {
    // With "left,15,0.5" the shot leaves from the left node at angle 15 with power 0.5. The empty
    // fourth item lets the cast end here, unless it loops.
    const EventArgs items(args);
    para.bulletPos = BulletAnchor(items[0]);
    if (!items[1].empty()) para.angle = ParseNumber(items[1], para.angle);
    if (!items[2].empty()) para.power = ParseNumber(items[2], para.power);
    if (!items[3].empty()) {
      isMarchSkill = true;
    } else if (anim && anim->GetBool(SlotNamesOf(skill->skillAni).loop)) {
      isMarchSkill = true;  // a looping cast goes on
    } else {
      if (anim) anim->SetBool(SlotNamesOf(skill->skillAni).run, false);
      // The cast is closed before the hooks and the skill's function run, so a new cast they start
      // is not wiped here; the local reference keeps the old skill alive.
      isSkilling = false;
      runningSkill = nullptr;
    }
    if (!items[4].empty()) {
      if (const auto slot = SlotNamed(items[4])) {
        // Only the skill is swapped: keepTime and chargePara remain those of the running one.
        if (const SkillRef& other = SlotRecord(*slot)) skill = other;
      }
    }
  }

  Skill& s = *skill;
  if (s.spell == SpellType::loop) LoopedSkillOnce = true;
  const bool isPassive = skill == skills.passive;
  if (!isPassive) lastSkillTimer = kRecentCastTime;
  if (s.useTimes != 0 && s.nowUseTimes >= 1) --s.nowUseTimes;
  // The fraction is cut off: power 0.5 and cost 25 take 12 mana.
  const int cost =
      mpDown != -1 ? mpDown : static_cast<int>(para.power * static_cast<float>(s.cost));
  SetMp(Mp() - cost);

  UnitBace* target = Target();
  if (!isPassive) {
    if (s.skillAni == SkillAni::attack) {
      if (!attackOnceEffects.Empty()) para.damageEffects = attackOnceEffects;
      useAttackEffects.Raise(target, s, para);
    } else if (s.skillAni != SkillAni::passive) {
      if (!skillOnceEffects.Empty()) para.damageEffects = skillOnceEffects;
      useSkillEffects.Raise(target, s, para);
    }
  }
  // The target is asked for again because the hooks above may have changed it.
  if (s.skill) s.skill(this, Target(), s, para);
  CheckSkillUseble(s);
}

void UnitBace::Cold(Skill& skill, float coolTimePlus, float coolTimeSet) {
  // A coolTimeSet other than zero is used as it is and coolTimePlus is ignored. Otherwise the
  // reduction shortens only the skill's own time: coolTime 10, reduction 0.2 and plus 1 give 9. A
  // unit with an owner uses the owner's reduction.
  if (coolTimeSet == 0.0f) {
    const float c = Owner() ? Owner()->coolDown : coolDown;
    coolTimeSet = coolTimePlus + (1.0f - c) * skill.coolTime;
  }
  skill.isKeeping = false;
  skill.nowCoolTime = coolTimeSet;
  isKeepingSkill = false;
  PlayAnime("run", true, false);

  if (!skill.keepEffect.empty()) {
    if (engine::GameObject* shown = keepEffect.Get()) {
      shown->SetActive(false);
      PoolManager::Instance().PushObj(shown->Trans());
      // Clearing the handles keeps a later Cold from pushing the same effect into the pool twice.
      keepPos = {};
      keepEffect = {};
    }
  }
  const SlotNames& slot = SlotNamesOf(skill.skillAni);
  if (skill.spell == SpellType::loop) {
    if (anim) anim->SetBool(slot.loop, false);
    aiCanBreak = false;
    // LoopedSkillOnce tells that Touch has delivered the loop at least once.
    if (LoopedSkillOnce) isSkilling = LoopedSkillOnce = false;
  }
  if (skill.spell == SpellType::keep && anim) anim->SetBool(slot.keep, false);
  if (anim) {
    if (skill.skillAni == SkillAni::attack) {
      anim->SetFloat(slot.speed, AttackSpeed());
    } else if (skill.skillAni != SkillAni::passive) {
      anim->SetFloat(slot.speed, SkillSpeed());
    }
  }
  CheckSkillUseble(skill);
}

void UnitBace::SkillColdDownOne(Skill& skill, float downValue) {
  if (QuestState::OutOfBattle()) return;
  // Stops at zero: 3 seconds left and a cut of 5 give 0. The disAble flag is not refreshed here
  // but at the next CheckSkillUseble.
  if (skill.nowCoolTime > 0.0f) skill.nowCoolTime = std::max(skill.nowCoolTime - downValue, 0.0f);
}

void UnitBace::SkillColdDownAll(float downValue) {
  if (QuestState::OutOfBattle()) return;
  // Passive skills are left out, both here and in the lists below.
  for (const SkillRef* current : {&skills.attack, &skills.skill, &skills.ultimate, &skills.item}) {
    if (*current) SkillColdDownOne(**current, downValue);
  }
  for (const std::vector<SkillRef>* list :
       {&skills.attackList, &skills.skillList, &skills.ultimateList, &skills.itemList}) {
    for (const SkillRef& s : *list) {
      if (s && !s->IsEmpty()) SkillColdDownOne(*s, downValue);
    }
  }
}

}  // namespace game
