// SPDX-License-Identifier: MIT
#include "PrintoutsList.h"

#include <QHeaderView>
#include <QLocale>
#include <QSet>

namespace {

// A file's size in the list: its bytes below 1 KiB, else in KiB or MiB to a tenth, rounded
// up as the refusal to open a file rounds it: no file of 4 MiB reads "4.1 MiB", none over it
// "4.0 MiB".
QString SizeText(qint64 size, const QLocale &locale) {
    constexpr qint64 kKiB = 1024, kMiB = kKiB * kKiB;
    if (size < kKiB)
        return TPrintoutsList::tr("%1 bytes").arg(size);
    const bool mib = size >= kMiB;
    const qint64 unit = mib ? kMiB : kKiB;
    // Tenths rounded up, in whole numbers: no file over the bound reads as the bound.
    const qint64 tenthsUp = (size * 10 + unit - 1) / unit;
    const QString tenths = locale.toString(double(tenthsUp) / 10, 'f', 1);
    return mib ? TPrintoutsList::tr("%1 MiB").arg(tenths)
               : TPrintoutsList::tr("%1 KiB").arg(tenths);
}

enum TColumn { kWhen, kSize, kLine };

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

QString TPrintoutsList::WhenText(const QDateTime &time, const QDate &today) {
    const QLocale locale;
    const QDate day = time.date();
    QString date;
    if (today.isValid() && day == today)
        date = tr("Today");
    else if (today.isValid() && day == today.addDays(-1))
        date = tr("Yesterday");
    else
        date = locale.toString(day, QLocale::ShortFormat);
    return date + u' ' + locale.toString(time.time(), TimeFormat(locale));
}

TPrintoutsList::TPrintoutsList(QWidget *parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("PrintoutsList"));
    setAccessibleName(tr("Earlier printouts"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHeaderLabels({tr("Date and time"), tr("Size"), tr("Printout")});
    header()->setSectionResizeMode(kWhen, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(kSize, QHeaderView::ResizeToContents);
}

void TPrintoutsList::ShowRows(const QList<TPrintoutRow> &rows) {
    const bool sameFiles = std::equal(
        rows.cbegin(), rows.cend(), m_rows.cbegin(), m_rows.cend(),
        [](const TPrintoutRow &a, const TPrintoutRow &b) { return a.entry.path == b.entry.path; });
    const bool first = m_rows.isEmpty();
    m_rows = rows;
    if (sameFiles) {
        // Only the lines came: the rows stay as they are.
        const QSignalBlocker blocker(this);
        for (int row = 0; row < m_rows.size(); ++row)
            FillRow(topLevelItem(row), row);
        return;
    }
    // What was chosen stays chosen, by its file.
    QSet<QByteArray> chosen;
    QByteArray current;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = topLevelItem(row);
        const QByteArray path = item->data(kWhen, Qt::UserRole).toByteArray();
        if (item->isSelected() && !item->isHidden())
            chosen << path;
        if (item == currentItem())
            current = path;
    }
    {
        const QSignalBlocker blocker(this);
        clear();
        const QDate today = QDate::currentDate();
        for (int row = 0; row < m_rows.size(); ++row) {
            const TCaptureEntry &entry = m_rows.at(row).entry;
            auto *item = new QTreeWidgetItem(this);
            item->setText(kWhen, WhenText(entry.time, today));
            item->setData(kWhen, Qt::UserRole, entry.path);
            item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(kWhen, entry.name);
            FillRow(item, row);
        }
    }
    for (int row = 0; row < m_rows.size(); ++row) {
        QTreeWidgetItem *item = topLevelItem(row);
        if (m_rows.at(row).entry.path == current)
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        item->setSelected(chosen.contains(m_rows.at(row).entry.path));
    }
    // The newest is chosen at first, whatever modifiers the keys before left held.
    if (first && !m_rows.isEmpty() && current.isEmpty())
        setCurrentItem(topLevelItem(0), 0, QItemSelectionModel::ClearAndSelect);
}

void TPrintoutsList::FillRow(QTreeWidgetItem *item, int row) {
    const TCaptureEntry &entry = m_rows.at(row).entry;
    item->setText(kSize, SizeText(entry.size, QLocale()));
    if (entry.problem.isEmpty()) {
        item->setText(kLine, m_rows.at(row).line);
        item->setData(kLine, Qt::ForegroundRole, {});
    } else {
        // Said before it is chosen: it will not open.
        item->setText(kLine, QStringLiteral("(%1)").arg(entry.problem));
        item->setForeground(kLine, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // A screen reader reads the row by its first cell: the whole row, said there.
    item->setData(kWhen, Qt::AccessibleTextRole,
                  tr("%1, %2, %3").arg(item->text(kWhen), item->text(kLine), item->text(kSize)));
}

const TCaptureEntry *TPrintoutsList::Current() const {
    QTreeWidgetItem *item = currentItem();
    if (!item || item->isHidden())
        return nullptr;
    const int row = indexOfTopLevelItem(item);
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row).entry : nullptr;
}

QList<int> TPrintoutsList::ChosenRows() const {
    QList<int> rows;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = topLevelItem(row);
        if (item->isSelected() && !item->isHidden())
            rows << row;
    }
    return rows;
}

bool TPrintoutsList::ShowOnly(const std::function<bool(const TCaptureEntry &entry)> &shown) {
    QTreeWidgetItem *firstShown = nullptr;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = topLevelItem(row);
        const bool show = shown(m_rows.at(row).entry);
        item->setHidden(!show);
        if (show && !firstShown)
            firstShown = item;
    }
    if (!currentItem() || currentItem()->isHidden())
        setCurrentItem(firstShown, 0, QItemSelectionModel::ClearAndSelect);
    return firstShown != nullptr;
}

QHash<QByteArray, QString> TPrintoutsList::Labels() const {
    QHash<QByteArray, QString> labels;
    for (int row = 0; row < m_rows.size(); ++row) {
        labels.insert(m_rows.at(row).entry.path, topLevelItem(row)->text(kWhen) + u'\n' +
                                                     CaptureStem(m_rows.at(row).entry.name));
    }
    return labels;
}

QString TPrintoutsList::Named(int row) const {
    const QTreeWidgetItem *item = topLevelItem(row);
    return item->text(kWhen) + QStringLiteral("  ") + item->text(kLine);
}
