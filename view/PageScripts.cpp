#include "PageScripts.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "PageGrowth.h"

namespace {

QString ScriptSource(const QString &name) {
    QFile file(QStringLiteral(":/view/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("view: the page script %s is missing from the resources", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

void Install(QWebEngineScriptCollection *scripts, const QString &name,
             const QString &definitions = {}) {
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(definitions + ScriptSource(name));
    scripts->insert(script);
}

}  // namespace

void InstallPageScripts(QWebEngineProfile *profile) {
    for (const QString &name : {QStringLiteral("scroll.js"), QStringLiteral("find.js")})
        Install(profile->scripts(), name);
    // The blocks of lines are defined once, where the page's bytes are put into them.
    Install(profile->scripts(), QStringLiteral("growth.js"), BlockDefinitions());
}
