// SPDX-License-Identifier: MIT
#include "PageCall.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QSet>
#include <QVariant>

namespace {
// Wraps a call of a page function in a script and checks what comes back, step by step: CallFailed
// looks for the failure marker, AnswerMap wants a map, AnswerField a field of a given type. This
// key is the marker that the script writes and CallFailed reads, so a page function must not use
// it in an answer of its own.
const QString kFailed = QStringLiteral("scrivetCallFailed");
}  // namespace

// One arg call fills in all three values in a single pass, so a "%1" inside the argument's text
// stays as it is; chained calls would replace it. The function's name goes in unquoted and must be
// a plain identifier.
QString PageCall(const char *function, const QJsonObject &argument) {
    // The argument as JSON, so that whatever it holds stays data. A script that throws
    // answers nothing at all, as a page that went does: the failure is told as an answer.
    return QStringLiteral(
               "(() => { const f = window.%1; "
               "if (typeof f !== 'function') return {%3: 'it is not in the page'}; "
               "try { const a = f(%2); return a === undefined ? null : a; } "
               "catch (e) { return {%3: String(e)}; } })()")
        .arg(QLatin1String(function),
             QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)), kFailed);
}

bool CallFailed(const char *function, const QVariant &answer) {
    if (answer.typeId() != QMetaType::QVariantMap || !answer.toMap().contains(kFailed))
        return false;
    // One warning per function name for the life of the process; later failures still return true.
    static QSet<QByteArray> told;
    if (!told.contains(function)) {
        told.insert(function);
        qWarning("page: the call of %s failed: %s", function,
                 qPrintable(answer.toMap().value(kFailed).toString()));
    }
    return true;
}

std::optional<QVariantMap> AnswerMap(const char *function, const QVariant &answer) {
    // An invalid answer ends here without a warning.
    if (!answer.isValid() || CallFailed(function, answer))
        return std::nullopt;
    if (answer.typeId() != QMetaType::QVariantMap) {
        qWarning("page: %s answered a %s, not a map", function, answer.typeName());
        return std::nullopt;
    }
    return answer.toMap();
}

std::optional<QVariant> AnswerField(const char *function, const QVariantMap &answer,
                                    const QString &name, QMetaType::Type type) {
    // A missing name gives an invalid QVariant, which fits no requested type and so ends in the
    // same warning as a wrong one.
    const QVariant field = answer.value(name);
    // JavaScript numbers come as doubles.
    const bool fits = type == QMetaType::Double ? field.typeId() == QMetaType::Double ||
                                                      field.typeId() == QMetaType::Int ||
                                                      field.typeId() == QMetaType::LongLong
                                                : field.typeId() == type;
    if (!fits) {
        qWarning("page: the answer of %s has no %s of type %s", function, qPrintable(name),
                 QMetaType(type).name());
        return std::nullopt;
    }
    // Keeps the type it came with: asked for a Double, the caller may get an Int and has to
    // convert.
    return field;
}
