#include "PageCall.h"

#include <QJsonDocument>
#include <QVariant>

QString PageCall(const char *function, const QJsonObject &argument) {
    // As JSON, so that whatever the arguments hold stays data.
    return QStringLiteral("%1(%2)").arg(
        QLatin1String(function),
        QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)));
}

std::optional<QVariantMap> AnswerMap(const char *function, const QVariant &answer) {
    if (!answer.isValid())
        return std::nullopt;
    if (answer.typeId() != QMetaType::QVariantMap) {
        qWarning("page: %s answered a %s, not a map", function, answer.typeName());
        return std::nullopt;
    }
    return answer.toMap();
}

std::optional<QVariant> AnswerField(const char *function, const QVariantMap &answer,
                                    const QString &name, QMetaType::Type type) {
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
    return field;
}
