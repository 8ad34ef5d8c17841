// SPDX-License-Identifier: MIT
#pragma once
// A device that sends without pause into a pty's master until it goes: numbered lines
// ("000000 line\r\n", "000001 line\r\n", ...), written as fast as the line takes them.
// The master is made non-blocking; what the line echoes back is read and dropped.
#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>

class TLineFeed {
public:
    // pause: the wait between two writes.
    explicit TLineFeed(int master, std::chrono::microseconds pause) {
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        m_thread = std::thread([this, master, pause] {
            int number = 0;
            QByteArray line;
            char echo[4096];
            while (!m_stop) {
                if (line.isEmpty())
                    line = QByteArray::number(number++).rightJustified(6, '0') + " line\r\n";
                const ssize_t n = ::write(master, line.constData(), size_t(line.size()));
                if (n > 0)
                    line.remove(0, n);
                while (::read(master, echo, sizeof echo) > 0) {
                }
                std::this_thread::sleep_for(pause);
            }
        });
    }
    ~TLineFeed() { Stop(); }
    TLineFeed(const TLineFeed &) = delete;
    TLineFeed &operator=(const TLineFeed &) = delete;

    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
