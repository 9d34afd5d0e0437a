"""Writes and reads the Ogg Vorbis files under assets/."""

import subprocess
from pathlib import Path

import numpy as np

from dsp import RATE, peak

ASSETS = Path(__file__).resolve().parents[2] / "assets"
FULL_SCALE = 32767


def path(name):
    return ASSETS / f"{name}.ogg"


def write(name, sound, quality):
    if peak(sound) > 1:
        raise ValueError(f"{name} clips")
    path(name).parent.mkdir(parents=True, exist_ok=True)
    # The stream's serial number is random unless given, and the bytes would change on every run.
    command = ["oggenc", "--quiet", "--serial=1", f"--quality={quality}", "--raw",
               f"--raw-rate={RATE}", f"--raw-chan={sound.ndim}", f"--output={path(name)}", "-"]
    subprocess.run(command, input=np.round(sound * FULL_SCALE).astype("<i2").tobytes(), check=True)


def read(name, channels=1):
    command = ["oggdec", "--quiet", "--raw", "--output=-", path(name)]
    raw = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout
    sound = np.frombuffer(raw, "<i2") / FULL_SCALE
    return sound if channels == 1 else sound.reshape(-1, channels)
