// SPDX-License-Identifier: MIT
#include "EarlierPrintouts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "PrintoutWindow.h"
#include "PrintoutsList.h"

namespace {

// Said of an empty or absent folder.
QString NoPrintoutsText() {
    return TEarlierPrintouts::tr("No printouts have been saved yet.");
}

// Said of a printout that did not open, and why.
QString NotOpenedText(const QString &name, const QString &why) {
    return TEarlierPrintouts::tr("%1 cannot be opened: %2.").arg(name, why);
}

// How many printouts the question before deleting names; the rest it counts.
constexpr int kNamedMax = 10;
}  // namespace

TEarlierPrintouts::TEarlierPrintouts(TPrintoutsIndex *index, QWidget *parent)
    : QDialog(parent), m_index(index), m_folder(index->Folder()) {
    setObjectName(QStringLiteral("EarlierPrintouts"));
    setWindowTitle(tr("Earlier Printouts"));
    resize(760, 440);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PrintoutsFilter"));
    m_filter->setPlaceholderText(tr("Filter by any words in the printout"));
    m_filter->setAccessibleName(tr("Filter"));
    m_filter->setClearButtonEnabled(true);

    m_list = new TPrintoutsList(this);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("PrintoutsMessage"));
    m_message->setWordWrap(true);
    m_message->hide();

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    m_buttons->button(QDialogButtonBox::Open)->setDefault(true);
    m_delete = m_buttons->addButton(tr("Delete"), QDialogButtonBox::ActionRole);
    m_delete->setObjectName(QStringLiteral("PrintoutsDelete"));
    // A push button in a dialog is auto-default and would take Enter while it has the focus. Off
    // here and for Open Folder, so that Enter keeps meaning Open.
    m_delete->setAutoDefault(false);
    m_openFolder = m_buttons->addButton(tr("Open Folder"), QDialogButtonBox::ActionRole);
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
        if (!m_list->Rows().isEmpty())
            m_message->hide();
    });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_delete->setEnabled(!m_list->ChosenRows().isEmpty()); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] { OpenChosen(); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &TEarlierPrintouts::DeleteChosen);
    // Limited to the list, because the Delete key in the filter has to go on editing text.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr,
                                    Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TEarlierPrintouts::DeleteChosen);
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        if (!QFileInfo(m_folder).isDir())
            Tell(NoPrintoutsText());
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder)))
            Tell(tr("%1 could not be opened.").arg(QDir::toNativeSeparators(m_folder)));
    });

    // Printouts come and go while the list is open: it follows the folder.
    m_watcher = new QFileSystemWatcher(this);
    m_relist = new QTimer(this);
    // Each change in the folder starts the timer afresh, so a burst ends in one listing: changes
    // at 0, 40 and 90 ms list once, at about 190 ms.
    m_relist->setSingleShot(true);
    m_relist->setInterval(100);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_relist,
            qOverload<>(&QTimer::start));
    connect(m_relist, &QTimer::timeout, this, &TEarlierPrintouts::Relist);
    connect(m_index, &TPrintoutsIndex::Listed, this, &TEarlierPrintouts::Show);
    connect(m_index, &TPrintoutsIndex::Opened, this, &TEarlierPrintouts::OpenRead);
    // A printout still being read when the dialog goes opens no window.
    connect(this, &QDialog::finished, this, [this] {
        // OpenRead() ignores an answer that finds m_opening empty.
        m_opening.reset();
        unsetCursor();
    });
    connect(m_index, &TPrintoutsIndex::Found, this, &TEarlierPrintouts::Take);
    connect(m_index, &TPrintoutsIndex::Removed, this, [this](const QStringList &failed) {
        if (!failed.isEmpty())
            Tell(tr("Not deleted: %1.").arg(failed.join(QStringLiteral("; "))));
    });
    // Comes after the connections above, so that the first listing has its receivers in place.
    Relist();

    // Typing filters at once; Enter opens, the arrows choose in the list.
    m_filter->installEventFilter(this);
    m_filter->setFocus();
}

// The filter keeps the focus while the user moves through the list: the four keys go on to the
// list, and returning true keeps them from the line edit. All else is handled as usual.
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

QTreeWidget *TEarlierPrintouts::List() const {
    return m_list;
}

// False until a complete listing has been shown, while a search is unfinished, and while the index
// has work left.
bool TEarlierPrintouts::Settled() const {
    return m_listed && !m_searching && !m_index->Busy();
}

// The watch is renewed with each listing, as the folder may have been made or removed since the
// last one.
void TEarlierPrintouts::Relist() {
    Watch();
    m_index->Relist();
}

void TEarlierPrintouts::Watch() {
    if (m_folder.isEmpty())
        return;
    // The folder, or before it is made the nearest folder above it that is there.
    QString watched = m_folder;
    // With /a/b/c wanted and only /a there, this goes from /a/b/c over /a/b to /a. Once b is made,
    // the change in /a brings a listing, and with it the watch moves down to /a/b. The root ends
    // the climb even if nothing below it exists.
    while (!QFileInfo(watched).isDir() && !QFileInfo(watched).isRoot())
        watched = QFileInfo(watched).path();
    // A path already watched is left alone; otherwise the old one is dropped first, so that a
    // single folder is watched at a time.
    if (!m_watcher->directories().contains(watched)) {
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        m_watcher->addPath(watched);
    }
}

// May come several times for one listing. With 200 rows of which 40 are known, the rows are shown
// through the present filter results, but m_listed stays as it was and no search starts; that
// waits until known reaches the row count.
void TEarlierPrintouts::Show(const QList<TPrintoutRow> &rows, int known) {
    m_list->ShowRows(rows);
    if (known < rows.size()) {
        ShowFound();
        return;
    }
    m_listed = true;
    if (rows.isEmpty()) {
        Tell(NoPrintoutsText());
        // Set after Tell(), which clears the flag for every text it shows.
        m_toldEmpty = true;
    } else if (std::exchange(m_toldEmpty, false)) {
        m_message->hide();
    }
    // The printouts changed: the filter searches them again.
    m_searched.clear();
    ApplyFilter();
}

void TEarlierPrintouts::Tell(const QString &text) {
    m_toldEmpty = false;
    m_message->setText(text);
    m_message->show();
}

// Runs on each edit of the filter and after each complete listing. Without words it ends the
// search state and shows all rows; otherwise it starts a search, whose answers come to Take().
void TEarlierPrintouts::ApplyFilter() {
    const QStringList words = TypedWords(m_filter->text());
    if (words.isEmpty()) {
        m_searched.clear();
        m_searching = false;
        m_found.clear();
    } else if (words != m_searched && m_listed) {
        // Every word somewhere, in any order: in the printout or in its date.
        m_searched = words;
        m_searching = true;
        // The new number replaces the old one, which is how Take() tells late answers of an
        // earlier search. m_found is kept, so the rows do not flicker while the new search reads.
        m_search = m_index->Search(words, m_list->Labels());
    }
    ShowFound();
}

void TEarlierPrintouts::Take(quint64 search, const QHash<QByteArray, TPrintoutMatch> &found,
                             bool complete) {
    // The second test drops answers that arrive after the filter was emptied, when m_search still
    // holds the last number.
    if (search != m_search || m_searched.isEmpty())
        return;
    // What an earlier search showed stays until this one has looked at it.
    if (complete)
        m_found = found;
    else
        m_found.insert(found);
    m_searching = !complete;
    ShowFound();
    // Has to follow the change of m_searching: OpenChosen() would otherwise only note the wish
    // again. The exchange makes one press of Enter open once.
    if (complete && std::exchange(m_openWhenFound, false))
        OpenChosen();
}

// Brings the rows and both buttons in line with the filter, m_found, m_searching and m_opening;
// called whenever one of these changes the picture.
void TEarlierPrintouts::ShowFound() {
    const bool filtered = !TypedWords(m_filter->text()).isEmpty();
    const bool any = m_list->ShowOnly(
        [&](const TCaptureEntry &entry) { return !filtered || m_found.value(entry.path).matched; });
    // While the search reads, Enter is taken: it opens once the search is done.
    m_buttons->button(QDialogButtonBox::Open)->setEnabled((any || m_searching) && !m_opening);
    m_delete->setEnabled(!m_list->ChosenRows().isEmpty());
}

// Returns a window only when the printout is open already. Null can mean a wait for the search, no
// current row, a printout with a problem, or a read that has begun and ends in OpenRead().
TPrintoutWindow *TEarlierPrintouts::OpenChosen() {
    if (m_searching) {
        m_openWhenFound = true;
        return nullptr;
    }
    if (!m_list->Current())
        return nullptr;
    const TCaptureEntry entry = *m_list->Current();
    // Opened from the filter: its words as they stand on the page, else its first word
    // that the printout has.
    const QStringList &words = m_searched;
    const TPrintoutMatch match = m_found.value(entry.path);
    QString found;
    // For the words "red" and "blue" standing together, the find opens with "red blue". If they
    // stand apart and firstInText is 1, it opens with "blue"; if firstInText is negative, with
    // nothing.
    if (words.size() > 1 && match.together)
        found = words.join(u' ');
    else if (match.firstInText >= 0)
        found = words.value(match.firstInText);
    // One window per printout: the one open already comes to the front.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *open = qobject_cast<TPrintoutWindow *>(widget);
        // The visibility test passes over a window that was closed but still exists.
        if (open && open->isVisible() && open->Path() == entry.path) {
            accept();
            // Raising alone would leave a minimized window minimized; the other state bits, such
            // as maximized, are kept.
            open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
            open->raise();
            open->activateWindow();
            // With one part, or nothing to find, there is no part to look for.
            if (open->PartCount() < 2 || found.isEmpty()) {
                open->ShowFound(found);
                return open;
            }
            // Which part has it is looked for off this thread, in the window's own parts.
            const quint64 ask = m_index->FindPart(open->Packed(), open->Part(), found);
            // The slot needs its own connection to end it, but connect() returns that only after
            // the lambda is made; the shared pointer is filled in afterwards. Answers to other
            // questions leave the connection in place.
            auto answer = std::make_shared<QMetaObject::Connection>();
            *answer = connect(m_index, &TPrintoutsIndex::PartFound, open,
                              [open, ask, found, answer](quint64 answered, int part) {
                                  if (answered != ask)
                                      return;
                                  disconnect(*answer);
                                  open->ShowFound(found, part);
                              });
            return open;
        }
    }
    // Checked only now, so that a printout already open in a window still comes to the front.
    if (!entry.problem.isEmpty()) {
        Tell(NotOpenedText(entry.name, entry.problem));
        return nullptr;
    }
    // Read off this thread: the window comes once the index has read the file.
    if (m_opening)
        return nullptr;
    // Set before ShowFound(), which disables Open while a printout is being read.
    m_opening = entry;
    m_openingFound = found;
    setCursor(Qt::BusyCursor);
    ShowFound();
    m_index->Open(entry.path, found);
    return nullptr;
}

// Takes the index's answer only if its path is the one being waited for, then shows either the
// reason for a failure or the new window.
void TEarlierPrintouts::OpenRead(const TOpenedPrintout &printout) {
    if (!m_opening || m_opening->path != printout.path)
        return;
    // Moves the entry out first: ShowFound() can enable Open again, and the finished handler run
    // by accept() cannot take the entry away.
    const TCaptureEntry entry = *std::exchange(m_opening, std::nullopt);
    unsetCursor();
    ShowFound();
    if (!printout.error.isEmpty()) {
        Tell(NotOpenedText(entry.name, printout.error));
        return;
    }
    // Belongs to the dialog's parent, not to the dialog, which may be deleted on closing.
    auto *window = new TPrintoutWindow(TPrintoutsList::WhenText(entry.time, QDate()),
                                       printout.parts, printout.part, parentWidget());
    window->SetPath(entry.path);
    window->SetPrintoutTime(entry.time);
    window->ShowFound(m_openingFound);
    accept();
    window->show();
    window->activateWindow();
    Q_EMIT Opened(window);
}

void TEarlierPrintouts::DeleteChosen() {
    const QString keptText = tr("The printout being captured now cannot be deleted.");
    // Encoded to bytes in the form entry paths have, so that the two compare directly. Asked
    // twice, before and after the question.
    const auto currentFile = [this] {
        return CurrentFile ? QFile::encodeName(CurrentFile()) : QByteArray();
    };
    QByteArray current = currentFile();
    QList<TCaptureEntry> going;
    QStringList named;
    bool keptCurrent = false;
    for (const int row : m_list->ChosenRows()) {
        const TCaptureEntry &entry = m_list->Rows().at(row).entry;
        if (!current.isEmpty() && entry.path == current) {
            keptCurrent = true;
            continue;
        }
        // Copied, not kept as a row number: the list can be filled anew while the question box
        // runs its event loop.
        going << entry;
        if (named.size() < kNamedMax)
            named << m_list->Named(row);
    }
    if (going.isEmpty()) {
        if (keptCurrent)
            Tell(keptText);
        return;
    }
    // With 13 printouts going, ten are named and the last line says "and 3 more".
    if (going.size() > kNamedMax)
        named << tr("and %n more", nullptr, int(going.size() - kNamedMax));
    QString question = going.size() == 1
                           ? tr("Delete this printout?")
                           : tr("Delete these %n printouts?", nullptr, int(going.size()));
    question += QStringLiteral("\n\n") + named.join(u'\n');
    if (keptCurrent)
        question += QStringLiteral("\n\n") + keptText;
    QMessageBox box(QMessageBox::Question, tr("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("DeleteBox"));
    // Enter pressed without reading deletes nothing.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    // A capture may have begun while the question was open.
    current = currentFile();
    QList<QByteArray> paths;
    for (const TCaptureEntry &entry : std::as_const(going)) {
        if (entry.path != current)
            paths << entry.path;
    }
    // What could not be deleted is told later, by the handler of Removed.
    m_index->Remove(paths);
    if (keptCurrent)
        Tell(keptText);
}
