// SPDX-License-Identifier: MIT
#pragma once
// Waiting and measuring helpers shared by the long-running tests and the benchmarks.
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include <malloc.h>

// Runs the event loop for ms, or until done() holds when it is given (checked every 20 ms);
// whether done() held at the end.
inline bool Spin(int ms, const std::function<bool()> &done = {}) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QTimer check;
    if (done) {
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        check.start(20);
    }
    loop.exec();
    return done && done();
}

// Bytes malloc holds, after giving back what it can.
inline qint64 HeapBytes() {
    ::malloc_trim(0);
    const struct mallinfo2 info = ::mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}
