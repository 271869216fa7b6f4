"""The game's editor animations and their sheets under csb/; tools/make_anims.py runs them."""
