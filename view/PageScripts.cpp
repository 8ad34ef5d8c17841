#include "PageScripts.h"

#include <QFile>
#include <QJsonArray>
#include <QStringList>
#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "PageCall.h"
#include "PageGrowth.h"
#include "PrintScripts.h"

namespace {

// The script of resource name, with definitions before its own source.
QWebEngineScript ScriptOf(const QString &name, const QString &definitions = {}) {
    QFile file(QStringLiteral(":/view/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("view: the page script %s is missing from the resources", qPrintable(name));
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(definitions + QString::fromUtf8(file.readAll()));
    return script;
}

class TViewPrintScripts final : public TPrintScripts {
public:
    QWebEngineScript PaperScript() const override { return ScriptOf(QStringLiteral("print.js")); }
    QString ReadFieldsCall() const override { return PageCall(PageFunction::kReadFields); }
    QString FillFieldsCall(const QStringList &values) const override {
        return PageCall(PageFunction::kFillFields,
                        {{QStringLiteral("values"), QJsonArray::fromStringList(values)}});
    }
    QString FieldValuesCall(const QStringList &ids) const override {
        return PageCall(PageFunction::kFieldValues,
                        {{QStringLiteral("ids"), QJsonArray::fromStringList(ids)}});
    }
    QStringList FieldValues(const QVariant &answer) const override {
        // Both functions answer {values}.
        static const QByteArray function =
            QByteArray(PageFunction::kReadFields) + " or " + PageFunction::kFieldValues;
        const std::optional<QVariantMap> named = AnswerMap(function.constData(), answer);
        if (!named)
            return {};
        const std::optional<QVariant> values = AnswerField(
            function.constData(), *named, QStringLiteral("values"), QMetaType::QVariantList);
        return values ? values->toStringList() : QStringList();
    }
};

}  // namespace

void InstallPageScripts(QWebEngineProfile *profile) {
    for (const QString &name : {QStringLiteral("scroll.js"), QStringLiteral("find.js"),
                                QStringLiteral("fields.js"), QStringLiteral("notice.js")})
        profile->scripts()->insert(ScriptOf(name));
    // The blocks of lines are defined once, where the page's bytes are put into them.
    profile->scripts()->insert(ScriptOf(QStringLiteral("growth.js"), BlockDefinitions()));
}

const TPrintScripts &PrintScripts() {
    static const TViewPrintScripts scripts;
    return scripts;
}
