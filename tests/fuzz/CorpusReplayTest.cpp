// Every file under tests/data/fuzz/<entry>/ goes through the entry its fuzz program uses: the
// inputs that once crashed stay fixed, and the seeds keep the main paths working.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fuzz/entries/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

struct CorpusFile {
    std::string entry;
    fs::path file;
};

// Shown in the test list and in failures instead of the raw bytes.
void PrintTo(const CorpusFile& c, std::ostream* os) {
    *os << c.entry << "/" << c.file.filename().string();
}

fs::path CorpusRoot() { return fs::path(ORVIK_TEST_DATA_DIR) / "fuzz"; }

std::vector<CorpusFile> CorpusFiles() {
    std::vector<CorpusFile> files;
    std::error_code ec;
    for (const auto& folder : fs::directory_iterator(CorpusRoot(), ec)) {
        if (!folder.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(folder.path(), ec))
            if (f.is_regular_file()) files.push_back({folder.path().filename().string(), f.path()});
    }
    std::sort(files.begin(), files.end(),
              [](const CorpusFile& a, const CorpusFile& b) { return a.file < b.file; });
    return files;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "scene/nested-children.json" -> scene_nested_children_json
std::string TestName(const testing::TestParamInfo<CorpusFile>& info) {
    std::string name = info.param.entry + "_" + info.param.file.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusReplay, ReturnsNormally) {
    const CorpusFile& c = GetParam();
    const fuzz::Entry* entry = fuzz::FindEntry(c.entry);
    ASSERT_NE(entry, nullptr) << "no fuzz entry for the corpus folder " << c.entry;
    const std::string data = ReadAll(c.file);
    std::string problem;
    EXPECT_NO_THROW(problem = entry->run(data)) << c.file;
    EXPECT_EQ(problem, "") << c.file;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(CorpusFiles()), TestName);

// A renamed entry would otherwise leave its corpus silently unplayed.
TEST(CorpusLayout, EveryEntryHasFiles) {
    std::set<std::string> seen;
    for (const CorpusFile& c : CorpusFiles()) seen.insert(c.entry);
    for (const fuzz::Entry& e : fuzz::Entries())
        EXPECT_TRUE(seen.contains(e.name)) << "tests/data/fuzz/" << e.name << " is empty";
}

}  // namespace
