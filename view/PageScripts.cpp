// SPDX-License-Identifier: MIT
#include "PageScripts.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "PageCall.h"
#include "PageGrowth.h"
#include "PageTemplate.h"
#include "PrintScripts.h"

namespace {

// The text of the page script resource name.
QString ScriptText(const QString &name) {
    QFile file(QStringLiteral(":/view/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("view: the page script %s is missing from the resources", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// The script of resource name, with definitions before its own source.
QWebEngineScript ScriptOf(const QString &name, const QString &definitions = {}) {
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(definitions + ScriptText(name));
    return script;
}

// What a blank is and how letters fold, for find.js and print.js alike.
QString TextDefinitions() {
    return ScriptText(QStringLiteral("text.js"));
}

class TViewPrintScripts final : public TPrintScripts {
public:
    QWebEngineScript PaperScript() const override {
        return ScriptOf(QStringLiteral("print.js"), TextDefinitions());
    }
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

// What access.js sets: the title in the window's language; the fields named by their
// captions on the page, in the page's language, English.
QString AccessDefinitions() {
    const auto id = [](const char *fieldId) { return QString::fromLatin1(fieldId); };
    const QJsonObject access{
        {QStringLiteral("title"), QCoreApplication::translate("PageScripts", "Printout")},
        {QStringLiteral("lang"), QStringLiteral("en")},
        {QStringLiteral("fields"),
         QJsonObject{{id(kTechnicianFieldId), QStringLiteral("Technicians Name")},
                     {id(kVehicleFieldId), QStringLiteral("Vehicle Reg Number")},
                     {id(kDateFieldId), QStringLiteral("Date Tested")}}},
        {QStringLiteral("rule"), QJsonObject{{QStringLiteral("id"), id(kRuleFieldId)},
                                             {QStringLiteral("name"), QStringLiteral("Rule")}}},
    };
    return QStringLiteral("const scrivetAccess = %1;\n")
        .arg(QString::fromUtf8(QJsonDocument(access).toJson(QJsonDocument::Compact)));
}

}  // namespace

void InstallPageScripts(QWebEngineProfile *profile) {
    for (const QString &name :
         {QStringLiteral("scroll.js"), QStringLiteral("fields.js"), QStringLiteral("notice.js")})
        profile->scripts()->insert(ScriptOf(name));
    profile->scripts()->insert(ScriptOf(QStringLiteral("find.js"), TextDefinitions()));
    // The blocks of lines are defined once, where the page's bytes are put into them.
    profile->scripts()->insert(ScriptOf(QStringLiteral("growth.js"), BlockDefinitions()));
    profile->scripts()->insert(ScriptOf(QStringLiteral("access.js"), AccessDefinitions()));
}

const TPrintScripts &PrintScripts() {
    static const TViewPrintScripts scripts;
    return scripts;
}
