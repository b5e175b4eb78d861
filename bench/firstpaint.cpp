// Preloaded into a program under test (LD_PRELOAD): the moment the program's first pixels
// reach the X server, it writes that moment (CLOCK_MONOTONIC, nanoseconds) to standard
// output, with the moment its libraries were loaded, and ends the process. Qt's xcb backing store
// puts its image on the window with MIT-SHM (xcb_shm_put_image) or, without shared memory, through
// a pixmap (xcb_copy_area); both are caught here, so any Qt program is timed the same way without
// touching its code.
//
// With KAVEX_BENCH_SMAPS=<file> set, the shim also writes the process's resident memory by
// mapping to that file before it ends; the footprint bench compares it with Kavex's.
#include "smaps.h"

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
std::atomic<bool> painted{false};

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// When the program's libraries are loaded and linked, just before its own code starts.
const long long loaded = nowNs();

void firstPaint(xcb_connection_t* c) {
    if (painted.exchange(true))
        return;
    // A round trip: once its reply is back, the server has drawn the image.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const long long now = nowNs();
    if (const char* path = getenv("KAVEX_BENCH_SMAPS"))
        kavexbench::writeSmaps(path);
    char line[64];
    const int n = snprintf(line, sizeof line, "paint %lld loaded %lld\n", now, loaded);
    if (write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n)
        _exit(3);
    _exit(0);
}

// The real function. Qt's xcb plugin is opened with its libraries kept local, so they may
// not be in the global scope that RTLD_NEXT searches; then ask the library itself.
template <class F> F real(const char* library, const char* name) {
    if (void* next = dlsym(RTLD_NEXT, name))
        return reinterpret_cast<F>(next);
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        handle = dlopen(library, RTLD_LAZY);
    void* found = handle ? dlsym(handle, name) : nullptr;
    if (!found) {
        fprintf(stderr, "firstpaint: no %s in %s\n", name, library);
        _exit(4);
    }
    return reinterpret_cast<F>(found);
}
} // namespace

extern "C" {

// As declared in <xcb/shm.h>, which only libxcb-shm0-dev carries.
using xcb_shm_seg_t = uint32_t;

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, xcb_shm_seg_t shmseg, uint32_t offset) {
    using Fn = decltype(&xcb_shm_put_image);
    static const Fn next = real<Fn>("libxcb-shm.so.0", "xcb_shm_put_image");
    const xcb_void_cookie_t cookie =
        next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
             dst_y, depth, format, send_event, shmseg, offset);
    firstPaint(c);
    return cookie;
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst,
                                xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x,
                                int16_t dst_y, uint16_t width, uint16_t height) {
    using Fn = decltype(&xcb_copy_area);
    static const Fn next = real<Fn>("libxcb.so.1", "xcb_copy_area");
    const xcb_void_cookie_t cookie =
        next(c, src, dst, gc, src_x, src_y, dst_x, dst_y, width, height);
    firstPaint(c);
    return cookie;
}
}
