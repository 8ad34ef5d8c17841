// SPDX-License-Identifier: MIT
#include "FindBar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include "ReportView.h"

namespace {
// Drives a text search in the report view from a tool bar. Typing hands the field's text to the
// view's Find, while Return and the buttons step through Next and Previous; results come back as
// the view's FindCounted and FindFailed signals, which only change the count label. Visibility is
// the state the methods turn on: the steps open a hidden bar first, Close does nothing on one, and
// a count that arrives while it is hidden is not shown. The view is held by a QPointer and checked
// before each use, so the bar may outlive it.
QToolButton *NewButton(QToolBar *bar, const QString &name, const QString &text) {
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Tab reaches the button but a click does not focus it, so stepping with the mouse leaves the
    // focus in the field.
    button->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(button);
    return button;
}
}  // namespace

TFindBar::TFindBar(TReportView *view, QWidget *parent) : QToolBar(parent), m_view(view) {
    setObjectName(QStringLiteral("FindBar"));
    setWindowTitle(tr("Find"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setClearButtonEnabled(true);
    m_field->setAccessibleName(tr("Find in the printout"));
    m_field->setMaximumWidth(320);
    // The filter gets the field's key presses before the field itself, which lets eventFilter take
    // Return and Enter.
    m_field->installEventFilter(this);
    addWidget(m_field);
    m_previous = NewButton(this, QStringLiteral("FindPrevious"), tr("Previous"));
    m_next = NewButton(this, QStringLiteral("FindNext"), tr("Next"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    m_count->setContentsMargins(8, 0, 8, 0);
    addWidget(m_count);
    auto *gap = new QWidget(this);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(gap);
    m_close = NewButton(this, QStringLiteral("FindClose"), QStringLiteral("\u2715"));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));

    // Runs for setText as well as for typing, so code that must not start this find has to block
    // the field's signals. The count goes first because it belongs to the previous text; an
    // emptied field is passed on too.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_count->clear();
        if (m_view)
            m_view->Find(text);
    });
    connect(m_previous, &QToolButton::clicked, this, &TFindBar::Previous);
    connect(m_next, &QToolButton::clicked, this, &TFindBar::Next);
    connect(m_close, &QToolButton::clicked, this, &TFindBar::Close);
    // Anywhere in the window while the bar shows, the page included.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TFindBar::Close);
    if (m_view) {
        connect(m_view, &TReportView::FindCounted, this, &TFindBar::OnCounted);
        connect(m_view, &TReportView::FindFailed, m_count, &QLabel::clear);
    }
    // Hidden explicitly: a child widget would otherwise appear together with its parent.
    hide();
}

void TFindBar::Open() {
    // Read before show() changes it. On a bar already open, the call only focuses the field and
    // selects its text; the running find is left alone.
    const bool wasOpen = isVisible();
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    // Opened again with the text it was closed with: on from the match it was closed at.
    if (!wasOpen && m_view && !m_field->text().isEmpty())
        m_view->ResumeFind(m_field->text());
}

void TFindBar::OpenWith(const QString &text) {
    {
        // A text of its own, not one typed: no find as typed.
        const QSignalBlocker blocker(m_field);
        m_field->setText(text);
    }
    // With the signals blocked the textChanged handler did not run, so the old count has to be
    // cleared here.
    m_count->clear();
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    if (m_view)
        m_view->FindFirst(text);
}

void TFindBar::Close() {
    if (!isVisible())
        return;
    // The page gets the focus before the bar hides its field: hiding the focused field
    // moves the focus on as a Tab would, and a page focused by Tab focuses its first field
    // and scrolls to it.
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
    // Hidden before EndFind, so that a count still arriving afterwards finds the bar invisible and
    // OnCounted leaves the label empty.
    hide();
    m_count->clear();
    if (m_view)
        m_view->EndFind();
}

void TFindBar::Next() {
    // A bar closed with text in its field makes two calls here: Open resumes at the match it was
    // closed at, then FindNext steps on from there.
    if (!isVisible())
        Open();
    if (m_view && !m_field->text().isEmpty())
        m_view->FindNext();
}

void TFindBar::Previous() {
    if (!isVisible())
        Open();
    if (m_view && !m_field->text().isEmpty())
        m_view->FindPrevious();
}

QString TFindBar::CountText() const {
    return m_count->text();
}

void TFindBar::OnCounted(int current, int total) {
    if (!isVisible() || m_field->text().isEmpty())
        m_count->clear();
    else if (total == 0)
        m_count->setText(tr("No matches"));
    else
        m_count->setText(tr("%1 of %2").arg(current).arg(total));
}

bool TFindBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                Previous();
            else
                Next();
            // Handled here: the field does not see the key as well.
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
