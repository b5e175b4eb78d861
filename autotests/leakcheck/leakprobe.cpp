// Loads a library, has it do what its arguments say, unloads it, and ends; LeakSanitizer
// then gives its verdict on the whole run in the exit status.
//   leakprobe LIBRARY [keep] [leak] [own-leak]
//     keep      the library keeps a block in its own variable
//     leak      the library leaks a block
//     own-leak  this program leaks a block in its own code
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {
void* volatile lostBlock = nullptr;

__attribute__((noinline)) void leakInOwnCode() {
    lostBlock = new char[64];
    lostBlock = nullptr;
}

bool callInto(void* library, const char* function) {
    auto* call = reinterpret_cast<void (*)()>(dlsym(library, function));
    if (!call) {
        std::fprintf(stderr, "leakprobe: %s\n", dlerror());
        return false;
    }
    call();
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: leakprobe LIBRARY [keep] [leak] [own-leak]\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "leakprobe: %s\n", dlerror());
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "keep") == 0) {
            if (!callInto(library, "leakyplugin_keep"))
                return 2;
        } else if (std::strcmp(argv[i], "leak") == 0) {
            if (!callInto(library, "leakyplugin_leak"))
                return 2;
        } else if (std::strcmp(argv[i], "own-leak") == 0) {
            leakInOwnCode();
        } else {
            std::fprintf(stderr, "leakprobe: unknown action %s\n", argv[i]);
            return 2;
        }
    }
    if (dlclose(library) != 0) {
        std::fprintf(stderr, "leakprobe: %s\n", dlerror());
        return 2;
    }
    return 0;
}
