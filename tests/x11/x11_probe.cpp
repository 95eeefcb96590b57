// A small X11 helper for the test of the real binary: counts the colours in a
// part of a window (text drawn there shows as more than one), and asks a window
// to close the way a window manager's close button does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

int usage()
{
    std::fputs("usage: x11_probe colours WINDOW X Y WIDTH HEIGHT\n"
               "       x11_probe close WINDOW\n",
               stderr);
    return 2;
}

int countColours(Display* display, Window window, int x, int y, unsigned width, unsigned height)
{
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fputs("x11_probe: cannot read the window's pixels\n", stderr);
        return 1;
    }
    std::set<unsigned long> colours;
    for (int row = 0; row < static_cast<int>(height); ++row) {
        for (int col = 0; col < static_cast<int>(width); ++col)
            colours.insert(XGetPixel(image, col, row));
    }
    XDestroyImage(image);
    std::printf("%zu\n", colours.size());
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
    if (command == "colours" && argc == 7) {
        result = countColours(display, window, std::atoi(argv[3]), std::atoi(argv[4]),
                              static_cast<unsigned>(std::atoi(argv[5])), static_cast<unsigned>(std::atoi(argv[6])));
    } else if (command == "close" && argc == 3) {
        result = askToClose(display, window);
    } else {
        result = usage();
    }
    XCloseDisplay(display);
    return result;
}
