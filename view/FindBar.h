// SPDX-License-Identifier: MIT
#pragma once
// The find bar: a field, "Previous" and "Next", the count of matches and a close button.
// It finds in the report view as the user types and keeps the count while the page grows.
#include <QPointer>
#include <QToolBar>

class QLabel;
class QLineEdit;
class QToolButton;
class TReportView;

class TFindBar : public QToolBar {
    Q_OBJECT
public:
    explicit TFindBar(TReportView *view, QWidget *parent = nullptr);

    // Shows the bar with the field focused and its text selected, and finds that text, on
    // from the match the bar was closed at.
    void Open();
    // Opens the bar with text in its field, its first match current and in view.
    void OpenWith(const QString &text);
    // Hides the bar; the marks go and the page gets the focus, its current match selected.
    void Close();
    // The next (previous) match, wrapping at the ends; opens the bar when it is closed.
    void Next();
    void Previous();

    QLineEdit *Field() const { return m_field; }
    // "2 of 7", "No matches", or empty.
    QString CountText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnCounted(int current, int total);

    QPointer<TReportView> m_view;
    QLineEdit *m_field = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QLabel *m_count = nullptr;
    QToolButton *m_close = nullptr;
};
