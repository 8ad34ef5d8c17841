#include "EarlierPrintouts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "PrintoutText.h"
#include "PrintoutWindow.h"

namespace {

enum TColumn { kWhen, kSize, kLine };

// A file's size in the list: its bytes below 1 KiB, else in KiB or MiB to a tenth, rounded
// up as the refusal to open a file rounds it: no file of 4 MiB reads "4.1 MiB", none over it
// "4.0 MiB".
QString SizeText(qint64 size, const QLocale &locale) {
    constexpr qint64 kKiB = 1024, kMiB = kKiB * kKiB;
    if (size < kKiB)
        return TEarlierPrintouts::tr("%1 bytes").arg(size);
    const bool mib = size >= kMiB;
    const qint64 unit = mib ? kMiB : kKiB;
    const QString tenths = locale.toString(double((size * 10 + unit - 1) / unit) / 10, 'f', 1);
    return mib ? TEarlierPrintouts::tr("%1 MiB").arg(tenths)
               : TEarlierPrintouts::tr("%1 KiB").arg(tenths);
}

// How many printouts the question before deleting names; the rest it counts.
constexpr int kNamedMax = 10;

// What a typed blank stands for: any run of blanks, the padding of a device's columns.
const QRegularExpression kTypedBlanks(QStringLiteral("[\\s\\x{00a0}]+"));

QStringList Words(const QString &text) {
    return text.split(kTypedBlanks, Qt::SkipEmptyParts);
}

// The words next to each other on one line of the page, with any run of blanks between.
bool NextToEachOther(const QStringList &words, const QString &text) {
    QStringList parts;
    for (const QString &word : words)
        parts << QRegularExpression::escape(word);
    const QRegularExpression phrase(parts.join(QStringLiteral("[ \\t\\x{00a0}\\r\\f]+")),
                                    QRegularExpression::CaseInsensitiveOption);
    return phrase.match(text).hasMatch();
}

// text with every letter case-folded alike, the page's and the typed, in place: a printout
// is read as a whole, and most of it is ASCII.
QString Folded(QString text) {
    for (QChar &c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80)
            c = unit >= u'A' && unit <= u'Z' ? QChar(char16_t(unit + 32)) : c;
        else if (!c.isSurrogate())
            c = c.toCaseFolded();
    }
    return text;
}

// The locale's short time, with the seconds it may leave out: printouts of one minute
// are told apart.
QString TimeFormat(const QLocale &locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(u's')) {
        const qsizetype minutes = format.lastIndexOf(QStringLiteral("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QStringLiteral(":ss"));
    }
    return format;
}

}  // namespace

QString TEarlierPrintouts::WhenText(const QDateTime &time, const QDate &today) {
    const QLocale locale;
    const QDate day = time.date();
    QString date;
    if (today.isValid() && day == today)
        date = QStringLiteral("Today");
    else if (today.isValid() && day == today.addDays(-1))
        date = QStringLiteral("Yesterday");
    else
        date = locale.toString(day, QLocale::ShortFormat);
    return date + u' ' + locale.toString(time.time(), TimeFormat(locale));
}

TEarlierPrintouts::TEarlierPrintouts(const QString &folder, QWidget *parent)
    : QDialog(parent), m_folder(folder) {
    setObjectName(QStringLiteral("EarlierPrintouts"));
    setWindowTitle(QStringLiteral("Earlier Printouts"));
    resize(760, 440);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PrintoutsFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter by any words in the printout"));
    m_filter->setClearButtonEnabled(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("PrintoutsList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels(
        {QStringLiteral("Date and time"), QStringLiteral("Size"), QStringLiteral("Printout")});
    m_list->header()->setSectionResizeMode(kWhen, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(kSize, QHeaderView::ResizeToContents);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("PrintoutsMessage"));
    m_message->setWordWrap(true);
    m_message->hide();

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    m_buttons->button(QDialogButtonBox::Open)->setDefault(true);
    m_delete = m_buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    m_delete->setObjectName(QStringLiteral("PrintoutsDelete"));
    m_delete->setAutoDefault(false);
    m_openFolder =
        m_buttons->addButton(QStringLiteral("Open Folder"), QDialogButtonBox::ActionRole);
    m_openFolder->setObjectName(QStringLiteral("PrintoutsFolder"));
    m_openFolder->setAutoDefault(false);
    m_openFolder->setToolTip(QDir::toNativeSeparators(m_folder));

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
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_delete->setEnabled(!ChosenRows().isEmpty()); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] { OpenChosen(); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &TEarlierPrintouts::DeleteChosen);
    auto *deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr,
                                    Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TEarlierPrintouts::DeleteChosen);
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        if (!QFileInfo(m_folder).isDir())
            Tell(QStringLiteral("No printouts have been saved yet."));
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder)))
            Tell(QStringLiteral("%1 could not be opened.").arg(QDir::toNativeSeparators(m_folder)));
    });

    // Printouts come and go while the list is open: it follows the folder.
    m_watcher = new QFileSystemWatcher(this);
    m_relist = new QTimer(this);
    m_relist->setSingleShot(true);
    m_relist->setInterval(100);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_relist,
            qOverload<>(&QTimer::start));
    connect(m_relist, &QTimer::timeout, this, &TEarlierPrintouts::Relist);
    Relist();
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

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

void TEarlierPrintouts::Relist() {
    if (!m_folder.isEmpty()) {
        // The folder, or before it is made the nearest folder above it that is there.
        QString watched = m_folder;
        while (!QFileInfo(watched).isDir() && !QFileInfo(watched).isRoot())
            watched = QFileInfo(watched).path();
        if (!m_watcher->directories().contains(watched)) {
            if (!m_watcher->directories().isEmpty())
                m_watcher->removePaths(m_watcher->directories());
            m_watcher->addPath(watched);
        }
    }
    // What was chosen stays chosen, by its file.
    QSet<QByteArray> chosen;
    for (const int row : ChosenRows())
        chosen << m_entries.at(row).path;
    QTreeWidgetItem *currentItem = m_list->currentItem();
    const QByteArray current =
        currentItem ? m_entries.value(m_list->indexOfTopLevelItem(currentItem)).path : QByteArray();

    m_entries = m_folder.isEmpty() ? QList<TCaptureEntry>() : ListCaptures(m_folder);
    QList<QList<QByteArray>> heads;
    QSet<QByteArray> listed;
    for (const TCaptureEntry &entry : std::as_const(m_entries)) {
        heads << entry.lines;
        listed << entry.path;
    }
    m_texts.removeIf([&listed](const auto &text) { return !listed.contains(text.key()); });
    m_lines = IdentifyingLines(heads);
    Fill();

    for (int row = 0; row < m_entries.size(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (m_entries.at(row).path == current)
            m_list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        item->setSelected(chosen.contains(m_entries.at(row).path));
    }
    const bool empty = m_entries.isEmpty();
    if (empty)
        Tell(QStringLiteral("No printouts have been saved yet."));
    else if (m_message->text() == QStringLiteral("No printouts have been saved yet."))
        m_message->hide();
    ApplyFilter();
}

void TEarlierPrintouts::Fill() {
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    const QLocale locale;
    const QDate today = QDate::currentDate();
    for (int row = 0; row < m_entries.size(); ++row) {
        const TCaptureEntry &entry = m_entries.at(row);
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(kWhen, WhenText(entry.time, today));
        item->setText(kSize, SizeText(entry.size, locale));
        item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
        if (entry.problem.isEmpty()) {
            item->setText(kLine, m_lines.value(row));
        } else {
            // Said before it is chosen: it will not open.
            item->setText(kLine, QStringLiteral("(%1)").arg(entry.problem));
            item->setForeground(kLine, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        item->setToolTip(kWhen, entry.name);
    }
}

void TEarlierPrintouts::Tell(const QString &text) {
    m_message->setText(text);
    m_message->show();
}

const QString &TEarlierPrintouts::TextOf(int row) {
    const TCaptureEntry &entry = m_entries.at(row);
    TText &text = m_texts[entry.path];
    if (text.size != entry.size) {
        text.size = entry.size;
        // Folded once: a word folded alike is then found by the fast exact search.
        text.text = entry.problem.isEmpty() ? Folded(PrintoutText(ReadCapture(entry.path).bytes))
                                            : QString();
    }
    return text.text;
}

QList<int> TEarlierPrintouts::ChosenRows() const {
    QList<int> rows;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (item->isSelected() && !item->isHidden())
            rows << row;
    }
    return rows;
}

void TEarlierPrintouts::ApplyFilter() {
    const QStringList words = Words(m_filter->text());
    QStringList folded;
    for (const QString &word : words)
        folded << Folded(word);
    QTreeWidgetItem *firstShown = nullptr;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        // Every word somewhere, in any order: in the printout or in its date.
        const QString &name = m_entries.at(row).name;
        const QString stem = name.chopped(name.endsWith(QStringLiteral(".prn")) ? 4 : 0);
        const bool shown = std::all_of(folded.cbegin(), folded.cend(), [&](const QString &word) {
            return item->text(kWhen).contains(word, Qt::CaseInsensitive) ||
                   stem.contains(word, Qt::CaseInsensitive) || TextOf(row).contains(word);
        });
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    QTreeWidgetItem *current = m_list->currentItem();
    if (!current || current->isHidden())
        m_list->setCurrentItem(firstShown);
    m_buttons->button(QDialogButtonBox::Open)->setEnabled(firstShown != nullptr);
    m_delete->setEnabled(!ChosenRows().isEmpty());
}

TPrintoutWindow *TEarlierPrintouts::OpenChosen() {
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || item->isHidden())
        return nullptr;
    const int row = m_list->indexOfTopLevelItem(item);
    const TCaptureEntry entry = m_entries.at(row);
    // Opened from the filter: its words as they stand on the page, else its first word
    // that the printout has.
    const QStringList words = Words(m_filter->text());
    QString found;
    if (words.size() > 1 && NextToEachOther(words, TextOf(row))) {
        found = words.join(u' ');
    } else {
        const auto first = std::find_if(words.cbegin(), words.cend(), [&](const QString &word) {
            return TextOf(row).contains(word, Qt::CaseInsensitive);
        });
        found = first != words.cend() ? *first : QString();
    }
    // One window per printout: the one open already comes to the front.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *open = qobject_cast<TPrintoutWindow *>(widget);
        if (open && open->isVisible() && open->Path() == entry.path) {
            accept();
            open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
            open->raise();
            open->activateWindow();
            open->ShowFound(found);
            return open;
        }
    }
    QString why = entry.problem;
    QByteArray bytes;
    if (why.isEmpty()) {
        TCaptureRead read = ReadCapture(entry.path);
        why = read.error;
        bytes = std::move(read.bytes);
    }
    if (!why.isEmpty()) {
        Tell(QStringLiteral("%1 cannot be opened: %2.").arg(entry.name, why));
        return nullptr;
    }
    auto *window = new TPrintoutWindow(WhenText(entry.time, QDate()), bytes, parentWidget());
    window->SetPath(entry.path);
    window->SetPrintoutTime(entry.time);
    window->ShowFound(found);
    accept();
    window->show();
    window->activateWindow();
    Q_EMIT Opened(window);
    return window;
}

void TEarlierPrintouts::DeleteChosen() {
    const QString keptText = QStringLiteral("The printout being captured now cannot be deleted.");
    const auto currentFile = [this] {
        return CurrentFile ? QFile::encodeName(CurrentFile()) : QByteArray();
    };
    QByteArray current = currentFile();
    QList<TCaptureEntry> going;
    QStringList named;
    bool keptCurrent = false;
    for (const int row : ChosenRows()) {
        if (!current.isEmpty() && m_entries.at(row).path == current) {
            keptCurrent = true;
            continue;
        }
        going << m_entries.at(row);
        const QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (named.size() < kNamedMax)
            named << item->text(kWhen) + QStringLiteral("  ") + item->text(kLine);
    }
    if (going.isEmpty()) {
        if (keptCurrent)
            Tell(keptText);
        return;
    }
    if (going.size() > kNamedMax)
        named << QStringLiteral("and %1 more").arg(going.size() - kNamedMax);
    QString question = going.size() == 1
                           ? QStringLiteral("Delete this printout?")
                           : QStringLiteral("Delete these %1 printouts?").arg(going.size());
    question += QStringLiteral("\n\n") + named.join(u'\n');
    if (keptCurrent)
        question += QStringLiteral("\n\n") + keptText;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("DeleteBox"));
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    // A capture may have begun while the question was open.
    current = currentFile();
    QStringList failed;
    for (const TCaptureEntry &entry : std::as_const(going)) {
        if (entry.path == current)
            continue;
        const QString why = RemoveCapture(entry.path);
        if (!why.isEmpty())
            failed << QStringLiteral("%1: %2").arg(entry.name, why);
    }
    Relist();
    if (!failed.isEmpty())
        Tell(QStringLiteral("Not deleted: %1.").arg(failed.join(QStringLiteral("; "))));
    else if (keptCurrent)
        Tell(keptText);
}
