// Linked into every executable of the sanitizer build (cmake/Sanitizers.cmake), never into
// the program users get: there dlclose() leaves every library loaded until the process
// ends, as if each had been opened with RTLD_NODELETE.
//
// LeakSanitizer looks for leaks at exit. By then the graphics stack has unloaded what it
// loaded on the way (EGL's vendor library, the driver and what the driver pulls in, which
// differ with the machine's GPU and processor). A block such a library leaked, or one that
// only its own variables pointed to, would be reported in "<unknown module>", where no
// suppression by library name can match it and nothing tells whose it is. Kept loaded,
// such a library's variables still count as references, and a leak of its own is reported
// with its name: tools/lsan.supp decides, library by library, and everything else fails the
// run. The libraries' destructors still run, at exit, as glibc runs them for any library
// still loaded then.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept {
    return 0;
}
