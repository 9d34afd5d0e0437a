"""Loudness as an EBU R128 meter reads it, from ffmpeg's `ebur128` filter."""

import re
import subprocess
from typing import NamedTuple

import numpy as np

from dsp import RATE, gain

# Headroom for what the encoder adds to the peaks, and for the phone's own converter.
TRUE_PEAK_CEILING = -1

# The momentary window is 0.4 s long; the silence after a short sound lets that window hold all of it.
TAIL_SECONDS = 0.5


class Loudness(NamedTuple):
    integrated: float  # LUFS
    momentary: float  # the loudest 0.4 s, in LUFS
    true_peak: float  # dBTP


def _number(pattern, text):
    return float(re.findall(pattern, text)[-1])


def measure(sound):
    """A mono sound is heard from both speakers, as the game plays it, and is measured so."""
    stereo = np.column_stack([sound, sound]) if sound.ndim == 1 else sound
    command = ["ffmpeg", "-nostats", "-hide_banner", "-f", "f32le", "-ar", str(RATE), "-ac", "2", "-i", "pipe:",
               "-af", f"apad=pad_dur={TAIL_SECONDS},ebur128=peak=true:framelog=info", "-f", "null", "-"]
    log = subprocess.run(command, input=stereo.astype("<f4").tobytes(), capture_output=True, check=True).stderr
    log = log.decode()
    return Loudness(
        integrated=_number(r"I:\s+(-?[\d.]+) LUFS\n", log),
        momentary=max(float(m) for m in re.findall(r"M:\s*(-?[\d.]+)", log)),
        true_peak=_number(r"Peak:\s+(-?[\d.inf]+) dBFS", log),
    )


def at_loudness(sound, lufs, momentary=False):
    """Scales a sound to an integrated loudness, or that of its loudest 0.4 s, within the ceiling."""
    before = measure(sound)
    change = lufs - (before.momentary if momentary else before.integrated)
    if before.true_peak + change > TRUE_PEAK_CEILING:
        raise ValueError(f"at {lufs} LUFS the true peak would be {before.true_peak + change:.1f} dBTP")
    return sound * gain(change)


def at_true_peak(sound, dbtp):
    return sound * gain(dbtp - measure(sound).true_peak)
