#include "EarlierPrintouts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "PrintoutText.h"
#include "PrintoutWindow.h"

namespace {

enum TColumn { kWhen, kSize, kFirstLine };

QString WhenText(const TCaptureEntry &entry) {
    return entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

TEarlierPrintouts::TEarlierPrintouts(const QString &folder, QWidget *parent)
    : QDialog(parent), m_entries(folder.isEmpty() ? QList<TCaptureEntry>() : ListCaptures(folder)) {
    setObjectName(QStringLiteral("EarlierPrintouts"));
    setWindowTitle(QStringLiteral("Earlier Printouts"));
    resize(720, 440);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PrintoutsFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter by any text in the printout"));
    m_filter->setClearButtonEnabled(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("PrintoutsList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels(
        {QStringLiteral("Date and time"), QStringLiteral("Size"), QStringLiteral("First line")});
    const QLocale locale;
    for (const TCaptureEntry &entry : std::as_const(m_entries)) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(kWhen, WhenText(entry));
        item->setText(kSize,
                      locale.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat));
        item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
        if (entry.problem.isEmpty()) {
            item->setText(kFirstLine, PrintoutText(entry.firstLine));
        } else {
            // Said before it is chosen: it will not open.
            item->setText(kFirstLine, QStringLiteral("(%1)").arg(entry.problem));
            item->setForeground(kFirstLine, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        item->setToolTip(kWhen, entry.name);
    }
    m_list->header()->setSectionResizeMode(kWhen, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(kSize, QHeaderView::ResizeToContents);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("PrintoutsMessage"));
    m_message->setWordWrap(true);
    m_message->setVisible(m_entries.isEmpty());
    if (m_entries.isEmpty())
        m_message->setText(QStringLiteral("No printouts have been saved yet."));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    m_buttons->button(QDialogButtonBox::Open)->setDefault(true);
    m_buttons->button(QDialogButtonBox::Open)->setEnabled(!m_entries.isEmpty());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_message);
    layout->addWidget(m_buttons);

    connect(m_filter, &QLineEdit::textChanged, this, &TEarlierPrintouts::ApplyFilter);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { OpenChosen(); });
    // Why a printout did not open is about that one only.
    connect(m_list, &QTreeWidget::currentItemChanged, m_message, [this] {
        if (!m_entries.isEmpty())
            m_message->hide();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] { OpenChosen(); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Typing filters at once; Enter opens, the arrows choose in the list.
    m_filter->installEventFilter(this);
    m_filter->setFocus();
}

bool TEarlierPrintouts::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                QCoreApplication::sendEvent(m_list, event);
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

const QString &TEarlierPrintouts::TextOf(int row) {
    auto found = m_texts.find(row);
    if (found == m_texts.end()) {
        const TCaptureEntry &entry = m_entries.at(row);
        const QString text =
            entry.problem.isEmpty() ? PrintoutText(ReadCapture(entry.path).bytes) : QString();
        found = m_texts.insert(row, text);
    }
    return *found;
}

void TEarlierPrintouts::ApplyFilter(const QString &text) {
    const QString wanted = text.trimmed();
    QTreeWidgetItem *firstShown = nullptr;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        const bool shown = wanted.isEmpty() ||
                           item->text(kWhen).contains(wanted, Qt::CaseInsensitive) ||
                           TextOf(row).contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    QTreeWidgetItem *current = m_list->currentItem();
    if (!current || current->isHidden())
        m_list->setCurrentItem(firstShown);
    m_buttons->button(QDialogButtonBox::Open)->setEnabled(firstShown != nullptr);
}

TPrintoutWindow *TEarlierPrintouts::OpenChosen() {
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || item->isHidden())
        return nullptr;
    const TCaptureEntry &entry = m_entries.at(m_list->indexOfTopLevelItem(item));
    QString why = entry.problem;
    QByteArray bytes;
    if (why.isEmpty()) {
        TCaptureRead read = ReadCapture(entry.path);
        why = read.error;
        bytes = std::move(read.bytes);
    }
    if (!why.isEmpty()) {
        m_message->setText(QStringLiteral("%1 cannot be opened: %2.").arg(entry.name, why));
        m_message->show();
        return nullptr;
    }
    auto *window = new TPrintoutWindow(WhenText(entry), bytes, parentWidget());
    accept();
    window->show();
    window->activateWindow();
    return window;
}
