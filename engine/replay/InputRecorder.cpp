/*
 * Writes a replay as text while the game runs. The constructor writes the header and becomes the
 * feed's listener, OnInput and OnBeginFrame add entries stamped with the frame count, and Finish
 * adds the end line. The first error is kept in error_ and stops all later writing.
 */
#include "engine/replay/InputRecorder.h"

#include "engine/base/Application.h"

namespace engine {

InputRecorder::InputRecorder(const std::filesystem::path& file, ReplayScript header)
    : file_(file),
      out_(file, std::ios::binary | std::ios::trunc),
      header_(std::move(header)),
      width_(header_.width),
      height_(header_.height) {
    // Returns before SetListener, so a recorder without a file never listens.
    if (!out_) {
        error_ = file.string() + ": cannot be written";
        return;
    }
    write(header_.HeaderText());
    InputFeed::SetListener(this);
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::write(const std::string& line) {
    if (!error_.empty()) return;
    out_ << line;
    // Flushed as it goes: a session that ends abruptly keeps what it recorded.
    out_.flush();
    if (!out_) error_ = file_.string() + ": writing failed";
}

bool InputRecorder::Finish() {
    // Lets the destructor call Finish again without a second end line.
    if (finished_) return ok();
    finished_ = true;
    // Another listener may have taken over since; it must stay connected.
    if (InputFeed::listener() == this) InputFeed::SetListener(nullptr);
    if (out_.is_open()) {
        write(ReplayScript::EndLine(frames_));
        out_.close();
    }
    return ok();
}

void InputRecorder::OnInput(const InputEvent& e) {
    // Only what the text form can say back; the feed has no such calls today.
    if (e.kind == InputEvent::Kind::Key && !ReplayScript::KeyName(e.key)) return;
    if (e.kind == InputEvent::Kind::Axis &&
        (e.axis.empty() || e.axis.find_first_of(" \t\r\n#") != std::string::npos))
        return;
    ReplayScript::Entry entry;
    entry.frame = frames_;
    entry.input = e;
    write(ReplayScript::EntryLine(entry));
}

void InputRecorder::OnBeginFrame(float dt) {
    ReplayScript::Entry entry;
    entry.frame = frames_;
    if (Application::screenWidth() != width_ || Application::screenHeight() != height_) {
        width_ = Application::screenWidth();
        height_ = Application::screenHeight();
        entry.type = ReplayScript::Entry::Type::Screen;
        entry.width = width_;
        entry.height = height_;
        write(ReplayScript::EntryLine(entry));
    }
    // The player falls back to the header's step on each frame, so only differing frames need a
    // line.
    if (dt != header_.step) {
        entry.type = ReplayScript::Entry::Type::FrameTime;
        entry.dt = dt;
        write(ReplayScript::EntryLine(entry));
    }
    // Counted last: the entries above belong to the frame now starting, and input arriving after
    // this call to the next one.
    ++frames_;
}

}  // namespace engine
