"""The economy report on a short run: files written, and the report's numbers are the model's own."""
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("TAVLIN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOL = os.environ.get("TAVLIN_MODEL_TOOL", os.path.join(SOURCE, "build", "tools", "model", "tavlin-model"))
REPORT = os.path.join(SOURCE, "tools", "data-check", "economy.py")
ASSETS = os.path.join(SOURCE, "assets")


def economy(*arguments):
    return subprocess.run([sys.executable, REPORT, "--tool", TOOL, "--quiet", *arguments],
                          capture_output=True, text=True, timeout=500)


class Cells(html.parser.HTMLParser):
    """The report's table cells by (run, field), and the rows of the changed-tables table."""

    def __init__(self):
        super().__init__()
        self.cells, self.classes, self.text, self._cell = {}, {}, [], None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "td" and "data-run" in attributes:
            self._cell = (attributes["data-run"], attributes["data-field"])
            self.cells[self._cell] = ""
            self.classes[self._cell] = attributes.get("class")

    def handle_endtag(self, tag):
        if tag == "td":
            self._cell = None

    def handle_data(self, data):
        self.text.append(data)
        if self._cell:
            self.cells[self._cell] += data


def parse(path):
    cells = Cells()
    with open(path, encoding="utf-8") as handle:
        cells.feed(handle.read())
    return cells


class EconomyReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tavlin-economy-test-")
        cls.out = os.path.join(cls.folder, "report")
        cls.result = economy("--hours", "1", "--seeds", "3", "--profiles", "constant", "--out", cls.out, "--jobs", "1")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_writes_the_report_and_every_plot(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        self.assertIn("report: ", self.result.stdout)
        for name in ("level", "currencies", "level-times", "earnings"):
            with open(os.path.join(self.out, name + ".png"), "rb") as handle:
                self.assertEqual(handle.read(8), b"\x89PNG\r\n\x1a\n", name)
            with open(os.path.join(self.out, name + ".svg"), encoding="utf-8") as handle:
                self.assertIn("<svg", handle.read(2000), name)
        text = "".join(parse(os.path.join(self.out, "report.html")).text)
        for heading in ("Warnings", "constant: plays constantly", "earned by source"):
            self.assertIn(heading, text)

    def test_the_numbers_are_the_model_drivers_final_state(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        # The driver's own last save of the run, read here without the report's code.
        with open(os.path.join(self.out, "runs", "data", "constant-seed3.json"), encoding="utf-8") as handle:
            save = json.load(handle)
        balances = {item["Id"]: item["Value"] for item in save["ItemInstances"]}
        rarities = [dog["Rarity"] for dog in save["EntityInstances"]]
        expected = {"level": save["Level"], "coins": balances.get(2, 0), "gems": balances.get(1, 0),
                    "nails": balances.get(5, 0), "rocket": save["RocketProgress"], "dogs": len(rarities),
                    "dogs1": rarities.count(1), "dogs2": rarities.count(2), "dogs3": rarities.count(3),
                    "tables": sum(1 for t in save["TableInstances"] if t["Unlocked"])}
        cells = parse(os.path.join(self.out, "report.html")).cells
        for field, value in expected.items():
            with self.subTest(field=field):
                self.assertEqual(cells[("constant-3", field)], str(value))
        self.assertGreater(save["Level"], 2, "an hour of constant play gets past the tutorial's level")
        # The earnings add up: what the player started with, plus what it earned, minus what it spent.
        with open(os.path.join(self.out, "data.json"), encoding="utf-8") as handle:
            run = json.load(handle)["variants"]["data"][0]
        earned = sum(source.get("coins", 0) for source in run["earnings"].values())
        spent = run["counters"].get("coins on missions", 0)
        self.assertEqual(run["start"]["coins"] + earned - spent, balances[2])

    def test_comparison_highlights_the_edited_rows_and_numbers(self):
        edited = os.path.join(self.folder, "edited")
        shutil.copytree(os.path.join(ASSETS, "Definitions"), os.path.join(edited, "Definitions"))
        path = os.path.join(edited, "Definitions", "Tables.json")
        with open(path, encoding="utf-8") as handle:
            tables = json.load(handle)
        tables["Tables"][0]["ProdAmount"] *= 4  # table 1, level 1: four times the coins
        with open(path, "w", encoding="utf-8") as handle:
            json.dump(tables, handle)
        out = os.path.join(self.folder, "compare")
        result = economy("--hours", "0.25", "--seeds", "3", "--profiles", "constant", "--out", out, "--compare", edited)
        self.assertEqual(result.returncode, 0, result.stderr)
        report = parse(os.path.join(out, "report.html"))
        text = "".join(report.text)
        self.assertIn("Changed table rows", text)
        self.assertIn("ProdAmount: 25 → 100", text)
        changed = [field for (run, field), kind in report.classes.items() if run == "constant-3" and kind]
        self.assertTrue(changed, "four times the coins of the first table change the quarter hour")
        for field in changed:
            self.assertIn(" → ", report.cells[("constant-3", field)])

    def test_bad_flags_are_refused_with_a_clear_message(self):
        for arguments, message in ((["--seeds", "one"], "--seeds needs"), (["--profiles", "weekly"], "--profiles"),
                                   (["--assets", self.folder], "holds no Definitions")):
            with self.subTest(arguments=arguments):
                result = economy(*arguments, "--out", os.path.join(self.folder, "bad"))
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
