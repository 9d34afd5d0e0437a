"""Note names, chords and the little text notation that melodies are written in."""

LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10)}


def _split(name):
    """'Bbm7' gives B flat's semitones above C, and 'm7'."""
    flat = name[1:2] == "b"
    return LETTERS[name[0]] - flat, name[1 + flat:]


def note(name):
    """The number of a note such as 'Bb4', in semitones; C4 is 60."""
    semitone, octave = _split(name)
    return semitone + 12 * (int(octave) + 1)


def hertz(number):
    return 440 * 2 ** ((number - 69) / 12)


def pitch(name):
    return hertz(note(name))


def voicing(chord, lowest):
    """The chord's notes within the octave that starts at `lowest`, so that voices move little."""
    root, quality = _split(chord)
    return sorted(note(lowest) + (root + step - note(lowest)) % 12 for step in QUALITIES[quality])


def bass_notes(chord):
    """The root and the fifth, high enough to survive a small speaker."""
    root, _ = _split(chord)
    lowest = note("F2")
    return [lowest + (root + step - lowest) % 12 for step in (0, 7)]


def melody(text, bar_length):
    """Yields (start, note, length), counted in eighths.

    'C5' lasts one eighth, 'C5:3' three, '-' is a rest and '|' a bar line.
    """
    for index, bar in enumerate(text.split("|")):
        position = 0
        for token in bar.split():
            name, _, length = token.partition(":")
            length = int(length or 1)
            if name != "-":
                yield index * bar_length + position, note(name), length
            position += length
        if position != bar_length:
            raise ValueError(f"bar '{bar.strip()}' has {position} eighths, not {bar_length}")
