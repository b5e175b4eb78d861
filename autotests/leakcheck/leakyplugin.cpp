// A library that is loaded at run time and unloaded again, as the graphics stack's are, and
// that leaks on purpose. Built like a system library: no sanitizer of its own, no debug
// information, so LeakSanitizer can only name it by its file.
#include <cstdlib>

namespace {
void* volatile keptBlock = nullptr;
void* volatile lostBlock = nullptr;
} // namespace

extern "C" {

// A block that only the library's own variable points to: reachable while the library is
// loaded, lost once it is unloaded.
void leakyplugin_keep() {
    keptBlock = std::malloc(96);
}

// A block nothing points to any more: a real leak of the library's.
void leakyplugin_leak() {
    lostBlock = std::realloc(nullptr, 128);
    lostBlock = nullptr;
}
}
