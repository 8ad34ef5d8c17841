// SPDX-License-Identifier: MIT
#pragma once
// The dialog "Earlier Printouts": the capture files newest first, with their date and
// time, size and the line that tells each from the others; a filter by any words of the
// printout; Enter or a double click opens the chosen one in a window of its own (or
// brings its window to the front). The list follows the folder while it is open; Delete
// removes the chosen printouts, after a question; "Open Folder" shows the folder. It only
// shows: the listing, the search and the deletion are the index's (TPrintoutsIndex), and
// rows come as the index delivers them.
#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "PrintoutsIndex.h"

class QDialogButtonBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class TPrintoutsList;
class TPrintoutWindow;

class TEarlierPrintouts : public QDialog {
    Q_OBJECT
public:
    // The printouts of index's folder; the windows it opens belong to parent.
    explicit TEarlierPrintouts(TPrintoutsIndex *index, QWidget *parent = nullptr);

    QLineEdit *Filter() const { return m_filter; }
    QTreeWidget *List() const;
    // Why the chosen printout did not open or go; hidden until one did not.
    QLabel *Message() const { return m_message; }
    QPushButton *DeleteButton() const { return m_delete; }
    QPushButton *FolderButton() const { return m_openFolder; }
    // The list and the filter show all the index has answered.
    bool Settled() const;

    // The file being captured now, which is not deleted; unset: none.
    std::function<QString()> CurrentFile;

    // Opens the chosen row's printout and closes the dialog; a printout that cannot be
    // read says why and opens nothing; one open already comes to the front, and is
    // returned. A new one is read by the index, and comes by Opened once it is read; asked
    // while the filter's search is under way, it opens once that is done.
    TPrintoutWindow *OpenChosen();
    // Asks whether to delete the chosen printouts, naming them, and deletes them on Yes;
    // the one being captured now stays, and says so.
    void DeleteChosen();
    // Lists the folder again, keeping the filter and what was chosen.
    void Relist();

Q_SIGNALS:
    // A new window, opened from the list.
    void Opened(TPrintoutWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show(const QList<TPrintoutRow> &rows, int known);
    void OpenRead(const TOpenedPrintout &printout);
    void Take(quint64 search, const QHash<QByteArray, TPrintoutMatch> &found, bool complete);
    void Watch();
    void ApplyFilter();
    void ShowFound();
    void Tell(const QString &text);

    TPrintoutsIndex *m_index = nullptr;
    QString m_folder;
    bool m_listed = false;
    // The filter's words as last searched, that search, and what it has found.
    QStringList m_searched;
    quint64 m_search = 0;
    bool m_searching = false;
    bool m_openWhenFound = false;
    // The printout being read for a window of its own, and what its find opens with.
    std::optional<TCaptureEntry> m_opening;
    QString m_openingFound;
    QHash<QByteArray, TPrintoutMatch> m_found;
    QLineEdit *m_filter = nullptr;
    TPrintoutsList *m_list = nullptr;
    QLabel *m_message = nullptr;
    // The message says the folder holds no printouts (and goes once one comes).
    bool m_toldEmpty = false;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_openFolder = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_relist = nullptr;
};
