#!/usr/bin/env python3
"""The first hour of a new player, played in the game itself: the tutorial through its screens (the
story popups tapped through, then only what the arrows point at), then one hour of game time by the
greedy player of tools/data-check/playtest.py, whose commands go to the running game's model through the
script mode. Writes one row per minute (level, coins, gems, what finished) and a summary.

    tests/e2e/first_hour.py --game build/app/tavlin [--out build/first-hour] [--minutes 60] [--seed 1]
"""
import argparse
import collections
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "data-check"))
import playtest  # noqa: E402

STORY_TAP = "/PopupCanvas/TutorialDogPopup/Popup/BlackBackground"
STORY_POPUP = "/PopupCanvas/TutorialDogPopup/Popup"


class ScriptedGame:
    """The game binary in script mode; send() answers one command."""

    def __init__(self, game, folder, seed):
        self.process = subprocess.Popen(
            [game, "--headless", "--script", "-", "--data-dir", folder, "--now", str(playtest.START), "--seed",
             str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            bufsize=1)

    def send(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the game ended at " + json.dumps(command))
        return json.loads(line)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


class GameModel:
    """playtest.Model's interface over the running game's model (the script's "model" command)."""

    def __init__(self, game):
        self.game = game
        self.events = []
        self.changes = 0

    def call(self, name, **arguments):
        return self.call_many([(name, arguments)])[0]

    def call_many(self, calls):
        results = []
        for name, arguments in calls:
            if not name.startswith(playtest.QUERIES):
                self.changes += 1
            answer = self.game.send(cmd="model", line=dict(cmd=name, **arguments))
            if not answer.get("ok"):
                raise RuntimeError(name + ": " + answer.get("error", "no answer"))
            result = None
            for line in answer["out"]:
                record = json.loads(line) if isinstance(line, str) else line
                if "event" in record:
                    self.events.append(record)
                elif "result" in record:
                    result = record["result"]
                elif "error" in record:
                    raise RuntimeError(name + ": " + record["error"])
            results.append(result)
        return results

    def take_events(self):
        events, self.events = self.events, []
        return events


def play_tutorial(game, max_moves=400):
    """Taps the story through and follows the arrows; returns the moves made."""
    moves = []
    for _ in range(max_moves):
        if game.send(cmd="state")["save"].get("TutorialFinished"):
            return moves
        ui = game.send(cmd="ui")["ui"]
        if any(entry.get("path") == STORY_POPUP for entry in ui):
            game.send(cmd="advance", seconds=0.6)
            game.send(cmd="tap", path=STORY_TAP)
            moves.append("story")
            continue
        arrows = [e for e in reversed(ui) if "arrow" in e] + [e for e in game.send(cmd="world")["world"] if "arrow" in e]
        for arrow in arrows:
            if game.send(cmd="tap", path=arrow["target"]).get("ok"):
                game.send(cmd="advance", seconds=0.8)
                moves.append(arrow["arrow"])
                break
        else:
            game.send(cmd="advance", seconds=1)
            moves.append("wait")
    raise RuntimeError("the tutorial did not finish in %d moves: %s" % (max_moves, moves[-20:]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "app", "tavlin"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "first-hour"))
    parser.add_argument("--minutes", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--step", type=float, default=5, help="seconds of game time between the player's looks")
    parser.add_argument("--skip-tutorial", action="store_true",
                        help="end the tutorial by the developer command instead of playing it (to try the hour alone)")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="tavlin-first-hour-")
    game = ScriptedGame(args.game, folder, args.seed)
    try:
        game.send(cmd="frames", n=5)
        if args.skip_tutorial:
            game.send(cmd="model", line={"cmd": "DevCommandSkipTutorial"})
            tutorial_moves = []
        else:
            tutorial_moves = play_tutorial(game)
        model = GameModel(game)
        options = argparse.Namespace(buy_dogs=False, patience=180)
        player = playtest.Player(model, os.path.join(ROOT, "assets"), options)
        rows = []
        for minute in range(1, args.minutes + 1):
            claims_before = player.counters["claims"]
            missions_before = player.counters["missions"]
            log_before = len(player.log)
            seconds = 0.0
            while seconds < 60:
                player.now = (minute - 1) * 60 + seconds
                player.collect()
                player.improve()
                player.staff_missions()
                player.staff_tables()
                game.send(cmd="advance", seconds=args.step)
                model.changes += 1  # the game's tick may have finished work: the player looks again
                seconds += args.step
            state, balances = player.state()
            rows.append({"minute": minute, "level": state["Level"], "coins": balances.get(2, 0),
                         "gems": balances.get(1, 0), "productions": player.counters["claims"] - claims_before,
                         "missions": player.counters["missions"] - missions_before,
                         "what": "; ".join(text for _, text in player.log[log_before:])})
        finished_minutes = sum(1 for row in rows if row["productions"] or row["missions"])
        os.makedirs(args.out, exist_ok=True)
        with open(os.path.join(args.out, "first-hour.tsv"), "w") as out:
            out.write("minute\tlevel\tcoins\tgems\tproductions claimed\tmissions collected\twhat else\n")
            for row in rows:
                out.write("{minute}\t{level}\t{coins}\t{gems}\t{productions}\t{missions}\t{what}\n".format(**row))
        summary = {"tutorial moves": len(tutorial_moves), "minutes": args.minutes,
                   "minutes in which something finished": finished_minutes,
                   "productions claimed": player.counters["claims"], "missions collected": player.counters["missions"],
                   "final level": rows[-1]["level"], "log": [f"{t:7.0f}s {text}" for t, text in player.log]}
        with open(os.path.join(args.out, "summary.json"), "w") as out:
            json.dump(summary, out, indent=1)
        print(json.dumps({k: v for k, v in summary.items() if k != "log"}))
        return 0
    finally:
        game.close()


if __name__ == "__main__":
    sys.exit(main())
