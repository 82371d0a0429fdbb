#!/usr/bin/env python3
"""Draws every sprite of the game as SVG and writes them where the engine loads them.

    python3 tools/art/generate.py                # write into assets/
    python3 tools/art/generate.py --check        # fail when the committed files differ from the drawing
    python3 tools/art/generate.py --assets DIR   # another assets folder

Sprites go to SpriteAtlases/MainSpriteAtlas/<Name>.svg (the atlas is that folder; a sprite's name is its
file name without extension). The dog rig goes to Sprites/Dogs/DogRig.json and the list of every sprite
with its group to Sprites/SpriteIndex.json. Output is deterministic: the same code draws the same bytes."""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import catalog  # noqa: E402

ATLAS = os.path.join("SpriteAtlases", "MainSpriteAtlas")
RIG = os.path.join("Sprites", "Dogs", "DogRig.json")
INDEX = os.path.join("Sprites", "SpriteIndex.json")


def expected_files(assets):
    dogs = catalog.load_dogs(os.path.join(assets, "Definitions", "Dogs.json"))
    entries = catalog.build(dogs)
    files = {}
    for entry in entries:
        files[os.path.join(ATLAS, entry.name + ".svg")] = entry.svg.text()
    files[RIG] = json.dumps(catalog.rig_manifest(), indent=2, sort_keys=True) + "\n"
    index = {"Atlas": ATLAS.replace(os.sep, "/"),
             "Sprites": [{"Name": e.name, "Group": e.group, "Width": e.svg.view[2], "Height": e.svg.view[3]}
                         for e in entries]}
    files[INDEX] = json.dumps(index, indent=1) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()

    try:
        files = expected_files(args.assets)
    except (OSError, ValueError, KeyError) as error:
        print(f"cannot draw the sprites: {error}", file=sys.stderr)
        return 1

    atlas_dir = os.path.join(args.assets, ATLAS)
    stale = []
    if os.path.isdir(atlas_dir):
        wanted = {os.path.basename(p) for p in files if p.startswith(ATLAS + os.sep)}
        stale = sorted(f for f in os.listdir(atlas_dir) if f.endswith(".svg") and f not in wanted)

    if args.check:
        problems = []
        for relative, text in sorted(files.items()):
            target = os.path.join(args.assets, relative)
            try:
                with open(target, encoding="utf-8") as handle:
                    if handle.read() != text:
                        problems.append(f"differs: {relative}")
            except OSError:
                problems.append(f"missing: {relative}")
        problems += [f"not drawn by the generator: {os.path.join(ATLAS, name)}" for name in stale]
        for problem in problems:
            print(problem, file=sys.stderr)
        if problems:
            print("run python3 tools/art/generate.py and commit the result", file=sys.stderr)
            return 1
        print(f"{len(files)} files up to date")
        return 0

    for relative, text in sorted(files.items()):
        target = os.path.join(args.assets, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as handle:
            handle.write(text)
    for name in stale:
        os.remove(os.path.join(atlas_dir, name))
    print(f"wrote {len(files)} files, removed {len(stale)} stale sprites")
    return 0


if __name__ == "__main__":
    sys.exit(main())
