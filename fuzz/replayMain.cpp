// SPDX-License-Identifier: MIT
// replayMain.cpp -- runs a fuzz target over saved inputs without libFuzzer: the regression check
// of every finding, in any build
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// The fuzzers' own limit (-timeout=5): an input that runs longer counts as a hang, here as there.
// Every committed input runs in milliseconds; the margin covers a slow sanitizer build.
constexpr unsigned kInputSeconds = 5;

void onHang(int) {
    constexpr char kMessage[] = "the input ran longer than 5 s: a hang\n";
    (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

// The files named on the command line, a folder standing for every regular file in it (sorted, so
// runs are repeatable). False when a name is neither.
bool collectInputs(const char* name, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(name, error)) {
        inputs.emplace_back(name);
        return true;
    }
    if (!fs::is_directory(name, error))
        return false;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(name, error))
        if (entry.is_regular_file(error))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

// The whole file in a buffer of exactly its size, so that a read one byte past the input is past
// the allocation too (and the address sanitizer sees it).
bool runInput(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
    std::fflush(stdout); // the name is out before a crash in the target
    alarm(kInputSeconds);
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    alarm(0);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    std::signal(SIGALRM, onHang);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
        if (!collectInputs(argv[i], inputs)) {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    for (const fs::path& input : inputs)
        if (!runInput(input)) {
            std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
            return 1;
        }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
