// SPDX-License-Identifier: MIT
#pragma once
// Answers the save dialog and the question before a file is replaced, as a user would:
// each time the dialog shows, the next of its names is typed and entered (an empty one:
// Escape), and each question gets the next of its answers, its text noted.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <utility>

class TSaveAnswers : public QObject {
public:
    TSaveAnswers(QStringList typed, QList<QMessageBox::StandardButton> answers)
        : m_typed(std::move(typed)), m_answers(std::move(answers)) {
        connect(&m_poll, &QTimer::timeout, this, &TSaveAnswers::Tick);
        m_poll.start(50);
    }

    // The question's text each time it was asked.
    QStringList Questions;
    // What the dialog's name field held each time it showed.
    QStringList Offered;
    // Every name entered and no dialog open any more.
    bool Finished() const {
        return Offered.size() == m_typed.size() &&
               !qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    }

private:
    void Tick() {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box->isVisible() && box->objectName() == QLatin1String("ReplaceBox") &&
            box != m_answered) {
            m_answered = box;
            m_entered = false;
            Questions << box->text();
            const auto answer = m_answers.value(Questions.size() - 1, QMessageBox::No);
            box->button(answer)->click();
            return;
        }
        auto *files = qobject_cast<QFileDialog *>(modal);
        if (!files || !files->isVisible()) {
            m_entered = false;
            return;
        }
        // Typed where the user types: a field without the focus leaves the dialog's own
        // pick of a file selected, which it would save instead.
        if (!files->isActiveWindow()) {
            files->activateWindow();
            return;
        }
        auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!m_entered) {
            if (Offered.size() == m_typed.size())
                return;
            Offered << edit->text();
        } else if (m_sinceEntered.elapsed() < 3000) {
            return;
        }
        // Still open 3 s after the key: entered again, the window system lagged behind.
        m_entered = true;
        m_sinceEntered.start();
        const QString name = m_typed.at(Offered.size() - 1);
        QTimer::singleShot(0, edit, [edit, name] {
            edit->setFocus();
            if (name.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Escape);
                return;
            }
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    QStringList m_typed;
    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_poll;
    QPointer<QMessageBox> m_answered;
    bool m_entered = false;
    QElapsedTimer m_sinceEntered;
};
