// SPDX-License-Identifier: MIT
// What one zero-wait ReadWaiting costs the poll tick, against a bare read() of the same
// pty in the same run: with nothing queued and with a tick's worth (480 bytes) queued.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <vector>

#include "BlockSerial.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 7;
constexpr int kEmptyCalls = 20000;
constexpr int kQueuedCalls = 3000;
constexpr int kTickBytes = 480;

// Bare reads until the line is empty, as a minimal reader would do it.
size_t BareRead(int fd) {
    char buffer[4096];
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return total;
        total += size_t(n);
    }
}

// Median over rounds of the mean nanoseconds per call; fill() runs untimed before each.
template <typename Fill, typename Call>
double Measure(int calls, Fill fill, Call call) {
    std::vector<double> rounds;
    for (int r = 0; r < kRounds; ++r) {
        Clock::duration spent{};
        for (int i = 0; i < calls; ++i) {
            fill();
            const auto start = Clock::now();
            call();
            spent += Clock::now() - start;
        }
        rounds.push_back(std::chrono::duration<double, std::nano>(spent).count() / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int main() {
    int master = -1, slave = -1;
    char name[PATH_MAX] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    TBlockSerial serial;
    serial.OpenPort(name);
    serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
    if (serial.ErrorCode() != 0) {
        std::fprintf(stderr, "open %s: %s\n", name, serial.ErrorText().constData());
        return 1;
    }
    // The bare reader uses the pty's other slave descriptor, set up the same way.
    ::fcntl(slave, F_SETFL, ::fcntl(slave, F_GETFL) | O_NONBLOCK);

    const char chunk[kTickBytes] = {'x'};
    auto nothing = [] {};
    auto queue = [&] {
        if (::write(master, chunk, sizeof chunk) != kTickBytes)
            std::abort();
    };
    size_t got = 0;
    auto bare = [&] { got += BareRead(slave); };
    auto ours = [&] { got += size_t(serial.ReadWaiting(0).size()); };

    const double bareEmpty = Measure(kEmptyCalls, nothing, bare);
    const double oursEmpty = Measure(kEmptyCalls, nothing, ours);
    got = 0;
    const double bareQueued = Measure(kQueuedCalls, queue, bare);
    const double oursQueued = Measure(kQueuedCalls, queue, ours);
    if (got != size_t(2) * kRounds * kQueuedCalls * kTickBytes) {
        std::fprintf(stderr, "lost bytes: %zu\n", got);
        return 1;
    }

    std::printf("%-28s %10s %10s %8s\n", "ReadWaiting(0) on a pty", "bare ns", "ours ns", "ratio");
    std::printf("%-28s %10.0f %10.0f %8.2f\n", "nothing queued", bareEmpty, oursEmpty,
                oursEmpty / bareEmpty);
    std::printf("%-28s %10.0f %10.0f %8.2f\n", "480 bytes queued", bareQueued, oursQueued,
                oursQueued / bareQueued);
    ::close(master);
    ::close(slave);
    return 0;
}
