"""The busiest moments of a game, mixed by sox the way the game mixes them."""

import shlex
import subprocess
from typing import NamedTuple

import numpy as np

from dsp import RATE

POP_VOLUME = 0.25
MUSIC_VOLUME = 0.7
POP_SPACING = 0.04
POP_PITCH_STEP = 0.05
LANDING_PITCH = 0.8
SECONDS = 4


def volume(name):
    """How loud the game plays an effect: the pops quietly, the rest at full volume."""
    return POP_VOLUME if name.endswith("pop") else 1


class Cue(NamedTuple):
    time: float
    sound: str
    pitch: float = 1


def chain(count, start=0):
    """A group popping: one bubble every 0.04 s, each a little higher than the last."""
    return [Cue(start + POP_SPACING * i, "pop", 1 + POP_PITCH_STEP * i) for i in range(count)]


def big_turn():
    """A colour ball clears a large group, what hung from it falls, and that wins the level."""
    return [Cue(0, "powerup"), Cue(0.1, "combo"), *chain(30, 0.1), Cue(0.7, "drop"), Cue(1.4, "win")]


PILEUPS = {
    "12 pops": chain(12),
    "60 pops": chain(60),
    "powerup, combo, 30 pops, drop, win": big_turn(),
}


def mix(cues, files, music=None, at=0):
    """Renders the cues, each at its own pitch, over the music from `at` seconds on.

    `files` gives each sound's file. The game plays every effect on one source, whose pitch is that
    of the latest: the tail of an earlier pop sounds up to 5 % higher there than here.
    """
    inputs = []
    if music:
        inputs += ["-v", str(MUSIC_VOLUME), f"|sox {shlex.quote(str(music))} -p trim {at} {SECONDS}"]
    for cue in cues:
        piped = f"|sox {shlex.quote(str(files[cue.sound]))} -p speed {cue.pitch} channels 2 pad {cue.time}"
        inputs += ["-v", str(volume(cue.sound)), piped]
    command = ["sox", "-m", *inputs, "-t", "f32", "-r", str(RATE), "-c", "2", "-", "trim", "0", str(SECONDS)]
    raw = subprocess.run(command, capture_output=True, check=True).stdout
    return np.frombuffer(raw, "<f4").reshape(-1, 2)
