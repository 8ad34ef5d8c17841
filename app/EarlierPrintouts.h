#pragma once
// The dialog "Earlier Printouts": the capture files newest first, with their date and
// time, size and the line that tells each from the others; a filter by any words of the
// printout; Enter or a double click opens the chosen one in a window of its own (or
// brings its window to the front). The list follows the folder while it is open; Delete
// removes the chosen printouts, after a question; "Open Folder" shows the folder.
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

#include "CaptureFolder.h"

class QDialogButtonBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TPrintoutWindow;

class TEarlierPrintouts : public QDialog {
    Q_OBJECT
public:
    // The printouts of folder; the windows it opens belong to parent.
    explicit TEarlierPrintouts(const QString &folder, QWidget *parent = nullptr);

    QLineEdit *Filter() const { return m_filter; }
    QTreeWidget *List() const { return m_list; }
    // Why the chosen printout did not open or go; hidden until one did not.
    QLabel *Message() const { return m_message; }
    QPushButton *DeleteButton() const { return m_delete; }
    QPushButton *FolderButton() const { return m_openFolder; }

    // The file being captured now, which is not deleted; unset: none.
    std::function<QString()> CurrentFile;

    // Opens the chosen row's printout and closes the dialog; a printout that cannot be
    // read says why and opens nothing; one open already comes to the front. The window,
    // or null.
    TPrintoutWindow *OpenChosen();
    // Asks whether to delete the chosen printouts, naming them, and deletes them on Yes;
    // the one being captured now stays, and says so.
    void DeleteChosen();
    // Lists the folder again, keeping the filter and what was chosen.
    void Relist();

    // "Today", "Yesterday" or the locale's short date, and the time with its seconds.
    static QString WhenText(const QDateTime &time, const QDate &today = QDate::currentDate());

Q_SIGNALS:
    // A new window, opened from the list.
    void Opened(TPrintoutWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill();
    void ApplyFilter();
    void Tell(const QString &text);
    // The row's printout as the page reads it, read again only when its size changed.
    const QString &TextOf(int row);
    QList<int> ChosenRows() const;

    QString m_folder;
    QList<TCaptureEntry> m_entries;
    QStringList m_lines;
    struct TText {
        qint64 size = -1;
        QString text;
    };
    QHash<QByteArray, TText> m_texts;
    QLineEdit *m_filter = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_message = nullptr;
    // The message says the folder holds no printouts (and goes once one comes).
    bool m_toldEmpty = false;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_openFolder = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_relist = nullptr;
};
