"""The balance lab's reading of event logs and its statistics, on small hand-made logs."""

import importlib.machinery
import importlib.util
import json
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LAB = os.path.join(HERE, "..", "..", "tools", "balance")
loader = importlib.machinery.SourceFileLoader("balance", LAB)
spec = importlib.util.spec_from_loader("balance", loader)
balance = importlib.util.module_from_spec(spec)
loader.exec_module(balance)


def log(*events):
    f = tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False, encoding="utf-8")
    for t, kind, fields in events:
        f.write(json.dumps({"t": t, "type": kind, **fields}) + "\n")
    f.close()
    return f.name


class ReadRun(unittest.TestCase):
    def read(self, *events, hero="DarkMage"):
        path = log(*events)
        try:
            return balance.read_run(path, hero)
        finally:
            os.remove(path)

    def test_a_lost_run_names_the_killer_of_the_hero_not_of_its_double(self):
        run = self.read(
            (0.0, "run_start", {"hero": "DarkMage", "friends": ["RookieNight", "GhostAcidClaw"]}),
            (1.0, "room_battle", {"roomLvTotal": 1}),
            (5.0, "rune_take", {"kind": 3, "name": "攻撃力", "level": 1, "source": "offer"}),
            (9.0, "room_battle", {"roomLvTotal": 2}),
            # a doppelganger of the hero falls first, then the hero itself
            (10.0, "death", {"unit": "DarkMage#40", "killer": "Wolf#31"}),
            (12.0, "death", {"unit": "RookieNight#2", "killer": "Bear#33"}),
            (13.0, "death", {"unit": "DarkMage#1", "killer": "KingdomArcher#35"}),
            (13.0, "game_over", {"clear": False, "roomLvTotal": 2, "time": 13.0}),
            (20.0, "end", {"reason": "game", "result": "lost", "frames": 1000}))
        self.assertFalse(run["won"])
        self.assertEqual(run["rooms"], 2)
        self.assertEqual(run["killer"], "KingdomArcher")
        self.assertEqual(run["seconds"], 13.0)
        self.assertEqual(run["runes"], [(3, "攻撃力")])
        self.assertEqual(run["friends"], ["RookieNight", "GhostAcidClaw"])

    def test_a_won_run_has_no_killer_and_a_cut_run_lasts_to_its_end(self):
        won = self.read((1.0, "room_battle", {"roomLvTotal": 24}),
                        (900.0, "game_over", {"clear": True, "roomLvTotal": 24, "time": 900.0}))
        self.assertTrue(won["won"])
        self.assertEqual(won["killer"], "")
        cut = self.read((1.0, "room_battle", {"roomLvTotal": 7}),
                        (5400.0, "end", {"reason": "time-limit", "result": "", "frames": 9}))
        self.assertFalse(cut["over"])
        self.assertEqual(cut["rooms"], 7)
        self.assertEqual(cut["seconds"], 5400.0)
        self.assertEqual(cut["end"], "time-limit")


class Statistics(unittest.TestCase):
    def test_wilson_interval(self):
        for wins, n, lo, hi in [(0, 20, 0.0, 0.161), (10, 20, 0.299, 0.701),
                                (20, 20, 0.839, 1.0), (2, 20, 0.028, 0.301)]:
            got = balance.wilson(wins, n)
            self.assertAlmostEqual(got[0], lo, places=2, msg=(wins, n))
            self.assertAlmostEqual(got[1], hi, places=2, msg=(wins, n))

    def runs(self, hero, won, minutes):
        return [{"hero": hero, "seed": i, "exit": 0, "won": w, "over": True, "rooms": 24 if w else 9,
                 "seconds": m * 60, "killer": "" if w else "Wolf", "runes": [], "friends": [],
                 "end": "game"} for i, (w, m) in enumerate(zip(won, minutes))]

    def test_targets_check_band_ratio_and_length(self):
        # A: 2 of 10 (20 %), B: 5 of 10 (50 %): in the band but 2.5 times apart; 12 min a run.
        runs = (self.runs("A", [True] * 2 + [False] * 8, [12] * 10)
                + self.runs("B", [True] * 5 + [False] * 5, [12] * 10))
        aims = balance.targets([balance.summary(runs, "A"), balance.summary(runs, "B")])
        self.assertEqual([met for _, met, _ in aims], [True, False, True])
        self.assertIn("2.50", aims[1][2])
        short = self.runs("A", [True] * 3 + [False] * 7, [6] * 10)
        aims = balance.targets([balance.summary(short, "A")])
        self.assertEqual([met for _, met, _ in aims], [True, True, False])
        self.assertIn("mean 6.0 min", aims[2][2])

    def test_losses_are_counted_by_the_stage_they_ended_in(self):
        runs = self.runs("A", [True, False, False, False, False], [12] * 5)
        for run, room in zip(runs[1:], [8, 9, 16, 17]):  # the first and last room of a stage
            run["rooms"] = room
        errored = dict(runs[1], exit=1, rooms=0)  # a run that never played counts nowhere
        table = balance.loss_table([balance.summary(runs + [errored], "A")])
        self.assertEqual(table[2], "| A | 1 | 2 | 1 | 1 | 8 (1), 9 (1), 16 (1) |")
        self.assertTrue(table[3].startswith("| all heroes | 1 | 2 | 1 | 1 |"))


if __name__ == "__main__":
    unittest.main()
