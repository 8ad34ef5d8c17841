// SPDX-License-Identifier: MIT
#pragma once
// The one way the program calls the functions of its page scripts (growth.js, find.js,
// scroll.js, fields.js; prints call the field functions through PrintScripts()): each by
// its name here, with its arguments as one JSON object, and each answer read as the map it
// must be.
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class QVariant;

namespace PageFunction {
// growth.js: grows the shown document into the next page's. Answers {grown}.
inline constexpr char kGrow[] = "scrivetGrow";
// find.js: the find's request of a mode. Answers {current, total}.
inline constexpr char kFind[] = "scrivetFind";
// scroll.js: scrolls the page to its end.
inline constexpr char kScrollToEnd[] = "scrivetScrollToEnd";
// scroll.js: whether the end of the page is in view, the one rule for following it.
// Answers {inView}.
inline constexpr char kEndInView[] = "scrivetEndInView";
// notice.js: the line above the page that says what of the printout it does not hold;
// {text}, empty for none.
inline constexpr char kNotice[] = "scrivetNotice";
// fields.js: the values of every input field, in document order. Answers {values}.
inline constexpr char kReadFields[] = "scrivetReadFields";
// fields.js: fills the input fields in document order with {values}.
inline constexpr char kFillFields[] = "scrivetFillFields";
// fields.js: the values of the fields with the given {ids}, "" for a missing one. Answers
// {values}.
inline constexpr char kFieldValues[] = "scrivetFieldValues";
// Every function above: each must be in every page.
inline constexpr const char *kAll[] = {kGrow,   kFind,       kScrollToEnd, kEndInView,
                                       kNotice, kReadFields, kFillFields,  kFieldValues};
}  // namespace PageFunction

// The script that calls function with argument. A function that is not in the page, or
// that throws, answers {scrivetCallFailed: why} instead (CallFailed).
QString PageCall(const char *function, const QJsonObject &argument = {});

// Whether answer says that the call of function failed: then with a warning, once for
// each function, for a renamed or broken page function would otherwise turn every growth
// into a whole load without a word.
bool CallFailed(const char *function, const QVariant &answer);

// The answer of function as a map, or none with a warning when it is something else or
// the call failed. No answer at all (its page went) is none without a warning.
std::optional<QVariantMap> AnswerMap(const char *function, const QVariant &answer);

// The named field of an answer of function, when it has type; else none, with a warning.
std::optional<QVariant> AnswerField(const char *function, const QVariantMap &answer,
                                    const QString &name, QMetaType::Type type);
