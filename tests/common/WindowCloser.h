// SPDX-License-Identifier: MIT
#pragma once
// Notes every top-level window that shows after it was made and closes it once note()
// has seen what it needs (returns true), so that no modal window holds a test.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class TWindowCloser : public QObject {
public:
    explicit TWindowCloser(std::function<bool(QWidget *)> note, int periodMs = 20)
        : m_before(QApplication::topLevelWidgets()), m_note(std::move(note)) {
        connect(&m_poll, &QTimer::timeout, this, &TWindowCloser::Look);
        m_poll.start(periodMs);
    }
    void Stop() { m_poll.stop(); }

    // What the timer does, for a look right now.
    void Look() {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || m_before.contains(widget) || !m_note(widget))
                continue;
            if (auto *dialog = qobject_cast<QDialog *>(widget))
                dialog->reject();
            else
                widget->close();
        }
    }

private:
    const QWidgetList m_before;
    std::function<bool(QWidget *)> m_note;
    QTimer m_poll;
};
