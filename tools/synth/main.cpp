// tavlin_synth <output folder>: renders the game's audio clips and writes them there as WAV files.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/WavFile.h"
#include "tools/synth/lib/GameClips.h"

// Renders every clip, encodes it and writes it under its own name, replacing a file already there.
// Exit code 2 means wrong arguments and 1 a folder or file error. The first file that fails ends
// the run, leaving the clips written before it in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavlin_synth <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& clip : Tavlin::Synth::AllGameClips()) {
        const auto bytes = Engine::WavFile::Encode(clip.Sound);
        const auto path = folder / (clip.Name + ".wav");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also ends up here, because the stream stays in its failed state through
        // the write.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", path.string().c_str(), clip.Sound.LengthSeconds());
    }
    return 0;
}
