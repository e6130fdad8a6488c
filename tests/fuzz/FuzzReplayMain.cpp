// Runs a fuzz entry point over the files of its seed corpus, and over a
// fixed set of pseudo-random inputs, when the build has no libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Stands in for the fuzzing engine: main gathers files from its arguments, runs each one
// unchanged, and keeps its bytes as a seed. Only when all files have run does it feed altered
// copies of those seeds to the same entry point. A failing check aborts inside the entry point, so
// reaching the final count means that nothing failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void runFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

void runMutations(const std::vector<std::vector<uint8_t>>& seeds)
{
    // The fixed seed repeats the same changes on each run, provided the files come in the same
    // order, which directory iteration does not promise.
    std::mt19937 random(12345);
    for (const auto& seed : seeds) {
        for (int round = 0; round < 200; ++round) {
            std::vector<uint8_t> bytes = seed;
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips && !bytes.empty(); ++i)
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            // Rounds 0, 10, up to 190 also cut the input to a random shorter length, possibly
            // zero; the emptiness test keeps the modulo from dividing by zero.
            if (round % 10 == 0 && !bytes.empty())
                bytes.resize(random() % bytes.size());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path root(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(root)) {
            for (const auto& entry : std::filesystem::directory_iterator(root))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (std::filesystem::exists(root)) {
            files.push_back(root);
        }
        for (const auto& file : files) {
            runFile(file);
            std::ifstream in(file, std::ios::binary);
            seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    runMutations(seeds);
    std::printf("replayed %zu seed files\n", seeds.size());
    return 0;
}
