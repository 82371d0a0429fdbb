"""tavlin-data-check reports a dog whose Graphics has no sprites in the atlas, and passes the shipped data."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

TOOL = os.environ["TAVLIN_DATA_CHECK"]
ASSETS = os.path.join(os.environ["TAVLIN_SOURCE_DIR"], "assets")


class DogSprites(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)

    def test_shipped_data_is_good(self):
        result = self.run_tool(os.path.join(ASSETS, "Definitions"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_graphics_without_sprites_is_reported(self):
        with tempfile.TemporaryDirectory() as folder:
            definitions = os.path.join(folder, "Definitions")
            shutil.copytree(os.path.join(ASSETS, "Definitions"), definitions)
            path = os.path.join(definitions, "Dogs.json")
            with open(path, encoding="utf-8") as file:
                dogs = json.load(file)
            dogs["Dogs"][2]["Graphics"] = "dog_nowhere"
            with open(path, "w", encoding="utf-8") as file:
                json.dump(dogs, file)
            atlas = os.path.join(ASSETS, "SpriteAtlases", "MainSpriteAtlas")
            result = self.run_tool(definitions, "--atlas", atlas)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("Dogs.json, row 3, column Graphics: no sprite dog_nowhereDogFull", result.stdout)
            self.assertIn("no sprite dog_nowhereDogPartHead", result.stdout)
            self.assertEqual(self.run_tool(definitions, "--atlas", os.path.join(folder, "none")).returncode, 2)


if __name__ == "__main__":
    unittest.main()
