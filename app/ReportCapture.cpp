// SPDX-License-Identifier: MIT
#include "ReportCapture.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <cstdio>

#include "CaptureWriter.h"

TReportCapture::TReportCapture(const QString &folder, QMainWindow *window)
    : QObject(window), m_folder(folder) {
    m_label = new QLabel(window->statusBar());
    m_label->setObjectName(QStringLiteral("StatusCapture"));
    m_label->setToolTip(m_folder);
    m_label->hide();
    window->statusBar()->addPermanentWidget(m_label);
    // Without a folder the chunks take the same road, through the writer's thread, which
    // keeps nothing: one behaviour, whatever is wired.
    m_writer = std::make_unique<TCaptureWriter>(m_folder);
    connect(m_writer.get(), &TCaptureWriter::Done, this, &TReportCapture::Take);
}

TReportCapture::~TReportCapture() {
    if (const qint64 lost = m_writer->Finish(TCaptureWriter::kCloseWaitMs); lost > 0) {
        // The window and its status bar are gone by now: the terminal that started it is
        // the one place left to tell.
        std::fprintf(stderr,
                     "Scrivet: printouts are not being saved: %lld bytes could not be written\n",
                     static_cast<long long>(lost));
    }
}

void TReportCapture::Append(const QByteArray &chunk) {
    m_writer->Append(chunk);
    ++m_waiting;
}

void TReportCapture::EndReport() {
    m_shownFrom = m_writer->EndReport() + 1;
    m_waiting = 0;
    m_path.clear();
}

void TReportCapture::SetSync(std::function<int(int fd)> sync) {
    m_writer->SetSync(std::move(sync));
}

void TReportCapture::Take(const TCaptureResult &result) {
    ShowSavingState(result.failure, result.earlierIncomplete);
    if (result.serial < m_shownFrom)
        return;
    m_path = result.path;
    if (result.ended)
        return;
    --m_waiting;
    Q_EMIT Saved(result.chunk);
}

void TReportCapture::TellFolderProblem(const QString &why) {
    ShowSavingState(why, {});
}

void TReportCapture::ShowSavingState(const QString &failure, const QString &earlierIncomplete) {
    QStringList parts;
    if (!earlierIncomplete.isEmpty())
        parts << tr("An earlier printout is incomplete: %1").arg(earlierIncomplete);
    if (!failure.isEmpty())
        parts << tr("Printouts are not being saved: %1").arg(failure);
    const QString text = parts.join(QStringLiteral("; "));
    // Set only when it changes: a failing disk is told once, not at every tick.
    if (m_label->text() != text)
        m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
}
