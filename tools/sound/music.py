"""The two music loops (the board's and the level map's): drums, parts and the song renderer."""

import math
import random

from .synth import HOLLOW, WARM, bell, count, hz, mix, pluck, shaped_noise, tone
from .effects import snare


# --- music ------------------------------------------------------------------------

def drum_kick():
    return tone(0.25, 120, glide=45, partials=WARM, attack=0.003, tau=0.08, curve=0.5)


def drum_hat(seed):
    return shaped_noise(0.05, seed, 6000, 0.001, 0.012, hp=3000)


def song(bpm, bars, parts, kit, seed):
    """parts: (voice, rows of (beat, note, beats), gain); kit: per beat in the bar, drums."""
    beat = 60.0 / bpm
    out = [0.0] * count(bars * 4 * beat)
    for voice, rows, gain in parts:
        for at, note, beats in rows:
            assert at + beats <= bars * 4, "a note past the song's end (it would sound over its start)"
            mix(out, voice(note, beats * beat), at * beat, gain, wrap=True)
    rng = random.Random(seed)
    kick = drum_kick()
    for bar in range(bars):
        for b, hits in kit:
            at = (bar * 4 + b) * beat
            if "k" in hits:
                mix(out, kick, at, 0.9, wrap=True)
            if "s" in hits:
                mix(out, snare(rng.randrange(1 << 30), 0.2), at, 0.35, wrap=True)
            if "h" in hits:
                mix(out, drum_hat(rng.randrange(1 << 30)), at, 0.25 * rng.uniform(0.7, 1.0), wrap=True)
    # An MP3 decoder that keeps the encoder's lead-in (about 50 ms) plays it
    # where the loop starts again; easing out of and into it makes that a soft
    # breath, not a click.
    edge = count(0.02)
    for i in range(edge):
        g = 0.5 - 0.5 * math.cos(math.pi * i / edge)
        out[i] *= g
        out[-1 - i] *= g
    return out


def chords_rows(progression, beats_per_chord, pattern):
    """Rows for every chord in turn: pattern is (beat offset, chord tone index, beats)."""
    rows = []
    for c, chord in enumerate(progression):
        for off, idx, length in pattern:
            rows.append((c * beats_per_chord + off, chord[idx], length))
    return rows


def melody_rows(text, beats):
    """'E5:1 G5:.5 r:.5 | ...' -> rows; r is a rest, | a bar line (every bar holds 4 beats)."""
    rows = []
    at = 0.0
    for bar in text.split("|"):
        start = at
        for word in bar.split():
            note, length = word.split(":")
            if note != "r":
                rows.append((at, note, float(length)))
            at += float(length)
        assert at - start == 4.0, "a bar of %g beats: %s" % (at - start, bar)
    assert at == beats, "the tune has %g beats, the song %g" % (at, beats)
    return rows


def music_board():
    # C major, 120 bpm, 16 bars of C Am F G, a bar each; the tune's second half answers the first.
    prog = [("C3", "C4", "E4", "G4"), ("A2", "A3", "C4", "E4"), ("F2", "F3", "A3", "C4"), ("G2", "G3", "B3", "D4")] * 4
    bass = chords_rows(prog, 4, [(0, 0, 1.5), (2, 0, 0.5), (3, 1, 0.5)])
    comp = chords_rows(prog, 4, [(b + 0.5, i, 0.5) for b in range(4) for i in (1, 2, 3)])
    tune = ("E5:1 G5:.5 A5:.5 G5:1 E5:1 | C5:1 D5:.5 E5:.5 A4:2 | F5:1 E5:.5 D5:.5 C5:1 A4:1 | B4:1 D5:.5 G5:.5 D5:2 | "
            "E5:1 G5:.5 A5:.5 C6:1 G5:1 | A5:1 G5:.5 E5:.5 C5:2 | A5:.5 G5:.5 F5:.5 E5:.5 D5:1 C5:1 | D5:1 B4:1 G4:1 r:1 | "
            "G5:.5 E5:.5 C5:1 E5:.5 G5:.5 C6:1 | A5:1 E5:1 C5:1 E5:1 | F5:.5 E5:.5 C5:1 F5:.5 G5:.5 A5:1 | G5:2 r:2 | "
            "G5:.5 E5:.5 C5:1 E5:.5 G5:.5 C6:1 | D6:1 C6:1 A5:1 E5:1 | F5:1 A5:.5 G5:.5 F5:1 D5:1 | G5:1 F5:.5 D5:.5 B4:1 r:1")
    lead = melody_rows(tune, 64)
    parts = [
        (lambda note, s: tone(s + 0.15, hz(note), partials=WARM, attack=0.008, tau=0.25, hold=s * 0.4), bass, 0.55),
        (lambda note, s: pluck(0.45, hz(note), tau=0.16), comp, 0.16),
        (lambda note, s: tone(s + 0.25, hz(note), partials=HOLLOW, attack=0.012, tau=0.3, hold=s * 0.5,
                              vibrato=(5.0, 0.004)), lead, 0.3),
        (lambda note, s: bell(0.6, hz(note) * 2, ratio=3.0, index=0.8, tau=0.12), lead, 0.07),
    ]
    kit = [(0, "kh"), (0.5, "h"), (1, "sh"), (1.5, "h"), (2, "kh"), (2.5, "h"), (3, "sh"), (3.5, "h")]
    return song(120, 16, parts, kit, 201)


def music_map():
    # F major, 90 bpm, 12 bars: a calm walk over F Dm Bb C with arpeggios and a pad.
    prog = [("F2", "F3", "A3", "C4"), ("D2", "D3", "F3", "A3"), ("Bb1", "Bb2", "D3", "F3"), ("C2", "C3", "E3", "G3")] * 3
    bass = chords_rows(prog, 4, [(0, 0, 2.5), (3, 0, 1)])
    arp = chords_rows(prog, 4, [(k * 0.5, (1, 2, 3, 2)[k % 4], 0.5) for k in range(8)])
    pad = chords_rows(prog, 4, [(0, i, 4) for i in (1, 2, 3)])
    tune = ("A4:1 C5:1 F5:1.5 E5:.5 | D5:2 C5:1 A4:1 | Bb4:1.5 A4:.5 G4:1 F4:1 | E4:1 G4:1 C5:2 | "
            "A4:1 C5:1 F5:1.5 G5:.5 | A5:2 F5:1 D5:1 | D5:1 C5:.5 Bb4:.5 A4:1 G4:1 | E4:3 r:1 | "
            "C5:1 D5:1 F5:1 D5:1 | C5:2 A4:2 | Bb4:1 D5:1 C5:1 Bb4:1 | A4:2 G4:2")
    lead = melody_rows(tune, 48)
    parts = [
        (lambda note, s: tone(s + 0.2, hz(note), partials=WARM, attack=0.01, tau=0.5, hold=s * 0.5), bass, 0.5),
        (lambda note, s: pluck(0.9, hz(note) * 2, tau=0.3, harmonics=4), arp, 0.12),
        (lambda note, s: tone(s + 0.5, hz(note), partials=WARM, attack=0.6, tau=1.2, hold=s * 0.5), pad, 0.07),
        (lambda note, s: tone(s + 0.3, hz(note), partials=((1, 1.0), (2, 0.12)), attack=0.04, tau=0.5,
                              hold=s * 0.6, vibrato=(4.5, 0.005)), lead, 0.3),
    ]
    kit = [(0, "k"), (1, "h"), (2, "kh"), (3, "h"), (3.5, "h")]
    return song(90, 12, parts, kit, 202)
