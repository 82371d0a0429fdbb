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
"""
import argparse
import collections
import itertools
import json
import os
import shutil
import subprocess
import tempfile

START = 1766480000
PROFESSIONS = {"": 0, "Astronomy": 1, "Chemistry": 2, "Physics": 3, "Engineering": 4, "History": 5}
ITEM_NAMES = {1: "gems", 2: "coins", 3: "xp", 4: "parts", 5: "nails"}
TUTORIAL = [  # (current step, step the screen activates next), in the order a player meets them
    ("TutorialStepIntro", "TutorialStepProduction1"),
    ("TutorialStepProduction1", "TutorialStepProduction2"),
    ("TutorialStepProduction2", "TutorialStepProduction3"),
]


class Model:
    """One tavlin-model process; call() sends one operation and returns its result."""

    def __init__(self, tool, assets, seed):
        self.folder = tempfile.mkdtemp(prefix="tavlin-playtest-")
        command = [tool, "--data-dir", self.folder, "--now", str(START), "--seed", str(seed), "--assets", assets]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.events = []

    def call(self, name, **arguments):
        line = json.dumps(dict(cmd=name, **arguments))
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        while True:
            answer = self.process.stdout.readline()
            if not answer:
                raise RuntimeError("tavlin-model ended at " + line)
            record = json.loads(answer)
            if "event" in record:
                self.events.append(record)
            elif "result" in record:
                return record["result"]
            elif "error" in record:
                raise RuntimeError(line + ": " + record["error"])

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
        self.log = []
        self.now = 0.0

    def note(self, text):
        self.log.append((self.now, text))

    def state(self):
        player = self.model.call("GetPlayer")
        balances = {item["Id"]: item["Value"] for item in player["ItemInstances"]}
        return player, balances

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
        owned = player["EntityInstances"]
        return any(all(self.fits(dog, slot) for dog, slot in zip(combo, slots))
                   for combo in itertools.permutations(owned, len(slots)))

    def collect(self):
        player, _ = self.state()
        for t in player["TableInstances"]:
            if t["Finished"]:
                self.model.call("CommandClaimProduction", tableId=t["TableId"])
                self.counters["claims"] += 1
        for mission in player["MissionInstances"]:
            if mission["Finished"]:
                self.model.call("CommandClaimMissionRewards", missionInstanceId=mission["InstanceId"])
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
            self.model.call("CommandBuildRocket")
        for dog in player["EntityInstances"]:
            if self.model.call("CanUpgradeEntity", entityInstanceId=dog["InstanceId"]):
                self.model.call("CommandUpgradeEntity", entityInstanceId=dog["InstanceId"])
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
                self.model.call("CommandUnlockTable", tableId=table_id, gems=False)
            else:
                self.model.call("CommandUpgradeTable", tableId=table_id, gems=False)
            self.note(f"{kind} table {table_id} for {cost} nails")
            self.counters[kind] += 1
            nails -= cost
        if self.options.buy_dogs:
            gems = self.state()[1].get(1, 0)
            while gems >= 25:
                self.model.call("CommandBuyRandomDog")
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
                    self.model.call("CommandSetEntityForMission", entityInstanceId=dog,
                                    missionInstanceId=mission["InstanceId"], requirementInstanceId=slot_id)
                self.model.call("CommandStartMission", missionInstanceId=mission["InstanceId"])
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
                    self.model.call("CommandSkipMission", missionInstanceId=mission["InstanceId"])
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
                self.model.call("CommandSetEntityForTable", tableId=t["TableId"], entityInstanceId=free.pop(0)["InstanceId"])
            if t["ProductionStart"] <= 0 and not t["Finished"] and self.model.call("CanStartTableProduction", tableId=t["TableId"]):
                self.model.call("CommandStartTableProduction", tableId=t["TableId"])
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

    model = Model(options.tool, options.assets, options.seed)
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
