#!/usr/bin/env python3
"""Renders the real-note corpus of the pitch benchmarks: sustained notes of sampled instruments from
Debian's General MIDI soundfont (package fluid-soundfont-gm, MIT licence), played by fluidsynth,
E1 to C7, 44100 Hz, 16-bit mono, and copies of each note resampled by exact ratios, which move every
partial of the note by that ratio.

Usage: render_notes.py OUTPUT_FOLDER [SOUNDFONT]
Writes OUTPUT_FOLDER/<instrument>_<note>_<shift>.wav and OUTPUT_FOLDER/notes.tsv, one line a file:
file, family, instrument, note name, MIDI note, shift in cents (0 for the note as rendered).
A folder whose notes.tsv was written by the same version of this script is left as it is.

A copy shifted by c cents is `sox note.wav copy.wav speed <c>c rate -v 44100`: speed plays the note
2^(c/1200) times faster (its pitch and its tempo), and the very high quality rate conversion brings it
back to 44100 Hz. The shift is checked here on a sine: a least-squares fit of the copy's frequency
must give c within 1e-5 cents.

The notes are dry (fluidsynth's chorus and reverb off): the chorus adds detuned copies of the
voice, which are no part of the instrument.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

VERSION = "2"
RATE = 44100
SHIFTS = [3.7, -17.3, 0.5, 41.0]
SECONDS = 3.0       # the key is held this long
TAIL = 0.5          # then released, and rendered this long after
DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

# (family, instrument, General MIDI program (0-based), MIDI notes)
INSTRUMENTS = [
    ("piano", "piano", 0, [28, 40, 45, 57, 72, 84, 96]),
    ("guitar", "nylon guitar", 24, [40, 45, 50, 55, 59, 64, 76]),
    ("guitar", "steel guitar", 25, [40, 45, 50, 55, 67, 76]),
    ("bass", "electric bass", 33, [28, 33, 38, 43, 48]),
    ("bowed", "violin", 40, [55, 62, 69, 76, 84, 91]),
    ("bowed", "cello", 42, [36, 43, 50, 57, 69]),
    ("flute", "flute", 73, [60, 67, 79, 84, 96]),
    ("reed", "oboe", 68, [58, 65, 72, 79, 86]),
    ("brass", "trumpet", 56, [52, 60, 67, 72, 79, 84]),
    ("organ", "church organ", 19, [36, 48, 60, 72, 84]),
    ("organ", "drawbar organ", 16, [36, 48, 60, 72, 84]),
    ("voice", "choir", 52, [48, 55, 64, 72, 81]),
]

NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_name(midi):
    return NAMES[midi % 12] + str(midi // 12 - 1)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def midi_file(program, note):
    """One track: tempo 500000 µs a beat at 480 ticks a beat, program, the note held SECONDS."""
    ticks = int(round(SECONDS * 960))
    events = b"\x00\xff\x51\x03\x07\xa1\x20"                      # tempo: 0.5 s a beat
    events += b"\x00" + bytes([0xC0, program])
    events += b"\x00" + bytes([0x90, note, 100])
    events += variable_length(ticks) + bytes([0x80, note, 0])
    events += variable_length(int(TAIL * 960)) + b"\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)
    return header + b"MTrk" + struct.pack(">I", len(events)) + events


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read_float_wav(path):
    with open(path, "rb") as f:
        raw = f.read()
    i = raw.find(b"data")
    size = struct.unpack("<I", raw[i + 4:i + 8])[0]
    return struct.unpack("<%df" % (size // 4), raw[i + 8:i + 8 + size])


def fitted_frequency(x, guess):
    """The frequency (Hz) of a sine in x by least squares, searched around guess."""
    def residual(f):
        w = 2 * math.pi * f / RATE
        scc = sss = scs = sxc = sxs = 0.0
        for t, v in enumerate(x):
            c, s = math.cos(w * t), math.sin(w * t)
            scc += c * c
            sss += s * s
            scs += c * s
            sxc += v * c
            sxs += v * s
        det = scc * sss - scs * scs
        a = (sxc * sss - sxs * scs) / det
        b = (sxs * scc - sxc * scs) / det
        return sum(v * v for v in x) - a * sxc - b * sxs
    low, high = guess * (1 - 1e-4), guess * (1 + 1e-4)
    golden = (math.sqrt(5) - 1) / 2
    for _ in range(60):
        m1 = high - golden * (high - low)
        m2 = low + golden * (high - low)
        if residual(m1) < residual(m2):
            high = m2
        else:
            low = m1
    return 0.5 * (low + high)


def check_shift(folder):
    """sox's speed must move a sine by the exact ratio."""
    sine = os.path.join(folder, "sine.wav")
    shifted = os.path.join(folder, "sine_shifted.wav")
    run(["sox", "-n", "-r", str(RATE), "-e", "floating-point", "-b", "32", "-c", "1", sine,
         "synth", "1", "sine", "1000", "vol", "0.5"])
    for cents in SHIFTS:
        run(["sox", sine, "-e", "floating-point", "-b", "32", shifted, "speed", "%gc" % cents,
             "rate", "-v", str(RATE)])
        x = read_float_wav(shifted)[4000:8000]
        expected = 1000 * 2 ** (cents / 1200)
        found = 1200 * math.log2(fitted_frequency(x, expected) / 1000)
        if abs(found - cents) > 1e-5:
            sys.exit("sox speed %gc moves a sine by %.7f cents" % (cents, found))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    soundfont = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_SOUNDFONT
    manifest = os.path.join(out, "notes.tsv")
    stamp = "# render_notes.py %s %s\n" % (VERSION, soundfont)
    if os.path.exists(manifest):
        with open(manifest) as f:
            if f.readline() == stamp:
                return
    for tool in ("fluidsynth", "sox"):
        if not shutil.which(tool):
            sys.exit("%s is missing (Debian package %s)" % (tool, tool))
    if not os.path.exists(soundfont):
        sys.exit("%s is missing (Debian package fluid-soundfont-gm)" % soundfont)
    os.makedirs(out, exist_ok=True)
    lines = [stamp]
    with tempfile.TemporaryDirectory() as work:
        check_shift(work)
        for family, instrument, program, notes in INSTRUMENTS:
            for note in notes:
                mid = os.path.join(work, "note.mid")
                with open(mid, "wb") as f:
                    f.write(midi_file(program, note))
                rendered = os.path.join(work, "note.wav")
                run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-r", str(RATE), "-O", "float",
                     "-T", "wav", "-F", rendered, soundfont, mid])
                mono = os.path.join(work, "mono.wav")
                # Left channel, peak at half full scale, the key held and half a second of release.
                run(["sox", rendered, "-e", "floating-point", "-b", "32", mono, "remix", "1", "norm", "-6",
                     "trim", "0", str(SECONDS + TAIL)])
                stem = "%s_%s" % (instrument.replace(" ", "-"), note_name(note))
                for cents in [0.0] + SHIFTS:
                    name = "%s_%+g.wav" % (stem, cents)
                    effects = ["speed", "%gc" % cents, "rate", "-v", str(RATE)] if cents else []
                    run(["sox", "-D", mono, "-e", "signed-integer", "-b", "16", os.path.join(out, name)] + effects)
                    lines.append("\t".join([name, family, instrument, note_name(note), str(note), "%g" % cents]) + "\n")
    with open(manifest, "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
