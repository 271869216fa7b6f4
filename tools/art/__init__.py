"""The game's placeholder art, one module per part of the game it draws; tools/make_art.py runs it.

common           the canvas, shapes, lettering, sheets, digit atlases, PNG and JPEG writing
board            the balls, the board's sheet and backgrounds, buckets, READY intro, HUD, combo magic
cover            the cover and the loading screen
dialogs          the result dialog, the board's pages and the tutorials
map              the level map, its HUD, the level-start dialog, the exit page, pictures never shown
shop             the map's shop, settings page and hint pages
earlier*         the earlier board, its dialogs and effects, and the earlier screens
kit              every helper above in one namespace, handed to shop and earlier* as `m`
"""
