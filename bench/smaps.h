#pragma once
// Resident memory of this process, summed by what it is: each shared library, font files,
// heap, window images in shared memory. Both sides of the footprint bench write it the same
// way, so the difference between them can be named.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace kavexbench {

inline std::string kindOf(const char* name) {
    const std::string path(name);
    if (path.empty() || path == "[heap]" || path.rfind("[anon", 0) == 0)
        return "heap and anonymous";
    if (path.rfind("/SYSV", 0) == 0)
        return "window images (shared memory)";
    if (path.find("fontconfig") != std::string::npos && path.find(".cache") != std::string::npos)
        return "fontconfig cache";
    for (const char* font : {".ttf", ".otf", ".pfb", ".ttc"})
        if (path.size() > 4 && path.compare(path.size() - 4, 4, font) == 0)
            return "font files";
    if (path[0] == '[')
        return path; // [stack], [vdso], ...
    const std::string base = path.substr(path.rfind('/') + 1);
    if (base.find(".so") != std::string::npos)
        return base.substr(0, base.find(".so") + 3);
    return base;
}

// Writes "kind<TAB>kB" lines, one per kind, to the file at path.
inline void writeSmaps(const char* path) {
    FILE* in = fopen("/proc/self/smaps", "r");
    if (!in)
        return;
    std::map<std::string, long> kb;
    char line[4096];
    std::string current;
    while (fgets(line, sizeof line, in)) {
        unsigned long from = 0, to = 0;
        char name[4096] = "";
        if (sscanf(line, "%lx-%lx %*s %*s %*s %*s %4095[^\n]", &from, &to, name) >= 2 &&
            strchr(line, '-') < strchr(line, ' ')) {
            const char* start = name;
            while (*start == ' ')
                ++start;
            current = kindOf(start);
            continue;
        }
        long value = 0;
        if (sscanf(line, "Rss: %ld kB", &value) == 1)
            kb[current] += value;
    }
    fclose(in);
    if (FILE* out = fopen(path, "w")) {
        for (const auto& [kind, value] : kb)
            if (value > 0)
                fprintf(out, "%s\t%ld\n", kind.c_str(), value);
        fclose(out);
    }
}

} // namespace kavexbench
