// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/battle/battle_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/program.h"
#include "support/event_log.h"
#include "support/main_screen_steps.h"

namespace {

using support::commands;
using support::states;

// A draw whose Int(Rnd × n) is v.
float pick(int v, int n) { return (static_cast<float>(v) + 0.5f) / static_cast<float>(n); }
// A draw whose Int(Rnd × 3) + 1 is r.
float line(int r) { return pick(r - 1, 3); }

// A battle between カイ武装団 (nation 9, the player) on ルーブエン街道 (12) and
// ルーヴェン帝国 (nation 8) on ルーヴェン城 (11). In an attack battle the
// player attacks 11 from 12; in a defence battle nation 8 attacks 12 from 11.
struct Battle {
  // Each test builds its own Battle, so every Program starts from its design-time captions and
  // tables. The constructor only writes the hand-off captions that the battle screen reads when it
  // opens.
  explicit Battle(bool attack) : attack(attack) {
    // A fixed seed makes each run of a test repeat the same draws.
    program.seed(1);
    // The game stands still while a battle runs.
    ma1.Timer1.setEnabled(false);
    // mm carries the player's nation, 9 here. The names, pictures and rulers checked below follow
    // from it.
    ma1.mm.setCaption("9");
    // The battle comes in the command phase of the territory's step.
    ma1.count2.setCaption("2");
    if (attack) {
      // Label34 picks the battle kind: 1 for an attack by the player, 2 for a defence. count1 is
      // the territory whose step is running, the player's 12 here.
      ma1.Label34.setCaption("1");
      ma1.count1.setCaption("12");
      // The target territory reaches the battle screen through the third screen's Label10.
      program.ma3().Label10.setCaption("11");
      AttackConfirmation& ma4 = program.ma4();
      ma4.Label10.setCaption("100");  // soldiers sent
      ma4.Label12.setCaption("200");  // armament sent
      ma4.Label6.setCaption("190");   // the target's soldiers
      ma4.Label7.setCaption("120");   // the target's armament
      ma4.Label8.setCaption("20");    // the target's castle
    } else {
      // In a defence the running step belongs to the computer's territory 11, and ai names the
      // territory it attacks. t and Label35 carry the attacker's soldiers and armament, which the
      // setup test reads back as 150 and 90.
      ma1.Label34.setCaption("2");
      ma1.count1.setCaption("11");
      ma1.ai.setCaption("12");
      ma1.t.setCaption("150");
      ma1.Label35.setCaption("90");
    }
  }

  // Showing ma2 loads the battle screen, which reads the hand-off captions set above, so change
  // those captions before this call.
  void open() { program.ma2.show(); }
  // Opens the battle and lets the opening dialogue run to its end.
  void openAndWait() {
    open();
    // The opening draws Int(Rnd × 5), and line(1) × 5 ≈ 0.83 falls in the first bucket, so the
    // speeches are those of r = 1. Twelve seconds pass the row opening at 10 s and Timer1's stop
    // at 12 s, so the player's row then waits for a click.
    for (int i = 0; i < 6; ++i) program.random().queue(line(1));
    program.advance(12000);
  }
  // The five battle values: attacker's soldiers and armament, defender's
  // soldiers and armament, castle.
  void set(const char* l7, const char* l8, const char* l10, const char* l11, const char* l22) {
    ma2().Label7.setCaption(l7);
    ma2().Label8.setCaption(l8);
    ma2().Label10.setCaption(l10);
    ma2().Label11.setCaption(l11);
    ma2().Label22.setCaption(l22);
  }
  // The order matches set(), so a vector from a case table compares directly.
  std::vector<std::string> values() {
    return {ma2().Label7.caption(), ma2().Label8.caption(), ma2().Label10.caption(),
            ma2().Label11.caption(), ma2().Label22.caption()};
  }
  // Draws are handed out in the order queued, so a player's action draws must be queued before the
  // computer reply's.
  void queue(const std::vector<float>& draws) {
    for (float draw : draws) program.random().queue(draw);
  }
  // Commands 1 to 5 form the attacker's row and 11 to 15 the defender's. states() renders a row as
  // one 1 or 0 per button, which the tests read as open or closed.
  std::vector<ui::Button*> attackerRow() {
    return {&ma2().Command1, &ma2().Command2, &ma2().Command3, &ma2().Command4, &ma2().Command5};
  }
  std::vector<ui::Button*> defenderRow() {
    return {&ma2().Command11, &ma2().Command12, &ma2().Command13, &ma2().Command14,
            &ma2().Command15};
  }
  // The player attacks in an attack battle and defends otherwise, so this is the row a click may
  // use.
  std::vector<ui::Button*> playerRow() { return attack ? attackerRow() : defenderRow(); }
  // Command n (1 to 5) of the player's row.
  ui::Button& command(int n) { return *playerRow()[static_cast<std::size_t>(n - 1)]; }
  // A normal attack answered by the reply in which each side loses one soldier.
  void quietTurn() {
    // Each five-draw block holds three speech lines and then two losses. The actor's own loss is
    // Int(Rnd × 30) + 1 = 1. The target's loss is its armament-against-shield share with Int(Rnd ×
    // 100) = 0, which also comes to 1. The first block serves the player's action and the second
    // the computer's reply.
    queue({line(1), line(1), line(1), pick(0, 30), pick(0, 100)});
    queue({line(1), line(1), line(1), pick(0, 30), pick(0, 100)});
    program.click(command(1));
    // Three one-second phases of action and three of reply make the six seconds.
    program.advance(6000);
  }

  BattleScreen& ma2() { return program.ma2(); }

  // Set once by the constructor; it chooses the player's row and which label holds the player's
  // speech.
  bool attack;
  Program program;
  // program is declared before this member and so is built first. Moving this member above program
  // would bind it to a Program not yet constructed.
  MainScreen& ma1 = program.ma1();
};

// This test covers the attack hand-off. The names come from the two nations, the pictures from
// da1's t entries, and the target's name from territory 11. The five values come straight from the
// confirmation captions, and both rows stay closed until the opening's fifth step.
TEST(BattleSetup, AttackBattleTakesTheForceFromTheConfirmation) {
  Battle battle(true);
  battle.open();
  BattleScreen& ma2 = battle.ma2();
  NationData& da1 = battle.program.da1();
  EXPECT_EQ(ma2.Label9.caption(), "カイ武装団");
  EXPECT_EQ(ma2.Label12.caption(), "ルーヴェン帝国");
  EXPECT_EQ(ma2.Image1.picture(), da1.t(9).picture());
  EXPECT_EQ(ma2.Image2.picture(), da1.t(8).picture());
  EXPECT_EQ(ma2.Label13.caption(), "ルーヴェン城");
  EXPECT_EQ(battle.values(), (std::vector<std::string>{"100", "200", "190", "120", "20"}));
  EXPECT_EQ(ma2.Label17.caption(), "第1ターン");
  EXPECT_EQ(states(battle.attackerRow()) + states(battle.defenderRow()), "0000000000");
  EXPECT_TRUE(ma2.Timer1.enabled());
  // Opening a battle changes nothing in the tables.
  EXPECT_EQ(battle.program.da3().f(11).caption(), "190");
}

// In a defence the attacker's values come from the main screen's captions and the defender's from
// territory 12's table, so the nations swap sides on the screen.
TEST(BattleSetup, DefenceBattleTakesTheForceFromTheComputerTurn) {
  Battle battle(false);
  battle.open();
  BattleScreen& ma2 = battle.ma2();
  NationData& da1 = battle.program.da1();
  EXPECT_EQ(ma2.Label9.caption(), "ルーヴェン帝国");
  EXPECT_EQ(ma2.Label12.caption(), "カイ武装団");
  EXPECT_EQ(ma2.Image1.picture(), da1.t(8).picture());
  EXPECT_EQ(ma2.Image2.picture(), da1.t(9).picture());
  EXPECT_EQ(ma2.Label13.caption(), "ルーブエン街道");
  // Territory 12 holds 140 soldiers, armament 80 and castle 10.
  EXPECT_EQ(battle.values(), (std::vector<std::string>{"150", "90", "140", "80", "10"}));
}

// Both hand-offs parse captions the same way. Empty text or letters give 0, reading stops at the
// first stray character after digits, spaces between digits are skipped (" 7 5" gives 75), and a
// decimal point is kept.
TEST(BattleSetup, ForceCaptionsAreReadAsNumbers) {
  struct Case {
    const char* sent;
    const char* shown;
  };
  // Each text runs through both an attack and a defence battle, so a change to either path's
  // parsing is caught.
  for (const Case& c : {Case{"", "0"}, Case{"abc", "0"}, Case{"12x", "12"}, Case{" 7 5", "75"},
                        Case{"2.5", "2.5"}}) {
    SCOPED_TRACE(c.sent);
    Battle attack(true);
    attack.program.ma4().Label10.setCaption(c.sent);
    attack.program.ma4().Label12.setCaption(c.sent);
    attack.open();
    EXPECT_EQ(attack.ma2().Label7.caption(), c.shown);
    EXPECT_EQ(attack.ma2().Label8.caption(), c.shown);

    Battle defence(false);
    defence.ma1.t.setCaption(c.sent);
    defence.ma1.Label35.setCaption(c.sent);
    defence.open();
    EXPECT_EQ(defence.ma2().Label7.caption(), c.shown);
    EXPECT_EQ(defence.ma2().Label8.caption(), c.shown);
  }
}

// Territory 99 and territory -5 lie outside the tables, so no names show. When the battle ends, no
// ruler or count changes.
TEST(BattleSetup, HandOffsThatNameNoTerritoryLeaveTheTablesAlone) {
  Battle battle(true);
  battle.program.ma3().Label10.setCaption("99");
  battle.ma1.count1.setCaption("-5");
  battle.open();
  EXPECT_EQ(battle.ma2().Label9.caption(), "");
  EXPECT_EQ(battle.ma2().Label13.caption(), "");
  // The attacker wins and the battle ends, writing nowhere.
  battle.program.advance(12000);
  // A defender with no soldiers and no shield goes below none on the first action, which ends the
  // battle at once.
  battle.set("100", "200", "0", "0", "0");
  battle.queue({line(1), line(1), line(1), pick(0, 30), pick(50, 100)});
  // These four draws feed the end sequence's speeches.
  battle.queue({line(1), line(1), line(1), line(1)});
  battle.program.click(battle.ma2().Command1);
  // The wait covers three seconds of action and eight of the end sequence, after which the screen
  // has unloaded.
  battle.program.advance(3000 + 8000);
  EXPECT_FALSE(battle.program.ma2.loaded());
  // Territory 11 keeps ruler 8 because the win was written to no territory.
  EXPECT_EQ(battle.program.da2().m(11).caption(), "8");
}

// The opening speaks four lines two seconds apart, each chosen by Int(Rnd × 5) + 1 = r. The
// attacker's challenge (2 s) and rally (4 s) appear in Label18. The defender's answer (6 s) and
// defence (8 s) appear in Label21.
TEST(BattleOpening, TheCommandersSpeakByTheDraw) {
  struct Case {
    int r;
    const char* challenge;
    const char* rally;
    const char* answer;
    const char* defence;
  };
  const Case cases[] = {
      {1, "ルーヴェン帝国を倒してくれる", "蹴散らしてくれるわ！", "カイ武装団が攻めてきたぞ",
       "返り討ちにしてくれる"},
      {2, "ルーヴェン帝国めが！", "うりゃー", "くっ、カイ武装団どもめ",
       "我が国を狙ったことを後悔させてくれる"},
      {3, "ルーヴェン帝国と遭遇したぞ", "ものども続け！！", "カイ武装団め、なぜ我が国を狙う",
       "攻めろ！攻めまくれ"},
      {4, "ルーヴェン帝国か！？", "ついにこの日がやってきた",
       "カイ武装団！我が国を狙うとはおろかな", "守りを固めよ"},
      {5, "ルーヴェン帝国･･･", "ものども勝利を我が手に･･･", "カイ武装団・・・・",
       "われらの底力、見せてやれ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Battle battle(true);
    battle.open();
    BattleScreen& ma2 = battle.ma2();
    // pick(r - 1, 5) gives all four speeches the same r, so each case row is one r.
    for (int i = 0; i < 4; ++i) battle.program.random().queue(pick(c.r - 1, 5));
    battle.program.advance(1999);
    // Nothing is spoken before the two-second mark: after 1999 ms the label is still empty, and
    // one more millisecond fills it.
    EXPECT_EQ(ma2.Label18.caption(), "");
    battle.program.advance(1);
    EXPECT_EQ(ma2.Label18.caption(), c.challenge);
    battle.program.advance(2000);
    EXPECT_EQ(ma2.Label18.caption(), c.rally);
    EXPECT_EQ(ma2.Label21.caption(), "");
    battle.program.advance(2000);
    EXPECT_EQ(ma2.Label21.caption(), c.answer);
    battle.program.advance(2000);
    EXPECT_EQ(ma2.Label21.caption(), c.defence);
    EXPECT_EQ(ma2.Label18.caption(), c.rally);
    EXPECT_EQ(states(battle.attackerRow()), "00000");
  }
}

// At the fifth step, 10 seconds in, only the player's row opens, with charge (command 2) closed
// below armament 50. Timer1 then runs one more step and stops at 12 seconds.
TEST(BattleOpening, TheFifthStepOpensThePlayersRowWithoutChargeBelowFiftyArmament) {
  struct Case {
    bool attack;
    const char* armament;
    const char* attackerRow;
    const char* defenderRow;
  };
  const Case cases[] = {
      {true, "50", "11111", "00000"},
      {true, "49", "10111", "00000"},
      {false, "50", "00000", "11111"},
      {false, "49", "00000", "10111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attack ? "attack " : "defence ") + c.armament);
    Battle battle(c.attack);
    battle.open();
    // The player's own armament: the attacker's in an attack battle.
    (c.attack ? battle.ma2().Label8 : battle.ma2().Label11).setCaption(c.armament);
    // The castle counts for nothing in the first battle turn.
    battle.ma2().Label22.setCaption("0");
    battle.program.advance(9999);
    EXPECT_EQ(states(battle.attackerRow()) + states(battle.defenderRow()), "0000000000");
    battle.program.advance(1);
    EXPECT_EQ(states(battle.attackerRow()), c.attackerRow);
    EXPECT_EQ(states(battle.defenderRow()), c.defenderRow);
    EXPECT_TRUE(battle.ma2().Timer1.enabled());
    battle.program.advance(2000);
    EXPECT_FALSE(battle.ma2().Timer1.enabled());
  }
}

// This click lands at 10 s, after the row opens but before Timer1's last step. The click must stop
// Timer1 at once, or that step would reopen the row while the action and reply run.
TEST(BattleOpening, ACommandBeforeTheDialogueEndsDoesNotReopenTheRowMidTurn) {
  Battle battle(true);
  battle.open();
  battle.program.advance(10000);
  ASSERT_EQ(states(battle.attackerRow()), "11111");
  battle.set("100", "200", "190", "120", "20");
  battle.queue({line(1), line(1), line(1), pick(0, 30), pick(0, 100)});
  battle.queue({line(1), line(1), line(1), pick(0, 30), pick(0, 100)});
  battle.program.click(battle.ma2().Command1);
  EXPECT_FALSE(battle.ma2().Timer1.enabled());
  // For five seconds after the click the row stays shut. Only the end of the reply, at six
  // seconds, reopens it as turn 2.
  for (int ms = 0; ms < 5000; ms += 1000) {
    battle.program.advance(1000);
    EXPECT_EQ(states(battle.attackerRow()), "00000") << ms;
  }
  battle.program.advance(1000);
  EXPECT_EQ(states(battle.attackerRow()), "11111");
  EXPECT_EQ(battle.ma2().Label17.caption(), "第2ターン");
}

// One battle turn: the player's command and the computer's normal attack.
struct TurnCase {
  const char* name;
  bool attack;
  int command;  // 1 to 5 of the player's row
  // The five battle values, in set() order.
  std::vector<std::string> before;
  std::vector<float> action;  // the draws of the action's phases
  // Checked once the action's phases have run and before the reply starts.
  std::vector<std::string> afterAction;
  // The computer's normal-attack draws, taken after the action's draws.
  std::vector<float> reply;
  std::vector<std::string> afterReply;
  const char* ownSpeech;  // last line of the player's commander after the action
  // The other commander's last line after the action.
  const char* enemySpeech;
  bool wipedOut = false;  // the reply ends the battle
};

// The reply in which the player's side loses Int(a) = 1 and the enemy 1.
const std::vector<float> kMildReply = {line(1), line(1), line(1), pick(0, 30), pick(0, 100)};

TEST(BattleTurns, CommandsAndRepliesChangeTheBattleValues) {
  // In a normal attack the acting side loses Int(Rnd × 30) + 1, and the target loses its share of
  // its own armament against the target's shield, times Int(Rnd × 100), plus 1. In "reply of the
  // defender", pick(29, 30) costs the defender 30 (299 to 269). Its 120 armament against 200 takes
  // 120 / 200 × 99 + 1 = 60.4, so 60 (99 to 39). In a charge, pick(49, 50) would spend 48 from
  // armament 20, and the armament stops at 1.
  const TurnCase cases[] = {
      // Against armament 0 and castle 50 the defender's shield is 50:
      // 100 / 50 × 30 + 1 = 61 losses.
      {"normal attack",
       true,
       1,
       {"100", "100", "200", "0", "50"},
       {line(2), line(3), line(1), pick(9, 30), pick(30, 100)},
       {"90", "100", "139", "0", "50"},
       // The defender's 0 armament against 100: 0 × 99 + 1.
       {line(1), line(1), line(1), pick(4, 30), pick(99, 100)},
       {"89", "100", "134", "0", "50"},
       "うりゃー",
       "うお～･･"},
      // The defender strikes back with 120 against 200: 120 / 200 × 99 + 1 = 60.
      {"reply of the defender",
       true,
       1,
       {"100", "200", "300", "120", "0"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100)},
       {"99", "200", "299", "120", "0"},
       {line(1), line(1), line(1), pick(29, 30), pick(99, 100)},
       {"39", "200", "269", "120", "0"},
       "我が力見せてくれる",
       "来るならこい"},
      // 46 / 50 × 40 + 1 = 37.8: twice 37 lost; the armament pays 10 - 1.
      {"charge",
       true,
       2,
       {"100", "46", "200", "0", "50"},
       {line(1), line(2), line(3), pick(0, 30), pick(40, 100), pick(10, 50)},
       {"99", "37", "126", "0", "50"},
       kMildReply,
       {"98", "37", "125", "0", "50"},
       "ものどもおまえらの命私に預けよ！",
       "敵は命懸けだぞ･･･背水の陣で望め･･･"},
      {"charge that spends more armament than there is",
       false,
       2,
       {"300", "200", "100", "20", "0"},
       {line(3), line(2), line(1), pick(0, 30), pick(0, 100), pick(49, 50)},
       {"298", "200", "99", "1", "0"},
       kMildReply,
       {"297", "200", "98", "1", "0"},
       "････突撃。",
       "敵は命懸けだぞ･･･背水の陣で望め･･･"},
      // k = 30 against an enemy of 10: the enemy keeps one soldier.
      {"subversion",
       true,
       3,
       {"100", "100", "10", "100", "0"},
       {line(1), pick(29, 50), line(1), pick(29, 50), line(1), pick(29, 50), line(1), pick(29, 50)},
       {"130", "100", "1", "100", "0"},
       kMildReply,
       {"129", "100", "0", "100", "0"},
       "ははっ",
       "裏切りか？"},
      {"subversion by the defender",
       false,
       3,
       {"100", "100", "10", "100", "0"},
       {line(1), pick(0, 50), line(1), pick(0, 50), line(1), pick(19, 50), line(1), pick(0, 50)},
       {"80", "100", "30", "100", "0"},
       kMildReply,
       {"79", "100", "29", "100", "0"},
       "ははっ",
       "裏切りか？"},
      // r = 1 only costs soldiers; the soldiers are floored at 0.
      {"castle destruction seen through",
       true,
       4,
       {"10", "100", "200", "100", "40"},
       {line(1), line(1), pick(15, 20), line(1)},
       {"0", "100", "200", "100", "40"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100)},
       {"0", "100", "199", "100", "40"},
       "敵の守りを打ち崩せ",
       "ふふふっ甘いな、計略見破ったり･･･",
       true},
      // r = 2 and a castle of 40: a draw of 80 leaves nothing.
      {"castle destruction through the gate",
       true,
       4,
       {"100", "100", "200", "100", "40"},
       {line(2), line(2), pick(5, 20), pick(80, 100), line(1)},
       {"96", "100", "200", "100", "0"},
       kMildReply,
       {"95", "100", "199", "100", "0"},
       "この門を崩すのだ",
       "くっ、しまった･･･門を開かれた"},
      // ... and a draw of 0 even raises it by one.
      {"castle destruction that gains nothing",
       true,
       4,
       {"100", "100", "200", "100", "40"},
       {line(3), line(2), pick(0, 20), pick(0, 100), line(1)},
       {"101", "100", "200", "100", "41"},
       kMildReply,
       {"100", "100", "199", "100", "41"},
       "城さえ壊せばこちらのものだ…",
       "くっ、しまった･･･門を開かれた"},
      {"castle destruction with little damage",
       true,
       4,
       {"100", "100", "200", "100", "40"},
       {line(1), line(3), pick(0, 20), pick(45, 50), line(1)},
       {"101", "100", "200", "100", "0"},
       kMildReply,
       {"100", "100", "199", "100", "0"},
       "敵の守りを打ち崩せ",
       "何とか被害を最小限に"},
      // The attacker's armament is floored at 1.
      {"armament attack on the armour",
       false,
       4,
       {"100", "60", "200", "100", "40"},
       {line(2), line(2), pick(3, 20), pick(90, 100), line(1)},
       {"100", "1", "198", "100", "40"},
       kMildReply,
       {"99", "1", "197", "100", "40"},
       "敵の武装を破壊せよ",
       "くっ、私の鎧はどこにあるのだ？？"},
      {"armament attack on the store",
       false,
       4,
       {"100", "60", "200", "100", "40"},
       {line(1), line(3), pick(0, 20), pick(20, 50), line(1)},
       {"100", "41", "201", "100", "40"},
       kMildReply,
       {"99", "41", "200", "100", "40"},
       "よ～し",
       "ぶっ、武装庫が燃えている"},
      // The attacker's commander gives the raid away and sees through it;
      // the raid costs the defenders every soldier, and the reply wipes them out.
      {"armament attack seen through",
       false,
       4,
       {"100", "60", "10", "100", "40"},
       {line(3), line(1), pick(15, 20), line(1)},
       {"100", "60", "0", "100", "40"},
       kMildReply,
       {"99", "60", "0", "100", "40"},
       "返り討ちにしてくれる",
       "ふふふっ甘いな、計略見破ったり･･･",
       true},
  };
  // Each case sets the five values after the opening and queues the action draws, then the reply
  // draws. It checks once the action's phases have run, and again three seconds later. A
  // subversion moves k = Int(third pick × 50) + 1 soldiers. With k = 30 against 10 enemies, the
  // player gains all 30 and the enemy stops at 1. The reply's single loss then leaves 0, which
  // does not end the battle.
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Battle battle(c.attack);
    battle.openAndWait();
    BattleScreen& ma2 = battle.ma2();
    battle.set(c.before[0].c_str(), c.before[1].c_str(), c.before[2].c_str(), c.before[3].c_str(),
               c.before[4].c_str());
    battle.queue(c.action);
    battle.queue(c.reply);
    battle.program.click(battle.command(c.command));
    // Subversion speaks, acts and hands over in four phases, the others in three.
    const int phases = c.command == 3 ? 4 : 3;
    battle.program.advance(1000 * phases);
    EXPECT_EQ(battle.values(), c.afterAction);
    // Label18 carries the attacker commander's lines and Label21 the defender's, so the player's
    // label follows the battle kind.
    ui::Label& own = c.attack ? ma2.Label18 : ma2.Label21;
    ui::Label& enemy = c.attack ? ma2.Label21 : ma2.Label18;
    EXPECT_EQ(own.caption(), c.ownSpeech);
    EXPECT_EQ(enemy.caption(), c.enemySpeech);
    EXPECT_EQ(states(battle.playerRow()), "00000");
    // The reply runs its three one-second phases.
    battle.program.advance(3000);
    EXPECT_EQ(battle.values(), c.afterReply);
    // Brought to 0 by its own command, the player's side falls in the reply.
    EXPECT_EQ((c.attack ? ma2.Timer3 : ma2.Timer7).enabled(), c.wipedOut);
    // Label17 and Label27 move to turn 2 only when the reply ends in a new turn; a wipe-out leaves
    // both on turn 1.
    EXPECT_EQ(ma2.Label17.caption(), c.wipedOut ? "第1ターン" : "第2ターン");
    EXPECT_EQ(ma2.Label27.caption(), c.wipedOut ? "1" : "2");
  }
}

// In both cases the reply's first line draw picks the acting commander's call, and the second
// picks the answer of the side it strikes. Both draw from the same lines whichever side acts, so
// r1 = 1 and r1 = 3 give different calls.
TEST(BattleTurns, TheReplySpeaksTheNormalAttackLines) {
  struct Case {
    bool attack;
    int r1, r2;
    const char* computer;  // the computer commander's call
    const char* player;    // the player's commander's answer
  };
  for (const Case& c : {Case{true, 1, 2, "我が力見せてくれる", "みな、守り切れ！"},
                        Case{false, 3, 3, "いくぞ！！", "うお～･･"}}) {
    Battle battle(c.attack);
    battle.openAndWait();
    battle.set("100", "100", "100", "100", "0");
    battle.queue({line(1), line(1), line(1), pick(0, 30), pick(0, 100)});
    // Only the reply's first two draws differ from a quiet turn, so only its speech changes.
    battle.queue({line(c.r1), line(c.r2), line(1), pick(0, 30), pick(0, 100)});
    battle.program.click(battle.command(1));
    // Five seconds covers three of action and two of the reply's phases, by which time both reply
    // lines are shown.
    battle.program.advance(5000);
    BattleScreen& ma2 = battle.ma2();
    EXPECT_EQ((c.attack ? ma2.Label21 : ma2.Label18).caption(), c.computer);
    EXPECT_EQ((c.attack ? ma2.Label18 : ma2.Label21).caption(), c.player);
  }
}

// After the player's normal attack the attacker is judged first. At -1 it is raised to 0 and the
// battle ends, leaving the defender's count as it fell, so "both below none" shows 0 and -1. A
// defender alone below none is raised to 0 instead, and exactly 0 on either side fights on. A
// defender with neither armament nor castle counts as shield 1: 100 / 1 × 2 + 1 = 201, so 500
// becomes 299.
TEST(BattleTurns, OnlySoldiersBelowNoneEndTheBattleAndTheAttackerIsJudgedFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::vector<float> action;
    std::vector<std::string> after;
    bool ends;
  };
  const Case cases[] = {
      {"both below none: only the attacker is raised to 0",
       {"0", "100", "0", "100", "0"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100)},
       {"0", "100", "-1", "100", "0"},
       true},
      {"the defender below none",
       {"50", "100", "5", "100", "0"},
       {line(1), line(1), line(1), pick(0, 30), pick(99, 100)},
       {"49", "100", "0", "100", "0"},
       true},
      {"the attacker at exactly 0 fights on",
       {"1", "100", "5", "100", "0"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100)},
       {"0", "100", "4", "100", "0"},
       false},
      // Nothing shields the defender: its loss stays finite.
      {"a defender without armament and castle",
       {"50", "100", "500", "0", "0"},
       {line(1), line(1), line(1), pick(0, 30), pick(2, 100)},
       {"49", "100", "299", "0", "0"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle battle(true);
    battle.openAndWait();
    BattleScreen& ma2 = battle.ma2();
    battle.set(c.before[0].c_str(), c.before[1].c_str(), c.before[2].c_str(), c.before[3].c_str(),
               c.before[4].c_str());
    battle.queue(c.action);
    battle.program.click(ma2.Command1);
    battle.program.advance(3000);
    EXPECT_EQ(battle.values(), c.after);
    EXPECT_FALSE(ma2.Timer2.enabled());
    // Timer3 running means the end sequence has begun; Timer4 running means the computer's reply
    // follows. The cases expect exactly one of the two.
    EXPECT_EQ(ma2.Timer3.enabled(), c.ends);
    EXPECT_EQ(ma2.Timer4.enabled(), !c.ends);
  }
}

// The player defends with 100 armament against an attacker with armament 0. The zero divisor
// counts as 1, and since the attacker keeps 299 soldiers, Timer6 carries the battle on.
TEST(BattleTurns, TheDefenderActingAgainstNoArmamentLosesNoInfiniteCount) {
  Battle battle(false);
  battle.openAndWait();
  battle.set("500", "0", "100", "100", "0");
  battle.queue({line(1), line(1), line(1), pick(0, 30), pick(2, 100)});
  battle.program.click(battle.ma2().Command11);
  battle.program.advance(3000);
  // 100 / 1 × 2 + 1.
  EXPECT_EQ(battle.ma2().Label7.caption(), "299");
  EXPECT_TRUE(battle.ma2().Timer6.enabled());
}

// After a quiet turn each side has lost two soldiers, and the row reopens by four tests on what
// remains. Charge needs at least 50 of the player's own armament. Command 4 needs 10 of the
// player's soldiers, plus a castle above 0 in an attack or attacker armament above 0 in a defence.
// Subversion needs more than one enemy soldier: 12 - 2 = 10 keeps command 4 open, 11 - 2 = 9 shuts
// it, and 3 - 2 = 1 shuts subversion.
TEST(BattleCommands, TheEndOfATurnReopensTheRowByTheFourTests) {
  struct Case {
    const char* name;
    bool attack;
    std::vector<std::string> before;  // each side loses 2 soldiers in the turn
    const char* row;
  };
  const Case cases[] = {
      {"all open", true, {"12", "50", "100", "100", "1"}, "11111"},
      {"armament 49: no charge", true, {"100", "49", "100", "100", "1"}, "10111"},
      {"9 soldiers: no castle destruction", true, {"11", "100", "100", "100", "1"}, "11101"},
      {"no castle left", true, {"100", "100", "100", "100", "0"}, "11101"},
      {"one enemy soldier: no subversion", true, {"100", "100", "3", "100", "1"}, "11011"},
      {"all open", false, {"100", "100", "12", "50", "0"}, "11111"},
      {"armament 49: no charge", false, {"100", "100", "100", "49", "0"}, "10111"},
      {"9 soldiers: no armament attack", false, {"100", "100", "11", "100", "0"}, "11101"},
      {"no attacker armament left", false, {"100", "0", "100", "100", "0"}, "11101"},
      {"one enemy soldier: no subversion", false, {"3", "100", "100", "100", "0"}, "11011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attack ? "attack: " : "defence: ") + c.name);
    Battle battle(c.attack);
    battle.openAndWait();
    battle.set(c.before[0].c_str(), c.before[1].c_str(), c.before[2].c_str(), c.before[3].c_str(),
               c.before[4].c_str());
    battle.quietTurn();
    EXPECT_EQ(states(battle.playerRow()), c.row);
    // The computer's row stays closed, and no reply timer runs once the turn is over.
    EXPECT_EQ(states(c.attack ? battle.defenderRow() : battle.attackerRow()), "00000");
    EXPECT_FALSE(battle.ma2().Timer4.enabled());
    EXPECT_FALSE(battle.ma2().Timer6.enabled());
  }
}

// Clicking subversion sets Label28 to 1, and from then on command 3 stays closed. Both the turn it
// starts and the next quiet turn leave 11011, although the enemy has 100 soldiers and the castle
// is 10.
TEST(BattleCommands, SubversionIsLockedForTheRestOfTheBattle) {
  for (bool attack : {true, false}) {
    SCOPED_TRACE(attack);
    Battle battle(attack);
    battle.openAndWait();
    battle.set("100", "100", "100", "100", "10");
    battle.queue(
        {line(1), pick(0, 50), line(1), pick(0, 50), line(1), pick(0, 50), line(1), pick(0, 50)});
    battle.queue(kMildReply);
    battle.program.click(battle.command(3));
    EXPECT_EQ(battle.ma2().Label28.caption(), "1");
    // Seven seconds covers four action phases and three reply phases.
    battle.program.advance(7000);
    EXPECT_EQ(states(battle.playerRow()), "11011");
    battle.quietTurn();
    EXPECT_EQ(states(battle.playerRow()), "11011");
  }
}

// Command15 is the defender's command 5. The click stores 5 in ko, zeroes the four counters
// Label23 to Label26, closes the row and starts Timer5, while Timer2 stays off.
TEST(BattleCommands, AClickResetsTheCountersAndRunsTheActionTimer) {
  Battle battle(false);
  battle.openAndWait();
  BattleScreen& ma2 = battle.ma2();
  ma2.Label24.setCaption("7");
  ma2.Label25.setCaption("7");
  ma2.Label26.setCaption("7");
  battle.program.click(ma2.Command15);
  EXPECT_EQ(ma2.ko.caption(), "5");
  for (ui::Label* counter : {&ma2.Label23, &ma2.Label24, &ma2.Label25, &ma2.Label26})
    EXPECT_EQ(counter->caption(), "0");
  EXPECT_TRUE(ma2.Timer5.enabled());
  EXPECT_FALSE(ma2.Timer2.enabled());
  EXPECT_EQ(states(battle.defenderRow()), "00000");
}

// The end sequence after a wipe-out: the action that wipes out a side, then
// the four phases of two seconds.
TEST(BattleOutcome, TheWipedOutSideLosesAndTheTableIsWritten) {
  struct Case {
    const char* name;
    bool attack;
    std::vector<std::string> before;
    std::vector<float> action;
    const char* attackerLine;
    const char* defenderLine;
    const char* ruler;                // of the target afterwards
    std::vector<std::string> target;  // f, w, q of the target afterwards
  };
  // The action's last two line draws choose the end lines. When the player takes the castle, 5
  // defenders face 200 armament against a shield of 30 + 15, so 200 / 45 × 99 + 1 takes them far
  // below none. Territory 11 then passes to ruler 9 with the 99 survivors, the attacker's armament
  // 200 and castle 15.
  const Case cases[] = {
      {"the player takes the castle",
       true,
       {"100", "200", "5", "30", "15"},
       {line(1), line(1), line(1), pick(0, 30), pick(99, 100), line(2), line(3)},
       "神に感謝します･･･",
       "この損失は甚大だ…",
       "9",
       {"99", "200", "15"}},
      {"the player's attack fails",
       true,
       {"0", "200", "190", "30", "15"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100), line(1), line(3)},
       "くっ、負けた",
       "ははは！！",
       "8",
       {"189", "30", "15"}},
      // Soldiers at exactly 0 after the defenders were wiped out: told as
      // the attacker's defeat, the target keeps its ruler.
      {"the attacker left with no soldier",
       true,
       {"1", "200", "0", "30", "15"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100), line(3), line(2)},
       "今度会う時は必ず落とす!!",
       "またいつでもお相手しよう",
       "8",
       {"0", "30", "15"}},
      {"the player holds the territory",
       false,
       {"0", "90", "140", "80", "10"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100), line(2), line(1)},
       "機は熟していなかったか",
       "我が国を狙ったのが運の尽きだったな",
       "9",
       {"139", "80", "10"}},
      {"the territory falls to the attacker",
       false,
       {"150", "90", "0", "80", "10"},
       {line(1), line(1), line(1), pick(0, 30), pick(0, 100), line(1), line(1)},
       "この城はわれらのものだ",
       "我が城が落ちるとは･･･",
       "8",
       {"149", "90", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle battle(c.attack);
    Program& program = battle.program;
    battle.openAndWait();
    BattleScreen& ma2 = battle.ma2();
    battle.set(c.before[0].c_str(), c.before[1].c_str(), c.before[2].c_str(), c.before[3].c_str(),
               c.before[4].c_str());
    battle.queue(c.action);
    program.click(battle.command(1));
    program.advance(3000);
    // After the three action seconds the end timer must be running: Timer3 in an attack battle,
    // Timer7 in a defence.
    ASSERT_TRUE(c.attack ? ma2.Timer3.enabled() : ma2.Timer7.enabled());
    // Two end phases of two seconds show the attacker's and the defender's closing lines.
    program.advance(4000);
    EXPECT_EQ(ma2.Label18.caption(), c.attackerLine);
    EXPECT_EQ(ma2.Label21.caption(), c.defenderLine);
    EXPECT_EQ(states(battle.playerRow()), "00000");
    const int tgt = c.attack ? 11 : 12;
    // The third phase writes the ruler and the target's soldiers, armament and castle. The battle
    // screen is still loaded and the main screen's Timer2 is still off at this point.
    program.advance(2000);
    EXPECT_EQ(program.da2().m(tgt).caption(), c.ruler);
    EXPECT_EQ(
        (std::vector<std::string>{program.da3().f(tgt).caption(), program.da3().w(tgt).caption(),
                                  program.da3().q(tgt).caption()}),
        c.target);
    EXPECT_TRUE(program.ma2.loaded());
    EXPECT_FALSE(battle.ma1.Timer2.enabled());
    // The fourth phase unloads the three battle screens, leaves all 15 main-screen commands
    // closed, and restarts Timer2 while Timer1 stays off.
    program.advance(2000);
    EXPECT_FALSE(program.ma2.loaded());
    EXPECT_FALSE(program.ma3.loaded());
    EXPECT_FALSE(program.ma4.loaded());
    EXPECT_EQ(states(commands(battle.ma1)), std::string(15, '0'));
    EXPECT_TRUE(battle.ma1.Timer2.enabled());
    EXPECT_FALSE(battle.ma1.Timer1.enabled());
    if (!c.attack) {
      EXPECT_TRUE(battle.ma1.visible());
    }
    // The sweep goes on after the territory's step.
    program.advance(500);
    EXPECT_TRUE(battle.ma1.Timer1.enabled());
  }
}

TEST(BattleOutcome, TheAttackersRetreatHomeWithTheirSurvivors) {
  Battle battle(true);
  Program& program = battle.program;
  // 300 soldiers at home, 100 sent: 201 stay behind.
  program.da3().f(12).setCaption("201");
  program.da3().w(12).setCaption("31");
  battle.openAndWait();
  BattleScreen& ma2 = battle.ma2();
  battle.set("100", "70", "150", "60", "5");
  // The fourth draw sets the retreat's cost: Int gives 21, and 21 - 1 = 20 soldiers are lost, so
  // 80 go home.
  battle.queue({line(2), line(2), line(1), pick(21, 30), line(1)});
  program.click(ma2.Command5);
  program.advance(2000);
  EXPECT_EQ(ma2.Label18.caption(), "たっ退却！");
  EXPECT_EQ(ma2.Label21.caption(), "はははっ出直してこい");
  program.advance(1000);
  // The retreat costs 21 - 1 soldiers.
  EXPECT_EQ(ma2.Label7.caption(), "80");
  // Home receives the survivors and the armament that was sent: 201 + 80 = 281 and 31 + 70 = 101.
  // Territory 11 keeps its values and ruler 8.
  EXPECT_EQ(program.da3().f(12).caption(), "281");
  EXPECT_EQ(program.da3().w(12).caption(), "101");
  EXPECT_EQ(program.da3().f(11).caption(), "150");
  EXPECT_EQ(program.da3().w(11).caption(), "60");
  EXPECT_EQ(program.da3().q(11).caption(), "5");
  EXPECT_EQ(program.da2().m(11).caption(), "8");
  // One more second unloads the battle screens.
  program.advance(1000);
  EXPECT_FALSE(program.ma2.loaded());
  EXPECT_FALSE(program.ma3.loaded());
  EXPECT_FALSE(program.ma4.loaded());
  EXPECT_TRUE(battle.ma1.Timer2.enabled());
  EXPECT_EQ(states(commands(battle.ma1)), std::string(15, '0'));
}

TEST(BattleOutcome, ARetreatCostsAtMostAllSoldiers) {
  Battle battle(true);
  battle.openAndWait();
  battle.set("10", "70", "150", "60", "5");
  // A cost of Int(pick(29, 30) × 30) - 1 = 28 against 10 soldiers stops the count at 0, so
  // territory 12's 140 gain nothing.
  battle.queue({line(3), line(3), line(1), pick(29, 30)});
  battle.program.click(battle.ma2().Command5);
  battle.program.advance(3000);
  EXPECT_EQ(battle.ma2().Label7.caption(), "0");
  EXPECT_EQ(battle.program.da3().f(12).caption(), "140");
}

// The player's nation rules 1, 3 and 7; nation 3 attacks them from 4.
struct Retreat : Battle {
  // Territory 12 goes to nation 5, which leaves the player with territories 1, 3 and 7. count1
  // puts the running step on territory 4.
  Retreat() : Battle(false) {
    TerritoryEconomy& da2 = program.da2();
    da2.m(12).setCaption("5");
    for (int i : {1, 3, 7}) da2.m(i).setCaption("9");
    ma1.count1.setCaption("4");
  }
  // The player's defenders on `from` retreat, paying Int(Rnd × 30) = 5.
  void retreat(const char* from) {
    // ai names the territory the player defends, which is the one retreated from.
    ma1.ai.setCaption(from);
    openAndWait();
    set("80", "50", "100", "40", "12");
    // pick(5, 30) makes the cost draw Int = 5, of which 5 - 1 = 4 soldiers are lost.
    queue({line(1), line(3), line(1), pick(5, 30)});
    program.click(ma2().Command15);
    // Two seconds show the retreat lines, and one more moves the survivors.
    program.advance(2000);
    EXPECT_EQ(ma2().Label21.caption(), "ここはいったん形成を立て直そう");
    EXPECT_EQ(ma2().Label18.caption(), "ふぅ･･･");
    program.advance(1000);
  }
};

TEST(BattleOutcome, RetreatingDefendersGoToTheFirstOtherTerritoryOfTheNation) {
  Retreat game;
  Program& program = game.program;
  TerritoryStrength& da3 = program.da3();
  game.retreat("3");
  // Label36 names the territory that received the survivors.
  EXPECT_EQ(game.ma1.Label36.caption(), "1");
  // 100 - 5 + 1 survivors join the 60 soldiers of territory 1.
  EXPECT_EQ(da3.f(1).caption(), "156");
  EXPECT_EQ(da3.w(1).caption(), "110");
  // The abandoned territory passes to nation 3 with the battle's last values: 80 soldiers, 50
  // armament and castle 12.
  EXPECT_EQ(program.da2().m(3).caption(), "3");
  EXPECT_EQ(da3.f(3).caption(), "80");
  EXPECT_EQ(da3.w(3).caption(), "50");
  EXPECT_EQ(da3.q(3).caption(), "12");
  // The screen stays loaded for one second after the move.
  EXPECT_TRUE(program.ma2.loaded());
  program.advance(1000);
  EXPECT_FALSE(program.ma2.loaded());
  EXPECT_TRUE(game.ma1.Timer2.enabled());
  EXPECT_EQ(states(commands(game.ma1)), std::string(15, '0'));

  // A new battle starts from the design-time values.
  game.ma1.Timer2.setEnabled(false);
  game.open();
  EXPECT_EQ(game.ma2().Label17.caption(), "第1ターン");
  EXPECT_EQ(game.ma2().Label27.caption(), "1");
  EXPECT_EQ(game.ma2().Label28.caption(), "0");
  program.ma2.unload();
  program.advance(0);

  // Territory 3 now belongs to nation 3, so from 1 the first other territory of the player's
  // nation is 7. It gains the 96 survivors on top of its 420.
  game.retreat("1");
  EXPECT_EQ(game.ma1.Label36.caption(), "7");
  EXPECT_EQ(da3.f(7).caption(), std::to_string(420 + 96));
}

TEST(BattleOutcome, RetreatingFromTheLastTerritoryDestroysTheNation) {
  Retreat game;
  Program& program = game.program;
  // Handing 1 and 7 to nation 5 leaves 3 as the player's last territory.
  for (int i : {1, 7}) program.da2().m(i).setCaption("5");
  // Read before the battle, to show that the survivors are added nowhere.
  const std::string soldiersOf1 = program.da3().f(1).caption();
  game.ma1.Timer2.setEnabled(false);
  game.retreat("3");
  EXPECT_EQ(game.ma1.Label36.caption(), "35");
  EXPECT_EQ(program.da2().m(3).caption(), "3");
  EXPECT_EQ(program.da3().f(1).caption(), soldiersOf1);
  EXPECT_EQ(game.ma1.Label33.caption(), "あなたの国は滅亡しました");
  // Here the battle screen has already unloaded after three seconds, Timer2 stays off and Timer1
  // runs, so the main screen's next tick decides the game.
  EXPECT_FALSE(program.ma2.loaded());
  EXPECT_FALSE(game.ma1.Timer2.enabled());
  EXPECT_TRUE(game.ma1.Timer1.enabled());
  // The player-turn timer finds no territory left and ends the game.
  program.advance(500);
  EXPECT_TRUE(program.ended());
}

}  // namespace

// A battle tells its attack as it is made (with the forces it began with),
// each command as it takes effect, then its end with both sides' losses and
// the capture it made.
TEST(BattleOutcome, TellsTheAttackTheCommandsTheEndAndTheCapture) {
  using Kind = ui::GameEvent::Kind;
  for (const bool attack : {true, false}) {
    SCOPED_TRACE(attack ? "the player takes the castle" : "the player's territory falls");
    Battle battle(attack);
    Program& program = battle.program;
    // The log is attached before the battle opens, so the attack told at the opening is caught.
    support::EventLog log(program);
    // The garrison is read before the battle so that the defence case can expect its whole
    // starting count as the other side's loss.
    const int garrison = static_cast<int>(ui::Val(program.da3().f(12).caption()));
    battle.openAndWait();
    if (attack)
      battle.set("100", "200", "5", "30", "15");
    else
      battle.set("150", "90", "0", "80", "10");
    // The action wipes out the defenders: 5 of them against pick(99, 100) in the attack, and 0 of
    // them with any draw in the defence. The last two draws pick the end lines.
    battle.queue({line(1), line(1), line(1), pick(0, 30), attack ? pick(99, 100) : pick(0, 100),
                  line(1), line(1)});
    program.click(battle.command(1));
    // Eleven seconds covers three of action and four two-second end phases, after which the screen
    // has unloaded.
    program.advance(11000);
    ASSERT_FALSE(program.ma2.loaded());

    const int from = attack ? 12 : 11, to = attack ? 11 : 12;
    const int nation = attack ? 9 : 8, other = attack ? 8 : 9;
    const int soldiers = attack ? 100 : 150;
    // otherLost is the defenders' count when the battle began: 190 from the confirmation, or
    // territory 12's garrison. It is not the value set() wrote. lost is the one soldier the
    // action's own loss took. Change hands the target to the attacker's nation, and Fall names the
    // loser, whose only territory it was.
    std::vector<ui::GameEvent> told = {
        {.kind = Kind::AttackMade,
         .from = from,
         .to = to,
         .nation = nation,
         .other = other,
         .soldiers = soldiers,
         .player = true},
        {.kind = Kind::BattleAction, .detail = 1, .player = true},
        {.kind = Kind::AttackEnded,
         .from = from,
         .to = to,
         .nation = nation,
         .other = other,
         .soldiers = soldiers,
         .lost = 1,
         .otherLost = attack ? 190 : garrison,
         .fell = true,
         .player = true},
        {.kind = Kind::Change, .to = to, .nation = nation, .other = other},
        // Each side holds one territory at the start.
        {.kind = Kind::Fall, .nation = other}};
    EXPECT_EQ(log.events, told);
  }
}

// The computer's reply is told as its side's normal attack.
TEST(BattleTurns, TheReplyIsToldAsTheComputersNormalAttack) {
  Battle battle(true);
  battle.openAndWait();
  // The log is attached after the opening, so only the turn's events are caught.
  support::EventLog log(battle.program);
  battle.quietTurn();
  // Both actions are normal attacks (detail 1); player tells the player's action apart from the
  // computer's reply.
  const std::vector<ui::GameEvent> told = {
      {.kind = ui::GameEvent::Kind::BattleAction, .detail = 1, .player = true},
      {.kind = ui::GameEvent::Kind::BattleAction, .detail = 1, .player = false}};
  EXPECT_EQ(log.events, told);
}
