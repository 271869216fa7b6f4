#!/usr/bin/env python3
"""Synthesises the game's sound effects and music into Resources/.

    bash tools/make_sound.sh            # installs the encoders when missing, then runs this
    python3 tools/make_sound.py [--out DIR]
    python3 tools/make_sound.py --check [--out DIR]

The sounds are made in the sound package beside this file (tools/sound/: synth, the building
blocks; effects; music); this entry point lists them, levels, encodes and checks them.

Python 3 standard library only; the encoders are Debian's oggenc (vorbis-tools)
and lame, run as programs. Every sound is made from sines, a few harmonics, FM
bells and low-passed noise from fixed seeds, at 22050 Hz mono, so a run makes
the same samples every time. Effects are levelled to a peak of -3 dBFS, the two
music loops to an RMS of -23 dBFS (and a peak under -7 dBFS), so effects stand
out over the music and nothing clips after encoding. Music is rendered into a
ring, so notes that ring past the loop's end sound again at its start; its
ends ease out and in over 20 ms, where an MP3 decoder may add the encoder's
lead-in.

Written (paths under Resources/):
  music/music/ingame_music_0.mp3   the cover's and the board's music (32 s loop)
  music/music/ingame_xuanguan.mp3  the level map's music (32 s loop)
  music/sound/*.ogg, *.mp3         the effects the game plays by sound-table index
  sound/bonusdrumroll.ogg          the earlier map's drum roll
  music/sounds.txt                 the manifest: per file its kind, length, whole RMS,
                                   peak and loudest 100 ms (dBFS) and a digest of the
                                   16-bit samples before encoding

--check synthesises everything again and compares the samples' digests with the
manifest; where the encoders are installed it also encodes them again and
compares the result with the committed files (byte for byte, or else their
decoded samples). It writes nothing.
"""

import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

from sound.synth import SR, db, loudest, lowpass, peak, rms
from sound.effects import (fx_blast, fx_bomb_shot, fx_bonus_shot, fx_click, fx_coin, fx_combo, fx_combo_magic,
                           fx_drumroll, fx_fail, fx_finish, fx_fire_loop, fx_fire_shot, fx_fire_start,
                           fx_fire_use, fx_fuse, fx_heart_fly, fx_heart_land, fx_knock, fx_lightning,
                           fx_pop_group, fx_rainbow_shot, fx_rainbow_tail, fx_rainbow_use, fx_ready,
                           fx_score_over, fx_shot, fx_star, fx_swap, fx_unlock, fx_win_one, fx_win_three,
                           fx_win_two)
from sound.music import music_board, music_map

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(os.path.dirname(HERE), "Resources")
MANIFEST = "music/sounds.txt"

EFFECT_PEAK_DB = -3.0
MUSIC_RMS_DB = -23.0
MUSIC_PEAK_DB = -7.0
DECODED_PEAK_DB = -1.5  # what the encoded file may reach when decoded


# --- the list -------------------------------------------------------------------

S = "music/sound/"
SOUNDS = [
    # (file, kind, maker)
    ("music/music/ingame_music_0.mp3", "music", music_board),
    ("music/music/ingame_xuanguan.mp3", "music", music_map),
    (S + "banner1.ogg", "effect", fx_click),
    (S + "ingame_start.mp3", "effect", fx_ready),
    (S + "game_clear.mp3", "effect", lambda: fx_combo(["E5", "G5"], 0.1, False)),
    (S + "game_good.mp3", "effect", lambda: fx_combo(["C5", "E5", "G5"], 0.09, False)),
    (S + "game_cool.mp3", "effect", lambda: fx_combo(["E5", "G5", "C6"], 0.09, False)),
    (S + "game_great.mp3", "effect", lambda: fx_combo(["C5", "E5", "G5", "C6"], 0.085, True)),
    (S + "game_excelent.mp3", "effect", lambda: fx_combo(["C5", "E5", "G5", "C6", "E6"], 0.08, True)),
    (S + "start_movelife_0.ogg", "effect", fx_heart_fly),
    (S + "start_movelife_1.ogg", "effect", fx_heart_land),
    (S + "game_checkpop.ogg", "effect", fx_swap),
    (S + "game_hit.ogg", "effect", fx_shot),
    (S + "item_qicai_0.ogg", "effect", fx_rainbow_use),
    (S + "item_qicai_1.ogg", "effect", fx_rainbow_shot),
    (S + "item_qicai_2.ogg", "effect", fx_rainbow_tail),
    (S + "item_chuantou_0.ogg", "effect", fx_fire_use),
    (S + "item_chuantou_1.ogg", "effect", fx_fire_shot),
    (S + "item_chuantou_2.ogg", "effect", fx_fire_start),
    (S + "item_zhadan_0.ogg", "effect", fx_fuse),
    (S + "item_zhadan_1.ogg", "effect", fx_bomb_shot),
    (S + "item_zhadan_2.ogg", "effect", fx_blast),
    (S + "magic_shandian.ogg", "effect", fx_lightning),
    (S + "game_popover.ogg", "effect", fx_pop_group),
    (S + "game_double.ogg", "effect", fx_combo_magic),
    (S + "game_down_0.ogg", "effect", lambda: fx_coin("G5", "C6", False)),
    (S + "game_down_1.ogg", "effect", lambda: fx_coin("B5", "E6", False)),
    (S + "game_down_2.ogg", "effect", lambda: fx_coin("D6", "G6", True)),
    (S + "game_overpen.ogg", "effect", fx_bonus_shot),
    (S + "game_poppeng.mp3", "effect", fx_knock),
    (S + "gate_openclock.ogg", "effect", fx_unlock),
    (S + "ingame_success_star_0.ogg", "effect", lambda: fx_star("C6", 121)),
    (S + "ingame_success_star_1.ogg", "effect", lambda: fx_star("E6", 122)),
    (S + "ingame_success_star_2.ogg", "effect", lambda: fx_star("G6", 123)),
    (S + "ingame_success.mp3", "effect", fx_win_two),
    (S + "ingame_vector.mp3", "effect", fx_win_three),
    (S + "ingame_score_over.ogg", "effect", fx_score_over),
    (S + "ingame_finishmusic.ogg", "effect", fx_finish),
    (S + "game_fanbei_fire.ogg", "loop", fx_fire_loop),
    (S + "ingame_failmusic.ogg", "effect", fx_fail),
    (S + "ingame_win.mp3", "effect", fx_win_one),
    ("sound/bonusdrumroll.ogg", "effect", fx_drumroll),
]

# The fire loop plays under the board's own sounds for as long as a combo lasts.
PEAK_OVERRIDE = {S + "game_fanbei_fire.ogg": -6.0, S + "banner1.ogg": -4.0}


def level(path, kind, samples):
    """Levelled, gently low-passed (nothing above the ear's comfort) 16-bit samples."""
    samples = lowpass(samples, 8000, poles=1)
    if kind == "music":
        g = 10 ** (MUSIC_RMS_DB / 20.0) / max(1e-9, rms(samples))
        g = min(g, 10 ** (MUSIC_PEAK_DB / 20.0) / max(1e-9, peak(samples)))
    else:
        g = 10 ** (PEAK_OVERRIDE.get(path, EFFECT_PEAK_DB) / 20.0) / max(1e-9, peak(samples))
    return [max(-32767, min(32767, int(round(s * g * 32767.0)))) for s in samples]


def pcm_bytes(ints):
    return struct.pack("<%dh" % len(ints), *ints)


def write_wav(path, ints):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm_bytes(ints))


def encode(wav_path, out_path, path):
    """Encodes as the game's file `path` is encoded."""
    if path.endswith(".ogg"):
        cmd = ["oggenc", "-Q", "-q", "2", "--serial", "1", "-o", out_path, wav_path]
    else:
        # Music at 64 kbit/s, effects at 40: mono 22050 Hz.
        rate = "64" if path.startswith("music/music/") else "40"
        cmd = ["lame", "--quiet", "-m", "m", "-b", rate, "-q", "2", "--noreplaygain", wav_path, out_path]
    subprocess.run(cmd, check=True)


def decode(path, wav_path):
    if path.endswith(".ogg"):
        subprocess.run(["oggdec", "-Q", "-o", wav_path, path], check=True)
    else:
        subprocess.run(["lame", "--quiet", "--decode", path, wav_path], check=True)
    with wave.open(wav_path, "rb") as w:
        return w.readframes(w.getnframes())


def synthesise():
    """(file, kind, 16-bit samples) for every sound, in list order."""
    for path, kind, make in SOUNDS:
        yield path, kind, level(path, kind, make())


def manifest_line(path, kind, ints):
    floats = [i / 32767.0 for i in ints]
    digest = hashlib.sha256(pcm_bytes(ints)).hexdigest()[:16]
    return "%s %s %.3f %.1f %.1f %.1f %s" % (path, kind, len(ints) / SR, db(rms(floats)), db(peak(floats)),
                                             db(loudest(floats)), digest)


MANIFEST_HEAD = """\
# The game's sounds, made by tools/make_sound.py (do not edit by hand).
# file kind seconds rms_db peak_db loudest_100ms_db digest
# kind: effect, loop (an effect played looped) or music; levels in dBFS of the
# samples before encoding; digest: sha256 (16 hex) of those 16-bit samples.
"""


def have_encoders():
    return all(shutil.which(t) for t in ("oggenc", "oggdec", "lame"))


def generate(out):
    if not have_encoders():
        sys.exit("make_sound: oggenc, oggdec and lame are needed (bash tools/make_sound.sh installs them)")
    lines = []
    loud = []
    with tempfile.TemporaryDirectory() as tmp:
        for path, kind, ints in synthesise():
            target = os.path.join(out, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            wav_path = os.path.join(tmp, "in.wav")
            write_wav(wav_path, ints)
            encode(wav_path, target, path)
            lines.append(manifest_line(path, kind, ints))
            decoded = decode(target, os.path.join(tmp, "out.wav"))
            top = db(max(abs(v) for v in struct.unpack("<%dh" % (len(decoded) // 2), decoded)) / 32767.0)
            print("%-42s %6.2f s %7d bytes, decoded peak %5.1f dBFS" % (path, len(ints) / SR,
                                                                         os.path.getsize(target), top))
            if top > DECODED_PEAK_DB:
                loud.append("%s peaks at %.1f dBFS once encoded" % (path, top))
    with open(os.path.join(out, MANIFEST), "w") as f:
        f.write(MANIFEST_HEAD + "\n".join(lines) + "\n")
    for problem in loud:
        print("make_sound: " + problem + ": give it a lower peak (PEAK_OVERRIDE) or soften it")
    return 1 if loud else 0


def check(out):
    with open(os.path.join(out, MANIFEST)) as f:
        recorded = {l.split()[0]: l.strip() for l in f if l.strip() and not l.startswith("#")}
    problems = []
    encoders = have_encoders()
    if not encoders:
        print("make_sound --check: no encoders here; comparing the synthesised samples only")
    with tempfile.TemporaryDirectory() as tmp:
        for path, kind, ints in synthesise():
            line = manifest_line(path, kind, ints)
            if recorded.pop(path, None) != line:
                problems.append("%s: the samples differ from the manifest (%s)" % (path, line))
                continue
            if not encoders:
                continue
            target = os.path.join(out, path)
            if not os.path.exists(target):
                problems.append("%s: missing" % path)
                continue
            wav_path = os.path.join(tmp, "in.wav")
            fresh = os.path.join(tmp, "fresh" + os.path.splitext(path)[1])
            write_wav(wav_path, ints)
            encode(wav_path, fresh, path)
            with open(fresh, "rb") as a, open(target, "rb") as b:
                if a.read() == b.read():
                    continue
            if decode(fresh, os.path.join(tmp, "a.wav")) != decode(target, os.path.join(tmp, "b.wav")):
                problems.append("%s: decodes to other samples than a fresh encoding" % path)
    problems += ["%s: in the manifest but no longer made" % p for p in recorded]
    for p in problems:
        print(p)
    print("make_sound --check: %d sounds, %s" % (len(SOUNDS), "all the same" if not problems else
                                                 "%d differ" % len(problems)))
    return 1 if problems else 0


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="the resource folder (default: Resources/)")
    ap.add_argument("--check", action="store_true", help="compare with the committed sounds; write nothing")
    args = ap.parse_args(argv)
    return check(args.out) if args.check else generate(args.out)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
