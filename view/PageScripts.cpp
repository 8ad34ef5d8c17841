#include "PageScripts.h"

#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

// Outside any namespace: the macro declares the resource's initialiser where it stands.
// Called, it also keeps the resource object of this static library in the link.
static void InitViewResources() {
    Q_INIT_RESOURCE(view);
}

namespace {

QString ScriptSource(const QString &name) {
    QFile file(QStringLiteral(":/view/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("view: the page script %s is missing from the resources", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

void Install(QWebEngineScriptCollection *scripts, const QString &name) {
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A world of its own: nothing of the page's own scripts (it has none) can interfere.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(ScriptSource(name));
    scripts->insert(script);
}

}  // namespace

void InstallPageScripts(QWebEngineProfile *profile) {
    InitViewResources();
    for (const QString &name :
         {QStringLiteral("scroll.js"), QStringLiteral("find.js"), QStringLiteral("growth.js")})
        Install(profile->scripts(), name);
}

void InstallPrintScripts(QWebEnginePage *page) {
    InitViewResources();
    Install(&page->scripts(), QStringLiteral("print.js"));
}
