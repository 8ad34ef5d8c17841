#include "PageFind.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace {
const char *ModeName(TFindMode mode) {
    switch (mode) {
        case TFindMode::Typed:
            return "typed";
        case TFindMode::Next:
            return "next";
        case TFindMode::Previous:
            return "previous";
        case TFindMode::Grown:
            return "grown";
        case TFindMode::Loaded:
            return "loaded";
        case TFindMode::Resumed:
            return "resumed";
        case TFindMode::Clear:
            return "clear";
        case TFindMode::Close:
            return "close";
    }
    return "clear";
}
}  // namespace

QString FindScript(const QString &text, TFindMode mode) {
    // As JSON, so that whatever was typed stays text.
    const QJsonObject find{{QStringLiteral("text"), text},
                           {QStringLiteral("mode"), QString::fromLatin1(ModeName(mode))}};
    return QStringLiteral("scrivetFind(%1)")
        .arg(QString::fromUtf8(QJsonDocument(find).toJson(QJsonDocument::Compact)));
}

std::optional<TFindCount> ReadFindCount(const QVariant &answer) {
    const QVariantMap count = answer.toMap();
    const QVariant current = count.value(QStringLiteral("current"));
    const QVariant total = count.value(QStringLiteral("total"));
    if (!current.isValid() || !total.isValid())
        return std::nullopt;
    return TFindCount{current.toInt(), total.toInt()};
}
