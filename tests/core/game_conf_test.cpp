// The asset catalogue record: its entries, the loader's refusals and the entry listing.

#include "core/game_conf.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/data/data_error.h"

namespace game {
namespace {

using Json = nlohmann::json;

// One run of entries with the same parent object and the same asset kind. A name may occur in more
// than one Group: "sounds" has one for its template and one for its clips, because kind is held
// per Group and not per entry.
struct Group {
  std::string name;  // empty for top-level entries
  std::vector<std::string> entries;
  AssetKind kind;
};

// Splits on whitespace. Adjacent string literals are joined before this runs, so a literal that
// continues on the next line must end in a space, or the last name of one line and the first of
// the next fuse into one entry.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The catalogue as published, group by group in order; EFAudio is the one template among sounds.
const std::vector<Group>& Published() {
  // Built once and returned by reference, since the tests walk it repeatedly. The order carries
  // meaning: the listing test compares position by position, so a new entry belongs at the place
  // where ListCatalogue reports it.
  static const std::vector<Group> groups = {
      {"bullets",
       Words("ArrowMagicArrowLight DarkFlame ArrowGoblinArcher ArrowGoblinArcherBig "
             "ArrowGoblinArcherMagic Fireball Bullet_Slash_red PoisonFlame Bullet_Slash_Green "
             "MissileCircleRed MissileCircleRedTail MissileConeRed MissileConeRedTail "
             "MissileStarRed MissileStarRedTail ArrowCommon"),
       AssetKind::Template},
      {"i_Effects",
       Words("i_DarkFlame i_PoisonFlame i_Slash_red i_ArrowGoblinArcher i_ArrowGoblinArcherBig "
             "i_ArrowGoblinArcherBigMagic"),
       AssetKind::Template},
      {"o_Effects",
       Words("o_DarkFlame o_DarkFlame_small o_PoisonFlame_small o_Slash_red o_MissileRedSmall "
             "o_MissileRedMiddle o_MissileRedLarge o_ArrowGoblinArcher o_ArrowGoblinArcherBig"),
       AssetKind::Template},
      {"h_Effects",
       Words("h_Hit_block h_Slash_red h_Hit_blue h_DarkFlame h_PoisonFlame "
             "h_ArrowGoblinArcherBigMagic"),
       AssetKind::Template},
      {"s_Effects", Words("s_ArrowGoblinArcher"), AssetKind::Template},
      {"effects",
       Words("HpRestore MpRestore DeBUg CoinsPickup LvUp SpawnMagic SpawnMagicShort DieMagic "
             "RuneMagic Slash_blue Slash_red DarkMageUltimate DarkMageUltimateBirth PoisonBlast "
             "FireCleaveRed FireFieldRed AcidArea ExpandAura FireBlast StarCleave"),
       AssetKind::Template},
      {"effectsItem", Words("HpSpawn HPoint MpSpawn MPoint"), AssetKind::Template},
      {"effectsKeep", Words("DarkMageUltimateKeep"), AssetKind::Template},
      {"runeEffects",
       Words("AftershockAura DarkBlast RevivalOK SacrificeMagic AttackEnchant IceArea "
             "Thunderbolt"),
       AssetKind::Template},
      {"buff",
       Words("Slow ArmorBreak AttackUp RookieNightSkill RookieNightPassive RookieNightUltimate "
             "DarkMagePassive DarkAuraSlow GoblinArcherUltimate GoblinArcherPassive "
             "SkeletonFireKingPassive FirebustSparkles SkeletonPoisonMagePassivePoison "
             "SkeletonPoisonMagePassive SkeletonPoisonMageUltimate GhostAcidClawPassive "
             "GhostAcidClawSkill"),
       AssetKind::Template},
      {"runeBuff",
       Words("RuneManaAura RuneDeathControl RuneDoppelganger RuneManaMax RuneBattleRhythm "
             "RuneBerserker RuneAlert RuneAttackAftershock RuneMagicArrow RuneEyesAbyss "
             "RuneEyesTime RuneRevival RuneDoubleMagic RuneSacrifice RuneAttackCoolDown "
             "RuneAttackEnchant RuneIceArea RuneIceAreaSlow RuneThunderbolt"),
       AssetKind::Template},
      {"imageRunes",
       Words("attack magic hp mp attackSpeed armor restoreHp critAttack critDamage dodge "
             "moveSpeed restoreMp coolDown skillSpeed armorBreak armorThorns attackSuck "
             "magicSuck deathControl doppelganger manaAura firendsTimes itemTimes itemReset "
             "manaMax eyesAbyss magicArrow attackAftershock revival doubleMagic alert berserker "
             "battleRhythm sacrifice attackCoolDown attackEnchant iceArea thunderbolt"),
       AssetKind::Sprite},
      {"sounds", Words("EFAudio"), AssetKind::Template},
      {"sounds",
       Words("ButtonClick CoinsPickup DamageHit SwordSound MagicBulltsMany MagicStay MagicBurst "
             "WaterSpawn WaterHeal WaterDown DoorOC"),
       AssetKind::Clip},
      {"", Words("Gold NpcBar NpcShadow TextDamage"), AssetKind::Template},
      {"", Words("AdventureBGM WinMusic LoseMusic"), AssetKind::Clip},
  };
  // Groups with an empty name stand for entries placed directly on the record, next to the named
  // groups.
  return groups;
}

// Builds the name used both in loader errors and in the listing: "bullets" with "DarkFlame" gives
// "bullets.DarkFlame", while the top-level "Gold" stays "Gold" without a leading dot.
std::string Dotted(const Group& group, const std::string& entry) {
  return group.name.empty() ? entry : group.name + "." + entry;
}

// A complete record; every entry names the asset "<entry>Asset".
Json CompleteRecord() {
  // unitList is an array and not a group of named entries, so it is not in Published() and is set
  // here. The outer braces become an object because their one element is a pair starting with a
  // string; the inner list holds two plain strings and becomes an array.
  Json record = {{"unitList", {"RookieNight", "DarkMage"}}};
  for (const Group& group : Published()) {
    for (const std::string& entry : group.entries) {
      if (group.name.empty()) {
        record[entry] = entry + "Asset";
      } else {
        // Indexing creates the group object on its first entry and reuses it afterwards, so both
        // "sounds" groups end up in one object.
        record[group.name][entry] = entry + "Asset";
      }
    }
  }
  // Values follow the entry name alone, so an entry name found in two groups has one value:
  // effects.CoinsPickup and sounds.CoinsPickup are both "CoinsPickupAsset". Only the dotted name
  // and the kind tell them apart in the listing.
  return record;
}

// The field a failed read names; fails the test when the read succeeds.
std::string FailingField(const Json& record) {
  // Only DataError is caught. An exception of another type leaves the helper and fails the calling
  // test, so a refusal has to come as a DataError that also names the source passed in.
  try {
    ReadGameConf(record, "GameConf.json");
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.File(), "GameConf.json");
    return error.Field();
  }
  // ADD_FAILURE records the failure without leaving the function. The empty string returned next
  // matches none of the expected fields, so the caller's comparison fails too and shows which
  // entry was accepted.
  ADD_FAILURE() << "read succeeded";
  return {};
}

// Samples fields from several groups and from the top level. Since each value is derived from its
// entry's name, a field filled from a neighbouring key shows up as a wrong string.
TEST(GameConf, ReadsEveryPublishedEntryIntoItsField) {
  const GameConf conf = ReadGameConf(CompleteRecord(), "GameConf.json");
  EXPECT_EQ(conf.unitList, (std::vector<std::string>{"RookieNight", "DarkMage"}));
  EXPECT_EQ(conf.bullets.DarkFlame, "DarkFlameAsset");
  EXPECT_EQ(conf.effects.DieMagic, "DieMagicAsset");
  EXPECT_EQ(conf.effectsItem.MPoint, "MPointAsset");
  EXPECT_EQ(conf.buff.RookieNightSkill, "RookieNightSkillAsset");
  EXPECT_EQ(conf.runeBuff.RuneThunderbolt, "RuneThunderboltAsset");
  EXPECT_EQ(conf.imageRunes.thunderbolt, "thunderboltAsset");
  EXPECT_EQ(conf.sounds.DamageHit, "DamageHitAsset");
  EXPECT_EQ(conf.NpcBar, "NpcBarAsset");
  EXPECT_EQ(conf.LoseMusic, "LoseMusicAsset");
}

TEST(GameConf, ListsEveryEntryInOrderWithItsKind) {
  const GameConf conf = ReadGameConf(CompleteRecord(), "GameConf.json");
  // The units lead the listing, named by zero-based position because they have no key of their
  // own, and they count as templates.
  std::vector<CatalogueEntry> expected = {{"unitList[0]", "RookieNight", AssetKind::Template},
                                          {"unitList[1]", "DarkMage", AssetKind::Template}};
  for (const Group& group : Published()) {
    for (const std::string& entry : group.entries) {
      expected.push_back({Dotted(group, entry), entry + "Asset", group.kind});
    }
  }
  const std::vector<CatalogueEntry> listed = ListCatalogue(conf);
  // Must be an ASSERT: the loop below runs to listed.size() and indexes expected with the same i,
  // so a longer listing would read past the end.
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].name, expected[i].name);
    EXPECT_EQ(listed[i].value, expected[i].value) << expected[i].name;
    EXPECT_EQ(listed[i].kind, expected[i].kind) << expected[i].name;
  }
}

TEST(GameConf, EveryMissingEntryIsNamed) {
  for (const Group& group : Published()) {
    for (const std::string& entry : group.entries) {
      // A new complete record each time keeps exactly one entry missing. The conditional below
      // yields a reference, so erase changes this record and not a copy of the group.
      Json record = CompleteRecord();
      (group.name.empty() ? record : record[group.name]).erase(entry);
      EXPECT_EQ(FailingField(record), Dotted(group, entry));
    }
  }
}

TEST(GameConf, RefusesBrokenValuesNamingTheEntry) {
  // breakIt is a plain function pointer, which the lambdas convert to because they capture
  // nothing; what only labels a failure.
  struct Case {
    const char* what;
    void (*breakIt)(Json&);
    std::string field;
  };
  // Besides bad values, the table covers surplus keys. With "RookieNightSkil" added, the correctly
  // spelt entry is still present, so the refusal can only come from the unknown key; an unknown
  // group is refused even when it is an empty object.
  const std::vector<Case> cases = {
      {"number", [](Json& r) { r["buff"]["Slow"] = 3; }, "buff.Slow"},
      {"empty name", [](Json& r) { r["sounds"]["DoorOC"] = ""; }, "sounds.DoorOC"},
      {"null top-level", [](Json& r) { r["NpcShadow"] = nullptr; }, "NpcShadow"},
      {"missing group", [](Json& r) { r.erase("runeEffects"); }, "runeEffects"},
      {"group not a record", [](Json& r) { r["effectsKeep"] = "DarkMageUltimateKeep"; },
       "effectsKeep"},
      {"missing unit list", [](Json& r) { r.erase("unitList"); }, "unitList"},
      {"unit list not a list", [](Json& r) { r["unitList"] = "Wolf"; }, "unitList"},
      {"bad unit entry", [](Json& r) { r["unitList"][1] = 7; }, "unitList[1]"},
      {"misspelt entry", [](Json& r) { r["buff"]["RookieNightSkil"] = "X"; },
       "buff.RookieNightSkil"},
      {"unknown group", [](Json& r) { r["sound"] = Json::object(); }, "sound"},
      {"entry of another group", [](Json& r) { r["bullets"]["DieMagic"] = "X"; },
       "bullets.DieMagic"},
  };
  for (const Case& c : cases) {
    // Each case starts from a complete record, so the one change made by breakIt is the only
    // possible cause of the refusal.
    Json record = CompleteRecord();
    c.breakIt(record);
    EXPECT_EQ(FailingField(record), c.field) << c.what;
  }
  // With an array as the whole record there is no entry to blame, so the error names the record
  // itself.
  EXPECT_EQ(FailingField(Json::array()), "GameConf");
}

}  // namespace
}  // namespace game
