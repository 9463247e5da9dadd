// Runs a fuzz target without libFuzzer: every file of the seed corpus, then a
// fixed number of deterministic mutations of them. Used by the regular test
// suite (and so under the sanitizers); real fuzzing builds with clang and
// -DTIDELORN_FUZZ=ON instead.
// Usage: DRIVER CORPUS_DIR [ITERATIONS]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [ITERATIONS]\n", argv[0]);
    return 64;
  }
  long iterations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20000;
  std::vector<std::string> seeds;
  for (auto& e : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream f(e.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  if (seeds.empty()) seeds.emplace_back();
  for (auto& s : seeds)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  uint64_t x = 0x9E3779B97F4A7C15ull;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  const char kBytes[] = ",-0123456789 {}[]\":.e+\n\x00\xff";
  for (long i = 0; i < iterations; ++i) {
    std::string s = seeds[next() % seeds.size()];
    int edits = 1 + static_cast<int>(next() % 6);
    for (int k = 0; k < edits; ++k) {
      size_t pos = s.empty() ? 0 : next() % (s.size() + 1);
      char c = (next() % 3 == 0) ? static_cast<char>(next() & 0xff)
                                 : kBytes[next() % (sizeof kBytes - 1)];
      switch (next() % 3) {
        case 0:
          s.insert(s.begin() + static_cast<long>(pos), c);
          break;
        case 1:
          if (pos < s.size()) s[pos] = c;
          break;
        default:
          if (pos < s.size()) s.erase(pos, 1 + next() % 4);
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }
  std::printf("%ld inputs ran without a fault\n", iterations + static_cast<long>(seeds.size()));
  return 0;
}
