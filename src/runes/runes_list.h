#pragma once
// RunesList: the fixed rune catalogue. It builds the 38 records with their levels, steps and
// descriptions, binds each record to its apply operation and enters the records into the rune
// manager's dictionary in offer-pool order. Also the level rule (ValueCheckInt/Float) and the 38
// apply operations: 18 change statistics, 3 change the item skills and 17 attach or level up a
// rune buff.

#include <vector>

#include "core/rune_constants.h"
#include "runes/runes.h"

namespace game {

class UnitBace;

// The catalogue table, in kind order: X(field, Operation, kind value, max, upRank, upPara,
// value, description).
// clang-format off
#define GAME_RUNES_LIST(X) \
  X(attack, Attack, 1, 8, 5, 2.0f, 20.0f, "攻撃力が高くなる") \
  X(magic, Magic, 2, 4, 4, 2.0f, 100.0f, "魔力が高くなる") \
  X(hp, Hp, 3, 8, 4, 2.0f, 100.0f, "生命力が高くなる。") \
  X(mp, Mp, 4, 3, 0, 0.0f, 250.0f, "マナが高くなる。") \
  X(attackSpeed, AttackSpeed, 5, 5, 0, 0.0f, 0.3f, "攻撃が速くなる。（連撃ができる）") \
  X(armor, Armor, 6, 4, 2, 2.0f, 10.0f, "攻撃からの防御が高くなる。") \
  X(restoreHp, RestoreHp, 7, 2, 0, 0.0f, 40.0f, "戦闘外に生命力が3秒ごとに回復する。") \
  X(critAttack, CritAttack, 8, 5, 5, 3.0f, 0.1f, "攻撃のクリティカルが高くなる。") \
  X(critDamage, CritDamage, 9, 4, 4, 2.0f, 0.5f, "クリティカルのダメッジが高くなる。（倍）") \
  X(dodge, Dodge, 10, 2, 0, 0.0f, 0.2f, "攻撃回避力が高くなる。") \
  X(moveSpeed, MoveSpeed, 11, 2, 0, 0.0f, 100.0f, "移動速度が素早くなる。") \
  X(restoreMp, RestoreMp, 12, 2, 0, 0.0f, 20.0f, "マナが3秒ごとに回復する。") \
  X(coolDown, CoolDown, 13, 2, 0, 0.0f, skillColdPara, "スキルのクールダウンが速くなる。") \
  X(skillSpeed, SkillSpeed, 14, 1, 0, 0.0f, 3.0f, "スキルの発動が速くなる。") \
  X(armorBreak, ArmorBreak, 15, 2, 0, 0.0f, armorBreakdPara, "敵の一定比率の防御をに無視する。") \
  X(armorThorns, ArmorThorns, 16, 2, 0, 0.0f, 0.2f, "敵の攻撃を一定比率にダメージで返す。") \
  X(attackSuck, AttackSuck, 17, 2, 0, 0.0f, 3.0f, "攻撃がhpを回復する。") \
  X(magicSuck, MagicSuck, 18, 1, 0, 0.0f, 0.2f, "マジックがhpを回復する。") \
  X(deathControl, DeathControl, 19, 3, 0, 0.0f, 3.0f, "倒した敵が一時的に戦ってくれる。") \
  X(doppelganger, Doppelganger, 20, 2, 0, 0.0f, 1.0f, "戦闘に入ると分身ゲンガーが召喚される。") \
  X(manaAura, ManaAura, 21, 2, 2, 4.0f, 5.0f, "マナ量によって周りの敵に継続ダメージを与える。") \
  X(firendsTimes, FirendsTimes, 22, 1, 0, 0.0f, 1.0f, "従者召喚の回数を上げる") \
  X(itemTimes, ItemTimes, 23, 3, 0, 0.0f, 3.0f, "魔導書の回数を上げる") \
  X(itemReset, ItemReset, 24, 1, 0, 0.0f, 1.0f, "魔導書のスキルをランダムにリセットする") \
  X(manaMax, ManaMax, 25, 1, 0, 0.0f, 500.0f, "マナ量が極めて成長する（命中した攻撃とスキルの発動）") \
  X(eyesAbyss, EyesAbyss, 26, 1, 0, 0.0f, 15.0f, "ターゲット敵が確保した時に深淵魔法が発動する") \
  X(magicArrow, MagicArrow, 27, 2, 0, 0.0f, 0.2f, "精霊が共に攻撃してくれる。") \
  X(attackAftershock, AttackAftershock, 28, 1, 0, 0.0f, 0.3f, "攻撃がエリアダメージを起こす。") \
  X(revival, Revival, 29, 2, 0, 0.0f, 0.3f, "御加護が付いて、原地蘇られる。") \
  X(doubleMagic, DoubleMagic, 30, 2, 2, 4.0f, 1.0f, "ゲージが貯まると次のスキルがダブルになる。") \
  X(alert, Alert, 31, 1, 0, 0.0f, 1.2f, "生命力が低い程素早さが上がる。") \
  X(berserker, Berserker, 32, 3, 0, 0.0f, 0.7f, "敵を倒した後に攻撃速度が暫時的に上がる。") \
  X(battleRhythm, BattleRhythm, 33, 1, 0, 0.0f, 0.5f, "スキルを放した後に攻撃速度が暫時的に上がる。") \
  X(sacrifice, Sacrifice, 34, 1, 0, 0.0f, 5.0f, "従者召喚を新し魔導書スキルと変換。") \
  X(attackCoolDown, AttackCoolDown, 35, 1, 0, 0.0f, 1.0f, "攻撃がスキルのクールダウンを減らす。") \
  X(attackEnchant, AttackEnchant, 36, 2, 0, 0.0f, 0.3f, "スキルを放した後に次の攻撃がエリア魔法ダメージを起こす。") \
  X(iceArea, IceArea, 37, 2, 2, 2.0f, 10.0f, "スキル発動時対象敵の場所に拡散継続ダメージ魔法を起こす。") \
  X(thunderbolt, Thunderbolt, 38, 3, 0, 0.0f, 100.0f, "ランダムに落雷が落ちてくる。")
// clang-format on

// The catalogue dictionary: records by kind, in insertion order (the order of the offer pool).
class RuneDictionary {
 public:
  void Add(const RunesRef& rune) { entries_.push_back(rune); }
  // The record of `name`, or none.
  RunesRef Find(RuneName name) const;
  const std::vector<RunesRef>& Entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<RunesRef> entries_;
};

class RunesList {
 public:
  static constexpr float skillColdPara = 0.3f;                       // the cooldown rune's step
  static constexpr float armorBreakdPara = ::game::armorBreakdPara;  // the defence-ignore step

  // Builds the 38 records (count 1); icons are the asset catalogue's imageRunes entries.
  RunesList();

#define GAME_RUNES_FIELD_(field, Op, kind, max, upRank, upPara, value, text) RunesRef field;
  GAME_RUNES_LIST(GAME_RUNES_FIELD_)
#undef GAME_RUNES_FIELD_

  // Binds every record to its apply operation and enters it into `dicRunes`: kinds 1 to 25,
  // then 33, 32, 31, 28, 27, 26, 29, 30, 34, 35, 36, 37, 38.
  void Init(RuneDictionary& dicRunes);
  // Every record in kind order.
  std::vector<RunesRef> All() const;

  // The step of one level: 0 for level 0; the value (truncated, in the integer form) or, from
  // level upRank on (levels above max count as max), value x upPara; negated when !add.
  static int ValueCheckInt(const Runes& runes, bool add, int count);
  static float ValueCheckFloat(const Runes& runes, bool add, int count);

  // The values of a kind as the catalogue builds them; the apply operations read these, not the
  // record that was offered.
  static const Runes& Own(RuneName name);

#define GAME_RUNES_APPLY_(field, Op, kind, max, upRank, upPara, value, text) \
  static void Op(UnitBace* unit, bool add, int count);
  GAME_RUNES_LIST(GAME_RUNES_APPLY_)
#undef GAME_RUNES_APPLY_
};

}  // namespace game
