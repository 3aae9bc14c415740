/*
 * Gives one input its own folder and resets the class-wide state on both sides of it. The
 * constructor makes the folder, Write fills it, and the destructor resets again and deletes the
 * whole tree.
 */
#include "fuzz/entries/FuzzSession.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ClassStatics.h"
#include "engine/app/Log.h"

namespace fs = std::filesystem;

namespace fuzz {

FuzzSession::FuzzSession() {
    std::string pattern = (fs::temp_directory_path() / "orvik-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable buffer, and pattern then holds the
    // real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    // Millions of inputs: the log would drown everything else.
    engine::Log::SetEcho(false);
    engine::ClassStatics::ResetAll();
    engine::Application::Reset();
    engine::Application::setOpenLinks(false);
}

FuzzSession::~FuzzSession() {
    engine::ClassStatics::ResetAll();
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

fs::path FuzzSession::Write(const fs::path& relative, std::string_view data) const {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    return file;
}

}  // namespace fuzz
