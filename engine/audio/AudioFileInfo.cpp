/*
 * Reads channel count, rate and length from WAV and Ogg Vorbis files without decoding them.
 * ReadAudioFileInfo picks the parser by extension: the WAV one walks the chunks from the front,
 * while the Ogg one reads the first page and then searches the end of the file for the total
 * length. On failure both put a message starting with the file's path in `error` and return
 * nullopt.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Assembles little-endian bytes whatever the host's byte order: 44 AC 00 00 (hex) gives 44100.
// Each byte is widened first, since shifting a promoted int by 24 could reach the sign bit.
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t le64(const unsigned char* p) {
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

bool readAt(std::ifstream& in, uint64_t offset, unsigned char* out, size_t n) {
    // A short read leaves the stream's fail bits set, and the next seek would then fail too.
    // Clearing them makes each call independent of the last.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

std::optional<AudioFileInfo> ReadWavInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(file, ec);
    unsigned char head[12];
    if (ec || !readAt(in, 0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = file.string() + ": not a RIFF/WAVE file";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::Wav;
    int blockAlign = 0;
    int audioFormat = 0;
    bool haveFmt = false;
    // The chunks start after the 12-byte RIFF/WAVE header.
    uint64_t pos = 12;
    while (pos + 8 <= size) {
        unsigned char chunk[8];
        if (!readAt(in, pos, chunk, 8)) break;
        uint64_t chunkSize = le32(chunk + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // Only the first 16 bytes are needed; a longer chunk is accepted and the rest is
            // skipped by its stated size.
            if (chunkSize < 16 || !readAt(in, body, fmt, 16)) {
                error = file.string() + ": the \"fmt \" chunk at byte " + std::to_string(pos) +
                        " is too short";
                return std::nullopt;
            }
            audioFormat = le16(fmt);
            info.channels = le16(fmt + 2);
            info.frequency = static_cast<int>(le32(fmt + 4));
            blockAlign = le16(fmt + 12);
            info.bitsPerSample = le16(fmt + 14);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The length is worked out from the block size, so the format has to be known by now.
            if (!haveFmt) {
                error = file.string() + ": the \"data\" chunk comes before the \"fmt \" chunk";
                return std::nullopt;
            }
            // A writer that never came back to fill in the size leaves 0 or 0xFFFFFFFF: the data
            // then runs to the end of the file.
            if (chunkSize == 0xFFFFFFFFu || chunkSize == 0 || body + chunkSize > size)
                chunkSize = size - body;
            // 1 = integer PCM, 3 = float, 0xFFFE = extensible (PCM or float inside).
            if (audioFormat != 1 && audioFormat != 3 && audioFormat != 0xFFFE) {
                error = file.string() + ": compressed WAV data (format " +
                        std::to_string(audioFormat) + ") is not supported; use PCM or Ogg Vorbis";
                return std::nullopt;
            }
            // Keeps the division below from dividing by zero. A rate too large for an int turns
            // negative in the cast and is caught here as well.
            if (info.channels <= 0 || info.frequency <= 0 || blockAlign <= 0) {
                error = file.string() + ": the \"fmt \" chunk gives " +
                        std::to_string(info.channels) + " channels, " +
                        std::to_string(info.frequency) + " Hz and blocks of " +
                        std::to_string(blockAlign) + " bytes";
                return std::nullopt;
            }
            // A block holds one sample for every channel, so this counts samples per channel:
            // 88200 bytes in blocks of 4 give 22050.
            info.samples = chunkSize / static_cast<uint64_t>(blockAlign);
            return info;
        }
        // A chunk at byte 36 with 5 bytes of content has its body at 44, and the next chunk starts
        // at 50, not 49.
        pos = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
    }
    error = file.string() + (haveFmt ? ": no \"data\" chunk" : ": no \"fmt \" chunk");
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadOggInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(file, ec);
    // The first page carries the Vorbis identification header in its first packet.
    unsigned char page[27 + 255];
    if (ec || !readAt(in, 0, page, 27) || std::memcmp(page, "OggS", 4) != 0) {
        error = file.string() + ": not an Ogg file";
        return std::nullopt;
    }
    // The fixed page header is 27 bytes and its last byte gives the length of the segment table
    // that follows, at most 255, which is what `page` has room for. With one segment the packet
    // starts at byte 28.
    const int segments = page[26];
    if (!readAt(in, 27, page + 27, static_cast<size_t>(segments))) {
        error = file.string() + ": the first Ogg page is cut short";
        return std::nullopt;
    }
    // The identification packet is 30 bytes: type 1, "vorbis", a 4-byte version, then channels at
    // byte 11 and the rate at byte 12.
    unsigned char id[30];
    if (!readAt(in, 27 + static_cast<uint64_t>(segments), id, sizeof id) || id[0] != 1 ||
        std::memcmp(id + 1, "vorbis", 6) != 0) {
        error = file.string() + ": the Ogg stream is not Vorbis";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFileInfo::Format::OggVorbis;
    info.channels = id[11];
    info.frequency = static_cast<int>(le32(id + 12));
    if (info.channels <= 0 || info.frequency <= 0) {
        error = file.string() + ": the Vorbis header gives " + std::to_string(info.channels) +
                " channels at " + std::to_string(info.frequency) + " Hz";
        return std::nullopt;
    }
    // Search backwards for the last page header; pages are at most 65 307 bytes long.
    const uint64_t window = std::min<uint64_t>(size, 65536 + 27);
    // The window is larger than the biggest page, so a file ending in a complete page has that
    // page's header inside it. A shorter file is read whole.
    std::vector<unsigned char> tail(static_cast<size_t>(window));
    if (!readAt(in, size - window, tail.data(), tail.size())) {
        error = file.string() + ": cannot read the end of the file";
        return std::nullopt;
    }
    // Starts where a full 27-byte header still fits, so the reads below stay inside the buffer.
    // The index is unsigned and would wrap below 0, hence the break at the bottom instead of a
    // loop condition.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 : 0;; --i) {
        // The zero version byte is checked too, as the four letters alone could turn up inside
        // compressed data.
        if (std::memcmp(&tail[i], "OggS", 4) == 0 && tail[i + 4] == 0) {
            uint64_t granule = le64(&tail[i + 6]);
            // All ones means that no packet ends on this page, so the search goes on to an earlier
            // one.
            if (granule != ~uint64_t{0}) {
                // For Vorbis the granule position counts samples per channel up to the end of the
                // page, so the last one gives the stream's length. The bits per sample are not set
                // for Ogg.
                info.samples = granule;
                return info;
            }
        }
        if (i == 0) break;
    }
    error = file.string() + ": no Ogg page with a granule position at the end of the file";
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::filesystem::path& file,
                                               std::string& error) {
    std::string ext = file.extension().string();
    // Lower-cased so that ".WAV" matches as well. The parameter is unsigned char because tolower
    // is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return ReadWavInfo(file, error);
    if (ext == ".ogg") return ReadOggInfo(file, error);
    error = file.string() + ": a sound must be a .wav or .ogg file";
    return std::nullopt;
}

}  // namespace engine
