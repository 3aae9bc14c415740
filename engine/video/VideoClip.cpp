/*
 * Turns the JSON description of a video into a VideoClip and reports what is wrong with it. Read
 * does the checking for both users: LoadFromFile, which gives up the clip if anything was
 * reported, and the content checker registered at the end, which keeps only the report. Frames are
 * first gathered as paths, from a list or a numbered pattern, and then checked and loaded in a
 * second pass. Most problems are added to the report and reading goes on, so one run can show
 * several of them.
 */
#include "engine/video/VideoClip.h"

#include <cstdint>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/serialize/FieldCodec.h"
#include "engine/serialize/JsonFile.h"

namespace engine {

namespace {

// "f%03d" with 7 -> "f007". Only one number field (%d or %0Nd) is allowed in a pattern.
std::optional<std::string> formatFrame(const std::string& pattern, int n) {
    // A second percent sign anywhere fails the pattern, so "%%" is no escape here.
    size_t at = pattern.find('%');
    if (at == std::string::npos || pattern.find('%', at + 1) != std::string::npos)
        return std::nullopt;
    size_t i = at + 1;
    int width = 0;
    // For "%03d" the width goes 0, then 0 * 10 + 3 = 3; for "%d" the loop does not run and the
    // width stays 0, meaning no padding.
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
        width = width * 10 + (pattern[i++] - '0');
    if (i >= pattern.size() || pattern[i] != 'd' || width > 9) return std::nullopt;
    std::string digits = std::to_string(n);
    // Only pads, never cuts: with width 3, 7 becomes "007" and 1234 stays "1234".
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return pattern.substr(0, at) + digits + pattern.substr(i + 1);
}

// On failure `out` is left as it was, so the clip keeps its default of 0 for that size.
bool positiveInt(const nlohmann::json& doc, const char* key, int& out, const std::string& file,
                 LoadReport& report) {
    if (!doc.contains(key)) {
        report.add(file, "", std::string("missing \"") + key + "\" (pixels)");
        return false;
    }
    const auto& v = doc[key];
    // int64, so that a huge number cannot wrap into range.
    if (!v.is_number_integer() || v.get<std::int64_t>() <= 0 || v.get<std::int64_t>() > 16384) {
        report.add(file, std::string("/") + key,
                   "expected a whole number of pixels above 0 (at most 16384), got " + v.dump());
        return false;
    }
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

// Appends to the clip's framePaths only; loading the pictures is left to Read.
void readFrames(const nlohmann::json& f, const std::string& file, LoadReport& report,
                VideoClip& clip) {
    if (f.is_array()) {
        for (size_t i = 0; i < f.size(); ++i) {
            if (!f[i].is_string()) {
                report.add(file, "/frames/" + std::to_string(i),
                           "expected a sprite content path, got " + JsonKindName(f[i]));
                // A wrong entry is skipped, so the rest of the list is still checked.
                continue;
            }
            clip.framePaths.push_back(f[i].get<std::string>());
        }
    } else if (f.is_object()) {
        for (auto it = f.begin(); it != f.end(); ++it)
            if (it.key() != "pattern" && it.key() != "first" && it.key() != "count")
                report.add(file, "/frames/" + it.key(),
                           "unknown field (expected pattern, first, count)");
        // A trial run with frame 0. Whether formatting succeeds depends on the pattern alone, not
        // on the number, which is why the result can be dereferenced without a test in the loop
        // below.
        if (!f.contains("pattern") || !f["pattern"].is_string() ||
            !formatFrame(f["pattern"].get<std::string>(), 0)) {
            report.add(file, "/frames/pattern",
                       "expected a path with one number field such as \"video/intro/f%03d\"");
            return;
        }
        // Bounded: every frame becomes a path in memory.
        constexpr std::int64_t kMaxFrames = 100000;
        // The key must be present, since indexing a const JSON object by a missing key is
        // undefined; both uses below test contains first.
        auto inRange = [&](const char* key, std::int64_t lo, std::int64_t hi) {
            return f[key].is_number_integer() && f[key].get<std::int64_t>() >= lo &&
                   f[key].get<std::int64_t>() <= hi;
        };
        // The upper limit also keeps first + i within an int: at most 1000000000 + 99999, below
        // 2147483647.
        if (f.contains("first") && !inRange("first", 0, 1000000000)) {
            report.add(file, "/frames/first", "expected the number of the first frame");
            return;
        }
        const int first =
            f.contains("first") ? static_cast<int>(f["first"].get<std::int64_t>()) : 0;
        if (!f.contains("count") || !inRange("count", 1, kMaxFrames)) {
            report.add(file, "/frames/count", "expected the number of frames (1 to 100000)");
            return;
        }
        std::string pattern = f["pattern"].get<std::string>();
        // With "f%03d", first 5 and count 3 this adds f005, f006 and f007.
        for (int i = 0; i < f["count"].get<int>(); ++i)
            clip.framePaths.push_back(*formatFrame(pattern, first + i));
    } else {
        report.add(file, "/frames",
                   "expected a list of sprite paths or {\"pattern\", \"first\", \"count\"}");
        return;
    }
    // Reached by an empty list and by one whose entries were all refused; the faulty pattern cases
    // have returned already.
    if (clip.framePaths.empty()) report.add(file, "/frames", "a video needs at least one frame");
}

}  // namespace

// Never returns null: a bad description gives a partly filled clip, and only the report tells
// whether it can be used.
std::shared_ptr<VideoClip> VideoClip::Read(const nlohmann::json& doc, const std::string& file,
                                           Resources* res, LoadReport& report) {
    auto clip = std::make_shared<VideoClip>();
    // "video/intro.json" gives the name "intro".
    clip->name = std::filesystem::path(file).stem().string();
    if (!doc.is_object()) {
        report.add(file, "", "expected an object with width, height, fps and frames");
        return clip;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* known[] = {"width", "height", "fps", "frames", "audio"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok)
            report.add(file, "/" + it.key(),
                       "unknown field (expected width, height, fps, frames, audio)");
    }
    positiveInt(doc, "width", clip->width, file, report);
    positiveInt(doc, "height", clip->height, file, report);
    // Written as "not above 0" so that a NaN, for which every comparison is false, is refused as
    // well.
    if (!doc.contains("fps") || !doc["fps"].is_number() || !(doc["fps"].get<double>() > 0.0) ||
        doc["fps"].get<double>() > 1000.0)
        report.add(file, "/fps", "expected frames per second above 0, up to 1000");
    else
        clip->fps = doc["fps"].get<float>();
    if (!doc.contains("frames"))
        report.add(file, "", "missing \"frames\"");
    else
        readFrames(doc["frames"], file, report, *clip);

    for (size_t i = 0; i < clip->framePaths.size(); ++i) {
        const std::string& p = clip->framePaths[i];
        // Paths made from a pattern have no entry of their own in the document, so their problems
        // are reported against "/frames" as a whole.
        const std::string where =
            "/frames" + (doc["frames"].is_array() ? "/" + std::to_string(i) : std::string());
        // Tested before the load, so a path that leads out of the content folder is never handed
        // to Resources.
        if (!Resources::IsSafeRelativePath(p)) {
            report.add(file, where,
                       "\"" + p + "\" is not a content path inside the content folder");
            continue;
        }
        // Without resources the paths are still checked, but `frames` stays empty while framePaths
        // is filled.
        if (!res) continue;
        std::string error;
        auto sprite = res->Load<Sprite>(p, error);
        if (!sprite) report.add(file, where, error);
        // A failed load is stored as null, so that it does not shift the pictures after it.
        clip->frames.push_back(std::move(sprite));
    }
    // A clip without this field is valid and simply has no sound.
    if (doc.contains("audio")) {
        if (!doc["audio"].is_string()) {
            report.add(file, "/audio",
                       "expected a sound content path, got " + JsonKindName(doc["audio"]));
        } else {
            clip->audioPath = doc["audio"].get<std::string>();
            if (res) {
                std::string error;
                clip->audio = res->Load<AudioClip>(clip->audioPath, error);
                if (!clip->audio) report.add(file, "/audio", error);
            }
        }
    }
    return clip;
}

// All or nothing: a single reported problem, even an unknown field, gives null with the whole
// report as the error text.
std::shared_ptr<VideoClip> VideoClip::LoadFromFile(const std::filesystem::path& file,
                                                   Resources& res, std::string& error) {
    auto doc = ReadJsonFile(file, error);
    if (!doc) return nullptr;
    LoadReport report;
    auto clip = Read(*doc, file.string(), &res, report);
    if (!report.ok()) {
        error = report.text();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    std::error_code ec;
    auto rel = std::filesystem::relative(file, res.root(), ec);
    // The content path is relative to the root and has no extension: video/intro.json under the
    // root becomes "video/intro". If no relative path can be formed, the full file path stands in.
    clip->contentPath = ec ? file.string() : rel.replace_extension().generic_string();
    return clip;
}

namespace {

// The initialiser adds the checker during static initialisation; the constant itself is not read.
[[maybe_unused]] const int kRegistered = ContentValidator::AddChecker(
    "video",
    [](const std::string& rel) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: "video/intro.json" passes, "ui/video/intro.json" does not.
        return rel.rfind("video/", 0) == 0 && std::filesystem::path(rel).extension() == ".json";
    },
    [](const std::filesystem::path& file, const std::filesystem::path& root, LoadReport& report) {
        std::string error;
        auto doc = ReadJsonFile(file, error);
        if (!doc) {
            report.errors.push_back(error);
            return;
        }
        // Passing resources makes the check load each picture and the sound, so missing files are
        // reported too.
        Resources res(root);
        VideoClip::Read(*doc, file.string(), &res, report);
    });

}  // namespace

}  // namespace engine
