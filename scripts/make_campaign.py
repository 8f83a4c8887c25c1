#!/usr/bin/env python3
"""Writes tests/scenarios/campaign.scenario: the whole campaign on a fresh profile.

    scripts/make_campaign.py [--partial] [--check] [--out FILE] [--scenarios DIR]

The campaign starts at the splash, goes through the main menu's Next and level
selection's Select into level 1, and then plays the ten missions in a row: each mission is
the body of its won playthrough (everything after the `# play` line of
tests/scenarios/levelNN_won.scenario), and between two missions the player presses Next on
the success dialog (Later on the rating prompt first, where it comes up) and Select on the
level selection it leads to; the log and the sounds played are forgotten as a mission
loads, so that each body waits for and checks its own lines as it does on its own. After
every mission the campaign checks the reward and the unlock: the money the menu gave at
the first start plus 240 a mission, "unlocklevel" one past the level, and "unlocklevel" 11
after the last.

A level without its won playthrough is an error naming the missing file; with --partial
the campaign is written up to the last level before it instead, and says so at its top.

The bodies are checked as they are read: a won playthrough without its `# play` line, or
with a command after it that a player cannot give (move, set, call, static, scene ...), is
an error naming the file and the line. Checks of the stored money and of the rating count
in a body hold only on a fresh profile of its own, so they are left out here (the campaign
checks the running totals instead); they are kept as comments so that nothing is lost
silently.
"""
import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")
sys.path.insert(0, os.path.join(ROOT, "scripts", "assets"))
import make_scenes  # noqa: E402  (the objectives' names, to check that the right level loaded)

LEVELS = 10
FIRST_MONEY = 500      # the menu's gift on a fresh profile
REWARD = 240           # paid for every mission won
RATING_EVERY = 3       # the rating prompt comes with every third success (never rated)
PLAY_MARK = "# play"

# What a player can do, and the waits and checks around it.
PLAYER_COMMANDS = {"touch", "key", "press", "run", "frames", "until", "expect"}
# Checks that hold only on a playthrough's own fresh profile.
PROFILE_CHECKS = ("expect setting pricemoney", "expect setting rateus", "expect setting israted")

class CampaignError(Exception):
    pass


def use_scenarios(folder):
    """Reads the playthroughs from another folder."""
    global SCENARIOS
    SCENARIOS = os.path.abspath(folder)


def won_path(level):
    return os.path.join(SCENARIOS, "level%02d_won.scenario" % level)


def rel(path):
    """A path as the messages name it: from the repository's top when it lies inside."""
    path = os.path.abspath(path)
    return os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def check_player_only(lines, path, first_line):
    for n, line in enumerate(lines, start=first_line):
        words = line.split()
        if words and not line.lstrip().startswith("#") and words[0] not in PLAYER_COMMANDS:
            raise CampaignError("%s:%d: '%s' is not something a player does (allowed after %r: %s)"
                                % (rel(path), n, words[0], PLAY_MARK, ", ".join(sorted(PLAYER_COMMANDS))))


def body_after_play(path):
    lines = read_lines(path)
    marks = [i for i, line in enumerate(lines) if line.strip() == PLAY_MARK]
    if not marks:
        raise CampaignError("%s: no %r line: the campaign plays what follows it" % (rel(path), PLAY_MARK))
    body = lines[marks[0] + 1:]
    check_player_only(body, path, marks[0] + 2)
    return body


def mission(level):
    """(source, body lines) for a level, or None while it has no won playthrough."""
    path = won_path(level)
    if os.path.exists(path):
        return rel(path), body_after_play(path)
    return None


def without_profile_checks(body):
    return ["# (left out in the campaign, which checks the running total) " + line
            if line.strip().startswith(PROFILE_CHECKS) else line for line in body]


def into_level(level):
    """From level selection with `level` chosen, Select and the scene load."""
    return [
        "expect field Canvas/LS_UI LevelSelectionScript.currentSelectedLevel == %d" % level,
        "press SelectButton",
        "expect static GameConstants.LevelNo == %d" % level,
        "# The mission's own script waits for its own log lines and sounds.",
        "forget",
        "run 3.9",
        "until scene GamePlay within 0.2",
        "frames 1",
        "expect text ObjectiveText \"%s\"" % make_scenes.SHORT_OBJECTIVES[level - 1],
    ]


def after_win(level):
    lines = [
        "# Level %d won: paid, the next level unlocked." % level,
        "expect static GameConstants.LevelNo == %d" % (level + 1),
        "expect setting pricemoney == %d" % (FIRST_MONEY + REWARD * level),
        "expect setting unlocklevel == %d" % (level + 1),
    ]
    if level % RATING_EVERY == 0:
        lines += ["# The rating prompt of every third success: Later.",
                  "expect active Canvas/RateUs_Dialogue true",
                  "press CancelButton",
                  "expect active Canvas/RateUs_Dialogue false"]
    if level == LEVELS:
        lines += ["expect active Canvas/GameOver_Dialog/EndPanel/NextButton false"]
    else:
        lines += ["press Canvas/GameOver_Dialog/EndPanel/NextButton",
                  "until scene MainMenu within 0.1",
                  "frames 1",
                  "expect active Canvas/LS_UI true"]
    return lines


def campaign(partial):
    missions = []
    for level in range(1, LEVELS + 1):
        found = mission(level)
        if found is None:
            if not partial or level == 1:
                raise CampaignError("level %d: %s is missing (--partial stops the campaign before it)"
                                    % (level, rel(won_path(level))))
            break
        missions.append((level, *found))
    last = missions[-1][0]
    out = ["# The campaign on a fresh profile: the splash, the main menu's Next and level selection's",
           "# Select into level 1, then every mission won in a row by player input, Next and Select",
           "# between them; the reward and the unlock checked after each.",
           "# Written by scripts/make_campaign.py from the won playthroughs: do not edit, run it again."]
    if last < LEVELS:
        out += ["# PARTIAL: it stops after level %d; level %d has no won playthrough (%s) yet."
                % (last, last + 1, rel(won_path(last + 1)))]
    out += ["#"] + ["# Level %d: %s" % (level, source) for level, source, _ in missions]
    out += [
        "",
        "expect setting FirstTime == 0",
        "scene Splash",
        "until scene MainMenu within 2.1",
        "frames 1",
        "expect setting pricemoney == %d" % FIRST_MONEY,
        "expect setting unlocklevel == 0",
        "press NextButton",
        "run 3.1",
        "expect active Canvas/LS_UI true",
    ]
    for level, source, body in missions:
        out += ["", "# ==== Level %d: %s" % (level, source)]
        out += into_level(level)
        out += ["# -- the playthrough"] + without_profile_checks(body) + ["# -- end of the playthrough"]
        out += after_win(level)
    if last == LEVELS:
        out += ["", "# The campaign is over: every level unlocked.",
                "expect setting unlocklevel == %d" % (LEVELS + 1)]
    return out, last


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--partial", action="store_true",
                        help="write the campaign up to the first level that nothing wins yet")
    parser.add_argument("--check", action="store_true",
                        help="write nothing: fail when the file differs from what would be written")
    parser.add_argument("--out", help="where to write it (default: campaign.scenario in the scenarios folder)")
    parser.add_argument("--scenarios", default=SCENARIOS,
                        help="the folder of the won playthroughs (default: %(default)s)")
    args = parser.parse_args()
    use_scenarios(args.scenarios)
    out = args.out or os.path.join(SCENARIOS, "campaign.scenario")
    try:
        lines, last = campaign(args.partial)
    except (CampaignError, OSError) as e:
        print("make_campaign: %s" % e, file=sys.stderr)
        return 1
    text = "\n".join(lines) + "\n"
    if args.check:
        try:
            with open(out, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print("make_campaign: %s is not what the won playthroughs make now: run scripts/make_campaign.py%s"
                  % (rel(out), " --partial" if args.partial else ""), file=sys.stderr)
            return 1
        print("make_campaign: %s is up to date" % rel(out))
        return 0
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print("make_campaign: %s, levels 1 to %d%s" % (rel(out), last, "" if last == LEVELS else " (partial)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
