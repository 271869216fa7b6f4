"""The freed animals that fly or fall away: the bird, the elephant and the big chick."""

from art.board import shaded
from art.common import Canvas, INK, WHITE, box_sdf, circle, ellipse, mix, polygon, segment
from .common import CHEEK, anim_file, keys, node, outlined, track


# --- freed animals -------------------------------------------------------------------------------

def bird(wings_up):
    c = Canvas(120, 110)
    body, edge = (70, 190, 90), (30, 100, 40)
    wing = polygon([(50, 50), (16, 18 if wings_up else 80), (34, 60)])
    outlined(c, ellipse(60, 62, 30, 34), shaded(body, 52, 50, 36), edge)
    outlined(c, wing, mix(body, (240, 220, 60), 0.4), edge, 1.6)
    wing2 = polygon([(70, 50), (104, 18 if wings_up else 80), (86, 60)])
    outlined(c, wing2, mix(body, (240, 220, 60), 0.4), edge, 1.6)
    outlined(c, polygon([(52, 90), (60, 106), (68, 90)]), (226, 60, 50), (120, 20, 20), 1.2)
    c.fill(polygon([(56, 58), (66, 58), (61, 70)]), (255, 170, 40))
    for ex in (-1, 1):
        c.fill(circle(60 + ex * 10, 48, 4), INK)
        c.fill(circle(60 + ex * 10 - 1, 46.5, 1.3), WHITE)
    c.fill(polygon([(52, 30), (58, 16), (62, 30)]), (226, 60, 50))
    return c


def elephant(legs_up):
    c = Canvas(130, 120)
    body, edge = (160, 170, 200), (80, 85, 120)
    for lx in (38, 58, 76, 94):
        dy = -10 if legs_up and lx in (38, 76) else 0
        outlined(c, box_sdf(lx, 96 + dy, 8, 14, 5), body, edge, 1.6)
    outlined(c, ellipse(66, 70, 44, 30), shaded(body, 56, 60, 50), edge)
    outlined(c, ellipse(36, 44, 22, 22), mix(body, (240, 170, 190), 0.35), edge)
    outlined(c, circle(56, 46, 24), shaded(body, 50, 40, 30), edge)
    trunk = segment(40, 56, 22 if legs_up else 28, 30 if legs_up else 84, 7)
    outlined(c, trunk, body, edge, 1.6)
    c.fill(circle(60, 40, 3.5), INK)
    c.fill(circle(59, 38.8, 1.2), WHITE)
    c.fill(ellipse(64, 54, 5, 3), CHEEK, None, 0.6)
    return c


def chick_big(standing):
    c = Canvas(100, 110)
    body, edge = (250, 215, 60), (180, 130, 20)
    if standing:
        for fx in (38, 62):
            c.fill(segment(fx, 86, fx, 104, 2.5), (240, 130, 30))
    outlined(c, ellipse(50, 66 if standing else 70, 34, 28 if standing else 32), shaded(body, 40, 56, 36), edge)
    outlined(c, circle(50, 32, 22), shaded(body, 44, 26, 24), edge)
    for k in range(5):
        c.fill(segment(34 + 8 * k, 14, 30 + 8 * k + (4 if standing else -4), 4, 2.2), (230, 170, 40))
    c.fill(polygon([(44, 36), (56, 36), (50, 46)]), (240, 130, 30))
    for ex in (-1, 1):
        c.fill(circle(50 + ex * 9, 28, 3.5), INK)
        c.fill(circle(50 + ex * 9 - 1, 26.8, 1.2), WHITE)
        wing = ellipse(50 + ex * 34, 66, 8, 14 if standing else 10)
        outlined(c, wing, mix(body, (235, 170, 30), 0.5), edge, 1.4)
    return c


def flap_file(name, frames, period, size_bob=8):
    """A looping picture stepping through `frames` every `period` frames while it bobs."""
    n = period * len(frames) * 2
    steps = [(i * period, frames[i % len(frames)]) for i in range(n // period)]
    pic = node("body", frame=frames[0], pos=[0, 0], keys=keys(
        track("frame", steps),
        track("position", [(0, [0, 0]), (n // 2, [0, size_bob]), (n, [0, 0])]),
        track("rotation", [(0, -6), (n // 2, 6), (n, -6)])))
    return anim_file(name, n, [pic])
