/*
 * Expands one table macro into rune records and turns a taken rune into a change on a unit. The
 * constructor makes the shared records; Init then binds their operations and fills the dictionary,
 * so a copy made before Init has no operation bound. An operation finds its kind's constants
 * through Own, not through the record that was offered. Most get a signed step from ValueCheckInt
 * or ValueCheckFloat and add it to a unit field, change an item skill or pass it to a buff through
 * AttachBuff. No operation stores the level, so the caller must count it and pass it in.
 */
#include "runes/runes_list.h"

#include <array>
#include <cmath>
#include <string>

#include "buffs/buff_base.h"
#include "control/player_manager.h"
#include "core/game_manager.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// Sizes the table behind Own, which is indexed by kind - 1, so it must equal the highest kind
// value in the list macro. A new kind needs this number raised and a place in the order that Init
// enters.
constexpr int kKinds = 38;

// The values of one kind as the table gives them.
Runes MakeRecord(RuneName name, int max, int upRank, float upPara, float value,
                 const char* description) {
  Runes r;
  r.name = name;
  r.description = description;
  r.count = 1;
  r.max = max;
  r.upRank = upRank;
  r.upPara = upPara;
  r.value = value;
  return r;
}

// Null while there is no game manager; callers then fall back to a default name instead of
// failing.
const GameConf* Conf() {
  const GameManager* gm = GameManager::Instance();
  return gm ? &gm->GameConf : nullptr;
}

// Attaches the rune buff made from `templateName` to the unit, or raises its level: a buff
// that never expires, carried and owned by the unit, with the rune's maximum as level limit.
void AttachBuff(UnitBace* unit, const std::string& templateName, int levelLimit, float loopTime,
                float value, engine::Transform* parent = nullptr) {
  if (!unit || templateName.empty()) return;
  // The unit decides which buff object is used. A null answer means nothing to initialise, and the
  // call ends without effect.
  BuffBase* buff = unit->CheckBuffToAdd(templateName);
  if (!buff) return;
  buff->Init(BuffType::canNot, unit, unit, 0.0f, BuffState::start, -1, levelLimit, loopTime, value,
             parent, nullptr, nullptr);
}

// Taking a pointer to member lets each operation name its entry without checking for the
// configuration itself. Without a game manager the result is an empty name, on which AttachBuff
// stops. The static string keeps the returned reference valid.
const std::string& RuneBuff(std::string GameConf::RuneBuff::*entry) {
  static const std::string kNone;
  const GameConf* conf = Conf();
  return conf ? conf->runeBuff.*entry : kNone;
}

// The signed step of level `count` for a kind, from the catalogue constants, so edits to an
// offered copy's value or upRank do not change what is applied.
int IntStep(RuneName name, bool add, int count) {
  return RunesList::ValueCheckInt(RunesList::Own(name), add, count);
}
float FloatStep(RuneName name, bool add, int count) {
  return RunesList::ValueCheckFloat(RunesList::Own(name), add, count);
}

}  // namespace

// A linear scan that skips empty entries; if a kind was entered twice, the earlier record is
// returned. The result shares the catalogue record, so a change made through it is seen by every
// holder.
RunesRef RuneDictionary::Find(RuneName name) const {
  for (const RunesRef& rune : entries_) {
    if (rune && rune->name == name) return rune;
  }
  return nullptr;
}

// Built once, on the first call, and separate from the shared records: these entries have neither
// icon nor bound operation. A kind outside 1 to 38 gets the entry of kind 1 rather than an index
// outside the array.
const Runes& RunesList::Own(RuneName name) {
  static const std::array<Runes, kKinds> kOwn = [] {
    std::array<Runes, kKinds> all;
#define GAME_RUNES_OWN_(field, Op, kind, max, upRank, upPara, value, text) \
  all[kind - 1] = MakeRecord(static_cast<RuneName>(kind), max, upRank, upPara, value, text);
    GAME_RUNES_LIST(GAME_RUNES_OWN_)
#undef GAME_RUNES_OWN_
    return all;
  }();
  const int index = static_cast<int>(name) - 1;
  return kOwn[static_cast<size_t>(index >= 0 && index < kKinds ? index : 0)];
}

// The icon names are read from the configuration here and not looked up again. Without a game
// manager each icon takes its field's own name, such as "attack".
RunesList::RunesList() {
  const GameConf* conf = Conf();
#define GAME_RUNES_BUILD_(field, Op, kind, max, upRank, upPara, value, text)      \
  field = std::make_shared<Runes>(                                                \
      MakeRecord(static_cast<RuneName>(kind), max, upRank, upPara, value, text)); \
  field->image = conf ? conf->imageRunes.field : std::string(#field);
  GAME_RUNES_LIST(GAME_RUNES_BUILD_)
#undef GAME_RUNES_BUILD_
}

std::vector<RunesRef> RunesList::All() const {
  std::vector<RunesRef> all;
  all.reserve(kKinds);
#define GAME_RUNES_ALL_(field, Op, kind, max, upRank, upPara, value, text) all.push_back(field);
  GAME_RUNES_LIST(GAME_RUNES_ALL_)
#undef GAME_RUNES_ALL_
  return all;
}

// The constructor must have filled every field, since binding writes through them. Looking kinds
// up as all[kind - 1] relies on the table macro staying in kind order.
void RunesList::Init(RuneDictionary& dicRunes) {
  (void)Own(RuneName{});  // its table is built now, not when the first rune is taken in play
#define GAME_RUNES_BIND_(field, Op, kind, max, upRank, upPara, value, text) \
  field->add = RuneApply::Of(&RunesList::Op);
  GAME_RUNES_LIST(GAME_RUNES_BIND_)
#undef GAME_RUNES_BIND_
  const std::vector<RunesRef> all = All();
  // Kinds 1 to 25 in order, then the later kinds in the order the offer pool numbers them.
  for (int kind = 1; kind <= 25; ++kind) dicRunes.Add(all[static_cast<size_t>(kind - 1)]);
  // These 13 kinds and the 25 above make up the 38, each entered once. A kind left out here would
  // still have its record and operation but could not be found through the dictionary.
  for (int kind : {33, 32, 31, 28, 27, 26, 29, 30, 34, 35, 36, 37, 38}) {
    dicRunes.Add(all[static_cast<size_t>(kind - 1)]);
  }
}

// Gives the step of one level, not the total up to it. Attack (value 20, upRank 5, upPara 2, max
// 8) gives 20 for levels 1 to 4 and 40 for 5 to 8, 240 in all. To undo a level, the caller must
// pass the same count: taking back level 5 as level 4 would remove 20 instead of 40.
int RunesList::ValueCheckInt(const Runes& runes, bool add, int count) {
  if (count == 0) return 0;
  int step = static_cast<int>(std::trunc(runes.value));
  if (runes.upRank != 0 && std::min(runes.max, count) >= runes.upRank) {
    // Both factors are truncated before multiplying, so 2.5 x 1.5 would give 2 x 1 = 2, not 3.
    step = static_cast<int>(std::trunc(runes.value)) * static_cast<int>(std::trunc(runes.upPara));
  }
  return add ? step : -step;
}

// The same rule without truncation. The critical-rate rune (0.1, upRank 5, upPara 3) adds 0.1 on
// levels 1 to 4 and 0.3 on level 5, 0.7 in all. Steps below 1 need this form, as the integer one
// would turn them into 0.
float RunesList::ValueCheckFloat(const Runes& runes, bool add, int count) {
  if (count == 0) return 0.0f;
  float step = runes.value;
  if (runes.upRank != 0 && std::min(runes.max, count) >= runes.upRank) {
    step = runes.value * runes.upPara;
  }
  return add ? step : -step;
}

// --- statistics ---------------------------------------------------------------------------

void RunesList::Attack(UnitBace* unit, bool add, int count) {
  if (unit) unit->attack += IntStep(RuneName::攻撃力, add, count);
}

void RunesList::Magic(UnitBace* unit, bool add, int count) {
  if (unit) unit->magic += IntStep(RuneName::魔力, add, count);
}

// Maximum and current value move by the same step, so the missing amount stays the same: 300 of
// 500 becomes 400 of 600 at level 1. The current value is read first and set last, so SetHp runs
// with the new maximum in place.
void RunesList::Hp(UnitBace* unit, bool add, int count) {
  if (!unit) return;
  const int step = IntStep(RuneName::生命力, add, count);
  const int before = unit->Hp();
  unit->hpMax += step;
  unit->SetHp(before + step);
}

// Works as Hp does: the maximum is moved before SetMp is called with the old value plus the step.
void RunesList::Mp(UnitBace* unit, bool add, int count) {
  if (!unit) return;
  const int step = IntStep(RuneName::マナ, add, count);
  const int before = unit->Mp();
  unit->mpMax += step;
  unit->SetMp(before + step);
}

// Goes through the unit's setter rather than the field, unlike the plain additions around it;
// MoveSpeed does the same.
void RunesList::AttackSpeed(UnitBace* unit, bool add, int count) {
  if (unit) unit->SetAttackSpeed(unit->AttackSpeed() + FloatStep(RuneName::攻撃速度, add, count));
}

void RunesList::Armor(UnitBace* unit, bool add, int count) {
  if (unit) unit->armor += IntStep(RuneName::防御力, add, count);
}

void RunesList::RestoreHp(UnitBace* unit, bool add, int count) {
  if (unit) unit->restoreHp += IntStep(RuneName::生命回復, add, count);
}

void RunesList::CritAttack(UnitBace* unit, bool add, int count) {
  if (unit) unit->critAttack += FloatStep(RuneName::会心率, add, count);
}

void RunesList::CritDamage(UnitBace* unit, bool add, int count) {
  if (unit) unit->critDamage += FloatStep(RuneName::会心ダメッジ, add, count);
}

void RunesList::Dodge(UnitBace* unit, bool add, int count) {
  if (unit) unit->dodge += FloatStep(RuneName::回避率, add, count);
}

void RunesList::MoveSpeed(UnitBace* unit, bool add, int count) {
  if (unit) unit->SetMove(unit->Move() + IntStep(RuneName::移動速度, add, count));
}

void RunesList::RestoreMp(UnitBace* unit, bool add, int count) {
  if (unit) unit->restoreMp += IntStep(RuneName::マナ回復, add, count);
}

void RunesList::CoolDown(UnitBace* unit, bool add, int count) {
  if (unit) unit->coolDown += FloatStep(RuneName::クールダウン, add, count);
}

void RunesList::SkillSpeed(UnitBace* unit, bool add, int count) {
  // The field alone: the faster casting shows from the next cast's cooldown on.
  if (unit)
    unit->SetSkillSpeedField(unit->SkillSpeed() + FloatStep(RuneName::詠唱速度, add, count));
}

void RunesList::ArmorBreak(UnitBace* unit, bool add, int count) {
  if (unit) unit->armorBreak += FloatStep(RuneName::防御無視, add, count);
}

void RunesList::ArmorThorns(UnitBace* unit, bool add, int count) {
  if (unit) unit->armorThorns += FloatStep(RuneName::弾返防御, add, count);
}

void RunesList::AttackSuck(UnitBace* unit, bool add, int count) {
  if (unit) unit->attackSuck += IntStep(RuneName::攻撃吸血, add, count);
}

// Uses the float form because the step is 0.2, while AttackSuck next to it adds a whole 3.
void RunesList::MagicSuck(UnitBace* unit, bool add, int count) {
  if (unit) unit->magicSuck += FloatStep(RuneName::魔法吸血, add, count);
}

// --- item skills --------------------------------------------------------------------------

void RunesList::FirendsTimes(UnitBace* unit, bool add, int count) {
  // Only the first entry of the item list is raised. Without one the call does nothing and keeps
  // no record of the level for a later summon skill.
  if (!unit || unit->skills.itemList.empty() || !unit->skills.itemList.front()) return;
  const int step = IntStep(RuneName::従者回数, add, count);
  Skill& summon = *unit->skills.itemList.front();
  // Both counters move together, so the gap between them stays: 3 and 1 become 4 and 2.
  summon.useTimes += step;
  summon.nowUseTimes += step;
}

void RunesList::ItemTimes(UnitBace* unit, bool add, int count) {
  if (!unit) return;
  const int step = IntStep(RuneName::魔導書回数, add, count);
  if (Skill* item = unit->skills.item.get()) {
    item->useTimes += step;
    item->nowUseTimes += step;
  }
  // Kept on the unit even when no item skill is present, because ItemReset adds this total to the
  // uses of a newly set item.
  unit->itemTimes += step;
}

// Ignores add and count, so every call with a unit and a player manager resets the item skill.
void RunesList::ItemReset(UnitBace* unit, bool /*add*/, int /*count*/) {
  PlayerManager* players = PlayerManager::Instance();
  if (!unit || !players) return;
  players->ResetSkillWhenHeroChange(*unit, SkillAni::item, -1, 0);
  // Fetched after the reset so that the counters below go to the item now in the slot. With an
  // itemTimes of 6, from two levels of ItemTimes, it gets 6 + 5 = 11 uses.
  Skill* item = unit->skills.item.get();
  if (!item) return;
  item->useTimes = unit->itemTimes + 5;
  item->nowUseTimes = item->useTimes;
  // Started at once, as the hero's item skill is when the hero enters the map.
  unit->Spelld(unit->skills.item, false, 0, false);
  // The slot is read again rather than reusing `item`, so a skill replaced or removed during
  // Spelld is not reached through the old pointer.
  if (Skill* started = unit->skills.item.get()) unit->Cold(*started, 0.0f, 0.0f);
}

// --- rune buffs ---------------------------------------------------------------------------

void RunesList::DeathControl(UnitBace* unit, bool /*add*/, int /*count*/) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneDeathControl), Own(RuneName::死霊操作).max,
             0.0f, 0.0f);
}

void RunesList::Doppelganger(UnitBace* unit, bool /*add*/, int /*count*/) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneDoppelganger), Own(RuneName::ゲンガー).max,
             0.0f, 0.0f);
}

// Passes 5 at level 1 and 5 x 4 = 20 at level 2, where the stronger step starts. The buff receives
// this call's step, not a sum over levels.
void RunesList::ManaAura(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneManaAura), Own(RuneName::マナオーラ).max, 0.1f,
             static_cast<float>(IntStep(RuneName::マナオーラ, add, count)));
}

void RunesList::ManaMax(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneManaMax), Own(RuneName::魔導の極み).max, 0.0f,
             static_cast<float>(IntStep(RuneName::魔導の極み, add, count)));
}

void RunesList::EyesAbyss(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneEyesAbyss), Own(RuneName::深淵の邪眼).max,
             0.0f, static_cast<float>(IntStep(RuneName::深淵の邪眼, add, count)));
}

// Passes the plain table value at every level. As upRank is 0 for this kind, that equals the step
// of any added level.
void RunesList::MagicArrow(UnitBace* unit, bool /*add*/, int /*count*/) {
  const Runes& own = Own(RuneName::マジックアロー);
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneMagicArrow), own.max, 0.0f, own.value);
}

void RunesList::AttackAftershock(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneAttackAftershock), Own(RuneName::余震攻撃).max,
             0.0f, FloatStep(RuneName::余震攻撃, add, count));
}

void RunesList::Revival(UnitBace* unit, bool /*add*/, int /*count*/) {
  const Runes& own = Own(RuneName::蘇生);
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneRevival), own.max, 0.0f, own.value);
}

// The step is 1 at level 1 and 1 x 4 = 4 at level 2.
void RunesList::DoubleMagic(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneDoubleMagic),
             Own(RuneName::ダブルマジック).max, 0.0f,
             static_cast<float>(IntStep(RuneName::ダブルマジック, add, count)));
}

void RunesList::Alert(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneAlert), Own(RuneName::警戒本能).max, 0.1f,
             FloatStep(RuneName::警戒本能, add, count));
}

void RunesList::Berserker(UnitBace* unit, bool /*add*/, int /*count*/) {
  const Runes& own = Own(RuneName::バーサーカー);
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneBerserker), own.max, 0.1f, own.value);
}

void RunesList::BattleRhythm(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneBattleRhythm), Own(RuneName::戦闘リズム).max,
             0.1f, FloatStep(RuneName::戦闘リズム, add, count));
}

void RunesList::Sacrifice(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneSacrifice), Own(RuneName::生贄).max, 0.1f,
             static_cast<float>(IntStep(RuneName::生贄, add, count)));
}

void RunesList::AttackCoolDown(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneAttackCoolDown),
             Own(RuneName::攻撃クールダウン).max, 0.1f,
             static_cast<float>(IntStep(RuneName::攻撃クールダウン, add, count)));
}

void RunesList::AttackEnchant(UnitBace* unit, bool /*add*/, int /*count*/) {
  // Checked here as well as in AttachBuff, because bulletPosRight is read from the unit before
  // that call.
  if (!unit) return;
  const Runes& own = Own(RuneName::攻撃付魔);
  // The only rune buff given a parent transform. If the handle finds no object, the buff is
  // initialised with a null parent.
  engine::GameObject* hand = unit->bulletPosRight.Get();
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneAttackEnchant), own.max, 0.1f, own.value,
             hand ? &hand->Trans() : nullptr);
}

void RunesList::IceArea(UnitBace* unit, bool add, int count) {
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneIceArea), Own(RuneName::氷月領域).max, 0.1f,
             static_cast<float>(IntStep(RuneName::氷月領域, add, count)));
}

void RunesList::Thunderbolt(UnitBace* unit, bool /*add*/, int /*count*/) {
  const Runes& own = Own(RuneName::サンダーボルト);
  AttachBuff(unit, RuneBuff(&GameConf::RuneBuff::RuneThunderbolt), own.max, 1.0f, own.value);
}

}  // namespace game
