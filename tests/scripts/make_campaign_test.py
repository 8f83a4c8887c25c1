"""The campaign generator on small folders of playthroughs: what it chains, what it
refuses and how it names what is wrong."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import make_campaign as mc  # noqa: E402


def won(level, body, header=True):
    head = "static GameConstants.LevelNo = %d\nscene GamePlay\n# play\n" % level if header else ""
    return head + body


class CampaignTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        mc.use_scenarios(self.dir.name)
        self.addCleanup(mc.use_scenarios, mc.os.path.join(mc.ROOT, "tests", "scenarios"))

    def write(self, name, text):
        with open(os.path.join(self.dir.name, name), "w") as f:
            f.write(text)

    def write_levels(self, levels, body="press OkButton\nexpect active Canvas/GameOver_Dialog true\n"):
        for level in levels:
            self.write("level%02d_won.scenario" % level, won(level, body))

    def test_ten_bodies_chained_by_next_with_the_totals_checked(self):
        self.write_levels(range(1, 11))
        lines, last = mc.campaign(partial=False)
        self.assertEqual(last, 10)
        self.assertEqual(lines.count("press OkButton"), 10)  # every body, once
        self.assertEqual(lines.count("press Canvas/GameOver_Dialog/EndPanel/NextButton"), 9)
        self.assertEqual(lines.count("press SelectButton"), 10)
        self.assertEqual(lines.count("forget"), 10)
        self.assertEqual(lines.count("press CancelButton"), 3)  # the rating prompt after 3, 6 and 9
        self.assertIn("expect setting pricemoney == %d" % (500 + 240 * 10), lines)
        self.assertEqual(lines[-1], "expect setting unlocklevel == 11")
        # Level 2's body comes after level 1's Next and its own Select.
        next1 = lines.index("press Canvas/GameOver_Dialog/EndPanel/NextButton")
        self.assertIn("expect field Canvas/LS_UI LevelSelectionScript.currentSelectedLevel == 2", lines[next1:])
        self.assertFalse(any(line.startswith("# PARTIAL") for line in lines))

    def test_a_body_keeps_its_lines_but_not_its_fresh_profile_money_check(self):
        self.write_levels(range(1, 11),
                          "press OkButton\nexpect setting pricemoney == 240\nexpect setting unlocklevel == 2\n")
        lines, _ = mc.campaign(partial=False)
        self.assertNotIn("expect setting pricemoney == 240", lines)
        self.assertIn("# (left out in the campaign, which checks the running total) expect setting pricemoney == 240",
                      lines)
        self.assertIn("expect setting unlocklevel == 2", lines)

    def test_refusals_name_the_file_and_the_line(self):
        cases = [
            ("no play line", won(4, "static GameConstants.LevelNo = 4\nscene GamePlay\npress OkButton\n", False),
             "level04_won.scenario: no '# play' line"),
            ("a shortcut", won(4, "press OkButton\nmove TPS_Player 1 2 3\n"),
             "level04_won.scenario:5: 'move' is not something a player does"),
            ("a scene load", won(4, "press OkButton\n\nscene MainMenu\n"),
             "level04_won.scenario:6: 'scene' is not something a player does"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                self.write_levels(range(1, 11))
                self.write("level04_won.scenario", text)
                with self.assertRaises(mc.CampaignError) as caught:
                    mc.campaign(partial=False)
                self.assertIn(message, str(caught.exception))

    def test_a_missing_level_is_an_error_or_with_partial_the_end_of_the_campaign(self):
        self.write_levels([1, 2, 3, 5])
        with self.assertRaises(mc.CampaignError) as caught:
            mc.campaign(partial=False)
        self.assertIn("level 4: ", str(caught.exception))
        self.assertIn("level04_won.scenario is missing", str(caught.exception))
        lines, last = mc.campaign(partial=True)
        self.assertEqual(last, 3)
        self.assertIn("# PARTIAL: it stops after level 3; level 4 has no won playthrough", "\n".join(lines))
        self.assertEqual(lines[-1], "expect active Canvas/LS_UI true")  # ends at level 4's selection
        self.assertNotIn("expect setting unlocklevel == 11", lines)

    def test_the_command_line_reports_an_error_and_writes_nothing(self):
        out = os.path.join(self.dir.name, "campaign.scenario")
        err = io.StringIO()
        with mock.patch.object(sys, "argv", ["make_campaign.py", "--scenarios", self.dir.name]), redirect_stderr(err):
            self.assertEqual(mc.main(), 1)
        self.assertIn("make_campaign: level 1: ", err.getvalue())
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
