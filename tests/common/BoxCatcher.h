// SPDX-License-Identifier: MIT
#pragma once
// Answers every "Confirm" box that opens, noting its text.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>

class TBoxCatcher : public QObject {
public:
    TBoxCatcher() {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("ConfirmBox"))
                return;
            Texts.append(box->text());
            if (WhileOpen)
                std::exchange(WhileOpen, nullptr)();
            box->buttons().first()->click();
        });
        m_poll.start(10);
    }
    QStringList Texts;
    // Runs once, inside the next box, before it is closed.
    std::function<void()> WhileOpen;

private:
    QTimer m_poll;
};
