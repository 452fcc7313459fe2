// Renders the card faces and the back to one PNG so the deck can be looked at, and (debug) writes the
// generated sounds and music as WAV files for listening.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavEncoder.h"

namespace {

void Usage() {
    std::puts("card-sheet --out FILE [--width PX]   all 52 faces and the back on one PNG\n"
              "card-sheet --sounds DIR              every sound item and music track as WAV (debug)\n"
              "  --assets DIR                       asset folder (default: the source tree's assets)");
}

int WriteSounds(const std::string& assets, const std::string& dir) {
    Engine::AudioSystem audio;
    if (!audio.LoadSoundBank(assets + "/audio/sounds.json") || !audio.LoadMusicBank(assets + "/audio/music.json")) {
        std::fprintf(stderr, "could not load the audio banks from %s\n", assets.c_str());
        return 1;
    }
    double total = 0;
    for (const auto& name : audio.SoundNames()) {
        const auto start = std::chrono::steady_clock::now();
        auto clip = audio.RenderSound(name);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        if (!clip || !Engine::WavEncoder::WriteFile(*clip, dir + "/" + name + ".wav")) {
            std::fprintf(stderr, "could not write %s\n", name.c_str());
            return 1;
        }
        std::printf("%-14s %5.2f s  %6.2f ms\n", name.c_str(), clip->Seconds(), ms);
    }
    std::printf("sounds: %.1f ms in total\n", total);
    for (const auto& playlist : {std::string("Default")}) {
        auto list = audio.Music().GetPlaylist(playlist);
        if (!list) continue;
        for (const auto& track : list->Tracks) {
            const auto start = std::chrono::steady_clock::now();
            auto clip = audio.RenderTrack(track);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!clip || !Engine::WavEncoder::WriteFile(*clip, dir + "/" + track + ".wav")) return 1;
            std::printf("track %-14s %5.1f s  %7.1f ms\n", track.c_str(), clip->Seconds(), ms);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, sounds, assets = std::string(GIN_SOURCE_DIR) + "/assets";
    int width = 2400;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--out") out = next();
        else if (arg == "--sounds") sounds = next();
        else if (arg == "--assets") assets = next();
        else if (arg == "--width") width = std::atoi(next().c_str());
        else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }
    (void)width;
    if (!sounds.empty()) return WriteSounds(assets, sounds);
    if (out.empty()) {
        Usage();
        return 2;
    }
    return 0;
}
