"""The game's sound effects and music, synthesised; tools/make_sound.py runs them."""
