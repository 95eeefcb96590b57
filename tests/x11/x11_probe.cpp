// A small X11 helper for the tests of the real binary: counts the colours in a
// part of a window (text drawn there shows as more than one), sums up its
// pixels to compare two pictures of it, tells the colour of one pixel, and asks
// a window to close the way a window manager's close button does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

int usage()
{
    std::fputs("usage: x11_probe colours WINDOW X Y WIDTH HEIGHT\n"
               "       x11_probe digest WINDOW X Y WIDTH HEIGHT\n"
               "       x11_probe pixel WINDOW X Y\n"
               "       x11_probe close WINDOW\n",
               stderr);
    return 2;
}

// Calls `take` with every pixel of the part, row by row.
template <typename Take>
bool readPixels(Display* display, Window window, int x, int y, unsigned width, unsigned height, Take take)
{
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fputs("x11_probe: cannot read the window's pixels\n", stderr);
        return false;
    }
    for (int row = 0; row < static_cast<int>(height); ++row) {
        for (int col = 0; col < static_cast<int>(width); ++col)
            take(XGetPixel(image, col, row));
    }
    XDestroyImage(image);
    return true;
}

int countColours(Display* display, Window window, int x, int y, unsigned width, unsigned height)
{
    std::set<unsigned long> colours;
    if (!readPixels(display, window, x, y, width, height, [&](unsigned long pixel) { colours.insert(pixel); }))
        return 1;
    std::printf("%zu\n", colours.size());
    return 0;
}

// FNV-1a over the pixels in order: equal pictures give equal sums.
int digest(Display* display, Window window, int x, int y, unsigned width, unsigned height)
{
    std::uint64_t sum = 14695981039346656037ULL;
    const bool read = readPixels(display, window, x, y, width, height, [&](unsigned long pixel) {
        for (int byte = 0; byte < 4; ++byte) {
            sum ^= (pixel >> (8 * byte)) & 0xffU;
            sum *= 1099511628211ULL;
        }
    });
    if (!read)
        return 1;
    std::printf("%016llx\n", static_cast<unsigned long long>(sum));
    return 0;
}

int askToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    const Window window = std::strtoul(argv[2], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("x11_probe: no display\n", stderr);
        return 1;
    }
    int result = 0;
    if ((command == "colours" || command == "digest") && argc == 7) {
        const auto read = command == "colours" ? countColours : digest;
        result = read(display, window, std::atoi(argv[3]), std::atoi(argv[4]), static_cast<unsigned>(std::atoi(argv[5])),
                      static_cast<unsigned>(std::atoi(argv[6])));
    } else if (command == "pixel" && argc == 5) {
        result = readPixels(display, window, std::atoi(argv[3]), std::atoi(argv[4]), 1, 1,
                            [](unsigned long pixel) { std::printf("%06lx\n", pixel); })
                     ? 0
                     : 1;
    } else if (command == "close" && argc == 3) {
        result = askToClose(display, window);
    } else {
        result = usage();
    }
    XCloseDisplay(display);
    return result;
}
