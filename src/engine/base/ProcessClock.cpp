#include "engine/base/ProcessClock.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {

double millisecondsSinceProcessStart() {
    FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return 0;
    char buffer[1024] = {};
    const size_t read = std::fread(buffer, 1, sizeof(buffer) - 1, stat);
    std::fclose(stat);
    buffer[read] = '\0';
    // The fields after the program's name (which may hold blanks) start after its closing parenthesis;
    // the start time is field 22, the 20th after it, in clock ticks since boot.
    const char* at = std::strrchr(buffer, ')');
    if (!at) return 0;
    unsigned long long startTicks = 0;
    int field = 2;
    for (const char* p = at + 1; *p && field < 22; ++p) {
        if (*p == ' ' && ++field == 22) startTicks = std::strtoull(p + 1, nullptr, 10);
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    struct timespec now;
    if (startTicks == 0 || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double sinceBoot = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return sinceBoot - double(startTicks) * 1000.0 / double(ticksPerSecond);
}

}  // namespace engine
