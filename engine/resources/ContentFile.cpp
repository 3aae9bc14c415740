/*
 * Reads a whole regular file into a string under a byte limit. The file is opened first and
 * examined through its descriptor, so the checks and the reads concern the same file even if the
 * path is replaced meanwhile. The size from fstat only sets the first buffer; the read loop finds
 * the real length.
 */
#include "engine/resources/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Only whole mebibytes are shortened: 16777216 gives "16 MiB", while 1572864 stays "1572864
// bytes".
std::string Bytes(std::uintmax_t n) {
    if (n >= (std::uintmax_t{1} << 20) && n % (std::uintmax_t{1} << 20) == 0)
        return std::to_string(n >> 20) + " MiB";
    return std::to_string(n) + " bytes";
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error,
                                           std::uintmax_t maxBytes) {
    const std::string name = file.string();
    // Non-blocking, so opening a pipe without a writer does not hang before fstat refuses it.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        error = name + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = name + ": not a regular file";
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        error = name + ": larger than the limit of " + Bytes(maxBytes) + " for a content file";
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    std::string data;
    data.resize(static_cast<size_t>(st.st_size));
    size_t used = 0;
    for (;;) {
        // A full buffer must grow before the next read, because a zero-length read returns 0 and
        // would pass for the end of the file.
        if (used == data.size()) {
            // The file may have grown since fstat; read on, but never past the limit.
            if (used > maxBytes) return tooLarge();
            // One byte beyond the limit is enough to prove the file too large: with a limit of
            // 10000 and 8192 used, the buffer becomes 10001 bytes, not 12288.
            data.resize(used + 4096 > maxBytes + 1 ? static_cast<size_t>(maxBytes) + 1
                                                   : used + 4096);
        }
        const ssize_t n = ::read(f.fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = name + ": cannot be read (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) return tooLarge();
    data.resize(used);
    return data;
}

}  // namespace engine
