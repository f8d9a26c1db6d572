// Writes the default alarm sound, the chime, as a 16-bit mono WAV file.
// Usage: quorvel_make_chime OUTPUT.wav

#include "tools/Chime.h"
#include "tools/WaveFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argc > 0 ? argv[0] : "quorvel_make_chime");
        return 2;
    }
    const std::string path = argv[1];
    // Written beside the target and renamed, so an interrupted build never leaves half a sound.
    const std::string partial = path + ".part";
    if (!WriteWholeFile(partial, WaveFileBytes(1, kChimeSampleRate, SynthesiseChime()))) {
        std::fprintf(stderr, "cannot write %s\n", partial.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
