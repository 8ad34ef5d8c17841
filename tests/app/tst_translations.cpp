// SPDX-License-Identifier: MIT
// The window in the desktop's language. main() below picks the translations as the
// program's main() does, from the locale the environment gives (ctest runs this test once
// for each of LANG=de_DE.UTF-8, fr_FR.UTF-8, es_ES.UTF-8 and C, none of them a locale the
// system has to have generated): the program's own texts and Qt's follow it, and under C
// every text is the English one the program is written in.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "CaptureFolder.h"
#include "EarlierPrintouts.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "PageActions.h"
#include "PrintPreview.h"
#include "PrintoutsIndex.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

// The language main() took ("" for English), and the one this run expects.
QString g_taken;
// An unset variable reads as an empty string, the same value that stands for English in g_taken,
// so a run that sets nothing expects the English texts.
QString Expected() {
    return qEnvironmentVariable("SCRIVET_EXPECT_LANGUAGE");
}

// What a German, French and Spanish window shows for an English text: written out here,
// not read from the translations, so that a lost or wrong entry fails.
struct TText {
    // The english member is the key T() searches by and has to match the literal at the call byte
    // for byte. The strings are UTF-8, as T() decodes them with fromUtf8().
    const char *english, *de, *fr, *es;
};
// T() takes the first row that matches, so a key entered twice would be answered by its first row.
// The row with %1 keeps the marker in each language, because portCaption() fills it in after the
// lookup.
const TText kTexts[] = {
    {"Print", "Drucken", "Imprimer", "Imprimir"},
    {"Clear", "Leeren", "Effacer", "Borrar"},
    {"Select COM Port ?", "COM-Port wählen", "Choisir le port COM", "Elegir puerto COM"},
    {"Serial COM Port", "Serielle Schnittstelle (COM)", "Port série (COM)", "Puerto serie (COM)"},
    {"Please select Serial COM port connected to device",
     "Bitte die serielle Schnittstelle wählen, an der das Gerät hängt",
     "Choisissez le port série (COM) relié à l\u2019appareil",
     "Seleccione el puerto serie (COM) conectado al equipo"},
    {"Print...", "Drucken...", "Imprimer...", "Imprimir..."},
    {"Earlier Printouts...", "Frühere Ausdrucke...", "Impressions précédentes...",
     "Impresiones anteriores..."},
    {"Confirm", "Bestätigen", "Confirmation", "Confirmar"},
    {"Please check COM port.", "Bitte den COM-Port prüfen.", "Vérifiez le port COM.",
     "Compruebe el puerto COM."},
    {"%1 Connected OK", "%1 verbunden", "%1 connecté", "%1 conectado"},
    {"Earlier Printouts", "Frühere Ausdrucke", "Impressions précédentes", "Impresiones anteriores"},
    {"Date and time", "Datum und Uhrzeit", "Date et heure", "Fecha y hora"},
    {"Size", "Größe", "Taille", "Tamaño"},
    {"Printout", "Ausdruck", "Impression", "Impresión"},
    {"Delete", "Löschen", "Supprimer", "Eliminar"},
    {"Open Folder", "Ordner öffnen", "Ouvrir le dossier", "Abrir carpeta"},
    {"Today", "Heute", "Aujourd\u2019hui", "Hoy"},
    {"Delete this printout?", "Diesen Ausdruck löschen?", "Supprimer cette impression ?",
     "¿Eliminar esta impresión?"},
    {"Print Preview", "Druckvorschau", "Aperçu avant impression", "Vista previa de impresión"},
    {"Fit Width", "Seitenbreite", "Pleine largeur", "Ajustar al ancho"},
    {"Page", "Seite", "Page", "Página"},
    // Qt's own, from its translations (the accelerator marks left out).
    {"Page Setup", "Seite einrichten", "Mise en page", "Configuración de página"},
    {"Open", "Öffnen", "Ouvrir", "Abrir"},
    {"Close", "Schließen", "Fermer", "Cerrar"},
    {"Yes", "Ja", "Oui", "Sí"},
    {"No", "Nein", "Non", "No"},
};

// With "de" expected, T("Size") gives "Größe"; a language other than de, fr or es falls through to
// the English column. A text without a row ends the whole test program through qFatal(), so a new
// check needs its row in kTexts first.
QString T(const char *english) {
    const QString language = Expected();
    for (const TText &text : kTexts) {
        if (qstrcmp(text.english, english) != 0)
            continue;
        const char *shown = language == u"de"   ? text.de
                            : language == u"fr" ? text.fr
                            : language == u"es" ? text.es
                                                : text.english;
        return QString::fromUtf8(shown);
    }
    qFatal("tst_translations: no expected text for %s", english);
}

// Qt marks the accelerator letter of its standard buttons with &, and that letter can differ
// between languages. Without the marks "&Yes" compares equal to the "Yes" of the table.
QString Unmarked(QString text) {
    return text.remove(u'&');
}

// The modal box open now, once it is shown.
QMessageBox *OpenBox() {
    QMessageBox *box = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // The event loop runs between the tries, so the box can finish opening while this
            // waits. A modal widget of another kind casts to null and the wait goes on.
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            return box && box->isVisible();
        },
        5000);
    // After a timeout this is null, or a box that has not become visible, so the callers test the
    // pointer before they use it.
    return box;
}

}  // namespace

// The window tests each build a form or dialog of their own. What they share is the data
// directory, set before the first of them runs, and the translations main() installed.
class TstTranslations : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        // Qt Test calls initTestCase() before the test functions, so the variable is in place when
        // they first ask for a data path. encodeName() gives the path as the bytes that qputenv()
        // takes.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }

    // Tells a wrong choice of language from a wrong entry: if this fails, the text comparisons in
    // the other tests fail as a consequence.
    void takesTheDesktopsLanguage() { QCOMPARE(g_taken, Expected()); }

    void toolbarStatusAndMenu() {
        TForm1 form(NoPorts());
        TickByHand(form);
        QCOMPARE(form.ToolButton2->text(), T("Print"));
        QCOMPARE(form.ToolButton4->text(), T("Clear"));
        QCOMPARE(form.ToolButton6->text(), T("Select COM Port ?"));
        QCOMPARE(form.ToolButton6->toolTip(), T("Serial COM Port"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text(),
                 T("Please select Serial COM port connected to device"));
        QCOMPARE(form.reportView()->Actions()->print->text(), T("Print..."));
        QCOMPARE(form.reportView()->Actions()->earlier->text(), T("Earlier Printouts..."));
        // The window is wide enough for the port button's caption in this language.
        QVERIFY(ShowForm(form));
        // The caption is put on the button directly, with no port behind it, since only the room
        // it takes matters here.
        form.ToolButton6->setText(TForm1::ConnectedCaption(QStringLiteral("/dev/ttyUSB0")));
        form.resize(form.minimumSize());
        // The new size arrives through the event loop, so it is awaited; both sides are read
        // afresh at each try.
        QTRY_COMPARE(form.size(), form.minimumSize());
        QVERIFY(form.ToolButton6->isVisible());
        // A button narrower than its size hint would cut its caption short. One that finds no room
        // at all is hidden by the toolbar, which the check before this one catches.
        QVERIFY(form.ToolButton6->width() >= form.ToolButton6->sizeHint().width());
    }

    void messageBox() {
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form));
        QString title, text;
        // Armed before the click, because click() returns only after the box is closed; the timer
        // fires inside the box's own event loop. If no box comes up, both strings stay empty and
        // the comparisons fail.
        QTimer::singleShot(0, &form, [&] {
            if (QMessageBox *box = OpenBox()) {
                title = box->windowTitle();
                text = box->text();
                box->buttons().constFirst()->click();
            }
        });
        form.ToolButton6->click();
        QCOMPARE(title, T("Confirm"));
        QCOMPARE(text, T("Please check COM port."));
    }

    void portCaption() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        // Called directly, so that the caption is there for the comparison without waiting for a
        // tick of the timer.
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(),
                 T("%1 Connected OK").arg(QString::fromLocal8Bit(ports.Port("ttyUSB0"))));
    }

    void earlierPrintouts() {
        const QString folder = PrintoutsFolder();
        QVERIFY(QDir().mkpath(folder));
        // The name carries the present time, which is what lets the row for this file be checked
        // for the word for today further down.
        const QString name =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) +
            QStringLiteral(".prn");
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BATTERY TEST\r\n");
        // Closing writes out the buffered bytes, so the index made next finds the whole file on
        // disk.
        file.close();
        TPrintoutsIndex index(folder);
        TEarlierPrintouts dialog(&index);
        // The rows are awaited before the list is read: topLevelItem(0) on an empty list is null,
        // and the check of its text would crash.
        QTRY_VERIFY(dialog.Settled());
        QCOMPARE(dialog.windowTitle(), T("Earlier Printouts"));
        const QTreeWidgetItem *header = dialog.List()->headerItem();
        QCOMPARE(header->text(0), T("Date and time"));
        QCOMPARE(header->text(1), T("Size"));
        QCOMPARE(header->text(2), T("Printout"));
        // Only the word and the space after it are compared, since the rest of the cell depends on
        // when the test runs. In German the cell has to begin with "Heute ".
        QVERIFY(dialog.List()->topLevelItem(0)->text(0).startsWith(T("Today") + u' '));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        // Open and Close are standard buttons, whose texts and accelerator marks come from Qt's
        // translations. The two buttons looked up by name below are compared with no marks
        // removed.
        QCOMPARE(Unmarked(buttons->button(QDialogButtonBox::Open)->text()), T("Open"));
        QCOMPARE(Unmarked(buttons->button(QDialogButtonBox::Close)->text()), T("Close"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("PrintoutsDelete"))->text(),
                 T("Delete"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("PrintoutsFolder"))->text(),
                 T("Open Folder"));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
        QString title, text;
        QStringList answers;
        QTimer::singleShot(0, &dialog, [&] {
            if (QMessageBox *box = OpenBox()) {
                title = box->windowTitle();
                text = box->text();
                answers << Unmarked(box->button(QMessageBox::Yes)->text())
                        << Unmarked(box->button(QMessageBox::No)->text());
                // Answering No has to leave the file in place, which the last check of this test
                // confirms.
                box->button(QMessageBox::No)->click();
            }
        });
        dialog.findChild<QPushButton *>(QStringLiteral("PrintoutsDelete"))->click();
        QCOMPARE(title, T("Confirm"));
        // Only the start is compared, so what the box says after the question is not checked here;
        // the whole text is printed on failure.
        QVERIFY2(text.startsWith(T("Delete this printout?")), qPrintable(text));
        QCOMPARE(answers, (QStringList{T("Yes"), T("No")}));
        QVERIFY(QFile::exists(folder + u'/' + name));
    }

    void printPreview() {
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form));
        // The report needs some text, because with an empty one the Print button opens a message
        // box and no preview.
        form.AppendPrintout("BATTERY TEST\r\n");
        QVERIFY(WaitIdle(form.reportView()));
        QString title, fit, page, setup;
        QTimer driver;
        // One repeating timer drives both dialogs, as the click on ToolButton2 returns only when
        // the preview has ended. The strings hold the state: while title is empty the preview has
        // not been read yet; with title set and setup empty the second dialog is due; when the
        // preview is the active modal widget again, it is rejected.
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *preview = qobject_cast<TPrintPreview *>(modal)) {
                if (!title.isEmpty()) {
                    preview->reject();
                    return;
                }
                title = preview->windowTitle();
                fit = preview->findChild<QAction *>(QStringLiteral("fitWidth"))->text();
                page = preview->PageField()->accessibleName();
                // Qt's own dialog, from the preview.
                QTimer::singleShot(0, preview, [preview] {
                    // Triggered in a later turn of the event loop and not within the driver's
                    // handler: Qt does not fire a timer again while its handler is still running,
                    // and the driver has to fire to close the dialog this opens.
                    preview->findChild<QAction *>(QStringLiteral("pageSetup"))->trigger();
                });
            } else if (modal && modal->isVisible() && !title.isEmpty() && setup.isEmpty()) {
                // Any visible modal window other than the preview is taken for the page setup, and
                // the title shows whether it was. Closing it makes the preview active again for
                // the next tick.
                setup = modal->windowTitle();
                modal->close();
            }
        });
        driver.start(50);
        form.ToolButton2->click();
        QCOMPARE(title, T("Print Preview"));
        QCOMPARE(fit, T("Fit Width"));
        QCOMPARE(page, T("Page"));
        QCOMPARE(setup, T("Page Setup"));
    }
};

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    // QLocale() is the default locale, which follows the environment, and uiLanguages() lists its
    // languages in order of preference. This comes before the tests build a form, so texts set in
    // constructors are translated already.
    g_taken = app.LoadTranslations(QLocale().uiLanguages());
    // Declared after app, so it is destroyed first, and its temporary directory is removed with
    // it.
    TstTranslations tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_translations.moc"
