// SPDX-License-Identifier: MIT
#pragma once
// A test's disk whose syncs wait until the test lets them through (TCaptureFile::TSync).
#include <unistd.h>
#include <condition_variable>
#include <mutex>

class TGate {
public:
    int Sync(int fd) {
        std::unique_lock lock(m_mutex);
        ++m_syncs;
        m_changed.wait(lock, [this] { return m_open; });
        lock.unlock();
        return ::fdatasync(fd);
    }
    void Set(bool open) {
        const std::lock_guard lock(m_mutex);
        m_open = open;
        m_changed.notify_all();
    }
    int Syncs() {
        const std::lock_guard lock(m_mutex);
        return m_syncs;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_syncs = 0;
};
