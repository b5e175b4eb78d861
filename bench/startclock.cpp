// Start-up clock: time from process start to first paint for several programs, run in
// alternation (round r starts with program r mod n) so that a busy moment of a shared
// machine falls on all of them alike. Each program runs with the firstpaint shim
// preloaded, which reports when its first pixels reached the X server and ends it.
//
//   startclock [--runs N] [--warmup W] [--csv FILE] SHIM PROGRAM...
//
// A PROGRAM may start with NAME=VALUE words that it runs with, as env(1) takes them:
// "XDG_CURRENT_DESKTOP=GNOME build/kavex".
//
// Prints one line per program: median, quartiles, and the ratio of its median to the
// first program's (the floor).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Start {
    double paint = -1;  // ms from spawn to first paint; negative when it did not paint
    double linked = -1; // ms from spawn to its libraries loaded (its own code about to run)
};

// A program's NAME=VALUE words, then its path.
std::vector<std::string> words(const std::string& program) {
    std::vector<std::string> all;
    size_t from = 0;
    while (from <= program.size()) {
        const size_t to = std::min(program.find(' ', from), program.size());
        if (to > from)
            all.push_back(program.substr(from, to - from));
        from = to + 1;
    }
    return all;
}

// How a program is named in the table: its settings and the last part of its path.
std::string label(const std::string& program) {
    std::vector<std::string> all = words(program);
    std::string name = all.back().substr(all.back().rfind('/') + 1);
    for (size_t w = all.size() - 1; w-- > 0;)
        name = all[w] + ' ' + name;
    return name;
}

// Runs one program with the shim and times it; gives up after ten seconds.
Start startToPaint(const std::string& shim, const std::string& program) {
    std::vector<std::string> settings = words(program);
    std::string path = settings.back();
    settings.pop_back();
    settings.push_back("LD_PRELOAD=" + shim);
    const auto isSet = [&settings](const char* entry) {
        return std::any_of(settings.begin(), settings.end(), [entry](const std::string& s) {
            return strncmp(entry, s.c_str(), s.find('=') + 1) == 0;
        });
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!isSet(*e))
            env.emplace_back(*e);
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {path.data(), nullptr};

    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    const long long start = nowNs();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        close(out[0]);
        fprintf(stderr, "startclock: cannot start %s: %s\n", program.c_str(), strerror(error));
        return {};
    }

    std::string text;
    char buffer[256];
    pollfd waiting{out[0], POLLIN, 0};
    const long long deadline = start + 10'000'000'000LL;
    while (text.find('\n') == std::string::npos) {
        const long long left = (deadline - nowNs()) / 1'000'000;
        if (left <= 0 || poll(&waiting, 1, static_cast<int>(left)) <= 0)
            break;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    kill(pid, SIGKILL); // normally gone already
    waitpid(pid, nullptr, 0);

    long long painted = 0, loaded = 0;
    if (sscanf(text.c_str(), "paint %lld loaded %lld", &painted, &loaded) != 2) {
        fprintf(stderr, "startclock: %s did not paint\n", program.c_str());
        return {};
    }
    return {static_cast<double>(painted - start) / 1e6, static_cast<double>(loaded - start) / 1e6};
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 40, warmup = 3;
    std::string csv;
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    for (; i + 1 < args.size() && args[i].rfind("--", 0) == 0; i += 2) {
        if (args[i] == "--runs")
            runs = std::atoi(args[i + 1].c_str());
        else if (args[i] == "--warmup")
            warmup = std::atoi(args[i + 1].c_str());
        else if (args[i] == "--csv")
            csv = args[i + 1];
    }
    if (args.size() < i + 2 || runs < 1) {
        fprintf(stderr, "usage: startclock [--runs N] [--warmup W] [--csv FILE] SHIM PROGRAM...\n");
        return 2;
    }
    const std::string shim = args[i];
    const std::vector<std::string> programs(args.begin() + static_cast<long>(i) + 1, args.end());
    const size_t n = programs.size();

    for (int w = 0; w < warmup; ++w)
        for (const std::string& program : programs)
            if (startToPaint(shim, program).paint < 0)
                return 1;

    std::vector<std::vector<double>> times(n), linked(n), ratios(n);
    std::ofstream table;
    if (!csv.empty()) {
        table.open(csv);
        table << "round,program,paint_ms,linked_ms\n";
    }
    for (int round = 0; round < runs; ++round) {
        for (size_t k = 0; k < n; ++k) {
            const size_t p = (static_cast<size_t>(round) + k) % n;
            const Start s = startToPaint(shim, programs[p]);
            if (s.paint < 0)
                return 1;
            times[p].push_back(s.paint);
            linked[p].push_back(s.linked);
            if (table.is_open())
                table << round << ',' << programs[p] << ',' << s.paint << ',' << s.linked << '\n';
        }
        // Each program's time over the floor's in the same round.
        for (size_t p = 0; p < n; ++p)
            ratios[p].push_back(times[p].back() / times[0].back());
    }

    const double floor = quantile(times[0], 0.5);
    size_t width = 17;
    for (const std::string& program : programs)
        width = std::max(width, label(program).size());
    printf("%-*s %9s %9s %9s %11s %7s %13s\n", static_cast<int>(width), "program", "median", "p25",
           "p75", "loaded at", "ratio", "paired ratio");
    for (size_t p = 0; p < n; ++p) {
        const double median = quantile(times[p], 0.5);
        printf("%-*s %6.2f ms %6.2f ms %6.2f ms %8.2f ms %7.3f %13.3f\n", static_cast<int>(width),
               label(programs[p]).c_str(), median, quantile(times[p], 0.25),
               quantile(times[p], 0.75), quantile(linked[p], 0.5), median / floor,
               quantile(ratios[p], 0.5));
    }
    printf("(%d alternating runs each; medians; \"loaded at\": libraries linked, own code about "
           "to run; paired ratio: median of per-round ratios to the floor)\n",
           runs);
    return 0;
}
