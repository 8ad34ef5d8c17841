// SPDX-License-Identifier: MIT
#pragma once
// The list of the dialog "Earlier Printouts": one row a printout, newest first, with its
// date and time, its size and the line that tells it from the others (or why it will not
// open). The rows follow the index's listings, keeping what was chosen by its file.
#include <QDate>
#include <QList>
#include <QTreeWidget>
#include <functional>

#include "PrintoutsIndex.h"

class TPrintoutsList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TPrintoutsList(QWidget *parent = nullptr);

    // The rows of a listing; the newest chosen at first.
    void ShowRows(const QList<TPrintoutRow> &rows);
    const QList<TPrintoutRow> &Rows() const { return m_rows; }
    // The printout of the current row, or null.
    const TCaptureEntry *Current() const;
    // The rows chosen and not hidden.
    QList<int> ChosenRows() const;
    // Hides the rows whose printout is not shown; a hidden current row gives its place to
    // the first shown one. Whether any row is shown.
    bool ShowOnly(const std::function<bool(const TCaptureEntry &entry)> &shown);
    // What the filter finds a printout by besides its text: its date as the row says it,
    // and its name; by path.
    QHash<QByteArray, QString> Labels() const;
    // The row as the question before deleting names it.
    QString Named(int row) const;

    // "Today", "Yesterday" or the locale's short date, and the time with its seconds.
    static QString WhenText(const QDateTime &time, const QDate &today = QDate::currentDate());

private:
    void FillRow(QTreeWidgetItem *item, int row);

    QList<TPrintoutRow> m_rows;
};
