"""Tavlin's sprite generator: every piece of 2D art of the game, drawn as SVG from code."""
