#pragma once
// The dialog "Earlier Printouts": the capture files newest first, with their date and
// time, size and first line; a filter by any text of the printout; Enter or a double
// click opens the chosen one in a window of its own.
#include <QDialog>
#include <QHash>
#include <QList>

#include "CaptureFolder.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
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
    // Why the chosen printout did not open; hidden until one did not.
    QLabel *Message() const { return m_message; }

    // Opens the chosen row's printout and closes the dialog; a printout that cannot be
    // read says why and opens nothing. The window, or null.
    TPrintoutWindow *OpenChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyFilter(const QString &text);
    // The row's printout as the page reads it, read once.
    const QString &TextOf(int row);

    QList<TCaptureEntry> m_entries;
    QHash<int, QString> m_texts;
    QLineEdit *m_filter = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_message = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
