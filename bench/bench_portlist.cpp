// SPDX-License-Identifier: MIT
// What the sysfs lister's scan costs the poll tick on this machine's /sys, against the
// same scan done with plain path lookups in the same run: each entry's `type` read and
// `device` link looked up through its class link, class/tty kept open and virtual ttys
// known by their inodes as the lister does. Both hot (called back to back) and after a
// sleep (cold caches, as a tick meets them), in CPU time of the calling thread.
#include <QByteArray>
#include <QByteArrayList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PortList.h"

namespace {

constexpr int kRounds = 7;
constexpr int kHotCalls = 2000;
constexpr int kColdCalls = 60;
constexpr auto kColdSleep = std::chrono::milliseconds(50);

double ThreadCpuNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// The baseline: the lister's scan with a plain lookup along each class link.
class TPlainLister {
public:
    TPlainLister() : m_classFd(::open("/sys/class/tty", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~TPlainLister() {
        if (m_classFd >= 0)
            ::close(m_classFd);
    }
    TPlainLister(const TPlainLister &) = delete;
    TPlainLister &operator=(const TPlainLister &) = delete;

    QByteArrayList PortNames() {
        if (m_classFd < 0 || ::lseek(m_classFd, 0, SEEK_SET) != 0)
            return {};
        QByteArrayList names;
        std::vector<quint64> virtualTtys;
        QByteArray path;
        alignas(dirent64) char buffer[16384];
        for (ssize_t filled; (filled = ::getdents64(m_classFd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < filled;) {
                const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
                at += entry->d_reclen;
                const char *name = entry->d_name;
                if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0 || entry->d_type == DT_REG)
                    continue;
                if (std::binary_search(m_virtualTtys.begin(), m_virtualTtys.end(),
                                       quint64(entry->d_ino)) ||
                    IsVirtual(name)) {
                    virtualTtys.push_back(entry->d_ino);
                    continue;
                }
                path = name;
                path.append("/type");
                if (Unused(path))
                    continue;
                path.chop(4);
                path.append("device");
                struct stat st {};
                if (::fstatat(m_classFd, path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                names.append("/dev/" + QByteArray(name).replace('!', '/'));
            }
        }
        std::sort(virtualTtys.begin(), virtualTtys.end());
        m_virtualTtys = std::move(virtualTtys);
        std::sort(names.begin(), names.end(), NaturalLess);
        return names;
    }

private:
    bool IsVirtual(const char *name) const {
        char target[512];
        const ssize_t length = ::readlinkat(m_classFd, name, target, sizeof target);
        return length > 0 && QByteArrayView(target, length).contains("/devices/virtual/");
    }
    bool Unused(const QByteArray &typePath) const {
        const int fd = ::openat(m_classFd, typePath.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char buffer[256];
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
        ::close(fd);
        bool numeric = false;
        return n > 0 && QByteArray(buffer, n).trimmed().toInt(&numeric) == 0 && numeric;
    }

    int m_classFd = -1;
    std::vector<quint64> m_virtualTtys;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TFigures {
    std::vector<double> hot;   // mean µs a call, one a round
    std::vector<double> cold;  // µs of one call after a sleep
};

}  // namespace

int main() {
    const TSysfsPortLister lister;
    TPlainLister plain;
    const QByteArrayList listed = lister.PortNames();
    if (listed != plain.PortNames()) {
        std::fprintf(stderr, "the two scans disagree:\n  lister: %s\n  plain:  %s\n",
                     JoinPortList(listed).constData(), JoinPortList(plain.PortNames()).constData());
        return 1;
    }
    int entries = 0;
    if (DIR *dir = ::opendir("/sys/class/tty")) {
        while (const dirent *entry = ::readdir(dir))
            entries += entry->d_name[0] != '.';
        ::closedir(dir);
    }

    const std::function<void()> calls[] = {[&plain] { plain.PortNames(); },
                                           [&lister] { lister.PortNames(); }};
    TFigures figures[2];
    // Rounds alternate between the two, so that a busy machine weighs on both alike.
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const double before = ThreadCpuNs();
            for (int i = 0; i < kHotCalls; ++i)
                calls[k]();
            figures[k].hot.push_back((ThreadCpuNs() - before) / 1e3 / kHotCalls);
        }
    }
    for (int i = 0; i < kColdCalls; ++i) {
        for (int k = 0; k < 2; ++k) {
            std::this_thread::sleep_for(kColdSleep);
            const double before = ThreadCpuNs();
            calls[k]();
            figures[k].cold.push_back((ThreadCpuNs() - before) / 1e3);
        }
    }

    std::printf("/sys/class/tty: %d entries, %lld ports (%s)\n\n", entries,
                static_cast<long long>(listed.size()), JoinPortList(listed).constData());
    std::printf("%-34s %12s %12s %8s\n", "one scan, us of CPU", "plain", "lister", "ratio");
    const double plainHot = Median(figures[0].hot), listerHot = Median(figures[1].hot);
    const double plainCold = Median(figures[0].cold), listerCold = Median(figures[1].cold);
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "hot, back to back", plainHot, listerHot,
                listerHot / plainHot);
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "after 50 ms of sleep", plainCold, listerCold,
                listerCold / plainCold);
    std::printf("\nsaved by the lister at two scans a second: %.1f us of CPU a second (cold)\n",
                2 * (plainCold - listerCold));
    return 0;
}
