// SPDX-License-Identifier: MIT
#include "PageFind.h"

#include <QJsonObject>
#include <QVariantMap>

#include "PageCall.h"

namespace {
// Translates between the find modes and the page's find function. FindScript sends the text with
// the mode's name, and ReadFindCount turns the answer into a count, or into nothing when the call
// failed or a field is missing. The names are matched by the page's script, so they have to change
// on both sides together.
const char *ModeName(TFindMode mode) {
    switch (mode) {
        case TFindMode::Typed:
            return "typed";
        case TFindMode::First:
            return "first";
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
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn of a mode left out.
    return "clear";
}
}  // namespace

QString FindScript(const QString &text, TFindMode mode) {
    return PageCall(PageFunction::kFind,
                    {{QStringLiteral("text"), text},
                     {QStringLiteral("mode"), QString::fromLatin1(ModeName(mode))}});
}

std::optional<TFindCount> ReadFindCount(const QVariant &answer) {
    const std::optional<QVariantMap> count = AnswerMap(PageFunction::kFind, answer);
    if (!count)
        return std::nullopt;
    const auto field = [&count](const QString &name) {
        return AnswerField(PageFunction::kFind, *count, name, QMetaType::Double);
    };
    const std::optional<QVariant> current = field(QStringLiteral("current"));
    const std::optional<QVariant> total = field(QStringLiteral("total"));
    // Both numbers or none: current 2 with total 7 gives {2, 7}, while current 2 alone gives no
    // count.
    if (!current || !total)
        return std::nullopt;
    return TFindCount{current->toInt(), total->toInt()};
}
