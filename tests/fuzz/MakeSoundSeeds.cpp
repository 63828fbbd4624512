// make_sound_seeds CORPUS: writes the sound seeds the content does not have into
// CORPUS/wav/ and CORPUS/ogg/: small WAV files of the other encodings and Ogg Vorbis files
// (the content has none), made with the audio tests' own writers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/AudioTestSounds.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The stream cut after its header pages (granule 0): an Ogg Vorbis file without sound.
std::vector<uint8_t> HeadersOnly(std::vector<uint8_t> ogg) {
  size_t end = 0;
  bool sound = false;
  audiotest::ForEachOggPage(ogg, [&](ogg_page& page) {
    sound = sound || ogg_page_granulepos(&page) != 0;
    if (!sound) end += static_cast<size_t>(page.header_len + page.body_len);
  });
  ogg.resize(end);
  return ogg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sound_seeds CORPUS\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  fs::create_directories(corpus / "wav");
  fs::create_directories(corpus / "ogg");

  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  audiotest::WavSpec spec;
  spec.frames = 64;
  spec.bits = 8;
  files.emplace_back("wav/made_pcm8_mono.wav", audiotest::MakeWav(spec));
  spec.bits = 24;
  spec.channels = 2;
  spec.extraChunkFirst = true;
  files.emplace_back("wav/made_pcm24_stereo_list.wav", audiotest::MakeWav(spec));
  spec = {};
  spec.frames = 64;
  spec.encoding = 3;
  spec.bits = 32;
  files.emplace_back("wav/made_float_mono.wav", audiotest::MakeWav(spec));

  const std::vector<uint8_t> mono = audiotest::MakeOggVorbis(22050, 1, 2000);
  const std::vector<uint8_t> stereo = audiotest::MakeOggVorbis(44100, 2, 1500);
  std::vector<uint8_t> chained = mono;
  chained.insert(chained.end(), stereo.begin(), stereo.end());
  files.emplace_back("ogg/made_mono_22050.ogg", mono);
  files.emplace_back("ogg/made_stereo_44100.ogg", stereo);
  files.emplace_back("ogg/made_chained.ogg", chained);
  files.emplace_back("ogg/made_headers_only.ogg", HeadersOnly(mono));

  for (const auto& [name, bytes] : files) {
    if (bytes.empty() || !Write(corpus / name, bytes)) {
      std::fprintf(stderr, "make_sound_seeds: cannot write %s\n", (corpus / name).string().c_str());
      return 1;
    }
  }
  return 0;
}
