"""The little ghost that flies in and dives into a ball."""

from art.common import Canvas, INK, WHITE, box_sdf, circle, ellipse, mix, polygon, union
from .common import CHEEK, anim_file, keys, node, outlined, track


# --- the ghost -----------------------------------------------------------------------------------

def ghost_picture():
    c = Canvas(96, 104)
    c.fill(ellipse(48, 52, 46, 48), (200, 210, 255), None, 0.25)  # glow
    body = union(circle(48, 40, 28), box_sdf(48, 62, 28, 18),
                 polygon([(20, 78), (30, 94), (39, 80), (48, 96), (57, 80), (66, 94), (76, 78)]))
    arms = union(ellipse(18, 58, 9, 6), ellipse(78, 58, 9, 6))
    outlined(c, union(body, arms), lambda x, y: mix((255, 255, 255), (215, 220, 250), y / 104.0),
             (70, 70, 110), 2.2)
    for ex in (-1, 1):
        c.fill(ellipse(48 + ex * 10, 40, 5, 7.5), INK)
        c.fill(circle(48 + ex * 10 - 1.5, 37, 1.8), WHITE)
        c.fill(ellipse(48 + ex * 19, 52, 5, 3), CHEEK, None, 0.6)
    c.fill(ellipse(48, 56, 6, 4.5), (120, 40, 70))
    c.fill(ellipse(48, 58, 3.5, 2), (240, 130, 150))
    return c


GHOST_LENGTH = 180  # it waits 2 s, flies 0.8 s, then dives into the ball


def ghost_file():
    bob = [(0, [0, -30]), (20, [0, 12])]
    for i, at in enumerate(range(42, 121, 22)):
        bob.append((at, [0, 24 if i % 2 == 0 else 12]))
    bob += [(132, [0, 16]), (168, [0, 16]), (180, [0, -24])]
    body_keys = keys(
        track("position", bob),
        track("scale", [(0, 0.2), (18, 1.15), (28, 1.0), (120, 1.0), (130, [0.88, 1.18]), (160, [0.88, 1.18]),
                        (168, 1.0), (180, 0.2)]),
        track("opacity", [(0, 0), (14, 255), (172, 255), (180, 0)]),
        track("rotation", [(0, 0), (40, -8), (62, 8), (84, -8), (106, 8), (120, 0), (168, 0), (180, 360)]),
    )
    sparks = []
    for k, (dx, delay) in enumerate(((-26, 120), (22, 132), (-6, 146))):
        sparks.append(node("spark_%d" % k, sprite="spark.png", pos=[dx, -10], scale=0.0, z=1, keys=keys(
            track("position", [(delay, [dx, -10]), (delay + 24, [dx * 1.6, -44])]),
            track("scale", [(0, 0.0), (delay, 0.0), (delay + 4, 0.9), (delay + 24, 0.2)]),
            track("opacity", [(0, 0), (delay, 0), (delay + 4, 230), (delay + 24, 0)]),
        )))
    ghost = node("ghost", sprite="csb/xiaomiexiaogui.png", pos=[0, -30], scale=0.2, opacity=0, z=2, keys=body_keys)
    return anim_file("xiaomiexiaogui", GHOST_LENGTH, sparks + [ghost])
