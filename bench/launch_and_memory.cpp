// The game as a program, side by side with the floor program (floor_window: bare SDL + OpenGL opening the same
// hidden window and swapping). Launch: how long after its process started each one's first frame was done, and
// the game's first frame that showed its splash picture (aim: that within 1.5 times the floor's first frame). Title:
// the game's peak memory once the title shows (aim: 130 MB). A long run:
// 5,400 headless frames of the counter's day, its resident memory sampled as it goes (aims: flat, so one figure
// that counts is the growth from the first quarter of the run to its end; and a peak of at most 170 MB). Each run
// gets a fresh writable folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace launch_and_memory_bench {

// A program of this build: beside this benchmark.
std::string besideMe(const std::string& program) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? program : (self.parent_path() / program).string();
}

struct Run {
    std::string output;       // what it wrote to stderr
    long peakKb = 0;          // its peak resident memory
    std::vector<long> rssKb;  // resident memory sampled while it ran
    bool ok = false;
};

// Runs a program of this build with `env` added, in a fresh writable folder, sampling its memory every
// `sampleMs` (0: none).
Run runProgram(const std::string& program, const std::vector<std::string>& env, int sampleMs) {
    Run run;
    char pattern[] = "/tmp/fornalia-launch-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home) return run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    const std::string path = besideMe(program);
    const pid_t child = fork();
    if (child < 0) {
        // No program ran: a failed run, never one read as a success with an empty status.
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
        return run;
    }
    if (child == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        setenv("FORNALIA_HOME", home, 1);
        setenv("FORNALIA_HEADLESS", "1", 1);
        for (const std::string& pair : env) putenv(const_cast<char*>(pair.c_str()));
        execl(path.c_str(), path.c_str(), "-windowed", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::thread reader([&] {
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipeFds[0], buffer, sizeof(buffer))) > 0) run.output.append(buffer, size_t(got));
    });
    int status = 0;
    struct rusage usage {};
    const std::string statusFile = "/proc/" + std::to_string(child) + "/status";
    while (true) {
        const pid_t done = wait4(child, &status, sampleMs > 0 ? WNOHANG : 0, &usage);
        if (done == child) break;
        if (done < 0) break;
        std::ifstream file(statusFile);
        for (std::string line; std::getline(file, line);)
            if (line.rfind("VmRSS:", 0) == 0) run.rssKb.push_back(std::atol(line.c_str() + 6));
        std::this_thread::sleep_for(std::chrono::milliseconds(sampleMs));
    }
    reader.join();
    close(pipeFds[0]);
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return run;
}

// The first frame's time the program printed, in ms; -1 when it printed none.
// When the run's first frame ("first frame"), or its first frame that showed a picture ("first picture"), was done;
// -1 when the run did not say.
double momentMs(const Run& run, const std::string& moment) {
    const std::string marker = "frame stats: " + moment + " ";
    const size_t at = run.output.find(marker);
    return at == std::string::npos ? -1 : std::atof(run.output.c_str() + at + marker.size());
}
double firstFrameMs(const Run& run) { return momentMs(run, "first frame"); }

void Launch(benchmark::State& state, const std::string& program) {
    double total = 0;
    for (auto _ : state) {
        const Run run = runProgram(program, {"FORNALIA_FRAMES=1", "FORNALIA_FRAME_STATS=1"}, 0);
        const double ms = firstFrameMs(run);
        if (!run.ok || ms < 0) {
            state.SkipWithError(("no first frame from " + program).c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    state.counters["first_frame_ms"] = total / double(state.iterations());
}
BENCHMARK_CAPTURE(Launch, floor, std::string("floor_window"))
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Launch, game, std::string("fornalia"))->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game's first picture over the floor's first frame, at most.
constexpr double kLaunchAim = 1.5;

// The two launches taken in turns, so both see the same load on the machine: the figure that counts is the
// game's first picture over the floor's first frame (aim: at most kLaunchAim).
void LaunchSideBySide(benchmark::State& state) {
    double floorTotal = 0, gameTotal = 0, pictureTotal = 0;
    for (auto _ : state) {
        const double floorMs =
            firstFrameMs(runProgram("floor_window", {"FORNALIA_FRAMES=1", "FORNALIA_FRAME_STATS=1"}, 0));
        // The game's first frames may show the cleared window while the splash picture goes up: it runs until
        // the picture has had time to show. The splash waits for it 30 frames and at least half a second, and a
        // run without a window makes its frames as fast as it can, so 30 frames can pass well inside that time.
        const Run game = runProgram("fornalia", {"FORNALIA_FRAMES=300", "FORNALIA_FRAME_STATS=1"}, 0);
        const double gameMs = firstFrameMs(game), pictureMs = momentMs(game, "first picture");
        if (floorMs < 0 || gameMs < 0 || pictureMs < 0) {
            state.SkipWithError("no first frame or picture");
            return;
        }
        floorTotal += floorMs;
        gameTotal += gameMs;
        pictureTotal += pictureMs;
        state.SetIterationTime(pictureMs / 1000.0);
    }
    state.counters["floor_first_frame_ms"] = floorTotal / double(state.iterations());
    state.counters["game_first_frame_ms"] = gameTotal / double(state.iterations());
    state.counters["game_first_picture_ms"] = pictureTotal / double(state.iterations());
    // The figure that counts: the game's first picture against the floor's first frame, and how far over its aim.
    const double ratio = floorTotal > 0 ? pictureTotal / floorTotal : 0;
    state.counters["game_over_floor"] = ratio;
    state.counters["aim_ratio"] = kLaunchAim;
    state.counters["over_aim_ratio"] = ratio - kLaunchAim;
}
BENCHMARK(LaunchSideBySide)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The splash's 2.2 s and the title's first seconds, at 1/60 s a frame, beside the floor program swapping as
// many frames in the same minutes: the figures that count are the game's peak against its aim and against the
// floor's.
constexpr double kTitleAimMb = 130;
constexpr double kDayAimMb = 170;

void TitlePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const Run floor = runProgram("floor_window", {"FORNALIA_FRAMES=400"}, 0);
        const Run run = runProgram("fornalia", {"FORNALIA_FRAMES=400"}, 0);
        if (!run.ok) {
            state.SkipWithError("the game did not run to the title");
            return;
        }
        const double peakMb = double(run.peakKb) / 1024.0;
        state.counters["peak_MB"] = peakMb;
        state.counters["aim_MB"] = kTitleAimMb;
        state.counters["over_aim_MB"] = peakMb - kTitleAimMb;
        if (floor.ok && floor.peakKb > 0) {
            state.counters["floor_peak_MB"] = double(floor.peakKb) / 1024.0;
            state.counters["game_over_floor"] = double(run.peakKb) / double(floor.peakKb);
        }
    }
}
BENCHMARK(TitlePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void LongHeadlessRun(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = runProgram("fornalia", {"FORNALIA_FRAMES=5400", "FORNALIA_START_SCENE=counter"}, 100);
        if (!run.ok || run.rssKb.size() < 8) {
            state.SkipWithError("the long run did not finish");
            return;
        }
        const size_t quarter = run.rssKb.size() / 4;
        const long early = *std::max_element(run.rssKb.begin(), run.rssKb.begin() + long(quarter));
        const long late = *std::max_element(run.rssKb.end() - long(quarter), run.rssKb.end());
        state.counters["rss_first_quarter_MB"] = double(early) / 1024.0;
        state.counters["rss_last_quarter_MB"] = double(late) / 1024.0;
        state.counters["growth_MB"] = double(late - early) / 1024.0;
        state.counters["peak_MB"] = double(run.peakKb) / 1024.0;
        state.counters["aim_MB"] = kDayAimMb;
        state.counters["over_aim_MB"] = double(run.peakKb) / 1024.0 - kDayAimMb;
    }
}
BENCHMARK(LongHeadlessRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace launch_and_memory_bench
