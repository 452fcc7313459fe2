// Writes whole-number preferences into a preference store, the way the game itself stores them, so a
// script can start the game as a returning player (past the consent and the tutorial, for example).
//   prefs-set FILE KEY=VALUE...
#include "engine/platform/PreferenceStore.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: prefs-set FILE KEY=VALUE...\n");
        return 2;
    }
    Engine::PreferenceStore store;
    if (!store.Open(argv[1])) {
        std::fprintf(stderr, "prefs-set: %s: %s\n", argv[1], store.FailureReason().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view pair = argv[i];
        const auto equals = pair.find('=');
        int value = 0;
        const char* first = equals == std::string_view::npos ? nullptr : pair.data() + equals + 1;
        const char* last = pair.data() + pair.size();
        if (first == nullptr || equals == 0 || std::from_chars(first, last, value).ptr != last || first == last) {
            std::fprintf(stderr, "prefs-set: not KEY=NUMBER: %s\n", argv[i]);
            return 2;
        }
        if (!store.SetInt(pair.substr(0, equals), value)) {
            std::fprintf(stderr, "prefs-set: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return store.Save() ? 0 : 1;
}
