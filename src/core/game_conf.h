#pragma once
// The asset catalogue: the name of every template, sprite and sound clip the game code uses,
// in the thirteen groups the code addresses them by (`buff.RookieNightSkill`, `sounds.DamageHit`)
// plus a few top-level entries (`NpcBar`). Loaded once at start-up, kept by the game manager and
// never changed. Buff entries double as the keys under which units store their buffs, and every
// pooled copy carries its entry's template name.
//
// Each group is declared from a list macro of X(Entry, Kind) pairs; the field of an entry is
// spelled exactly like the entry, and the loader and the entry listing walk the same lists.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// What an entry names, so a start-up check knows where to look it up.
enum class AssetKind { Template, Sprite, Clip };

// clang-format off
#define GAME_CONF_BULLETS(X)                                                                  \
  X(ArrowMagicArrowLight, Template) X(DarkFlame, Template) X(ArrowGoblinArcher, Template)     \
  X(ArrowGoblinArcherBig, Template) X(ArrowGoblinArcherMagic, Template) X(Fireball, Template) \
  X(Bullet_Slash_red, Template) X(PoisonFlame, Template) X(Bullet_Slash_Green, Template)      \
  X(MissileCircleRed, Template) X(MissileCircleRedTail, Template)                             \
  X(MissileConeRed, Template) X(MissileConeRedTail, Template) X(MissileStarRed, Template)     \
  X(MissileStarRedTail, Template) X(ArrowCommon, Template)

// Muzzle effects, shown where a projectile starts.
#define GAME_CONF_I_EFFECTS(X)                                                  \
  X(i_DarkFlame, Template) X(i_PoisonFlame, Template) X(i_Slash_red, Template)  \
  X(i_ArrowGoblinArcher, Template) X(i_ArrowGoblinArcherBig, Template)          \
  X(i_ArrowGoblinArcherBigMagic, Template)

// End effects, shown where a projectile or effect ends.
#define GAME_CONF_O_EFFECTS(X)                                                           \
  X(o_DarkFlame, Template) X(o_DarkFlame_small, Template) X(o_PoisonFlame_small, Template) \
  X(o_Slash_red, Template) X(o_MissileRedSmall, Template) X(o_MissileRedMiddle, Template)  \
  X(o_MissileRedLarge, Template) X(o_ArrowGoblinArcher, Template)                          \
  X(o_ArrowGoblinArcherBig, Template)

// Hit effects, shown where a unit (or a breakable prop: h_Hit_block) is struck.
#define GAME_CONF_H_EFFECTS(X)                                                          \
  X(h_Hit_block, Template) X(h_Slash_red, Template) X(h_Hit_blue, Template)             \
  X(h_DarkFlame, Template) X(h_PoisonFlame, Template) X(h_ArrowGoblinArcherBigMagic, Template)

// Effects that stay on a moving projectile.
#define GAME_CONF_S_EFFECTS(X) X(s_ArrowGoblinArcher, Template)

// Area effects and one-off visual effects.
#define GAME_CONF_EFFECTS(X)                                                                 \
  X(HpRestore, Template) X(MpRestore, Template) X(DeBUg, Template) X(CoinsPickup, Template)  \
  X(LvUp, Template) X(SpawnMagic, Template) X(SpawnMagicShort, Template)                     \
  X(DieMagic, Template) X(RuneMagic, Template) X(Slash_blue, Template) X(Slash_red, Template)\
  X(DarkMageUltimate, Template) X(DarkMageUltimateBirth, Template) X(PoisonBlast, Template)  \
  X(FireCleaveRed, Template) X(FireFieldRed, Template) X(AcidArea, Template)                 \
  X(ExpandAura, Template) X(FireBlast, Template) X(StarCleave, Template)

// Pickups and their spawn effects, in pairs by ItemType: Hp -> HpSpawn + HPoint, Mp -> MpSpawn
// + MPoint.
#define GAME_CONF_EFFECTS_ITEM(X) \
  X(HpSpawn, Template) X(HPoint, Template) X(MpSpawn, Template) X(MPoint, Template)

// Effects shown while a skill is held.
#define GAME_CONF_EFFECTS_KEEP(X) X(DarkMageUltimateKeep, Template)

// Effects created by rune buffs.
#define GAME_CONF_RUNE_EFFECTS(X)                                                            \
  X(AftershockAura, Template) X(DarkBlast, Template) X(RevivalOK, Template)                  \
  X(SacrificeMagic, Template) X(AttackEnchant, Template) X(IceArea, Template)                \
  X(Thunderbolt, Template)

// Buff templates of kits and statuses.
#define GAME_CONF_BUFF(X)                                                                    \
  X(Slow, Template) X(ArmorBreak, Template) X(AttackUp, Template)                            \
  X(RookieNightSkill, Template) X(RookieNightPassive, Template)                              \
  X(RookieNightUltimate, Template) X(DarkMagePassive, Template) X(DarkAuraSlow, Template)    \
  X(GoblinArcherUltimate, Template) X(GoblinArcherPassive, Template)                         \
  X(SkeletonFireKingPassive, Template) X(FirebustSparkles, Template)                         \
  X(SkeletonPoisonMagePassivePoison, Template) X(SkeletonPoisonMagePassive, Template)        \
  X(SkeletonPoisonMageUltimate, Template) X(GhostAcidClawPassive, Template)                  \
  X(GhostAcidClawSkill, Template)

// Buff templates of the triggered runes.
#define GAME_CONF_RUNE_BUFF(X)                                                               \
  X(RuneManaAura, Template) X(RuneDeathControl, Template) X(RuneDoppelganger, Template)      \
  X(RuneManaMax, Template) X(RuneBattleRhythm, Template) X(RuneBerserker, Template)          \
  X(RuneAlert, Template) X(RuneAttackAftershock, Template) X(RuneMagicArrow, Template)       \
  X(RuneEyesAbyss, Template) X(RuneEyesTime, Template) X(RuneRevival, Template)              \
  X(RuneDoubleMagic, Template) X(RuneSacrifice, Template) X(RuneAttackCoolDown, Template)    \
  X(RuneAttackEnchant, Template) X(RuneIceArea, Template) X(RuneIceAreaSlow, Template)       \
  X(RuneThunderbolt, Template)

// One icon per rune, in rune order.
#define GAME_CONF_IMAGE_RUNES(X)                                                             \
  X(attack, Sprite) X(magic, Sprite) X(hp, Sprite) X(mp, Sprite) X(attackSpeed, Sprite)      \
  X(armor, Sprite) X(restoreHp, Sprite) X(critAttack, Sprite) X(critDamage, Sprite)          \
  X(dodge, Sprite) X(moveSpeed, Sprite) X(restoreMp, Sprite) X(coolDown, Sprite)             \
  X(skillSpeed, Sprite) X(armorBreak, Sprite) X(armorThorns, Sprite) X(attackSuck, Sprite)   \
  X(magicSuck, Sprite) X(deathControl, Sprite) X(doppelganger, Sprite) X(manaAura, Sprite)   \
  X(firendsTimes, Sprite) X(itemTimes, Sprite) X(itemReset, Sprite) X(manaMax, Sprite)       \
  X(eyesAbyss, Sprite) X(magicArrow, Sprite) X(attackAftershock, Sprite) X(revival, Sprite)  \
  X(doubleMagic, Sprite) X(alert, Sprite) X(berserker, Sprite) X(battleRhythm, Sprite)       \
  X(sacrifice, Sprite) X(attackCoolDown, Sprite) X(attackEnchant, Sprite) X(iceArea, Sprite) \
  X(thunderbolt, Sprite)

// The pooled one-shot sound player and the sound clips.
#define GAME_CONF_SOUNDS(X)                                                                  \
  X(EFAudio, Template) X(ButtonClick, Clip) X(CoinsPickup, Clip) X(DamageHit, Clip)          \
  X(SwordSound, Clip) X(MagicBulltsMany, Clip) X(MagicStay, Clip) X(MagicBurst, Clip)        \
  X(WaterSpawn, Clip) X(WaterHeal, Clip) X(WaterDown, Clip) X(DoorOC, Clip)

// Top-level entries besides unitList. Gold is loaded by path, not through the catalogue.
#define GAME_CONF_TOP_LEVEL(X)                                                               \
  X(Gold, Template) X(NpcBar, Template) X(NpcShadow, Template) X(TextDamage, Template)       \
  X(AdventureBGM, Clip) X(WinMusic, Clip) X(LoseMusic, Clip)

// The groups: X(record type, field, entry list).
#define GAME_CONF_GROUPS(X)                                                                  \
  X(Bullets, bullets, GAME_CONF_BULLETS) X(I_Effects, i_Effects, GAME_CONF_I_EFFECTS)        \
  X(O_Effects, o_Effects, GAME_CONF_O_EFFECTS) X(H_Effects, h_Effects, GAME_CONF_H_EFFECTS)  \
  X(S_Effects, s_Effects, GAME_CONF_S_EFFECTS) X(Effects, effects, GAME_CONF_EFFECTS)        \
  X(EffectsItem, effectsItem, GAME_CONF_EFFECTS_ITEM)                                        \
  X(EffectsKeep, effectsKeep, GAME_CONF_EFFECTS_KEEP)                                        \
  X(RuneEffects, runeEffects, GAME_CONF_RUNE_EFFECTS) X(Buff, buff, GAME_CONF_BUFF)          \
  X(RuneBuff, runeBuff, GAME_CONF_RUNE_BUFF) X(ImageRunes, imageRunes, GAME_CONF_IMAGE_RUNES)\
  X(Sounds, sounds, GAME_CONF_SOUNDS)
// clang-format on

#define GAME_CONF_ENTRY_FIELD_(entry, kind) std::string entry;
#define GAME_CONF_GROUP_TYPE_(Type, field, LIST) \
  struct Type {                                  \
    LIST(GAME_CONF_ENTRY_FIELD_)                 \
  };
#define GAME_CONF_GROUP_FIELD_(Type, field, LIST) Type field;

// The catalogue record; every field holds the asset name of its entry.
struct GameConf {
  GAME_CONF_GROUPS(GAME_CONF_GROUP_TYPE_)

  std::vector<std::string> unitList;  // a template of every unit kind
  GAME_CONF_GROUPS(GAME_CONF_GROUP_FIELD_)
  GAME_CONF_TOP_LEVEL(GAME_CONF_ENTRY_FIELD_)
};

#undef GAME_CONF_ENTRY_FIELD_
#undef GAME_CONF_GROUP_TYPE_
#undef GAME_CONF_GROUP_FIELD_

// One catalogue entry: `name` is "group.Entry", a top-level entry's own name, or "unitList[i]".
struct CatalogueEntry {
  std::string name;
  std::string value;
  AssetKind kind;
};

// Reads the catalogue from {"unitList": [...], "group": {"Entry": "AssetName", ...}, "NpcBar":
// "AssetName", ...}. Every entry is required and must be a non-empty string; unknown groups and
// entries are refused too, so a misspelt name cannot hide. Failures throw engine::DataError
// naming `file` and the entry ("buff.RookieNightSkill").
GameConf ReadGameConf(const nlohmann::json& record, const std::string& file);

// Every entry with its asset name, in declaration order: unitList first, then the groups, then
// the top-level entries. Lets a start-up check confirm that each names an existing asset.
std::vector<CatalogueEntry> ListCatalogue(const GameConf& conf);

}  // namespace game
