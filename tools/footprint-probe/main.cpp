// footprint-probe: starts a program on the current X display and prints its process id and, in
// milliseconds since the start, when its window (found by title) was first mapped and when the
// window first showed more than one colour. The program is left running. Used by scripts/footprint.
//   footprint-probe [--title TITLE] [--timeout-ms MS] [--save FILE.ppm --save-after-ms MS] -- PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool HasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        const bool same = title == name;
        XFree(name);
        return same;
    }
    return false;
}

Window Find(Display* display, Window root, const std::string& title) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        if (HasTitle(display, children[i], title)) found = children[i];
        else found = Find(display, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool Mapped(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// More than one colour in a coarse grid over the window.
bool HasContent(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 2 || attributes.height < 2) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < attributes.height && !varied; y += 8)
        for (int x = 0; x < attributes.width && !varied; x += 8)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

// Windows come and go while the tree is walked (the program makes short-lived ones): ignore the errors.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv) {
    std::string title = "Gin Rummy";
    long long timeoutMs = 10000;
    long long saveAfterMs = -1;
    std::string savePath;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) break;
        if (option == "--title") title = argv[i + 1];
        else if (option == "--timeout-ms") timeoutMs = std::atoll(argv[i + 1]);
        else if (option == "--save-after-ms") saveAfterMs = std::atoll(argv[i + 1]);
        else if (option == "--save") savePath = argv[i + 1];
    }
    if (i >= argc - 1) {
        std::fprintf(stderr, "usage: footprint-probe [--title TITLE] [--timeout-ms MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    std::vector<char*> command(argv + i + 1, argv + argc);
    command.push_back(nullptr);
    const long long start = NowNs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command.data());
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(child));
    std::fflush(stdout);
    Display* display = nullptr;
    while ((display = XOpenDisplay(nullptr)) == nullptr) {
        if ((NowNs() - start) / 1000000 > timeoutMs) return 1;
        timespec pause{0, 2000000};
        nanosleep(&pause, nullptr);
    }
    XSetErrorHandler(&IgnoreErrors);
    long long mapped = -1, content = -1;
    Window window = 0;
    while ((NowNs() - start) / 1000000 <= timeoutMs) {
        if (window == 0) window = Find(display, DefaultRootWindow(display), title);
        // The program may replace its first window (a renderer that needs other visuals makes a new
        // one): a window that is gone is looked for again.
        XWindowAttributes check{};
        if (window != 0 && !XGetWindowAttributes(display, window, &check)) window = 0;
        if (window != 0 && mapped < 0 && Mapped(display, window)) mapped = (NowNs() - start) / 1000000;
        if (mapped >= 0 && HasContent(display, window)) {
            content = (NowNs() - start) / 1000000;
            break;
        }
        XSync(display, False);
        timespec pause{0, 2000000};
        nanosleep(&pause, nullptr);
    }
    std::printf("window_ms %lld\ncontent_ms %lld\n", mapped, content);
    if (!savePath.empty() && window != 0) {
        // The window's picture at that moment, as a binary PPM (for looking at, not for the figures).
        while ((NowNs() - start) / 1000000 < saveAfterMs) {
            timespec pause{0, 5000000};
            nanosleep(&pause, nullptr);
        }
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes)) {
            if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
                if (FILE* out = std::fopen(savePath.c_str(), "wb")) {
                    std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
                    for (int y = 0; y < attributes.height; ++y)
                        for (int x = 0; x < attributes.width; ++x) {
                            const unsigned long p = XGetPixel(image, x, y);
                            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                                          static_cast<unsigned char>(p)};
                            std::fwrite(rgb, 1, 3, out);
                        }
                    std::fclose(out);
                }
                XDestroyImage(image);
            }
        }
    }
    XCloseDisplay(display);
    return content >= 0 ? 0 : 1;
}
