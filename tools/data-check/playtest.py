#!/usr/bin/env python3
"""Plays a new player's first hour (or longer) through tavlin-model and prints what happened, so that a
designer can see the pacing of the authored tables after changing them.

    cmake --build build --target tavlin_model_tool
    tools/data-check/playtest.py --tool build/tools/model/tavlin-model [--assets DIR] [--seed N]
                                 [--minutes 60] [--step 5] [--every 0] [--buy-dogs] [--quiet]

The player does the tutorial as the screens drive it (speed-ups by rewarded video), then keeps every
unlocked table producing, claims what finishes, starts every mission it can staff and pay, skips
missions no owned dog could staff (or that waited longer than --patience), merges dogs, builds the
rocket, and spends table nails on the cheapest unlock or upgrade. Gems are kept unless --buy-dogs.
The summary shows the level-up times and the longest stretch in which nothing finished.

economy.py plays the same Player for several kinds of player and draws the results.
"""
import argparse
import collections
import json
import os
import shutil
import subprocess
import tempfile

START = 1766480000
PROFESSIONS = {"": 0, "Astronomy": 1, "Chemistry": 2, "Physics": 3, "Engineering": 4, "History": 5}
ITEM_NAMES = {1: "gems", 2: "coins", 3: "xp", 4: "parts", 5: "nails"}
QUERIES = ("Get", "Can", "Is", "Has")
TUTORIAL = [  # (current step, step the screen activates next), in the order a player meets them
    ("TutorialStepIntro", "TutorialStepProduction1"),
    ("TutorialStepProduction1", "TutorialStepProduction2"),
    ("TutorialStepProduction2", "TutorialStepProduction3"),
]


class Model:
    """One tavlin-model process; call() sends one operation and returns its result."""

    def __init__(self, tool, assets, seed, skip_save_sync=False):
        self.folder = tempfile.mkdtemp(prefix="tavlin-playtest-")
        command = [tool, "--data-dir", self.folder, "--now", str(START), "--seed", str(seed), "--assets", assets]
        if skip_save_sync:  # thousands of throw-away saves: flushing each would take most of a long run
            command.append("--skip-save-sync")
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.events = []
        self.changes = 0  # counts the lines that may have changed the game (all but the queries)

    def call(self, name, **arguments):
        return self.call_many([(name, arguments)])[0]

    def call_many(self, calls):
        """Sends several operations at once (one round trip instead of one each); returns their results."""
        lines = [json.dumps(dict(cmd=name, **arguments)) for name, arguments in calls]
        self.changes += sum(1 for name, _ in calls if not name.startswith(QUERIES))
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()
        results = []
        for line in lines:
            while True:
                answer = self.process.stdout.readline()
                if not answer:
                    raise RuntimeError("tavlin-model ended at " + line)
                record = json.loads(answer)
                if "event" in record:
                    self.events.append(record)
                elif "result" in record:
                    results.append(record["result"])
                    break
                elif "error" in record:
                    raise RuntimeError(line + ": " + record["error"])
        return results

    def take_events(self):
        events, self.events = self.events, []
        return events

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def table(assets, name):
    with open(os.path.join(assets, "Definitions", name + ".json"), encoding="utf-8") as file:
        return json.load(file)[name]


def play_tutorial(model):
    def done(step, following=None):
        current = model.call("GetCurrentTutorialStep")
        if current != step:
            raise RuntimeError(f"tutorial at {current}, expected {step}")
        model.call("CommmandTutorialStepDone", step=step)
        if following:
            model.call("CommandTutorialStepActivate", step=following)

    for step, following in TUTORIAL:
        done(step, following)
    model.call("CommandSetEntityForTable", tableId=1, entityInstanceId=1)
    done("TutorialStepProduction3", "TutorialStepProduction4")
    model.call("CommandStartTableProduction", tableId=1)
    done("TutorialStepProduction4", "TutorialStepProduction5")
    done("TutorialStepProduction5", "TutorialStepProduction6")
    model.call("CommandSpeedupTable", tableId=1, gems=False)
    model.call("CommandClaimProduction", tableId=1)
    done("TutorialStepProductionFinished")
    done("TutorialStepProductionFinishedText")
    done("TutorialStepMissonHUDIcon", "TutorialStepMissonPopup1")
    mission = model.call("GetMissions")[0]
    done("TutorialStepMissonPopup1", "TutorialStepMissonPopup2")
    model.call("CommandSetEntityForMission", entityInstanceId=1, missionInstanceId=mission["InstanceId"],
               requirementInstanceId=mission["MissionInstanceRequirements"][0]["InstanceId"])
    done("TutorialStepMissonPopup2", "TutorialStepMissonPopup3")
    model.call("CommandStartMission", missionInstanceId=mission["InstanceId"])
    done("TutorialStepMissonPopup3", "TutorialStepMissonPopup4")
    done("TutorialStepMissonPopup4", "TutorialStepMissonPopup5")
    model.call("CommandMissionSpeedup", missionInstanceId=mission["InstanceId"], gems=False)
    done("TutorialStepMissonPopup5")
    model.call("CommandClaimMissionRewards", missionInstanceId=mission["InstanceId"])
    done("TutorialStepMissonFinished", "TutorialStepMissonRocket1")
    done("TutorialStepMissonRocket1", "TutorialStepMissonRocket2")
    model.call("CommandBuildRocket")
    done("TutorialStepMissonRocket2")


class Player:
    def __init__(self, model, assets, options):
        self.model = model
        self.options = options
        self.unlocks = {row["Id"]: row for row in table(assets, "TablesUnlock")}
        self.levels = {(row["TableId"], row["Level"]): row for row in table(assets, "Tables")}
        self.dogs = {row["Id"]: row for row in table(assets, "Dogs")}
        self.templates = {row["Id"]: row for row in table(assets, "MissionsDifficulty")}
        self.waiting_since = {}
        self.counters = collections.Counter()
        # What the player received, by source ("tables", "missions", "level rewards", "rocket", "offers")
        # and item name, measured on the balances before and after each claim.
        self.earnings = collections.defaultdict(collections.Counter)
        self.acted = False  # set by every command that changes the game
        self._state = None  # (model.changes, player, balances) of the last GetPlayer
        self.log = []
        self.now = 0.0

    def note(self, text):
        self.log.append((self.now, text))

    def act(self, name, **arguments):
        self.acted = True
        return self.model.call(name, **arguments)

    def earn(self, source, name, own_rewards=None, **arguments):
        """Runs a command that pays out and books what the balances gained to source. Level-ups on the
        way are booked as "level rewards": all but own_rewards (item type -> amount the command's record
        names) when the command raised one."""
        _, before = self.state()
        seen = len(self.model.events)
        result = self.act(name, **arguments)
        _, after = self.state()
        levelled = any(e["event"] == "EventLevelup" for e in self.model.events[seen:])
        for item, value in after.items():
            gain = value - before.get(item, 0)
            if gain <= 0 or item not in ITEM_NAMES or ITEM_NAMES[item] == "xp":
                continue
            own = min(gain, own_rewards.get(item, 0)) if levelled and own_rewards is not None else gain
            self.earnings[source][ITEM_NAMES[item]] += own
            if gain > own:
                self.earnings["level rewards"][ITEM_NAMES[item]] += gain - own
        return result

    def state(self):
        """The player record and its balances; asked again only after a line that may have changed them."""
        if self._state is None or self._state[0] != self.model.changes:
            player = self.model.call("GetPlayer")
            self._state = (self.model.changes, player, {item["Id"]: item["Value"] for item in player["ItemInstances"]})
        return self._state[1], dict(self._state[2])

    @staticmethod
    def dogs_in_use(player):
        used = {t["EntityInstanceId"] for t in player["TableInstances"] if t["EntityInstanceId"]}
        for mission in player["MissionInstances"]:
            used |= {r["DogInstanceId"] for r in mission["MissionInstanceRequirements"] if r["DogInstanceId"]}
        return used

    def fits(self, dog, slot):
        if dog["Rarity"] < slot["Rarity"]:
            return False
        if not slot["ProfessionType"]:
            return True
        row = self.dogs[dog["DefId"]]
        skills = [row["Skill1"], row["Skill2"], row["Skill3"]][:dog["Rarity"]]
        return slot["ProfessionType"] in skills

    def could_ever_staff(self, player, slots):
        """Whether the owned dogs, one per slot, could fill every slot (busy or not)."""
        candidates = [[dog["InstanceId"] for dog in player["EntityInstances"] if self.fits(dog, slot)]
                      for slot in slots]

        def assign(index, taken):
            return index == len(candidates) or any(
                assign(index + 1, taken | {dog}) for dog in candidates[index] if dog not in taken)

        return assign(0, frozenset())

    def collect(self):
        player, _ = self.state()
        for t in player["TableInstances"]:
            if t["Finished"]:
                self.earn("tables", "CommandClaimProduction", tableId=t["TableId"])
                self.counters["claims"] += 1
        for mission in player["MissionInstances"]:
            if mission["Finished"]:
                own = collections.Counter()
                for reward in mission["MissionInstanceRewards"]:
                    if not reward["EntityDefId"]:
                        own[reward["ItemType"]] += reward["Value"]
                self.earn("missions", "CommandClaimMissionRewards", own, missionInstanceId=mission["InstanceId"])
                self.counters["missions"] += 1
                rewards = ", ".join(f"dog {r['EntityDefId']} rarity {r['EntityRarity']}" if r["EntityDefId"]
                                    else f"{r['Value']} {ITEM_NAMES.get(r['ItemType'], r['ItemType'])}"
                                    for r in mission["MissionInstanceRewards"])
                self.note(f"mission {mission['Id']} collected: {rewards}")
        for event in self.model.take_events():
            if event["event"] == "EventLevelup":
                self.note(f"LEVEL UP to {event['Level']}")

    def improve(self):
        player, balances = self.state()
        if balances.get(4, 0) > 0:
            self.earn("rocket", "CommandBuildRocket")
        dogs = player["EntityInstances"]
        mergeable = self.model.call_many([("CanUpgradeEntity", {"entityInstanceId": dog["InstanceId"]})
                                          for dog in dogs])
        for dog, can in zip(dogs, mergeable):
            if can:
                self.act("CommandUpgradeEntity", entityInstanceId=dog["InstanceId"])
                self.note(f"merged dog {dog['DefId']} to rarity {dog['Rarity'] + 1}")
                self.counters["merges"] += 1
                break
        owned = {t["TableId"]: t for t in player["TableInstances"] if t["Unlocked"]}
        choices = []
        if max(owned) + 1 in self.unlocks:
            choices.append((self.unlocks[max(owned) + 1]["UnlockPriceNails"], "unlock", max(owned) + 1))
        for table_id, record in owned.items():
            if (table_id, record["Level"] + 1) in self.levels:
                choices.append((self.levels[(table_id, record["Level"])]["UpgradeNailsCost"], "upgrade", table_id))
        nails = balances.get(5, 0)
        for cost, kind, table_id in sorted(choices):
            if cost > nails:
                break
            if kind == "unlock":
                self.act("CommandUnlockTable", tableId=table_id, gems=False)
            else:
                self.act("CommandUpgradeTable", tableId=table_id, gems=False)
            self.note(f"{kind} table {table_id} for {cost} nails")
            self.counters[kind] += 1
            nails -= cost
        if self.options.buy_dogs:
            gems = self.state()[1].get(1, 0)
            while gems >= 25:
                self.act("CommandBuyRandomDog")
                gems -= 25
                self.note("bought a random dog")

    def staff_missions(self):
        player, balances = self.state()
        for mission in player["MissionInstances"]:
            if mission["StartTime"] > 0 or mission["Finished"]:
                continue
            template = self.templates[mission["Id"]]
            slots = mission["MissionInstanceRequirements"]
            busy = self.dogs_in_use(player)
            chosen = {}
            for slot in slots:
                candidates = self.model.call("GetIdleEntityInstances", professionType=PROFESSIONS[slot["ProfessionType"]],
                                             missionInstanceId=mission["InstanceId"],
                                             missionRequirementInstanceId=slot["InstanceId"])
                # Dogs at tables keep producing; only dogs without work go on missions.
                candidates = [d for d in candidates if d["InstanceId"] not in busy and d["InstanceId"] not in chosen.values()]
                if not candidates:
                    break
                chosen[slot["InstanceId"]] = candidates[0]["InstanceId"]
            if len(chosen) == len(slots) and balances.get(2, 0) >= template["mission_cost_value"]:
                for slot_id, dog in chosen.items():
                    self.act("CommandSetEntityForMission", entityInstanceId=dog,
                             missionInstanceId=mission["InstanceId"], requirementInstanceId=slot_id)
                self.act("CommandStartMission", missionInstanceId=mission["InstanceId"])
                balances[2] -= template["mission_cost_value"]
                self.counters["coins on missions"] += template["mission_cost_value"]
                self.note(f"started mission {mission['Id']} (difficulty {template['Difficulty']}, "
                          f"{template['mission_time_value']} s, {template['mission_cost_value']} coins, {len(slots)} dogs)")
                player, _ = self.state()
            elif len(chosen) == len(slots):
                self.counters["waits for coins"] += 1
            else:
                possible = self.could_ever_staff(player, slots)
                since = self.waiting_since.setdefault(mission["InstanceId"], self.now)
                if not possible or self.now - since > self.options.patience:
                    self.act("CommandSkipMission", missionInstanceId=mission["InstanceId"])
                    self.counters["skips, no fitting dog" if not possible else "skips, waited too long"] += 1
                    player, _ = self.state()

    def staff_tables(self):
        player, _ = self.state()
        busy = self.dogs_in_use(player)
        free = [d for d in player["EntityInstances"] if d["InstanceId"] not in busy]
        owned = {d["InstanceId"] for d in player["EntityInstances"]}
        for t in player["TableInstances"]:
            if not t["Unlocked"]:
                continue
            if t["EntityInstanceId"] not in owned:
                if not free:
                    continue
                self.act("CommandSetEntityForTable", tableId=t["TableId"], entityInstanceId=free.pop(0)["InstanceId"])
            if t["ProductionStart"] <= 0 and not t["Finished"] and self.model.call("CanStartTableProduction", tableId=t["TableId"]):
                self.act("CommandStartTableProduction", tableId=t["TableId"])
        self.model.take_events()


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tool", default=os.path.join(root, "build", "tools", "model", "tavlin-model"))
    parser.add_argument("--assets", default=os.path.join(root, "assets"), help="folder holding Definitions/")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--step", type=float, default=5, help="seconds of game time per round")
    parser.add_argument("--every", type=float, default=0, help="the player acts only every this many seconds")
    parser.add_argument("--patience", type=float, default=180, help="seconds a staffable mission may wait for dogs")
    parser.add_argument("--buy-dogs", action="store_true", help="spend gems on random dogs")
    parser.add_argument("--quiet", action="store_true", help="print the summary only")
    options = parser.parse_args()

    model = Model(options.tool, options.assets, options.seed, skip_save_sync=True)
    try:
        play_tutorial(model)
        player = Player(model, options.assets, options)
        state, balances = player.state()
        player.note(f"tutorial done: level {state['Level']}, balances {balances}, {len(state['EntityInstances'])} dogs")
        model.take_events()
        finishes = []
        total = options.minutes * 60
        while player.now < total:
            if not options.every or player.now % options.every < options.step:
                player.collect()
                player.improve()
                player.staff_missions()
                player.staff_tables()
            player.now += options.step
            model.call("advance", seconds=options.step)
            model.call("tick")
            finishes += [player.now for event in model.take_events()
                         if event["event"] in ("EventTableProductionChanged", "EventMissionFinished")]
        state, balances = player.state()
    finally:
        model.close()

    if not options.quiet:
        for when, text in player.log:
            print(f"{int(when) // 60:4d}:{int(when) % 60:02d} {text}")
    marks = [0.0] + finishes + [total]
    gap, gap_start = max((b - a, a) for a, b in zip(marks, marks[1:]))
    levels = [round(when / 60) for when, text in player.log if text.startswith("LEVEL UP")]
    tables = {t["TableId"]: t["Level"] for t in state["TableInstances"] if t["Unlocked"]}
    print(f"seed {options.seed}, {options.minutes:g} min: level {state['Level']}, balances "
          f"{ {ITEM_NAMES[k]: v for k, v in balances.items()} }, rocket {state['RocketProgress']}, "
          f"{len(state['EntityInstances'])} dogs, table levels {tables}")
    print(f"  level-ups at minutes {levels}")
    print(f"  longest stretch without a finish: {gap:.0f} s from minute {gap_start / 60:.1f}; {dict(player.counters)}")


if __name__ == "__main__":
    main()
