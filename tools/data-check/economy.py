#!/usr/bin/python3
"""Plays a simulated week (or as long as asked) for several kinds of player through tavlin-model and writes
plots and a one-page report.html, so that a designer sees what a change to the tables does to a first
hour, a first day and a first week, and where the game stalls.

    cmake --build build --target tavlin_model_tool
    tools/data-check/economy.py [--hours 168] [--seeds 1,2,3] [--profiles constant,every-10-minutes,...]
                                [--out build/economy-report] [--compare EDITED_ASSETS] [--jobs N]

The player is playtest.py's greedy player; a profile says when it looks in. Every run is its own
tavlin-model process (the game's own rules, never a copy); the runs go in parallel. With --compare the
same runs are made on a second assets folder and the report sets both side by side.
"""
import argparse
import collections
import html
import json
import math
import multiprocessing
import os
import shutil
import statistics
import sys
import time
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playtest  # noqa: E402  (the player and the driver connection)

HOUR = 3600
DAY = 24 * HOUR
FOREVER = 1e12  # a session that never ends
CURRENCIES = ("coins", "gems", "nails")
SOURCES = ("tables", "missions", "level rewards", "offers")
IDLE_MINIMUM = 120  # a wait shorter than this is the game's normal rhythm, not "nothing to do"


class Profile:
    """When a player looks in: sessions (start, length) in seconds, repeating every cycle seconds. A
    session of length 0 is a single look."""

    def __init__(self, name, label, cycle, sessions):
        self.name, self.label, self.cycle, self.sessions = name, label, cycle, sessions

    def session_at(self, t):
        """The (start, end) of the session t falls in, or None when the player is away."""
        base = t - t % self.cycle
        for start, length in self.sessions:
            if base + start <= t <= base + start + length:
                return base + start, base + start + length
        return None

    def next_session(self, t):
        """The start of the first session after t."""
        base = t - t % self.cycle
        starts = [base + offset + start for offset in (0, self.cycle) for start, _ in self.sessions]
        return min(start for start in starts if start > t)


PROFILES = {
    "constant": Profile("constant", "plays constantly (looks every few seconds)", FOREVER, [(0, FOREVER)]),
    "every-10-minutes": Profile("every-10-minutes", "looks in every 10 minutes", 600, [(0, 0)]),
    "three-times-a-day": Profile("three-times-a-day", "three 10-minute sessions a day (0 h, 5 h, 12 h)", DAY,
                                 [(0, 600), (5 * HOUR, 600), (12 * HOUR, 600)]),
    "once-a-day": Profile("once-a-day", "one 15-minute session a day", DAY, [(0, 900)]),
}
COLOURS = {"constant": "tab:blue", "every-10-minutes": "tab:orange", "three-times-a-day": "tab:green",
           "once-a-day": "tab:red"}

_progress = None  # shared array of simulated seconds, one slot per run (set in each worker)


def _share_progress(array):
    global _progress
    _progress = array


# ---- one run ----

def next_change(model, player, now):
    """The first moment after now at which a table or a mission finishes, as the model reports it."""
    ends = [m["EndTime"] for m in model.call("GetMissions") if m["EndTime"] > now]
    unlocked = [t["TableId"] for t in player["TableInstances"] if t["Unlocked"]]
    tables = model.call_many([("GetTable", {"tableId": table_id}) for table_id in unlocked])
    ends += [t["ProductionEnd"] for t in tables if t["ProductionEnd"] > now]
    return min(ends) - playtest.START if ends else None


def simulate(job):
    """Plays one profile for one seed; returns the measurements (plain data, for pickling and JSON)."""
    try:
        return play(job)
    except (RuntimeError, OSError, ValueError) as error:
        # Pool workers hand exceptions back by pickling them: a plain message names the run.
        raise RuntimeError(f"{job['profile']} seed {job['seed']} ({job['assets']}): {error}") from None


def play(job):
    profile = PROFILES[job["profile"]]
    step, total = job["step"], job["seconds"]
    model = playtest.Model(job["tool"], job["assets"], job["seed"], skip_save_sync=True)
    try:
        playtest.play_tutorial(model)
        options = types.SimpleNamespace(patience=job["patience"], buy_dogs=job["buy_dogs"])
        player = playtest.Player(model, job["assets"], options)
        model.take_events()
        _, start_balances = player.state()
        samples, waits, visits, offer_days = [], [], collections.Counter(), set()
        t, last_action, session = 0.0, 0.0, None
        while True:
            current = profile.session_at(t)
            if current != session:
                if session is not None and session[1] > last_action:
                    waits.append((last_action, session[1] - last_action))
                session, last_action = current, t
            if current is not None:
                player.now = t
                if job["offer"] and int(t // DAY) not in offer_days:
                    offer_days.add(int(t // DAY))
                    player.earn("offers", "CommandBuyOffer", offerId=job["offer"])
                acted = False
                for _ in range(50):  # a look ends when a round finds nothing more to do
                    player.acted = False
                    player.collect()
                    player.improve()
                    player.staff_missions()
                    player.staff_tables()
                    acted |= player.acted
                    if not player.acted:
                        break
                if t == current[0]:  # the player opens the game
                    visits["looks"] += 1
                    visits["with nothing to do"] += not acted
                if acted:
                    if t - last_action > 0:
                        waits.append((last_action, t - last_action))
                    last_action = t
                samples.append(sample(player, t))
            if t >= total:
                break
            following = profile.next_session(t)
            if current is not None:
                change = next_change(model, player.state()[0], playtest.START + t)
                deadlines = [since + options.patience + step for since in player.waiting_since.values()
                             if since + options.patience + step > t]
                soon = min([c for c in [change] + deadlines if c is not None], default=None)
                if soon is not None and soon <= current[1]:
                    following = max(t + step, math.ceil(soon / step) * step)
                elif current[1] > t and profile.session_at(current[1]) is not None:
                    following = current[1]  # the session's last moment: the player closes the game then
            following = min(following, total)
            model.call("advance", seconds=following - t)
            model.call("tick")
            t = following
            if _progress is not None:
                _progress[job["index"]] = t
        if session is not None and t > last_action:
            waits.append((last_action, t - last_action))
        model.call("save")
        final = model.call("GetPlayer")
        save_copy = None
        if job.get("save_folder"):
            os.makedirs(job["save_folder"], exist_ok=True)
            save_copy = os.path.join(job["save_folder"], f"{job['profile']}-seed{job['seed']}.json")
            shutil.copyfile(os.path.join(model.folder, final["PlayerId"]), save_copy)
    finally:
        model.close()
    return {
        "profile": job["profile"], "seed": job["seed"], "seconds": total,
        "samples": samples, "waits": waits, "visits": dict(visits),
        "start": {playtest.ITEM_NAMES[k]: v for k, v in start_balances.items()},
        "earnings": {source: dict(items) for source, items in player.earnings.items()},
        "counters": dict(player.counters), "final": summary(final), "save": save_copy,
    }


def sample(player, t):
    state, balances = player.state()
    rarities = collections.Counter(dog["Rarity"] for dog in state["EntityInstances"])
    return [t, state["Level"], balances.get(2, 0), balances.get(1, 0), balances.get(5, 0), balances.get(4, 0),
            balances.get(3, 0), state["RocketProgress"], rarities.get(1, 0), rarities.get(2, 0), rarities.get(3, 0)]


SAMPLE_FIELDS = ["t", "level", "coins", "gems", "nails", "parts", "xp", "rocket", "dogs1", "dogs2", "dogs3"]


def summary(state):
    """The numbers of the report's tables, read from a player record (the model's or a save file)."""
    balances = {item["Id"]: item["Value"] for item in state["ItemInstances"]}
    rarities = collections.Counter(dog["Rarity"] for dog in state["EntityInstances"])
    return {"level": state["Level"], "coins": balances.get(2, 0), "gems": balances.get(1, 0),
            "nails": balances.get(5, 0), "xp": balances.get(3, 0), "rocket": state["RocketProgress"],
            "dogs": len(state["EntityInstances"]),
            "dogs by rarity": {str(r): rarities[r] for r in sorted(rarities)},
            "tables": sum(1 for t in state["TableInstances"] if t["Unlocked"]),
            "table levels": sum(t["Level"] for t in state["TableInstances"] if t["Unlocked"])}


def run_all(jobs, workers, quiet):
    """Runs the jobs in parallel, drawing a progress bar of the simulated time on standard error."""
    progress = multiprocessing.Array("d", len(jobs), lock=False)
    for index, job in enumerate(jobs):
        job["index"] = index
    goal = sum(job["seconds"] for job in jobs)
    started = time.monotonic()
    results = []
    context = multiprocessing.get_context("fork")
    with context.Pool(min(workers, len(jobs)), initializer=_share_progress, initargs=(progress,)) as pool:
        pending = pool.map_async(simulate, jobs)
        terminal, shown = sys.stderr.isatty(), -1
        while not pending.ready():
            pending.wait(0.25)
            done = min(1.0, sum(progress) / goal) if goal else 1.0
            # On a terminal the bar redraws itself; in a log it is a line per tenth.
            if not quiet and (terminal or int(done * 10) > shown):
                shown = int(done * 10)
                line = f"[{'#' * int(done * 40):<40}] {done * 100:5.1f}%  {len(jobs)} runs  " \
                       f"{time.monotonic() - started:5.0f} s"
                sys.stderr.write("\r" + line if terminal else line + "\n")
                sys.stderr.flush()
        results = pending.get()
    if not quiet and terminal:
        sys.stderr.write(f"\r[{'#' * 40}] 100.0%  {len(jobs)} runs  {time.monotonic() - started:5.0f} s\n")
    return results


# ---- measures over the runs ----

def level_times(run):
    """Seconds at which each level was first seen, {level: t}."""
    reached = {}
    for row in run["samples"]:
        for level in range(row[1], 0, -1):
            if level in reached:
                break
            reached[level] = row[0]
    return dict(sorted(reached.items()))


def level_durations(run):
    """{level: seconds spent at that level} for the levels the run completed."""
    times = level_times(run)
    return {level: times[level + 1] - times[level] for level in times if level + 1 in times}


def idle(run):
    long_waits = [(start, length) for start, length in run["waits"] if length >= IDLE_MINIMUM]
    return {"time": sum(length for _, length in long_waits),
            "longest": max((length for _, length in run["waits"]), default=0),
            "stretches": long_waits}


def median(values):
    values = list(values)
    return statistics.median(values) if values else None


def balance_at(values, t):
    """The balance at time t of a list of (time, balance) samples (the last one at or before t)."""
    balance = values[0][1] if values else 0
    for when, value in values:
        if when > t:
            break
        balance = value
    return balance


def warnings_for(runs, spends_gems):
    """The report's warnings, as (profile, text)."""
    found = []
    by_profile = collections.defaultdict(list)
    for run in runs:
        by_profile[run["profile"]].append(run)
    for name, group in by_profile.items():
        # Level pacing: only for players who look in often; for the others a level takes a whole day.
        if name in ("constant", "every-10-minutes"):
            durations = collections.defaultdict(list)
            for run in group:
                for level, seconds in level_durations(run).items():
                    durations[level].append(seconds)
            typical = {level: median(values) for level, values in durations.items()}
            for level, seconds in typical.items():
                neighbours = [typical[n] for n in (level - 1, level + 1) if n in typical and typical[n] > 0]
                if neighbours and seconds > 3 * max(neighbours):
                    found.append((name, f"level {level} takes {minutes(seconds)}, more than three times its "
                                        f"neighbours ({', '.join(minutes(n) for n in neighbours)})"))
        if name == "constant":
            for run in group:
                for start, length in run["waits"]:
                    if start < HOUR and length > 300:
                        found.append((name, f"seed {run['seed']}: {minutes(length)} with nothing to do from "
                                            f"minute {start / 60:.0f} of the first hour"))
        for index, currency in enumerate(CURRENCIES):
            grows = runs_out = 0
            for run in group:
                values = [(row[0], row[2 + index]) for row in run["samples"]]
                half = run["seconds"] / 2
                # Only grows: over the second half the balance rises from each eighth to the next and at
                # least doubles, so spending cannot keep up with what comes in.
                marks = [balance_at(values, half + half * k / 8) for k in range(9)]
                if all(b > a for a, b in zip(marks, marks[1:])) and marks[-1] >= 2 * marks[0]:
                    grows += 1
                # Runs out: at zero for a quarter of the second half or more. Gems the player spends on
                # dogs sit at zero by its own choice.
                empty = sum(b[0] - a[0] for a, b in zip(values, values[1:] + [(run["seconds"], 0)])
                            if a[0] >= half and a[1] <= 0)
                if (currency != "gems" or not spends_gems) and empty >= 0.25 * half:
                    runs_out += 1
            if grows:
                found.append((name, f"{currency} only grow: the balance rises through the second half and "
                                    f"at least doubles (in {grows} of {len(group)} seeds)"))
            if runs_out:
                found.append((name, f"{currency} run out: at 0 for a quarter of the second half or more "
                                    f"(in {runs_out} of {len(group)} seeds)"))
    return found


def minutes(seconds):
    if seconds >= 2 * HOUR:
        return f"{seconds / HOUR:.1f} h"
    return f"{seconds / 60:.1f} min"


# ---- plots ----

def rocket_goal(assets):
    """The RocketParts constant of an assets folder (the parts a whole rocket takes)."""
    for row in playtest.table(assets, "Constants"):
        if row["IdString"] == "RocketParts" and row["Value"] > 0:
            return row["Value"]
    return 100

def plot_all(variants, folder):
    """Draws the plots of every variant (one, or shipped and edited) into folder; returns their names."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    styles = ["-", "--"]
    names = []

    def save(figure, name):
        figure.tight_layout()
        for extension in ("png", "svg"):
            figure.savefig(os.path.join(folder, f"{name}.{extension}"), dpi=110)
        plt.close(figure)
        names.append(name)

    def profile_runs(runs):
        grouped = collections.defaultdict(list)
        for run in runs:
            grouped[run["profile"]].append(run)
        return grouped

    rocket_goals = [rocket_goal(folder) for _, _, folder in variants]
    variants = [(label, runs) for label, runs, _ in variants]
    total = max(run["seconds"] for _, runs in variants for run in runs)
    spans = [(min(HOUR, total), "first hour", 60, "minutes")]
    if total > HOUR:
        spans.append((min(DAY, total), "first day", HOUR, "hours"))
    if total > DAY:
        spans.append((total, "whole run", DAY, "days"))

    # Level over time, one line per profile (each seed thin, in the profile's colour).
    figure, axes = plt.subplots(1, len(spans), figsize=(5 * len(spans), 3.8), squeeze=False)
    for axis, (span, title, unit, unit_name) in zip(axes[0], spans):
        for (label, runs), style in zip(variants, styles):
            for name, group in profile_runs(runs).items():
                for index, run in enumerate(group):
                    xs = [row[0] / unit for row in run["samples"] if row[0] <= span]
                    ys = [row[1] for row in run["samples"] if row[0] <= span]
                    axis.step(xs, ys, where="post", linestyle=style, color=COLOURS.get(name), linewidth=1.2,
                              alpha=0.8, label=f"{name} ({label})" if index == 0 and len(variants) > 1
                              else (name if index == 0 else None))
        axis.set_title(f"Level, {title}")
        axis.set_xlabel(unit_name)
        axis.set_ylabel("level")
        axis.grid(alpha=0.3)
    axes[0][0].legend(fontsize=7)
    save(figure, "level")

    # Currencies over time (and the rocket), whole run.
    fields = [("coins", 2), ("gems", 3), ("nails", 4), ("rocket progress, % of the RocketParts constant", 7)]
    unit, unit_name = spans[-1][2], spans[-1][3]
    figure, axes = plt.subplots(2, 2, figsize=(11, 6.5))
    for axis, (title, column) in zip(axes.flat, fields):
        for (label, runs), style, goal in zip(variants, styles, rocket_goals):
            scale = 100 / goal if column == 7 else 1
            for name, group in profile_runs(runs).items():
                for index, run in enumerate(group):
                    axis.step([row[0] / unit for row in run["samples"]],
                              [row[column] * scale for row in run["samples"]],
                              where="post", linestyle=style, color=COLOURS.get(name), linewidth=1, alpha=0.75,
                              label=(f"{name} ({label})" if len(variants) > 1 else name) if index == 0 else None)
        if column == 7:
            axis.axhline(100, color="black", linewidth=0.6, linestyle=":")
        axis.set_title(title)
        axis.set_xlabel(unit_name)
        axis.grid(alpha=0.3)
    axes[0][0].legend(fontsize=7)
    save(figure, "currencies")

    # Time per level: bars per profile (median over seeds), log scale.
    figure, axis = plt.subplots(figsize=(11, 4))
    bars = []
    for label, runs in variants:
        for name, group in profile_runs(runs).items():
            durations = collections.defaultdict(list)
            for run in group:
                for level, seconds in level_durations(run).items():
                    durations[level].append(seconds / 60)
            bars.append((f"{name} ({label})" if len(variants) > 1 else name, name,
                         {level: median(values) for level, values in durations.items()}))
    levels = sorted({level for _, _, values in bars for level in values})
    width = 0.8 / max(1, len(bars))
    for index, (label, name, values) in enumerate(bars):
        hatch = "//" if len(variants) > 1 and index >= len(bars) // 2 else None
        axis.bar([level + (index - (len(bars) - 1) / 2) * width for level in levels],
                 [values.get(level, 0) for level in levels], width, color=COLOURS.get(name), hatch=hatch,
                 edgecolor="white" if hatch is None else "black", linewidth=0.3, label=label)
    axis.set_yscale("log")
    axis.set_title("Time spent at each level (median over seeds)")
    axis.set_xlabel("level")
    axis.set_ylabel("minutes")
    axis.set_xticks(levels)
    axis.grid(alpha=0.3, axis="y")
    axis.legend(fontsize=7)
    save(figure, "level-times")

    # Earnings by source, stacked, per profile (mean over seeds).
    figure, axes = plt.subplots(1, 2, figsize=(11, 4))
    source_colours = {"tables": "tab:blue", "missions": "tab:green", "level rewards": "tab:purple",
                      "offers": "tab:orange", "rocket": "tab:gray"}
    for axis, currency in zip(axes, ("coins", "gems")):
        columns = []
        for label, runs in variants:
            for name, group in profile_runs(runs).items():
                means = {source: statistics.mean(run["earnings"].get(source, {}).get(currency, 0) for run in group)
                         for source in source_colours}
                columns.append((f"{name}\n({label})" if len(variants) > 1 else name, means))
        bottoms = [0.0] * len(columns)
        for source, colour in source_colours.items():
            heights = [means[source] for _, means in columns]
            if not any(heights):
                continue
            axis.bar(range(len(columns)), heights, 0.6, bottom=bottoms, color=colour, label=source)
            bottoms = [b + h for b, h in zip(bottoms, heights)]
        axis.set_xticks(range(len(columns)), [label for label, _ in columns], fontsize=7,
                        rotation=30 if len(variants) > 1 else 0, ha="right" if len(variants) > 1 else "center")
        axis.set_title(f"{currency} earned by source")
        axis.grid(alpha=0.3, axis="y")
        axis.legend(fontsize=7)
    save(figure, "earnings")
    return names


# ---- the report ----

STYLE = """
body { font: 14px/1.4 sans-serif; margin: 1.5em auto; max-width: 1150px; color: #222; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; } h2 { font-size: 1.15em; margin: 1.2em 0 0.3em; }
.meta { color: #666; }
img { max-width: 100%; }
table { border-collapse: collapse; margin: 0.3em 0 0.8em; font-size: 12.5px; }
th, td { border: 1px solid #ccc; padding: 2px 7px; text-align: right; }
th { background: #f2f2f2; } td:first-child, th:first-child { text-align: left; }
.warnings li { color: #8a4b00; } .ok { color: #2a7a2a; }
.up { background: #d8f3d8; } .down { background: #f8d8d8; }
.changes td { text-align: left; font-family: monospace; font-size: 11.5px; }
"""

TABLE_FIELDS = [("level", "level"), ("coins", "coins"), ("gems", "gems"), ("nails", "nails"),
                ("rocket", "rocket"), ("dogs", "dogs"), ("dogs1", "rarity 1"), ("dogs2", "rarity 2"),
                ("dogs3", "rarity 3"), ("tables", "tables"), ("table levels", "table levels"),
                ("idle", "idle (waits ≥ 2 min)"), ("longest wait", "longest wait"),
                ("empty looks", "looks with nothing to do"), ("skips no dog", "skipped, no fitting dog"),
                ("skips waited", "skipped, waited too long"), ("missions", "missions done")]


def row_values(run):
    final = run["final"]
    waiting = idle(run)
    values = {key: final[key] for key in ("level", "coins", "gems", "nails", "rocket", "dogs", "tables",
                                          "table levels")}
    for rarity in (1, 2, 3):
        values[f"dogs{rarity}"] = final["dogs by rarity"].get(str(rarity), 0)
    values["idle"] = round(waiting["time"] / 60, 1)
    values["longest wait"] = round(waiting["longest"] / 60, 1)
    values["empty looks"] = run["visits"].get("with nothing to do", 0)
    values["skips no dog"] = run["counters"].get("skips, no fitting dog", 0)
    values["skips waited"] = run["counters"].get("skips, waited too long", 0)
    values["missions"] = run["counters"].get("missions", 0)
    return values


def format_value(key, value):
    if key in ("idle", "longest wait"):
        return f"{value:g} min"
    return f"{value:g}" if isinstance(value, float) else str(value)


def profile_table(name, runs, other=None):
    """One profile's table: a row per seed; with other (the edited runs) each cell shows both."""
    escape = html.escape
    head = "".join(f"<th>{escape(label)}</th>" for _, label in TABLE_FIELDS)
    rows = []
    others = {run["seed"]: run for run in other or []}
    for run in sorted(runs, key=lambda r: r["seed"]):
        values = row_values(run)
        cells = []
        for key, _ in TABLE_FIELDS:
            text = format_value(key, values[key])
            attributes = f' data-run="{escape(name)}-{run["seed"]}" data-field="{escape(key)}"'
            if run["seed"] in others:
                edited = row_values(others[run["seed"]])[key]
                if edited != values[key]:
                    change = "up" if edited > values[key] else "down"
                    text += f" → {format_value(key, edited)}"
                    attributes += f' class="{change}"'
            cells.append(f"<td{attributes}>{escape(text)}</td>")
        rows.append(f"<tr><td>seed {run['seed']}</td>{''.join(cells)}</tr>")
    sources = SOURCES + tuple(sorted({s for run in runs + (other or []) for s in run["earnings"]} - set(SOURCES)))
    earned = []
    for source in sources:
        cells = []
        for currency in CURRENCIES:
            amount = mean_earned(runs, source, currency)
            text, attributes = f"{amount:,.0f}", ""
            if other:
                edited = mean_earned(other, source, currency)
                if round(edited) != round(amount):
                    text += f" → {edited:,.0f}"
                    attributes = f' class="{"up" if edited > amount else "down"}"'
            cells.append(f"<td{attributes}>{text}</td>")
        earned.append(f"<tr><td>{escape(source)}</td>{''.join(cells)}</tr>")
    reached = [("shipped: ", runs), ("edited: ", other)] if other else [("", runs)]
    lines = "".join(f"<p><b>{label}Level reached at</b> (median over seeds): {escape(level_medians(group))}</p>"
                    for label, group in reached)
    return (f"<table><tr><th>run</th>{head}</tr>{''.join(rows)}</table>{lines}"
            f"<table><tr><th>earned by source (mean)</th>{''.join(f'<th>{c}</th>' for c in CURRENCIES)}</tr>"
            f"{''.join(earned)}</table>")


def mean_earned(runs, source, currency):
    return statistics.mean(run["earnings"].get(source, {}).get(currency, 0) for run in runs)


def level_medians(runs):
    levels = collections.defaultdict(list)
    for run in runs:
        for level, t in level_times(run).items():
            levels[level].append(t)
    return ", ".join(f"{level}: {minutes(median(ts))}" for level, ts in levels.items() if level > 1) or "no level-up"


def glance_table(variants):
    """Median level after an hour, a day and the whole run, and the week's totals, per profile."""
    moments = [(HOUR, "level after 1 h"), (DAY, "after 1 day"), (None, "at the end")]
    head = "".join(f"<th>{label}</th>" for _, label in moments)
    rows = []
    for label, runs, _ in variants:
        grouped = collections.defaultdict(list)
        for run in runs:
            grouped[run["profile"]].append(run)
        for name, group in grouped.items():
            cells = []
            for moment, _ in moments:
                levels = [balance_at([(row[0], row[1]) for row in run["samples"]], moment or run["seconds"])
                          for run in group if moment is None or moment <= run["seconds"]]
                cells.append(f"<td>{median(levels):g}</td>" if levels else "<td>–</td>")
            top = [level_times(run).get(max(level_times(run)), 0) for run in group]
            name_cell = f"{name} ({label})" if len(variants) > 1 else name
            rows.append(f"<tr><td>{html.escape(name_cell)}</td>{''.join(cells)}"
                        f"<td>{minutes(median(top))}</td><td>{median(r['final']['coins'] for r in group):,.0f}</td>"
                        f"<td>{median(idle(r)['time'] for r in group) / 60:.1f} min</td></tr>")
    return (f"<h2>At a glance (median over seeds)</h2><table><tr><th>profile</th>{head}<th>last level-up at</th>"
            f"<th>coins at the end</th><th>idle</th></tr>{''.join(rows)}</table>")


def table_changes(shipped, edited):
    """The rows that differ between two Definitions folders, as (table, id, shipped row, edited row)."""
    changes = []
    folder_a, folder_b = os.path.join(shipped, "Definitions"), os.path.join(edited, "Definitions")
    for file in sorted(set(os.listdir(folder_a)) | set(os.listdir(folder_b))):
        if not file.endswith(".json"):
            continue
        rows = []
        for folder in (folder_a, folder_b):
            try:
                with open(os.path.join(folder, file), encoding="utf-8") as handle:
                    rows.append({row.get("Id"): row for row in json.load(handle).get(file[:-5], [])})
            except (OSError, ValueError):
                rows.append({})
        for key in sorted(set(rows[0]) | set(rows[1]), key=str):
            if rows[0].get(key) != rows[1].get(key):
                changes.append((file[:-5], key, rows[0].get(key), rows[1].get(key)))
    return changes


def describe_row(before, after):
    if before is None:
        return "added", json.dumps(after)
    if after is None:
        return "removed", json.dumps(before)
    return "changed", ", ".join(f"{key}: {before.get(key)!r} → {after.get(key)!r}"
                                for key in after if before.get(key) != after.get(key))


def write_report(folder, variants, plots, settings, spends_gems):
    escape = html.escape
    parts = [f"<!DOCTYPE html><html><head><meta charset='utf-8'><title>Tavlin economy report</title>"
             f"<style>{STYLE}</style></head><body><h1>Tavlin economy report</h1>"
             f"<p class='meta'>{escape(settings)}</p>"]
    parts.append("<h2>Warnings</h2>")
    for label, runs, _ in variants:
        found = warnings_for(runs, spends_gems)
        title = f"<b>{escape(label)}</b>: " if len(variants) > 1 else ""
        if found:
            parts.append(f"<p>{title}</p><ul class='warnings'>" + "".join(
                f"<li>{escape(profile)}: {escape(text)}</li>" for profile, text in found) + "</ul>")
        else:
            parts.append(f"<p class='ok'>{title}nothing flagged</p>")
    if len(variants) > 1:
        parts.append("<h2>Changed table rows</h2><table class='changes'><tr><th>table</th><th>Id</th>"
                     "<th>what</th><th>change</th></tr>")
        for table, key, before, after in table_changes(variants[0][2], variants[1][2]):
            kind, text = describe_row(before, after)
            parts.append(f"<tr><td>{escape(table)}</td><td>{escape(str(key))}</td><td>{kind}</td>"
                         f"<td>{escape(text)}</td></tr>")
        parts.append("</table><p class='meta'>In the tables below a cell shows shipped → edited where they "
                     "differ: <span class='up'>green</span> higher, <span class='down'>red</span> lower.</p>")
    parts.append(glance_table(variants))
    for plot in plots:
        parts.append(f"<img src='{plot}.png' alt='{plot}'>")
    grouped = [collections.defaultdict(list) for _ in variants]
    for (_, runs, _), groups in zip(variants, grouped):
        for run in runs:
            groups[run["profile"]].append(run)
    for name in grouped[0]:
        parts.append(f"<h2>{escape(name)}: {escape(PROFILES[name].label)}</h2>")
        parts.append(profile_table(name, grouped[0][name], grouped[1].get(name) if len(variants) > 1 else None))
    parts.append("<p class='meta'>Idle = waits of two minutes or more between two things to do while the "
                 "player looks in; a look with nothing to do is one that found nothing to claim, start or buy. "
                 "Balances are the model's final state (also in runs/*.json, the driver's last save).</p>"
                 "</body></html>")
    path = os.path.join(folder, "report.html")
    with open(path, "w", encoding="utf-8") as handle:
        handle.write("\n".join(parts))
    return path


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tool", default=os.path.join(root, "build", "tools", "model", "tavlin-model"))
    parser.add_argument("--assets", default=os.path.join(root, "assets"), help="folder holding Definitions/")
    parser.add_argument("--compare", metavar="ASSETS", help="an edited assets folder to set beside --assets")
    parser.add_argument("--out", default=os.path.join(root, "build", "economy-report"), help="report folder")
    parser.add_argument("--hours", type=float, default=168, help="game time each profile plays (default a week)")
    parser.add_argument("--seeds", default="1,2", help="comma-separated seeds")
    parser.add_argument("--profiles", default=",".join(PROFILES), help="comma-separated, of " + ", ".join(PROFILES))
    parser.add_argument("--step", type=float, default=5, help="seconds between two looks of a playing player")
    parser.add_argument("--patience", type=float, default=180, help="seconds a staffable mission may wait")
    parser.add_argument("--keep-gems", action="store_true", help="never spend gems on random dogs")
    parser.add_argument("--offer", help="buy this store offer once a day (a paying player), e.g. offer1")
    parser.add_argument("--jobs", type=int, default=max(1, min(8, os.cpu_count() or 1)), help="runs in parallel")
    parser.add_argument("--quiet", action="store_true", help="no progress bar")
    options = parser.parse_args()

    try:
        seeds = [int(seed) for seed in options.seeds.split(",") if seed.strip()]
    except ValueError:
        parser.error(f"--seeds needs comma-separated integers, not {options.seeds!r}")
    profiles = [name.strip() for name in options.profiles.split(",") if name.strip()]
    unknown = [name for name in profiles if name not in PROFILES]
    if unknown or not profiles or not seeds:
        parser.error(f"--profiles takes names of {', '.join(PROFILES)}; --seeds at least one seed")
    if options.hours <= 0 or options.step <= 0 or options.jobs <= 0:
        parser.error("--hours, --step and --jobs must be positive")
    if not os.access(options.tool, os.X_OK):
        parser.error(f"no tavlin-model at {options.tool}; build the target tavlin_model_tool or pass --tool")
    folders = [("shipped" if options.compare else "data", os.path.abspath(options.assets))]
    if options.compare:
        folders.append(("edited", os.path.abspath(options.compare)))
    shown = {folder: os.path.relpath(folder) if folder.startswith(os.getcwd() + os.sep) else folder
             for _, folder in folders}
    for _, folder in folders:
        if not os.path.isdir(os.path.join(folder, "Definitions")):
            parser.error(f"{folder} holds no Definitions/ folder")

    os.makedirs(options.out, exist_ok=True)
    jobs = [{"tool": options.tool, "assets": folder, "seed": seed, "profile": profile,
             "seconds": options.hours * HOUR, "step": options.step, "patience": options.patience,
             "buy_dogs": not options.keep_gems, "offer": options.offer, "variant": label,
             "save_folder": os.path.join(options.out, "runs", label)}
            for label, folder in folders for profile in profiles for seed in seeds]
    started = time.monotonic()
    try:
        results = run_all(jobs, options.jobs, options.quiet)
    except RuntimeError as error:
        parser.exit(1, f"\neconomy.py: a run failed: {error}\n")
    variants = [(label, [r for r, job in zip(results, jobs) if job["variant"] == label], folder)
                for label, folder in folders]
    plots = plot_all(variants, options.out)
    data_text = ", ".join(f"{label} {shown[folder]}" if options.compare else shown[folder] for label, folder in folders)
    settings = (f"{options.hours:g} h of game time per run; profiles {', '.join(profiles)}; seeds "
                f"{', '.join(map(str, seeds))}; tables "
                f"{data_text}; "
                f"gems {'kept' if options.keep_gems else 'spent on random dogs'}"
                f"{'; offer ' + options.offer + ' bought daily' if options.offer else ''}; "
                f"{time.strftime('%Y-%m-%d %H:%M')}, {time.monotonic() - started:.0f} s")
    report = write_report(options.out, variants, plots, settings, not options.keep_gems)
    with open(os.path.join(options.out, "data.json"), "w", encoding="utf-8") as handle:
        json.dump({"settings": settings, "fields": SAMPLE_FIELDS,
                   "variants": {label: runs for label, runs, _ in variants}}, handle)
    for label, runs, _ in variants:
        for profile, text in warnings_for(runs, not options.keep_gems):
            print(f"warning ({label}, {profile}): {text}")
    print(f"report: {report} ({time.monotonic() - started:.0f} s)")


if __name__ == "__main__":
    main()
