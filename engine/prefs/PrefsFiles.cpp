/*
 * Reads, replaces and sets aside files through POSIX calls, handing back system errors as text.
 * FollowLinks settles which entry a path finally names; reading, replacing and moving then act on
 * that entry and do not follow a link in the last part of the path. Written bytes are flushed
 * before the folder that names them. Copies and moved files take their names from FreeNameBeside.
 * No state is kept between calls.
 */
#include "engine/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::prefsfiles {

namespace {

// A chain of 32 links is still followed: the loop makes 33 passes, the last one for the entry at
// the end. A 33rd link is reported as a loop.
constexpr int kMaxLinks = 32;

// write may take fewer bytes than asked, so the rest is offered again from done onwards, and a
// call interrupted by a signal is repeated. A result of 0 counts as a full disk, since repeating
// it might never end.
bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? Reason(errno) : Reason(ENOSPC);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A bare name such as prefs.json has an empty parent, which cannot be opened or created as a
// folder; the current folder stands in for it.
fs::path FolderOf(const fs::path& file) {
    fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

void FlushFolder(const fs::path& folder) {
    // Some file systems refuse to flush a folder; the rename itself has still happened.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string Reason(int err) { return std::generic_category().message(err); }

bool FollowLinks(const fs::path& file, fs::path& target, std::string& error) {
    fs::path p = file;
    for (int i = 0; i <= kMaxLinks; ++i) {
        struct stat st {};
        // A failing lstat also ends the walk with success, because a missing entry is a valid
        // target. Other errors surface when the target is used.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = p;
            return true;
        }
        std::error_code ec;
        fs::path link = fs::read_symlink(p, ec);
        if (ec) {
            error = "the link " + p.string() + " cannot be read: " + ec.message();
            return false;
        }
        // A relative link counts from the folder that holds it: /a/b/prefs pointing to ../c/prefs
        // gives /a/c/prefs.
        p = (link.is_absolute() ? link : p.parent_path() / link).lexically_normal();
    }
    error = "the link " + file.string() + ": " + Reason(ELOOP);
    return false;
}

Entry Inspect(const fs::path& path) {
    Entry e;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // Only ENOENT leaves the kind at Missing. Another failure, such as a folder that may not
        // be searched, becomes Unknown with its errno, so it is not mistaken for absence.
        if (errno != ENOENT) {
            e.kind = Entry::Kind::Unknown;
            e.err = errno;
        }
        return e;
    }
    e.size = static_cast<uint64_t>(st.st_size);
    if (S_ISREG(st.st_mode)) {
        e.kind = Entry::Kind::Regular;
    } else if (S_ISDIR(st.st_mode)) {
        e.kind = Entry::Kind::Folder;
    } else {
        // Links land here too, since lstat does not look through them.
        e.kind = Entry::Kind::Other;
    }
    return e;
}

ReadResult ReadRegularFile(const fs::path& file, uint64_t maxBytes, std::string& out,
                           std::string& error) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused just below.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    // Type and size come from the open descriptor, not the path, so they belong to the very file
    // that is read even if the name changes hands meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = Reason(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        result = ReadResult::TooLarge;
    }
    if (result != ReadResult::Ok) {
        ::close(fd);
        return result;
    }
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason(errno);
            result = ReadResult::Failed;
            break;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > maxBytes) {  // it grew while being read
            result = ReadResult::TooLarge;
            break;
        }
    }
    ::close(fd);
    if (result != ReadResult::Ok) out.clear();
    return result;
}

// The bytes must be flushed before the rename, or a power loss could leave the new name with
// missing content. The temporary file stands in the same folder because rename cannot cross file
// systems. rename replaces a link itself, so a caller that wants to keep the link passes the path
// found by FollowLinks.
bool WriteAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    fs::path folder = FolderOf(file);
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp.string() + ": " + Reason(errno);
        return false;
    }
    std::string why;
    bool ok = WriteAll(fd, bytes, why);
    if (ok && ::fsync(fd) != 0) {
        why = Reason(errno);
        ok = false;
    }
    // close runs even after a failure, to free the descriptor, and may itself report a late write
    // error. The first reason is the one kept.
    if (::close(fd) != 0 && ok) {
        why = Reason(errno);
        ok = false;
    }
    if (!ok) {
        error = "writing " + tmp.string() + " failed: " + why;
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + Reason(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

// For prefs.json and the suffix bad this tries prefs.json.bad, then prefs.json.bad.1 and so on.
// The name is not reserved: another process may take it before the caller does.
fs::path FreeNameBeside(const fs::path& file, std::string_view suffix) {
    fs::path base = file;
    base += ".";
    base += std::string(suffix);
    fs::path name = base;
    auto taken = [](const fs::path& p) {
        auto kind = Inspect(p).kind;
        // Unknown counts as free so that the search stops there; the caller's own open or rename
        // then meets the real reason.
        return kind != Entry::Kind::Missing && kind != Entry::Kind::Unknown;
    };
    for (int i = 1; taken(name) && i < 10000; ++i) {
        name = base;
        name += "." + std::to_string(i);
    }
    return name;
}

fs::path WriteCopyBeside(const fs::path& file, std::string_view suffix, std::string_view bytes,
                         std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = FreeNameBeside(file, suffix);
        // O_EXCL makes the creation fail if anything already has the name, even a dangling link,
        // so no earlier copy is overwritten.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;  // taken in the meantime
        if (fd < 0) {
            error = "cannot create " + name.string() + ": " + Reason(errno);
            return {};
        }
        bool ok = WriteAll(fd, bytes, error) && ::fsync(fd) == 0;
        if (::close(fd) != 0) ok = false;
        if (!ok) {
            // WriteAll gives its own reason, a failed flush or close does not. The test relies on
            // error being empty on entry.
            if (error.empty()) error = Reason(errno);
            ::unlink(name.c_str());
            return {};
        }
        FlushFolder(FolderOf(file));
        return name;
    }
    error = "no free name beside " + file.string();
    return {};
}

fs::path MoveAside(const fs::path& file, std::string_view suffix, std::string& error) {
    fs::path name = FreeNameBeside(file, suffix);
    if (::rename(file.c_str(), name.c_str()) != 0) {
        error = Reason(errno);
        return {};
    }
    // Both names are in one folder, so a single flush covers the old and the new one.
    FlushFolder(FolderOf(file));
    return name;
}

}  // namespace engine::prefsfiles
