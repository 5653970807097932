/*
 * Drives the two Swiss VAT reports through the book's window: a test fills a small book, triggers
 * a menu action or calls a window method, answers the modal dialog from a callback and reads the
 * printed text back from the preview. The callback has to be armed before the trigger, because the
 * modal dialog holds control until it is answered. The preview is shared through
 * DlgPrintPreview2::getPreview(), so a test must leave none behind for the next one.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldoparam.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/kivapp/swissvat/swissvatbooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/translationfiles.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/swissvat/dlgivach.h"
#include "ui/kivapp/swissvat/dlgivachasaldo.h"
#include "ui/kivapp/swissvat/tabivachasaldo.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString effettivo = QStringLiteral("Swiss VAT report - effective method...");
const QString aSaldo = QStringLiteral("Swiss VAT report - flat rate method...");

// Compares whole texts, the ampersand and the three dots included, and returns the first match, or
// null when no menu has the entry.
QAction* reportAction(KivDataWindow& window, const QString& text)
{
    for (QMenu* menu : window.GetApplicationMenus())
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// A language module of its own for a locale, without translations, for
// the time of a test; the books go before it.
struct LanguageModule
{
    // An empty locale loads nothing. A failed QVERIFY in here returns from the constructor alone,
    // so loaded becomes true as the last step, once the module has been compiled and loaded.
    explicit LanguageModule(const QString& locale)
    {
        if (locale.isEmpty())
            return;
        const QString qm
            = compileTranslation(dir.path(), QStringLiteral("kiv8000") + locale.left(2), locale,
                tsModuleInfo(locale, QString(), locale));
        QVERIFY(!qm.isEmpty());
        QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
        loaded = true;
    }
    // The body runs before dir is destroyed, so the module is released while its file still exists
    // in the temporary folder.
    ~LanguageModule()
    {
        if (loaded)
            LanguageDll::ReleaseInstance();
    }
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    QTemporaryDir dir;
    bool loaded = false;
};

// False while there is no preview, no page widget in it or no page yet. The tests poll it with
// QTRY_VERIFY, which keeps the event loop running while the pages are laid out.
bool pagesShown()
{
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    auto* pagine = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
    return pagine && pagine->pageCount() >= 1;
}

} // namespace

// The two Swiss VAT returns opened from the Reports menu of a book with VAT
// codes, their dialogs answered as a person would, and the printed return.
class SwissVatWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, when the locals of the test
    // are already gone; a preview still open then counts as a failure.
    void cleanup() { QVERIFY(!DlgPrintPreview2::getPreview()); }
    void effectiveReturnFromTheReportsMenu();
    void cancelShowsNothing();
    void flatRateReturnFromTheReportsMenu();
    void failedRateScanOpensNothing();
    void bookWithoutVatCodesOpensTheReturn();
    void formPrintsInTheBooksLanguage_data();
    void formPrintsInTheBooksLanguage();
};

void SwissVatWindowTest::effectiveReturnFromTheReportsMenu()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    // The sales include 8% VAT: 1080.00 is 1000.00 plus 80.00 and 5400.00 is 5000.00 plus 400.00,
    // which gives the 6'000.00 and 480.00 expected below. The purchase of 324.00 holds 24.00 of
    // input tax, so 480.00 - 24.00 = 456.00 remains due.
    b.codice(QStringLiteral("D8"), QStringLiteral("200;301"), QStringLiteral("8.00"), true);
    b.codice(QStringLiteral("V8"), QStringLiteral("400"), QStringLiteral("8.00"), false);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), QStringLiteral("D8"));
    b.acquisto(QStringLiteral("20260210"), QStringLiteral("324.00"), QStringLiteral("V8"));
    b.vendita(QStringLiteral("20260710"), QStringLiteral("5400.00"), QStringLiteral("D8"));
    b.ricalcola();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, effettivo);
    QVERIFY(azione);
    QVERIFY(azione->isEnabled());
    bool visto = false;
    // visto turns true only in the expected dialog with the expected title, so the check after the
    // trigger fails for a missing dialog and for a wrong one.
    answerModal([&visto](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgIvaCh*>(modal);
        if (!dialogo)
            return false;
        visto = dialogo->windowTitle() == QLatin1String("Swiss VAT tax report - effective method");
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QVERIFY(visto);
    QVERIFY(DlgPrintPreview2::getPreview());
    QTRY_VERIFY(pagesShown());
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("swissvat.pdf")));
    for (const char* atteso : { "MWST-Abrechnung (effektive Methode)", "6'000.00", "480.00",
             "24.00", "456.00", "Version 20160601ef_" })
        QVERIFY2(testo.contains(QString::fromUtf8(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
    // Every amount of the document tree stands in the PDF.
    ResocontoIvaCh2011 stesso(b.motore);
    // The second report takes its rounding from the book, so that its amounts can match those of
    // the printed form.
    stesso.arrotondamento = b.cartella->GetDatiBase().GetArrotondaImporto();
    Stampa albero(stesso);
    int importi = 0;
    for (const auto& v : albero.valori.valori) {
        if (!v.first.startsWith(QLatin1String("TVA_")))
            continue;
        ++importi;
        QVERIFY2(testo.contains(v.second), qPrintable(v.first + QLatin1Char(' ') + v.second));
    }
    // Guards the loop itself: with no TVA_ key found it would pass without checking anything.
    QCOMPARE(importi, 40);

    // Ok must also store the parameters as the default preference of the report;
    // cancelShowsNothing checks the opposite.
    IPreferiti preferiti(b.cartella.get(), QStringLiteral("RESOCONTOIVACH2011"), QString());
    DatiSelezionaPeriodo salvato;
    QVERIFY(preferiti.GetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), salvato));
}

void SwissVatWindowTest::cancelShowsNothing()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    for (const QString& voce : { effettivo, aSaldo }) {
        QAction* azione = reportAction(window, voce);
        QVERIFY(azione);
        bool visto = false;
        // The callback notes that one of the two dialogs came up and presses nothing itself.
        answerModal([&visto](QWidget* modal) {
            visto = qobject_cast<DlgIvaCh*>(modal) || qobject_cast<DlgIvaChASaldo*>(modal);
            return false;
        });
        azione->trigger();
        QVERIFY(visto);
        QVERIFY(!DlgPrintPreview2::getPreview());
    }
    IPreferiti preferiti(b.cartella.get(), QStringLiteral("RESOCONTOIVACH2011"), QString());
    QVERIFY(!preferiti.EsistePreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)));
}

void SwissVatWindowTest::flatRateReturnFromTheReportsMenu()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    // Net tax rates set in the dialog: the codes carry the ciphers at 0%.
    b.codice(QStringLiteral("S1"), QStringLiteral("200;321"), QStringLiteral("0"), true);
    // With ciphers 321 and 331 in the book, the dialog is expected to enable the first two rate
    // fields and leave the other two disabled.
    b.codice(QStringLiteral("S2"), QStringLiteral("200;331"), QStringLiteral("0"), true);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1000.00"), QStringLiteral("S1"));
    b.ricalcola();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, aSaldo);
    QVERIFY(azione);
    // Also proves that the dialog opened: if the callback does not get that far, the list stays
    // empty and the comparison with four values fails.
    QList<bool> abilitate;
    answerModal([&abilitate](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgIvaChASaldo*>(modal);
        if (!dialogo || !dialogo->paginaOpzioni())
            return false;
        for (int i = 0; i < 4; ++i)
            abilitate << (dialogo->paginaOpzioni()->casella(i)->isEnabled()
                && dialogo->paginaOpzioni()->etichetta(i)->isEnabled());
        auto* casella = dialogo->findChild<QDoubleSpinBox*>(QStringLiteral("vatRate1SpinBox"));
        // 6.1% of the 1000.00 sale gives the 61.00 looked for in the print, where the rate stands
        // as 6.10.
        casella->setValue(6.1);
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QCOMPARE(abilitate, QList<bool>({ true, true, false, false }));
    QVERIFY(DlgPrintPreview2::getPreview());
    QTRY_VERIFY(pagesShown());
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("saldo.pdf")));
    for (const char* atteso : { "Saldosteuersatz", "1'000.00", "61.00", "6.10" })
        QVERIFY2(testo.contains(QString::fromUtf8(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));

    IPreferiti preferiti(b.cartella.get(), QStringLiteral("RESOCONTOIVACHASALDO2011"), QString());
    ResocontoIvaChASaldoParam salvato;
    QVERIFY(preferiti.GetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), salvato));
    QCOMPARE(salvato.percentualeAliquota1, 6.1);
    // Comparing with 0.0 allows no tolerance, since the fuzzy comparison of doubles scales with
    // the smaller value.
    QCOMPARE(salvato.percentualeAliquota1_2010, 0.0);
}

// Two codes share cipher 331 and the last argument 1 but carry the rates 2.0 and 2.1, and the scan
// before the flat-rate dialog rejects that pair. The failure must surface as one message on the
// VAT code table, with neither dialog nor preview.
void SwissVatWindowTest::failedRateScanOpensNothing()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    b.codice(QStringLiteral("A"), QStringLiteral("331"), QStringLiteral("2.0"), true, QString(),
        QStringLiteral("1"));
    b.codice(QStringLiteral("B"), QStringLiteral("331"), QStringLiteral("2.1"), true, QString(),
        QStringLiteral("1"));
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, aSaldo);
    QVERIFY(azione);
    bool dialogo = false;
    answerModal([&dialogo](QWidget*) {
        dialogo = true;
        return false;
    });
    azione->trigger();
    // Gives a dialog or preview queued for the event loop the chance to appear before the checks
    // that none did.
    QCoreApplication::processEvents();
    QVERIFY(!dialogo);
    QVERIFY(!DlgPrintPreview2::getPreview());
    const QList<TipoMessaggio> messaggi = b.messaggiDi(b.motore->tabIvaCod, 1);
    QCOMPARE(messaggi.count(), 1);
}

// A file without VAT codes: both entries are there; the effective return
// opens its dialog and an empty form, the flat-rate scan says the table is
// missing and opens nothing.
void SwissVatWindowTest::bookWithoutVatCodesOpensTheReturn()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(100, 100, 100);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    QVERIFY(!libro.motore->tabIvaCod);
    PreviewCloser chiusura;
    DoppiaBaseWindow window(libro.cartella.get(), nullptr);
    for (const QString& voce : { effettivo, aSaldo }) {
        QAction* azione = reportAction(window, voce);
        QVERIFY(azione);
        QVERIFY(azione->isEnabled());
    }
    bool dialogo = false;
    answerModal([&dialogo](QWidget* modal) {
        auto* d = qobject_cast<DlgIvaCh*>(modal);
        if (!d)
            return false;
        dialogo = true;
        d->accept();
        return true;
    });
    // Calls the window methods directly, since the return value matters here: true for the report
    // that was shown, false further down for the scan that failed.
    QVERIFY(window.RiassuntoIvaCHVisualizza());
    QVERIFY(dialogo);
    QVERIFY(DlgPrintPreview2::getPreview());
    DlgPrintPreview2::closePreview();
    // Deferred deletions wait for the event loop, so they are delivered by hand; the later check
    // that no preview exists must not meet the first one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Counted after the first report, so that the difference of one belongs to the flat-rate scan.
    const int prima = libro.messaggi.GetListaMessaggi().count();
    QVERIFY(!window.RiassuntoIvaCHASaldoVisualizza());
    QVERIFY(!DlgPrintPreview2::getPreview());
    QCOMPARE(libro.messaggi.GetListaMessaggi().count(), prima + 1);
}

// The moc output of a Q_OBJECT class declared in a .cpp file has to be included after the class.
KIVARA_REGISTER_TEST(SwissVatWindowTest)
#include "tst_swissvatwindow.moc"

void SwissVatWindowTest::formPrintsInTheBooksLanguage_data()
{
    // Column names and types must match the QFETCH calls of the test. An empty lingua stands for
    // the English book, which gets the German form with a version ending in _en.
    QTest::addColumn<bool>("aSaldoMetodo");
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("versione");
    QTest::newRow("effective, English book")
        << false << QString() << "MWST-Abrechnung (effektive Methode)"
        << "Version 20160601ef_en";
    QTest::newRow("flat rate, English book")
        << true << QString() << "MwSt.-Abrechnung (Saldosteuersatz/Pauschalsteuersatz)"
        << "Version 20160601sa_en";
    QTest::newRow("effective, Italian book") << false << "it_CH"
                                             << "Dichiarazione IVA (metodo sull'effettivo)"
                                             << "Versione 20160601ef_it";
    QTest::newRow("flat rate, French book")
        << true << "fr_CH"
        << QString::fromUtf8(
               "Déclaration TVA (selon taux de la dette fiscale nette/taux forfaitaires)")
        << "Version 20160601sa_fr";
}

// The form prints in the book's language: Italian or French, German for
// any other, and its version ends with the two letters of the book's
// language. The dialog offers no other language.
void SwissVatWindowTest::formPrintsInTheBooksLanguage()
{
    QFETCH(bool, aSaldoMetodo);
    QFETCH(QString, lingua);
    QFETCH(QString, titolo);
    QFETCH(QString, versione);
    // Declared before the book because locals are destroyed in reverse order: the book goes first,
    // then the module for its language.
    const LanguageModule modulo(lingua);
    SwissVatBook b;
    QVERIFY(b.valido());
    if (!lingua.isEmpty())
        b.cartella->GetDatiBase().SetLangCurrent(QLocale(lingua));
    QVERIFY(b.cartella->LangCurrent());
    QCOMPARE(b.cartella->LangCurrent()->LocaleName().left(2),
        lingua.isEmpty() ? QStringLiteral("en") : lingua.left(2));
    PreviewCloser chiusura;
    const QString vat = aSaldoMetodo ? QStringLiteral("S1") : QStringLiteral("D8");
    b.codice(vat, aSaldoMetodo ? QStringLiteral("200;321") : QStringLiteral("200;301"),
        aSaldoMetodo ? QStringLiteral("0") : QStringLiteral("8.00"), true);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), vat);
    b.ricalcola();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    // The module carries no translations, so the menu texts stay English and the lookup works for
    // each language row.
    QAction* azione = reportAction(window, aSaldoMetodo ? aSaldo : effettivo);
    QVERIFY(azione);
    bool visto = false;
    answerModal([&](QWidget* modal) {
        // The common base gives access to the button box of both dialogs. The type check on the
        // next line rejects other widgets before dialogo is used, which may be null for them.
        auto* dialogo = qobject_cast<DlgTabBase*>(modal);
        if (!qobject_cast<DlgIvaCh*>(modal) && !qobject_cast<DlgIvaChASaldo*>(modal))
            return false;
        visto = true;
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QVERIFY(visto);
    QVERIFY(DlgPrintPreview2::getPreview());
    QTRY_VERIFY(pagesShown());
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("lingua.pdf")));
    for (const QString& atteso : { titolo, versione })
        QVERIFY2(testo.contains(atteso), qPrintable(atteso + QStringLiteral("\n") + testo));
    // The German word for the form's ciphers must be absent from the Italian and French prints;
    // the English book prints in German and is left out of this check.
    if (!lingua.isEmpty())
        QVERIFY2(!testo.contains(QStringLiteral("Ziffer")), qPrintable(testo));
}
