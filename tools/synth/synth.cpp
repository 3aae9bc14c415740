// A small chiptune synthesiser for the game's sounds: square, triangle and noise voices with
// envelopes and pitch slides. Sound effects are written as 16-bit WAV, the looping world tunes as
// Ogg Vorbis. Everything is computed from fixed note lists, so running it again gives the same
// files.
//
//   g++ -O2 -std=c++20 tools/synth/synth.cpp $(pkg-config --cflags --libs vorbisenc) -o
//   /tmp/orvik-synth /tmp/orvik-synth content/audio
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Samples per second, used both for rendering and in the headers of the written files.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

enum class Wave { Square, Triangle, Noise, Sine };

// One sounding event. The order of the fields matters, because the note lists below fill them by
// position and leave off the trailing defaults.
struct Note {
    double start;    // seconds
    double length;   // seconds
    double freq;     // Hz at the start
    double freqEnd;  // Hz at the end (a slide), 0 = same
    Wave wave;
    double volume;
    double duty = 0.5;  // square only
    double attack = 0.005;
    double release = 0.05;
};

// A repeatable noise source (the same every run).
struct Lfsr {
    // The start value must not be zero: shifts and exclusive-ors would keep a zero state at zero.
    uint32_t s = 0x1234567u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 16 bits, 0 to 65535, are mapped to the range from -1 to just under 1.
        return static_cast<float>(s & 0xffff) / 32768.0f - 1.0f;
    }
};

// Equal temperament around note 69 at 440 Hz: twelve notes up double the frequency, so 81 gives
// 880 and 57 gives 220.
double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

// Adds one note to the buffer sample by sample: frequency, envelope and phase are worked out for
// each sample, then the wave's value is scaled and summed in. The buffer's length is fixed
// beforehand by mix, so a note past the end is cut off, or wrapped when the sound loops.
void render(Buffer& out, const Note& n, bool wrap) {
    const size_t total = out.size();
    const auto first = static_cast<size_t>(n.start * kRate);
    const auto count = static_cast<size_t>(n.length * kRate);
    Lfsr noise;
    // Seeding from the start sample gives noise notes at different times different sequences, yet
    // the same ones on each run.
    noise.s ^= static_cast<uint32_t>(first * 2654435761u);
    double phase = 0.0;
    float held = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= total) {
            if (!wrap) break;
            at %= total;  // tails of the last notes of a loop fall into its beginning
        }
        const double t = static_cast<double>(i) / kRate;
        const double k = static_cast<double>(i) / static_cast<double>(count);
        // The slide is exponential, so equal times cover equal musical intervals: from 320 to 90
        // Hz the middle is about 170 Hz, not 205.
        const double f = n.freqEnd > 0.0 ? n.freq * std::pow(n.freqEnd / n.freq, k) : n.freq;
        double env = 1.0;
        if (t < n.attack) env = t / n.attack;
        const double left = n.length - t;
        // Taking the smaller of the two ramps lets attack and release overlap in a short note. A
        // note of 0.07 s with a release of 0.05 s starts to fade after 0.02 s.
        if (left < n.release) env = std::min(env, left / n.release);
        // The phase is summed up step by step rather than computed from the time, so a changing
        // frequency causes no jump in the wave. Removing the whole part keeps it from 0 to below
        // 1.
        phase += f / kRate;
        phase -= std::floor(phase);
        double v = 0.0;
        switch (n.wave) {
            case Wave::Square:
                v = phase < n.duty ? 1.0 : -1.0;
                break;
            case Wave::Triangle:
                // Phase 0 gives 1, a quarter gives 0 and a half gives -1, after which it climbs
                // again.
                v = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Wave::Sine:
                v = std::sin(2.0 * kPi * phase);
                break;
            // A phase smaller than one step means that it has just wrapped. At 7000 Hz that
            // happens about every third sample; until the first wrap the held value is 0.
            case Wave::Noise:
                // New random value each cycle: the pitch of the noise follows f.
                if (phase < f / kRate) held = noise.next();
                v = held;
                break;
        }
        // Adding lets notes that overlap sound together; mix brings the sum back into range
        // afterwards.
        out[at] += static_cast<float>(v * env * n.volume);
    }
}

// Renders the notes into a silent buffer of the given length, which decides how long the sound is
// whatever the notes add up to.
Buffer mix(double seconds, const std::vector<Note>& notes, bool loop) {
    Buffer b(static_cast<size_t>(seconds * kRate), 0.0f);
    for (const Note& n : notes) render(b, n, loop);
    float peak = 0.0f;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    // Loud mixes are scaled down and quiet ones keep their level: a peak of 1.2 multiplies the
    // samples by 0.75. The test also keeps silence from causing a division by zero.
    if (peak > 0.9f)
        for (float& v : b) v *= 0.9f / peak;
    return b;
}

// Writes the lowest byte first, as WAV needs, whatever the machine's own order: 22050 in four
// bytes becomes 22 56 00 00 in hexadecimal. The count may be at most 4, the size of the value.
void put(std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const Buffer& b) {
    std::ofstream f(path, std::ios::binary);
    // Each sample takes two bytes in the single channel.
    const auto data = static_cast<uint32_t>(b.size() * 2);
    f << "RIFF";
    // The size field counts what follows it: 36 bytes of header and the samples. The click has
    // 1102 samples, so 2204 bytes of data and 2240 here.
    put(f, 36 + data, 4);
    f << "WAVEfmt ";
    // The format block in its fixed order: its length, PCM, one channel, sample rate, bytes per
    // second, bytes per sample frame and bits per sample.
    put(f, 16, 4);
    put(f, 1, 2);
    put(f, 1, 2);
    put(f, kRate, 4);
    put(f, kRate * 2, 4);
    put(f, 2, 2);
    put(f, 16, 2);
    f << "data";
    put(f, data, 4);
    for (float v : b)
        put(f,
            static_cast<uint32_t>(
                static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))),
            2);
    // A file that could not be opened or written leaves the stream in a failed state, so one test
    // at the end covers all the writes.
    return static_cast<bool>(f);
}

// Encodes the buffer as one mono Vorbis stream. Samples pass through the encoder as blocks, which
// become packets and then Ogg pages. The header packets must come first, and the end must be
// signalled before the last pages are flushed.
bool writeOgg(const std::string& path, const Buffer& b) {
    std::ofstream f(path, std::ios::binary);
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The encoder picks its bit rate from the quality value 0.1 and refuses a setup that it does
    // not support.
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.1f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "orvik tools/synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // An Ogg stream needs a serial number; a fixed one keeps the output the same from run to run.
    ogg_stream_init(&os, 0x0e71c);
    ogg_packet h0, h1, h2;
    // A decoder needs these three packets before any audio. Flushing them below writes their pages
    // even if not full, so the audio begins on a new page.
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    auto writePage = [&] {
        f.write(reinterpret_cast<const char*>(og.header), og.header_len);
        f.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) writePage();
    // Takes out all that the encoder has ready at this point. Data can stay behind in the encoder
    // or in an unfinished page, so this runs after each chunk and once more at the end.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) writePage();
            }
        }
    };
    const size_t chunk = 4096;
    for (size_t at = 0; at < b.size(); at += chunk) {
        // The last chunk may be shorter: 10000 samples go in as 4096, 4096 and 1808.
        const size_t n = std::min(chunk, b.size() - at);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) buf[0][i] = b[at + i];
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // Writing zero samples tells the encoder that the stream ends, so it gives out its remaining
    // blocks and marks the last packet.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) writePage();
    // The states are cleared before the info they were set up with, and the block before the
    // encoder state it belongs to.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return static_cast<bool>(f);
}

// ---- sound effects ----

Buffer footstep(int variant) {
    // A soft thump: low noise with a falling pitch, slightly different per variant.
    double base = 900.0 + 180.0 * variant;
    // Variants 0, 1 and 2 start their noise at 900, 1080 and 1260 Hz and their thump at 140, 125
    // and 110 Hz, so the noise gets brighter as the thump gets deeper.
    return mix(0.12,
               {{0.0, 0.09, base, base * 0.35, Wave::Noise, 0.5, 0.5, 0.002, 0.06},
                {0.0, 0.07, 140.0 - 15.0 * variant, 70.0, Wave::Triangle, 0.6, 0.5, 0.002, 0.05}},
               false);
}

// Three rising notes, each starting as the one before ends; the last slides up to the octave of
// the first.
Buffer pickup() {
    return mix(0.28,
               {{0.00, 0.07, midi(72), 0, Wave::Square, 0.35, 0.25},
                {0.07, 0.07, midi(76), 0, Wave::Square, 0.35, 0.25},
                {0.14, 0.13, midi(79), midi(84), Wave::Square, 0.35, 0.25, 0.005, 0.08}},
               false);
}

Buffer drop() {
    return mix(0.3,
               {{0.0, 0.25, 320.0, 90.0, Wave::Triangle, 0.8, 0.5, 0.002, 0.15},
                {0.0, 0.08, 2000.0, 500.0, Wave::Noise, 0.25, 0.5, 0.001, 0.06}},
               false);
}

Buffer refuse() {
    // "Uh-uh": two low buzzes, the second lower.
    return mix(0.42,
               {{0.00, 0.15, midi(50), 0, Wave::Square, 0.35, 0.3, 0.005, 0.04},
                {0.20, 0.20, midi(46), midi(44), Wave::Square, 0.35, 0.3, 0.005, 0.08}},
               false);
}

// The two square voices start 1.5 Hz apart, so they drift in and out of phase and the creak
// wavers. The bump begins at 0.45 s, just as they stop.
Buffer door() {
    // A creak and a soft bump.
    return mix(0.7,
               {{0.0, 0.45, 180.0, 260.0, Wave::Square, 0.18, 0.12, 0.05, 0.1},
                {0.0, 0.45, 181.5, 262.0, Wave::Square, 0.12, 0.12, 0.05, 0.1},
                {0.45, 0.2, 110.0, 60.0, Wave::Triangle, 0.7, 0.5, 0.002, 0.15},
                {0.45, 0.12, 1500.0, 300.0, Wave::Noise, 0.25, 0.5, 0.001, 0.1}},
               false);
}

// The six notes start 0.06 s apart but last 0.16 s, so they overlap into a run. The closing pair
// starts at 0.36 s, where a seventh would, and ends at 0.86 s, inside the 0.9 s buffer.
Buffer keyCaught() {
    std::vector<Note> n;
    const int steps[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i)
        n.push_back({i * 0.06, 0.16, midi(steps[i]), 0, Wave::Square, 0.25, 0.25, 0.003, 0.1});
    n.push_back({0.36, 0.5, midi(96), 0, Wave::Triangle, 0.35, 0.5, 0.005, 0.4});
    n.push_back({0.36, 0.5, midi(91), 0, Wave::Sine, 0.2, 0.5, 0.005, 0.4});
    return mix(0.9, n, false);
}

Buffer click() {
    return mix(0.05, {{0.0, 0.035, midi(88), midi(84), Wave::Square, 0.35, 0.5, 0.001, 0.02}},
               false);
}

Buffer unlock() {
    // Something fits in: a two-note chime.
    return mix(0.55,
               {{0.0, 0.2, midi(79), 0, Wave::Triangle, 0.5, 0.5, 0.003, 0.15},
                {0.12, 0.4, midi(84), 0, Wave::Triangle, 0.5, 0.5, 0.003, 0.3},
                {0.12, 0.4, midi(88), 0, Wave::Square, 0.12, 0.125, 0.003, 0.3}},
               false);
}

// ---- looping tunes ----

struct Style {
    // Also the name of the written file, without its extension.
    const char* name;
    double bpm;
    int root;                 // midi note of the key
    std::vector<int> scale;   // semitones from the root
    // The number of entries is the number of bars, so this list sets the length of the tune.
    std::vector<int> chords;  // scale degree of each bar's chord
    std::vector<int> melody;  // scale degrees per eighth note, -1 = rest (any length, repeats)
    Wave lead;
    double duty;
    bool drums;
};

// Turns a scale degree of any sign into a midi note. Division and remainder are both made to round
// down, because C++ rounds towards zero. In a major scale, degree 7 is the root plus 12, and
// degree -1 falls in octave -1 at index 6, giving the root minus 12 plus 11, one semitone below
// the root.
int degree(const Style& s, int d) {
    const int n = static_cast<int>(s.scale.size());
    int octave = d >= 0 ? d / n : -((-d + n - 1) / n);
    return s.root + 12 * octave + s.scale[static_cast<size_t>(((d % n) + n) % n)];
}

// Builds a tune from its style: bass, arpeggio and optional drums are laid down bar by bar, then
// the lead runs across the whole tune. All the times derive from the beat, so the parts stay
// aligned.
Buffer tune(const Style& s) {
    const double beat = 60.0 / s.bpm;
    const int bars = static_cast<int>(s.chords.size());
    // Four beats to a bar: at 96 bpm a beat lasts 0.625 s and eight bars last 20 s. Whole bars let
    // the loop restart on the beat.
    const double length = bars * 4 * beat;
    std::vector<Note> notes;
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const int chord = s.chords[static_cast<size_t>(bar)];
        // Bass: root and fifth on the beats.
        for (int b = 0; b < 4; ++b) {
            // Over chord 0 the four beats use the degrees -7, -3, -7 and -3. Such negative degrees
            // are why degree must round down.
            int d = chord + (b % 2 == 1 ? 4 : 0) - 7;
            notes.push_back({t0 + b * beat, beat * 0.9, midi(degree(s, d)), 0, Wave::Triangle, 0.45,
                             0.5, 0.005, 0.06});
        }
        // Chord pad: soft arpeggio in sixteenths.
        for (int k = 0; k < 16; ++k) {
            // The steps 0, 2, 4, 2 above the chord repeat on each of the four beats.
            int d = chord + (k % 4 == 0 ? 0 : k % 4 == 1 ? 2 : k % 4 == 2 ? 4 : 2);
            notes.push_back({t0 + k * beat / 4, beat / 4 * 0.8, midi(degree(s, d)), 0, Wave::Square,
                             0.06, 0.125, 0.003, 0.03});
        }
        if (s.drums) {
            for (int k = 0; k < 8; ++k) {
                // A short tick on each eighth, a little louder on the beat than between beats.
                notes.push_back({t0 + k * beat / 2, 0.04, 7000.0, 0, Wave::Noise,
                                 k % 2 ? 0.05 : 0.08, 0.5, 0.001, 0.03});
                // Falls at 0 and 4, the first and third beats; the noise hit below falls at 2 and
                // 6, the second and fourth.
                if (k % 4 == 0)
                    notes.push_back({t0 + k * beat / 2, 0.12, 160.0, 50.0, Wave::Triangle, 0.5, 0.5,
                                     0.001, 0.08});
                if (k % 4 == 2)
                    notes.push_back({t0 + k * beat / 2, 0.1, 2500.0, 900.0, Wave::Noise, 0.18, 0.5,
                                     0.001, 0.08});
            }
        }
    }
    // Lead melody in eighths, relative to each bar's chord.
    const int eighths = bars * 8;
    for (int e = 0; e < eighths; ++e) {
        // The melody repeats independently of the bars: 16 entries over 64 eighths play four
        // times.
        const int m = s.melody[static_cast<size_t>(e) % s.melody.size()];
        // Skips rests and also holds, whose time has already been added to the note before them.
        if (m < 0) continue;
        int run = 1;
        // Counts the holds after a note: 4, -2 gives one note two eighths long. The first test
        // keeps a note from being held past the end of the tune.
        while (e + run < eighths && s.melody[static_cast<size_t>(e + run) % s.melody.size()] == -2)
            ++run;  // -2 holds
        // A held note keeps the chord of the bar it starts in.
        const int chord = s.chords[static_cast<size_t>(e / 8)];
        // The note sounds for 92 percent of its time, so repeated notes stay apart, and 12
        // semitones put the lead an octave above the chord's degree.
        notes.push_back({e * beat / 2, run * beat / 2 * 0.92, midi(degree(s, chord + m) + 12), 0,
                         s.lead, 0.2, s.duty, 0.005, 0.05});
    }
    return mix(length, notes, true);
}

// The table of tunes. Each has eight chords and therefore eight bars, so the tempo alone decides
// the length: 120 bpm gives 16 s. Chords and melody are degrees of the chosen scale, so changing
// the scale changes their pitches too.
std::vector<Style> styles() {
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 10};
    const std::vector<int> dorian = {0, 2, 3, 5, 7, 9, 10};
    const std::vector<int> penta = {0, 2, 4, 7, 9};
    return {
        {"music_hub",
         96,
         60,
         major,
         {0, 5, 3, 4, 0, 5, 3, 4},
         {0, 2, 4, -2, 2, 1, 0, -1, 4, 5, 4, 2, 1, -2, -1, -1},
         Wave::Square,
         0.25,
         true},
        {"music_medieval",
         104,
         62,
         dorian,
         {0, 6, 3, 4, 0, 6, 4, 0},
         {4, -2, 3, 2, 1, 2, 3, -1, 2, 1, 0, -2, 1, -2, -1, -1},
         Wave::Square,
         0.5,
         true},
        {"music_jurassic",
         112,
         57,
         penta,
         {0, 3, 4, 3, 0, 3, 1, 4},
         {0, 0, 2, 3, 4, -2, 3, 2, 1, -1, 2, 1, 0, -2, -1, -1},
         Wave::Square,
         0.125,
         true},
        {"music_fantasy",
         84,
         65,
         major,
         {0, 2, 5, 4, 0, 2, 3, 4},
         {4, 5, 7, -2, 6, 4, 5, -1, 2, 4, 3, 2, 1, -2, -2, -1},
         Wave::Triangle,
         0.5,
         false},
        {"music_detective",
         90,
         55,
         minor,
         {0, 5, 3, 4, 0, 5, 1, 4},
         {0, -1, 2, -1, 4, 3, 2, -1, 1, -1, 6, -1, 0, -2, -1, -1},
         Wave::Square,
         0.25,
         true},
        {"music_pirates",
         120,
         62,
         major,
         {0, 3, 4, 0, 0, 3, 4, 4},
         {4, 4, 5, 4, 2, 0, 2, 4, 3, 3, 2, 1, 0, -2, -1, -1},
         Wave::Square,
         0.5,
         true},
        {"music_boss",
         138,
         57,
         minor,
         {0, 0, 5, 4, 0, 0, 5, 6},
         {0, 0, 3, 0, 4, 0, 3, 2, 0, 0, 5, 4, 3, -2, 2, -1},
         Wave::Square,
         0.5,
         true},
    };
}

}  // namespace

// Writes the effects as WAV and then the tunes as Ogg into the folder given as the first argument.
// The folder must already exist, because opening a file does not create it.
int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "content/audio";
    bool ok = true;
    auto wav = [&](const std::string& name, const Buffer& b) {
        // The write stands before the old result, so an earlier failure does not stop later files
        // from being written, and one failure is enough to make the exit code 1.
        ok = writeWav(dir + "/" + name + ".wav", b) && ok;
        std::printf("%s.wav  %.2f s\n", name.c_str(), static_cast<double>(b.size()) / kRate);
    };
    for (int v = 0; v < 3; ++v) wav("step_" + std::to_string(v), footstep(v));
    wav("pickup", pickup());
    wav("drop", drop());
    wav("refuse", refuse());
    wav("door", door());
    wav("key_caught", keyCaught());
    wav("click", click());
    wav("unlock", unlock());
    for (const Style& s : styles()) {
        Buffer b = tune(s);
        ok = writeOgg(dir + "/" + s.name + ".ogg", b) && ok;
        std::printf("%s.ogg  %.2f s\n", s.name, static_cast<double>(b.size()) / kRate);
    }
    return ok ? 0 : 1;
}
