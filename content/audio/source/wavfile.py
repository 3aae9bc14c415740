"""The one WAV writer of the sound scripts: 16-bit mono, scaled so the loudest sample reaches
`level` (or, with `only_louder`, scaled down only when it is above `level`)."""
import os
import struct
import wave

RATE = 22050


def write(folder, name, samples, level, only_louder=False, rate=RATE):
    os.makedirs(folder, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = level / peak if (peak > level or not only_louder) else 1.0
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767))
                               for s in samples))
