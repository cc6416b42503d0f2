// Every enumeration against the published tables: values, order and texts, both directions.

#include "core/enums.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {
namespace {

using Expected = std::vector<std::pair<std::int32_t, std::string_view>>;

// The table of E must hold exactly `expected`, in order, and convert both ways for each entry.
template <class E>
void ExpectTable(const Expected& expected) {
  // With a 32-bit signed integer beneath, a table number converts to E and back without loss.
  static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
  const auto all = AllOf<E>();
  // This has to be an ASSERT: the loop indexes both tables with the same i, and a shorter table
  // would be read past its end. It leaves this helper at once, but the calling test goes on to its
  // next table.
  ASSERT_EQ(all.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto [number, text] = expected[i];
    const E value = static_cast<E>(number);
    // Names the entry in a failure message, since the checks below are the same lines for each
    // entry.
    SCOPED_TRACE(std::string(text));
    // Position and number are compared separately, because they can differ: the first rune stands
    // at position 0 with number 1, and BuffState's second entry has number 10.
    EXPECT_EQ(static_cast<std::int32_t>(all[i].value), number);
    EXPECT_EQ(all[i].text, text);
    EXPECT_EQ(ToText(value), text);
    // The way back from text gives an optional, and an empty one is unequal to any value, so a
    // text that isn't found fails here. Two entries sharing a text would fail as well, since the
    // lookup can return just one of them.
    EXPECT_EQ(ParseEnum<E>(text), value);
    EXPECT_EQ(EnumFromInt<E>(number), value);
  }
}

TEST(Enums, UnitNameRunsZeroToSixtyEightInTableOrder) {
  // There are no gaps: position i holds number i, so the 69 entries end at 68. Inserting a name in
  // the middle would shift the numbers after it and fail from that entry on.
  ExpectTable<UnitName>({{0, "no"},
                         {1, "RookieNight"},
                         {2, "DarkMage"},
                         {3, "GoblinArcher"},
                         {4, "CatMagician"},
                         {5, "BakuenMahotukai"},
                         {6, "GhostAcidClaw"},
                         {7, "DragonHead"},
                         {8, "GhostHead"},
                         {9, "MummyHead"},
                         {10, "OrcHead"},
                         {11, "SkeletonHead"},
                         {12, "WerewolfHead"},
                         {13, "ZombieHead"},
                         {14, "SkeletonAngry"},
                         {15, "SkeletonBigHead"},
                         {16, "SkeletonPoisonMage"},
                         {17, "SkeletonIceWarrior"},
                         {18, "SkeletonLithingArcher"},
                         {19, "SkeletonFireKing"},
                         {20, "EggGolden"},
                         {21, "GolemRock"},
                         {22, "BatThirstyBlock"},
                         {23, "DeathKnightBlock"},
                         {24, "GhostPhantomBlock"},
                         {25, "FatBatUndead"},
                         {26, "FatGhostSoul"},
                         {27, "FatSpiderPosion"},
                         {28, "DarkTreant"},
                         {29, "OneEyedBatDark"},
                         {30, "PlantOneHead"},
                         {31, "ScarecrowBlue"},
                         {32, "TreasureChestMonster"},
                         {33, "KingdomArcher"},
                         {34, "KingdomCommander"},
                         {35, "KingdomCrossbowman"},
                         {36, "KingdomHalberdier"},
                         {37, "KingdomHeavyCavalry"},
                         {38, "KingdomHeavyInfantry"},
                         {39, "KingdomHeavySwordman"},
                         {40, "KingdomHighPriest"},
                         {41, "KingdomHolyFather"},
                         {42, "KingdomKnight"},
                         {43, "KingdomLightCavalry"},
                         {44, "KingdomLightInfantry"},
                         {45, "KingdomMage"},
                         {46, "KingdomMountedCrossbowman"},
                         {47, "KingdomMountedMage"},
                         {48, "KingdomMountedPaladin"},
                         {49, "KingdomMountedPriest"},
                         {50, "KingdomMountedScout"},
                         {51, "KingdomPaladin"},
                         {52, "KingdomPeasant"},
                         {53, "KingdomPriest"},
                         {54, "KingdomPrince"},
                         {55, "KingdomScout"},
                         {56, "KingdomSpearman"},
                         {57, "KingdomSwordman"},
                         {58, "Burrow"},
                         {59, "Chick"},
                         {60, "Chicken"},
                         {61, "RabbitRed"},
                         {62, "Bear"},
                         {63, "Boar"},
                         {64, "CougarCub"},
                         {65, "Deer"},
                         {66, "FoxCub"},
                         {67, "Wolf"},
                         {68, "WolfCub"}});
  // Kinds the game code names directly.
  EXPECT_EQ(static_cast<int>(UnitName::SkeletonAngry), 14);
  // The text serves as part of a file name here, so a changed spelling or capital in the table
  // would lead to a different file.
  EXPECT_EQ("Rune" + std::string(ToText(UnitName::RookieNight)) + ".json", "RuneRookieNight.json");
}

TEST(Enums, SkillNameTextsAreTheJapaneseNames) {
  // The 26 entries run from 0 to 25. The comparison is on the exact text, so a similar-looking
  // character would not match.
  ExpectTable<SkillName>({{0, "no"},
                          {1, "不滅意志"},
                          {2, "斬撃"},
                          {3, "防御"},
                          {4, "連斬"},
                          {5, "ダークオーラ"},
                          {6, "ダークフレーム"},
                          {7, "ダーク連射"},
                          {8, "ダークマキシマム"},
                          {9, "燃焼の魂"},
                          {10, "炎斬"},
                          {11, "炎爆"},
                          {12, "炎骨大葬"},
                          {13, "ダブル射撃"},
                          {14, "射て"},
                          {15, "射撃ノックバック"},
                          {16, "マジック矢"},
                          {17, "毒ガス"},
                          {18, "毒玉"},
                          {19, "スケルトン召喚"},
                          {20, "毒爆発"},
                          {21, "爪傷"},
                          {22, "爪撃"},
                          {23, "背瞬"},
                          {24, "腐蝕"},
                          {25, "仲間召喚"}});
  // ExpectTable sees numbers and texts but never the enumerators' own names; this ties the
  // identifier used in code to its number.
  EXPECT_EQ(static_cast<int>(SkillName::仲間召喚), 25);
}

TEST(Enums, RuneNameRunsOneToThirtyEightWithNoZero) {
  // Position i holds number i + 1, so 38 entries end at 38. Code that uses a rune's number as an
  // index into the table has to subtract 1.
  ExpectTable<RuneName>({{1, "攻撃力"},
                         {2, "魔力"},
                         {3, "生命力"},
                         {4, "マナ"},
                         {5, "攻撃速度"},
                         {6, "防御力"},
                         {7, "生命回復"},
                         {8, "会心率"},
                         {9, "会心ダメッジ"},
                         {10, "回避率"},
                         {11, "移動速度"},
                         {12, "マナ回復"},
                         {13, "クールダウン"},
                         {14, "詠唱速度"},
                         {15, "防御無視"},
                         {16, "弾返防御"},
                         {17, "攻撃吸血"},
                         {18, "魔法吸血"},
                         {19, "死霊操作"},
                         {20, "ゲンガー"},
                         {21, "マナオーラ"},
                         {22, "従者回数"},
                         {23, "魔導書回数"},
                         {24, "魔導書再構築"},
                         {25, "魔導の極み"},
                         {26, "深淵の邪眼"},
                         {27, "マジックアロー"},
                         {28, "余震攻撃"},
                         {29, "蘇生"},
                         {30, "ダブルマジック"},
                         {31, "警戒本能"},
                         {32, "バーサーカー"},
                         {33, "戦闘リズム"},
                         {34, "生贄"},
                         {35, "攻撃クールダウン"},
                         {36, "攻撃付魔"},
                         {37, "氷月領域"},
                         {38, "サンダーボルト"}});
  // 0 is an empty save slot, not a rune.
  EXPECT_EQ(EnumFromInt<RuneName>(0), std::nullopt);
  // The cast compiles and yields a value with no entry; its text is empty, so a caller can tell it
  // from the runes, which all have one.
  EXPECT_EQ(ToText(static_cast<RuneName>(0)), "");
}

TEST(Enums, SmallEnumerationsMatchTheirTables) {
  // These tables are short but hold to the same rule as the long ones: adding, removing or
  // reordering an entry must be matched here, since size, position, number and text are all
  // compared.
  ExpectTable<SpellType>({{0, "no"}, {1, "click"}, {2, "keep"}, {3, "loop"}, {4, "select"}});
  // Numbers 1 to 4 agree with the on-screen buttons that show these slots: attack on button 1,
  // skill on 2, ultimate on 3 and item on 4.
  ExpectTable<SkillAni>(
      {{0, "passive"}, {1, "attack"}, {2, "skill"}, {3, "ultimate"}, {4, "item"}});
  ExpectTable<SkillType>(
      {{0, "attackSolo"}, {1, "aoe"}, {2, "heal"}, {3, "buff"}, {4, "deBuff"}, {5, "defend"}});
  // attack and attackAftershock share a beginning, as do magic and magicArrow, so parsing has to
  // compare the whole text: a match on the start alone could return the wrong kind.
  ExpectTable<DamageType>({{0, "no"},
                           {1, "self"},
                           {2, "attack"},
                           {3, "attackAftershock"},
                           {4, "magicArrow"},
                           {5, "magic"},
                           {6, "heal"},
                           {7, "poison"}});
  ExpectTable<DamageRange>({{0, "no"}, {1, "cylinder"}, {2, "hemisphere"}, {3, "cone"}});
  // Capitals differ between tables: Solo and Aoe here, but aoe in SkillType. Parsing distinguishes
  // case, so a text has to be written as its own table has it.
  ExpectTable<BulletType>({{0, "Solo"}, {1, "Aoe"}, {2, "Line"}});
  ExpectTable<BuffType>({{0, "plus"}, {1, "minus"}, {2, "stun"}, {3, "slow"}, {4, "canNot"}});
  ExpectTable<QuestStatus>({{0, "battle"}, {1, "next"}, {2, "clear"}, {3, "over"}});
  ExpectTable<ItemType>({{0, "Hp"}, {1, "Mp"}});
  ExpectTable<Tags>({{0, "obj"}, {1, "canBreakObj"}, {2, "unit"}});
  ExpectTable<TextDamageWay>({{0, "Up"}, {1, "Left"}, {2, "Right"}, {3, "LeftUp"}, {4, "RightUp"}});
}

TEST(Enums, GappedValuesKeepTheirNumbers) {
  // Three entries at positions 0, 1 and 2 carry 0, 10 and 20. A lookup by number must search for
  // the value and not use it as a position.
  ExpectTable<BuffState>({{0, "start"}, {10, "wait"}, {20, "cold"}});
  // The run from 0 to 7 is followed by 100, so the table has nine entries although its largest
  // number is 100.
  ExpectTable<AiType>({{0, "no"},
                       {1, "chase"},
                       {2, "random"},
                       {3, "runAway"},
                       {4, "pingPlr"},
                       {5, "pingPud"},
                       {6, "around"},
                       {7, "keepHome"},
                       {100, "friendlyFllow"}});
  // The numbers between the steps name nothing.
  for (int number : {1, 2, 9, 11, 19, 21, 30}) {
    // 1 and 2 would be found by a lookup that mistook the number for a position; 9, 11, 19 and 21
    // are the neighbours of real values, and 30 lies one step past the last.
    EXPECT_EQ(EnumFromInt<BuffState>(number), std::nullopt) << number;
  }
  // 8 is the first number after the run and 99 the last before 100: both edges of the gap.
  EXPECT_EQ(EnumFromInt<AiType>(8), std::nullopt);
  EXPECT_EQ(EnumFromInt<AiType>(99), std::nullopt);
}

TEST(Enums, UnknownTextsAndNumbersGiveNothing) {
  // Matching is exact: no trimming of spaces, no folding of case, and no reading of digits, so "2"
  // fails although it is the number of unit. The empty text fails too, even though ToText returns
  // it for unknown values.
  for (std::string_view text : {"", "Unit", "unit ", " unit", "UNIT", "2", "units"}) {
    EXPECT_EQ(ParseEnum<Tags>(text), std::nullopt) << text;
  }
  // A single letter in the wrong case is enough to miss RookieNight.
  EXPECT_EQ(ParseEnum<UnitName>("rookieNight"), std::nullopt);
  EXPECT_EQ(ParseEnum<UnitName>("Wol"), std::nullopt);          // a prefix of a real name
  EXPECT_EQ(ParseEnum<SkillAni>("attackSpeed"), std::nullopt);  // a parameter, not a slot
  // The first character of 斬撃, a prefix made of whole characters.
  EXPECT_EQ(ParseEnum<SkillName>("斬"), std::nullopt);
  // Several runes begin with this text, such as 攻撃力 and 攻撃速度, and none of them may be picked.
  EXPECT_EQ(ParseEnum<RuneName>("攻撃"), std::nullopt);
  // A name of another enumeration is not a name of this one.
  EXPECT_EQ(ParseEnum<SkillAni>("heal"), std::nullopt);

  // -1 lies below the table, 69 just past WolfCub at 68, and 1000 far outside. If a unit is added
  // at the end, 69 becomes valid and has to move up here.
  for (int number : {-1, 69, 1000}) {
    EXPECT_EQ(EnumFromInt<UnitName>(number), std::nullopt) << number;
    EXPECT_EQ(ToText(static_cast<UnitName>(number)), "") << number;
  }
  // This and the next two checks try the first number past the last entry: 39 after 38, 26 after
  // 25, 3 after 2.
  EXPECT_EQ(EnumFromInt<RuneName>(39), std::nullopt);
  EXPECT_EQ(EnumFromInt<SkillName>(26), std::nullopt);
  EXPECT_EQ(EnumFromInt<Tags>(3), std::nullopt);
}

TEST(Enums, ConversionsWorkAtCompileTime) {
  // A static_assert needs a constant expression, so the build itself fails if ToText, ParseEnum or
  // AllOf can no longer run in the compiler.
  static_assert(ToText(SkillAni::ultimate) == "ultimate");
  static_assert(ParseEnum<Tags>("canBreakObj") == Tags::canBreakObj);
  // 69 because the numbers run from 0 to 68; the runes below start at 1, so their count equals
  // their last number, 38.
  static_assert(AllOf<UnitName>().size() == 69);
  static_assert(AllOf<RuneName>().size() == 38);
  // One conversion is also made in an ordinary runtime check. The text has to follow the
  // enumerator's spelling letter for letter.
  EXPECT_EQ(ToText(AiType::friendlyFllow), "friendlyFllow");
}

}  // namespace
}  // namespace game
