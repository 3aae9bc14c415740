/*
 * Builds small WAV and Ogg files byte by byte, writes them into a temporary folder and checks what
 * AudioClip::LoadFromFile makes of them. The put helpers append numbers, Wav and Ogg assemble
 * whole files from them, and Folder gives the bytes a path under a content root. Good files are
 * checked for format and length, damaged ones for an error that names both the file and the fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ContentValidator.h"

namespace fs = std::filesystem;

namespace {

// Writes the low byte first by shifting, whatever the host's byte order: 0x1234 becomes 34 12. The
// wider helpers write the low half first.
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xffff));
    put16(s, static_cast<uint16_t>(v >> 16));
}
void put64(std::string& s, uint64_t v) {
    put32(s, static_cast<uint32_t>(v));
    put32(s, static_cast<uint32_t>(v >> 32));
}

// A PCM WAV file; `extraChunk` (odd-sized, so padded) sits between "fmt " and "data".
std::string Wav(int channels, int rate, int bits, uint32_t dataBytes, bool extraChunk = false,
                uint32_t declaredData = 0xffffffff - 1) {
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, static_cast<uint16_t>(channels));
    put32(body, static_cast<uint32_t>(rate));
    put32(body, static_cast<uint32_t>(rate * channels * bits / 8));
    put16(body, static_cast<uint16_t>(channels * bits / 8));
    put16(body, static_cast<uint16_t>(bits));
    if (extraChunk) {
        body += "LIST";
        // The size field counts the 3 content bytes but not the pad byte, so a reader has to skip
        // 4 to land on "data".
        put32(body, 3);
        body += "abc";
        body.push_back('\0');  // pad byte
    }
    body += "data";
    // The default of declaredData is a marker for the true size, which leaves 0xffffffff itself
    // free to be declared over a different number of bytes.
    put32(body, declaredData == 0xffffffff - 1 ? dataBytes : declaredData);
    body.append(dataBytes, '\0');
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// An Ogg page with `packet` as its only content.
std::string OggPage(uint64_t granule, uint32_t sequence, const std::string& packet, uint8_t flags) {
    std::string p = "OggS";
    p.push_back('\0');
    p.push_back(static_cast<char>(flags));
    put64(p, granule);
    put32(p, 0x1234);  // stream serial
    put32(p, sequence);
    put32(p, 0);  // checksum (not checked when only the length is read)
    size_t n = packet.size();
    std::string lacing;
    // The packet length is stored as a run of 255s closed by a smaller value: 700 gives 255, 255,
    // 190. A multiple of 255 still needs the closing 0. The count of values must fit one byte, so
    // a packet has to stay below 65025 bytes.
    while (n >= 255) {
        lacing.push_back(static_cast<char>(255));
        n -= 255;
    }
    lacing.push_back(static_cast<char>(n));
    p.push_back(static_cast<char>(lacing.size()));
    return p + lacing + packet;
}

// Makes three pages: the identification header, which gives the rate, then two of filler that
// could not be decoded. Only the granule of the last page matters for the length.
std::string Ogg(int channels, uint32_t rate, uint64_t lastGranule) {
    std::string id;
    id.push_back('\x01');
    id += "vorbis";
    put32(id, 0);
    id.push_back(static_cast<char>(channels));
    put32(id, rate);
    put32(id, 0);
    put32(id, 128000);
    put32(id, 0);
    id.push_back('\xb8');
    id.push_back('\x01');
    std::string file = OggPage(0, 0, id, 0x02);
    file += OggPage(4096, 1, std::string(3000, 'x'), 0);
    file += OggPage(lastGranule, 2, std::string(700, 'y'), 0x04);
    return file;
}

// Owns one temporary directory per process and test, so parallel runs do not meet. Build it inside
// a running test only, since current_test_info() is null elsewhere.
struct Folder {
    fs::path root;
    Folder() {
        root = fs::temp_directory_path() /
               ("orvik-audioclip-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "audio");
    }
    ~Folder() { fs::remove_all(root); }
    fs::path write(const std::string& rel, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(root / rel, std::ios::binary) << bytes;
        return root / rel;
    }
};

}  // namespace

TEST(AudioClip, WavLengthComesFromTheFormatAndTheDataChunk) {
    Folder f;
    struct Case {
        const char* name;
        std::string bytes;
        int channels, rate, bits;
        double seconds;
    };
    // Seconds are the data bytes over rate, channels and bytes per sample: 44100 * 4 * 2 bytes at
    // 44100 * 2 * 2 a second make 2.0. The last case declares 0xffffffff but holds 8000 bytes, so
    // its 0.5 s has to come from the bytes present.
    const std::vector<Case> cases = {
        {"mono 16-bit", Wav(1, 22050, 16, 22050), 1, 22050, 16, 0.5},
        {"stereo 16-bit", Wav(2, 44100, 16, 44100 * 4 * 2), 2, 44100, 16, 2.0},
        {"8-bit with a padded chunk first", Wav(1, 8000, 8, 2000, true), 1, 8000, 8, 0.25},
        {"size never filled in", Wav(2, 8000, 8, 8000, false, 0xffffffff), 2, 8000, 8, 0.5},
    };
    engine::Resources res(f.root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = f.write("audio/clip.wav", c.bytes);
        std::string error;
        auto clip = engine::AudioClip::LoadFromFile(file, res, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, c.rate);
        EXPECT_EQ(clip->bitsPerSample, c.bits);
        EXPECT_NEAR(clip->length, c.seconds, 1e-6);
        EXPECT_EQ(clip->contentPath, "audio/clip");
    }
}

TEST(AudioClip, OggLengthComesFromTheLastGranuleAndTheVorbisRate) {
    Folder f;
    engine::Resources res(f.root);
    std::string error;
    // 154350 samples at 44100 a second are 3.5 s.
    auto clip = engine::AudioClip::LoadFromFile(
        f.write("audio/tune.ogg", Ogg(2, 44100, 44100 * 3 + 22050)), res, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_NEAR(clip->length, 3.5, 1e-6);
}

TEST(AudioClip, DamagedFilesSayWhatIsWrong) {
    Folder f;
    std::string noData = Wav(1, 8000, 8, 0);
    noData.resize(noData.size() - 8);  // drop the data chunk header
    std::string oggOpus = Ogg(1, 48000, 100);
    // The replacement is as long as the original, so the page layout stays valid and only the
    // codec name is wrong.
    oggOpus.replace(oggOpus.find("vorbis"), 6, "opusxx");
    // Matched to `expected` by index. The third file is cut after the 27 fixed bytes of the page
    // header, just before the lacing values.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"audio/a.wav", "not a sound at all"},
        {"audio/b.wav", noData},
        {"audio/c.ogg", Ogg(1, 8000, 100).substr(0, 27)},
        {"audio/d.ogg", oggOpus},
        {"audio/e.wav", Wav(0, 8000, 8, 100)},
    };
    const std::vector<std::string> expected = {"not a RIFF/WAVE file", "no \"data\" chunk",
                                               "the first Ogg page is cut short",
                                               "the Ogg stream is not Vorbis", "gives 0 channels"};
    engine::Resources res(f.root);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        fs::path file = f.write(cases[i].first, cases[i].second);
        std::string error;
        EXPECT_FALSE(engine::AudioClip::LoadFromFile(file, res, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(expected[i]), std::string::npos) << error;
    }
    // The content validator reads every sound under audio/.
    auto report = engine::ContentValidator::Validate(f.root, f.root);
    // The files have different names and are all still in the folder, so each adds one error.
    EXPECT_EQ(report.errors.size(), cases.size()) << report.text();
}
