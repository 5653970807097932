/*
 * Exercises the Italian VAT commands of a double-entry book window. Menu entries are found by
 * their text and triggered, and a callback armed beforehand answers the modal dialog. The outcome
 * is then read from the stored favourites, the undo counter or the text of the print preview.
 * Three tests leave out the menu and build a dialog or page directly on a settings record, to see
 * how unusual values are shown and written back. The preview is reached through a static getter,
 * so the tests that print hold a PreviewCloser and cleanup() checks that none is left open.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/reportivaitalia/dlgivaitaliadaticontribuente.h"
#include "ui/kivapp/reportivaitalia/dlgivaitaliaregistri.h"
#include "ui/kivapp/reportivaitalia/tabivaitaliadaticontribuente.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace {

// The Italy menu as the person opens it.
QMenu* menuItalia(KivDataWindow& window)
{
    for (QMenu* menu : window.GetAddonsMenuItems())
        if (menu && menu->title() == QLatin1String("Italy")) {
            // The menu is never popped up on screen, so the signal is emitted by hand; a handler
            // that fills or updates the entries on opening then runs as it would for a person.
            emit menu->aboutToShow();
            return menu;
        }
    // A window without this menu gives null, which voce() accepts.
    return nullptr;
}

// Searches depth first and compares the exact text, mnemonic ampersands included. An action is
// compared before its submenu is entered, so the title entry of a submenu can be found as well as
// the entries inside it.
QAction* voce(QMenu* menu, const QString& testo)
{
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == testo)
            return a;
        // A plain action has no submenu, so the recursive call receives null and returns at once.
        if (QAction* dentro = voce(a->menu(), testo))
            return dentro;
    }
    return nullptr;
}

// Meant for polling: it gives false while there is no preview, no preview widget or no page yet,
// so a caller can repeat it until the pages have been laid out.
bool pagesShown()
{
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    auto* pagine = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
    return pagine && pagine->pageCount() >= 1;
}

// Clicks the real button, so the dialog's own accept handling runs. The dialog must contain a
// button box with an OK button, since both lookups are used directly.
void premiOk(QDialog* dialogo)
{
    dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Finds a descendant by type and object name, or gives null. An object name can occur on several
// tabs, as tipoRegistroComboBox does, and then the caller passes the tab page in place of the
// dialog to reach the right one.
template <typename W> W* figlio(QWidget* w, const char* nome)
{
    return w->findChild<W*>(QLatin1String(nome));
}

QStringList titoliTab(QDialog* dialogo)
{
    QStringList titoli;
    auto* tabs = dialogo->findChild<QTabWidget*>();
    // A dialog without tabs ends the loop before it starts and gives an empty list.
    for (int i = 0; tabs && i < tabs->count(); ++i)
        titoli << tabs->tabText(i);
    return titoli;
}

// A 2024 book: every month a sale of 100 at 22 % and a purchase of 50 at 22 %.
void annoDiMovimenti(IvaItaliaBook& b)
{
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20240101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20241231");
    for (int mese = 1; mese <= 12; ++mese) {
        // The month is padded to two digits: month 3 gives "202403", and with the day "20240315".
        const QString data
            = QStringLiteral("2024%1").arg(mese, 2, 10, QLatin1Char('0')) + QStringLiteral("15");
        // Amounts are entered with VAT included: 122.00 holds 100.00 plus 22.00 of VAT, and the
        // purchase's 61.00 holds 50.00 plus 11.00.
        b.mov(data, QString::number(mese), QStringLiteral("Vendita"), QStringLiteral("1100"),
            QStringLiteral("3000"), QStringLiteral("122.00"), QStringLiteral("V22"));
        // Numbers 101 to 112 keep the purchases apart from the sales, which take 1 to 12.
        b.mov(data, QString::number(100 + mese), QStringLiteral("Acquisto"), QStringLiteral("4000"),
            QStringLiteral("2000"), QStringLiteral("61.00"), QStringLiteral("A22"));
    }
    // One recalculation after the loop is enough, and it has to come last so that it takes in the
    // 24 entries.
    b.motore->RicalcolaTutto();
}

// The registers' settings are stored under this key. Tests that prepare or read them must use the
// same key as the menu command, or they would look at a different favourite.
const QString idRegistri = QStringLiteral("REPORTIVAITALIA_REGISTRIIVA");
const QString idDefault = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);

} // namespace

// The Italy menu of a double-entry book with VAT used as a person would: the
// settings dialogs answered, the favourites kept with one undo step, and the
// printed registers, lists and taxpayer data.
class ReportIvaItaliaWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function. A preview left open would be returned by
    // getPreview() in the next test and pass for that test's own printout.
    void cleanup() { QVERIFY(!DlgPrintPreview2::getPreview()); }
    void vatEntriesOnlyInBooksWithVat();
    void wholeYearRegistersFromTheMenu();
    void cancelStoresNothing();
    void customerSupplierListsFromTheMenu();
    void faultyVatLinesPostNoMessage();
    void taxpayerDataStoredInOneUndoStep();
    void registersDialogPages();
    void taxpayerDialogStoresWhatItShows();
    void obligedSubjectPage();
};

void ReportIvaItaliaWindowTest::vatEntriesOnlyInBooksWithVat()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QMenu* menu = menuItalia(window);
    QVERIFY(menu);
    // On failure the message is the entry's text, which tells which of the four was missing.
    for (const char* testo :
        { "&Registri iva...", "&Totali...", "Riepilo&go aliquote IVA...", "&Dati contribuente..." })
        QVERIFY2(voce(menu, QLatin1String(testo)), testo);
    QAction* cf = voce(menu, QStringLiteral("&Clienti/fornitori"));
    QVERIFY(cf && cf->menu() && cf->menu()->actions().size() == 2);

    // Without VAT only the journal book.
    LibroContabile senzaIva(OpzioniCreaCartella(CartellaAppDes(100, 100, 100)));
    QVERIFY(senzaIva.valido());
    DoppiaBaseWindow altra(senzaIva.cartella.get(), nullptr);
    QMenu* soloGiornale = menuItalia(altra);
    QVERIFY(soloGiornale);
    // A count of one at the top level would still allow entries in a submenu; voce() searches
    // submenus too, so the last check rules out a nested registers command.
    QCOMPARE(soloGiornale->actions().size(), 1);
    QVERIFY(voce(soloGiornale, QStringLiteral("&Libro giornale...")));
    QVERIFY(!voce(soloGiornale, QStringLiteral("&Registri iva...")));
}

void ReportIvaItaliaWindowTest::wholeYearRegistersFromTheMenu()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    annoDiMovimenti(b);
    // Declared after the book, so it is destroyed before the book is; the preview must be gone by
    // the time cleanup() runs.
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = voce(menuItalia(window), QStringLiteral("&Registri iva..."));
    QVERIFY(azione);
    // The person chose the year as the period last time.
    {
        // Sets the period and nothing else. The other values found in the favourite later were
        // therefore filled in by the dialog.
        ReportIvaItalia_Parametri anno;
        anno.periodo.SetPeriodo(QStringLiteral("20240101"), QStringLiteral("20241231"));
        IPreferiti preferiti(
            b.cartella.get(), idRegistri, QStringLiteral("ReportIvaItalia - Registri Iva"));
        QVERIFY(preferiti.SetParametriPreferito(idDefault, anno));
        QVERIFY(preferiti.Salva(false));
    }
    // Counted after the preparation above, so that storing the period does not enter into the
    // comparison.
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    QStringList tabs;
    QString registro;
    // Armed before trigger(), which does not return until the modal dialog has closed. The
    // callback copies values out and leaves the comparing for later, because the test macros end
    // with a plain return, which does not fit a lambda returning bool.
    answerModal([&](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgIvaItaliaRegistri*>(modal);
        if (!dialogo)
            return false;
        tabs = titoliTab(dialogo);
        // With the window title put in front, index 0 is the title and the tabs start at 1, so a
        // size of 5 means four tabs.
        tabs.prepend(dialogo->windowTitle());
        // The texts page has a combo box of the same name, so the search is limited to the first
        // tab.
        registro = figlio<QComboBox>(
            dialogo->findChild<QTabWidget*>()->widget(0), "tipoRegistroComboBox")
                       ->currentText();
        premiOk(dialogo);
        return true;
    });
    azione->trigger();
    QCOMPARE(tabs.value(0), QStringLiteral("Stampa registri iva"));
    QCOMPARE(tabs.value(1), QStringLiteral("Opzioni"));
    QCOMPARE(tabs.value(3), QStringLiteral("Testi"));
    QCOMPARE(tabs.size(), 5);
    QCOMPARE(registro, QStringLiteral("Registro IVA unico"));
    // The fresh settings became the default favourite, in one undo step.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    // Reads through a new object, so the values come from what the command stored in the document
    // and not from the record prepared earlier.
    IPreferiti preferiti(b.cartella.get(), idRegistri, QString());
    ReportIvaItalia_Parametri salvati;
    QVERIFY(preferiti.GetParametriPreferito(idDefault, salvati));
    QCOMPARE(salvati.registroRichiesto, QStringLiteral("Registro IVA unico"));
    QCOMPARE(salvati.periodo.csPeriodo_DataFine, QStringLiteral("20241231"));

    QVERIFY(DlgPrintPreview2::getPreview());
    // Laying out a whole year of registers can go on after the command returns, hence the generous
    // limit of 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(pagesShown(), 30000);
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("registri.pdf")));
    QVERIFY(!testo.isEmpty());
    // Twelve monthly settlements, each of its own month, and the annual one.
    QSet<QString> mesi;
    // Captures the rest of the heading's line. The set drops repeats, so 12 elements mean twelve
    // different headings; a month printed twice could not stand in for a missing one.
    const QRegularExpression periodica(QStringLiteral("LIQUIDAZIONE PERIODICA IVA ([^\\n]*)"));
    for (auto it = periodica.globalMatch(testo); it.hasNext();)
        mesi.insert(it.next().captured(1).simplified());
    QCOMPARE(mesi.size(), 12);
    QVERIFY2(testo.contains(QStringLiteral("LIQUIDAZIONE ANNUALE IVA")), qPrintable(testo));
    QVERIFY(testo.contains(QStringLiteral("REGISTRO DELLE VENDITE")));
    QVERIFY(testo.contains(QStringLiteral("REGISTRO DEGLI ACQUISTI")));
    // Twelve months of 22.00 due less 11.00 deductible: the year's 132.00.
    QVERIFY2(testo.contains(QStringLiteral("264.00")), qPrintable(testo));
    QVERIFY(testo.contains(QStringLiteral("132.00")));
    // The annual balance of the period is the sum of the twelve monthly ones.
    QList<double> saldi;
    const QRegularExpression saldo(QStringLiteral(
        "IVA A DEBITO O A CREDITO PER IL PERIODO[^\\n]*?(-?[0-9][0-9',]*\\.[0-9]{2})"));
    for (auto it = saldo.globalMatch(testo); it.hasNext();)
        saldi.append(
            it.next().captured(1).remove(QLatin1Char(',')).remove(QLatin1Char('\'')).toDouble());
    // Twelve monthly balances come first and the annual one last, in printing order, so the loop
    // below stops at index 11.
    QCOMPARE(saldi.size(), 13);
    double mesiSommati = 0;
    for (int i = 0; i < 12; ++i)
        mesiSommati += saldi.at(i);
    // Each month contributes 22.00 - 11.00 = 11.00. QCOMPARE allows a tiny relative difference
    // between doubles, so rounding in the sum does no harm.
    QCOMPARE(mesiSommati, saldi.last());
    QCOMPARE(saldi.last(), 132.0);
}

void ReportIvaItaliaWindowTest::cancelStoresNothing()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    for (const char* testo : { "&Registri iva...", "&Totali...", "Riepilo&go aliquote IVA...",
             "&Dati contribuente..." }) {
        // Looked up again on each pass, through a newly opened menu, so no action pointer is
        // carried over from before the previous dialog.
        QAction* azione = voce(menuItalia(window), QLatin1String(testo));
        QVERIFY(azione);
        bool visto = false;
        // Takes whatever modal widget appears and records that it was a dialog. Without that flag,
        // a command that opened nothing would also leave the book unchanged and pass.
        answerModal([&visto](QWidget* modal) {
            auto* dialogo = qobject_cast<QDialog*>(modal);
            visto = dialogo != nullptr;
            if (dialogo) {
                // A change the person then cancels.
                if (auto* spin = figlio<QSpinBox>(dialogo, "inizionumerazionepagineSpinBox"))
                    spin->setValue(7);
                dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            }
            return true;
        });
        azione->trigger();
        QVERIFY2(visto, testo);
        QVERIFY(!DlgPrintPreview2::getPreview());
    }
    // Compared once after the loop, so a step added by any of the four commands would show.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi);
    ReportIvaItalia_Parametri salvati;
    // The book started without a default favourite for the registers, and reading it still has to
    // fail after Cancel.
    QVERIFY(!IPreferiti(b.cartella.get(), idRegistri, QString())
                 .GetParametriPreferito(idDefault, salvati));
}

void ReportIvaItaliaWindowTest::customerSupplierListsFromTheMenu()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    annoDiMovimenti(b);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    // One row per command: menu text, expected window title and the key under which its settings
    // are stored.
    const struct
    {
        const char* voce;
        const char* titolo;
        const char* preferito;
    } casi[] = {
        { "&Totali...", "Stampa totali clienti/fornitori",
            "REPORTIVAITALIA_TOTALICLIENTIFORNITORI" },
        { "Riepilo&go aliquote IVA...", "Stampa riepilogo aliquote IVA clienti/fornitori",
            "REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI" },
    };
    for (const auto& caso : casi) {
        // Lives for one pass, so the first list's preview is closed before the second command runs
        // and pagesShown() cannot answer for the older printout.
        PreviewCloser chiusura;
        QAction* azione = voce(menuItalia(window), QLatin1String(caso.voce));
        QVERIFY(azione);
        QStringList visto;
        answerModal([&visto](QWidget* modal) {
            // Both list dialogs derive from this class, so one callback serves the two cases.
            auto* dialogo = qobject_cast<DlgTabBase*>(modal);
            if (!dialogo)
                return false;
            visto = titoliTab(dialogo);
            visto.prepend(dialogo->windowTitle());
            // This box is changed and the page number is left alone; afterwards the stored record
            // must show the changed value as true and the untouched number as 1.
            figlio<QCheckBox>(dialogo, "stampaDefinitivaCheckBox")->setChecked(true);
            premiOk(dialogo);
            return true;
        });
        azione->trigger();
        QCOMPARE(visto.value(0), QLatin1String(caso.titolo));
        QCOMPARE(visto.value(1), QStringLiteral("Opzioni"));
        // The title and three tabs.
        QCOMPARE(visto.size(), 4);
        ReportIvaItalia_Parametri salvati;
        QVERIFY(IPreferiti(b.cartella.get(), QLatin1String(caso.preferito), QString())
                    .GetParametriPreferito(idDefault, salvati));
        QVERIFY(salvati.stampaDefinitiva);
        QCOMPARE(salvati.inizioNumerazionePagine, 1);
        QTRY_VERIFY_WITH_TIMEOUT(pagesShown(), 30000);
        QTemporaryDir dir;
        const QString testo = previewText(dir.filePath(QStringLiteral("lista.pdf")));
        // The customer of the year's sales, with its VAT number.
        QVERIFY2(testo.contains(QStringLiteral("12345678901")), qPrintable(testo));
    }
}

// A faulty VAT group shows as the error text of the journal's register
// column; the printout posts no message of it.
void ReportIvaItaliaWindowTest::faultyVatLinesPostNoMessage()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // Defines a VAT code with an unusable group, and the entry after it uses that code so that the
    // lists meet the faulty line.
    b.codice(QStringLiteral("ZX"), QStringLiteral("Z-XX"), QStringLiteral("22"), true,
        QStringLiteral("Gruppo sbagliato"));
    b.mov(QStringLiteral("20240110"), QStringLiteral("77"), QStringLiteral("Vendita"),
        QStringLiteral("1100"), QStringLiteral("3000"), QStringLiteral("122.00"),
        QStringLiteral("ZX"));
    b.motore->RicalcolaTutto();
    // Recalculating may report the faulty group itself, so the list is emptied here: what counts
    // is what printing adds.
    b.messaggi.ClearList();
    // Switched off now and read again at the end, to show that printing has not turned the message
    // display on.
    b.messaggi.SetMsgDisplay(false);
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    answerModal([](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgTabBase*>(modal);
        if (!dialogo)
            return false;
        premiOk(dialogo);
        return true;
    });
    voce(menuItalia(window), QStringLiteral("&Totali..."))->trigger();
    // The messages are read once the pages exist, when the printout has had its chance to post
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(pagesShown(), 30000);
    // Other messages are tolerated; the test fails on the group's error text alone.
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        QVERIFY2(!m.testo.contains(QStringLiteral("Errore Gr_1")), qPrintable(m.testo));
    QVERIFY(!b.messaggi.IsMsgDisplay());
}

void ReportIvaItaliaWindowTest::taxpayerDataStoredInOneUndoStep()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // An income account the receipts accounts offer.
    b.aggiungi(b.motore->tabConti, { { 1011, "3200" }, { 1012, "Ricevute" }, { 1013, "4" } });
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = voce(menuItalia(window), QStringLiteral("&Dati contribuente..."));
    QVERIFY(azione);
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    bool abilitazioni = false;
    QStringList tabs;
    answerModal([&](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgIvaItaliaDatiContribuente*>(modal);
        if (!dialogo)
            return false;
        tabs = titoliTab(dialogo);
        tabs.prepend(dialogo->windowTitle());
        auto* tipo = figlio<QComboBox>(dialogo, "tipoContribuenteComboBox");
        auto* societa = figlio<QLineEdit>(dialogo, "societaLineEdit");
        auto* cognome = figlio<QLineEdit>(dialogo, "cognomeLineEdit");
        // A new taxpayer is a person; a company enables its own row only.
        const bool persona = tipo->currentText() == QLatin1String("Persona fisica")
            && cognome->isEnabled() && !societa->isEnabled();
        // Index 1 is the company. The stored number is one higher than the index, so the record
        // read back later holds 2.
        tipo->setCurrentIndex(1);
        // The enabling checks are gathered in one flag and verified after the dialog closes.
        abilitazioni = persona && societa->isEnabled() && !cognome->isEnabled()
            && !figlio<QDateEdit>(dialogo, "datanascitaDateEdit")->isEnabled();
        societa->setText(QStringLiteral("Rossi S.r.l."));
        figlio<QLineEdit>(dialogo, "partitaivaLineEdit")->setText(QStringLiteral("01234567890"));
        // The payment type is stored as a code and not as the index: the second choice comes back
        // as "3".
        figlio<QComboBox>(dialogo, "tipoversamentoComboBox")->setCurrentIndex(1);
        figlio<QDoubleSpinBox>(dialogo, "ivaprorataDoubleSpinBox")->setValue(80);
        auto* conto = figlio<QComboBox>(dialogo, "ricevutefiscaliComboBox");
        // The choices show number and name, while the record keeps the number, "3200". If the
        // account were not offered, findText() would give -1, the box would be left without a
        // choice and the later check would fail.
        conto->setCurrentIndex(conto->findText(QStringLiteral("3200 Ricevute")));
        premiOk(dialogo);
        return true;
    });
    azione->trigger();
    QCOMPARE(tabs, QStringList({ "Dati contribuente", "Dati anagrafici", "Dati IVA" }));
    QVERIFY(abilitazioni);
    // Several fields were changed on two tabs, yet one undo must take them back together.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);

    DatiContribuente prima;
    // Reads from the open book first, so a failure here points to the storing and a later one to
    // the file.
    QVERIFY(
        IPreferiti(b.cartella.get(), QString::fromLatin1(DatiContribuente::ID_PREFERITI), QString())
            .GetParametriPreferito(idDefault, prima));
    QTemporaryDir dir;
    QString errore;
    // The reload uses the options of a double-entry book with VAT, the kind of book the data was
    // entered in.
    std::unique_ptr<KivCartella> letta
        = saveAndReload(*b.cartella, dir.filePath(QStringLiteral("libro.ac2")),
            DocumentBuilder(LibroContabile::opzioniDoppiaIva()).programEngine(false), &errore);
    QVERIFY2(letta, qPrintable(errore));
    DatiContribuente dati;
    QVERIFY(IPreferiti(letta.get(), QString::fromLatin1(DatiContribuente::ID_PREFERITI), QString())
                .GetParametriPreferito(idDefault, dati));
    QCOMPARE(dati.tipoContribuente, 2);
    QCOMPARE(dati.societa, QStringLiteral("Rossi S.r.l."));
    QCOMPARE(dati.partitaIva, QStringLiteral("01234567890"));
    QCOMPARE(dati.liqTipoVersamento, QStringLiteral("3"));
    QCOMPARE(dati.liqPercProrata.GetAsDouble(), 80.0);
    QCOMPARE(dati.contoRicevuteFiscali, QStringLiteral("3200"));
    // No date was entered, so none is stored.
    QVERIFY(dati.dataNascita.isEmpty());
}

void ReportIvaItaliaWindowTest::registersDialogPages()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // A register name that is not in the list falls back to the first expectation, and the start
    // page is kept within 1 to 500: 0 becomes 1, 501 becomes 500, and 42 stays.
    const struct
    {
        const char* registro;
        int pagina;
        const char* atteso;
        int pagineAttese;
    } casi[] = {
        { "Sconosciuto", 0, "Registro IVA unico", 1 },
        { "Vendite", 501, "Vendite", 500 },
        { "Liquidazioni", 42, "Liquidazioni", 42 },
    };
    for (const auto& caso : casi) {
        ReportIvaItalia_Parametri p;
        p.registroRichiesto = QLatin1String(caso.registro);
        p.inizioNumerazionePagine = caso.pagina;
        // This text is never selected in the dialog and must come back exactly as it went in, flag
        // included.
        p.testiUtente[QStringLiteral("Corrispettivi")]
            = { QStringLiteral("mai visto"), QStringLiteral("1") };
        p.testiUtente[QStringLiteral("Vendite")]
            = { QStringLiteral("vecchio"), QStringLiteral("si") };
        DlgIvaItaliaRegistri dialogo(b.motore, p, nullptr);
        QCOMPARE(
            figlio<QComboBox>(dialogo.findChild<QTabWidget*>()->widget(0), "tipoRegistroComboBox")
                ->currentText(),
            QLatin1String(caso.atteso));
        // The texts page opens on purchases when none was chosen.
        auto* testi = dialogo.findChild<QTabWidget*>()->widget(2);
        auto* registri = figlio<QComboBox>(testi, "tipoRegistroComboBox");
        auto* gruppo = figlio<QGroupBox>(testi, "testoGroupBox");
        auto* edit = figlio<QTextEdit>(testi, "testoTextEdit");
        QCOMPARE(registri->currentText(), QStringLiteral("Acquisti"));
        QVERIFY(!gruppo->isChecked());
        gruppo->setChecked(true);
        edit->setPlainText(QStringLiteral("testo acquisti"));
        // Changing the register has to put away the text and tick just entered before the other
        // register's are loaded into the same widgets.
        registri->setCurrentIndex(registri->findText(QStringLiteral("Vendite")));
        // A flag other than "1" shows unchecked.
        QCOMPARE(edit->toPlainText(), QStringLiteral("vecchio"));
        QVERIFY(!gruppo->isChecked());
        edit->setPlainText(QStringLiteral("testo vendite"));
        // Going back shows that the first register's text and tick were kept while the other was
        // on display.
        registri->setCurrentIndex(registri->findText(QStringLiteral("Acquisti")));
        QCOMPARE(edit->toPlainText(), QStringLiteral("testo acquisti"));
        QVERIFY(gruppo->isChecked());
        // Sales is on display when OK is pressed, so its text is still in the widgets and has to
        // be collected then; it also becomes the stored selection.
        registri->setCurrentIndex(registri->findText(QStringLiteral("Vendite")));
        premiOk(&dialogo);
        // The dialog was never run with exec(), but accepting it sets the result all the same.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(p.registroRichiesto, QLatin1String(caso.atteso));
        QCOMPARE(p.inizioNumerazionePagine, caso.pagineAttese);
        QCOMPARE(p.testiUtente[QStringLiteral("Acquisti")],
            ReportIvaItalia_Parametri::TestoUtente("testo acquisti", "1"));
        // A ticked box is stored as "1" and an unticked one as empty text, so the old flag "si" is
        // replaced.
        QCOMPARE(p.testiUtente[QStringLiteral("Vendite")],
            ReportIvaItalia_Parametri::TestoUtente("testo vendite", QString()));
        QCOMPARE(p.testiUtente[QStringLiteral("Corrispettivi")],
            ReportIvaItalia_Parametri::TestoUtente("mai visto", "1"));
        // A register without a text gets no entry. find() is used because operator[] would insert
        // the very entry being looked for.
        QVERIFY(p.testiUtente.find(QStringLiteral("Liquidazioni")) == p.testiUtente.end());
        QCOMPARE(p.testiUtenteSelezione, QStringLiteral("Vendite"));
    }
    // Cancel leaves the record as it was, its period too; OK writes the period chosen.
    for (const bool ok : { false, true }) {
        ReportIvaItalia_Parametri p;
        DlgIvaItaliaRegistri dialogo(b.motore, p, nullptr);
        figlio<QCheckBox>(&dialogo, "stampaDefinitivaCheckBox")->setChecked(true);
        figlio<QRadioButton>(&dialogo, "periodSelectionRadioButton")->setChecked(true);
        if (ok) {
            premiOk(&dialogo);
            QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        } else {
            dialogo.reject();
        }
        QCOMPARE(p.stampaDefinitiva, ok);
        QCOMPARE(p.periodo.periodoSpecificato, ok);
        if (!ok) {
            QVERIFY(p.periodo.csPeriodo_DataInizio.isEmpty());
            QVERIFY(p.periodo.csPeriodo_DataFine.isEmpty());
        }
        QCOMPARE(p.testiUtenteSelezione.isEmpty(), !ok);
    }
}

void ReportIvaItaliaWindowTest::taxpayerDialogStoresWhatItShows()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    auto* motore = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(motore);
    DatiContribuente dati;
    // Several fields start outside what the dialog offers. After OK, type 0 is stored as 1, sex
    // "X" as "M", payment type "2" as "1", and 150 percent as 100.
    dati.tipoContribuente = 0;
    dati.sesso = QStringLiteral("X");
    dati.liqTipoVersamento = QStringLiteral("2");
    dati.liqPercProrata = CDecimal(150.0);
    dati.liqPercInteressi = CDecimal(1.005);
    dati.dataNascita = QStringLiteral("19800215");
    // The surrounding blanks are intentional: a name must come back untrimmed.
    dati.cognome = QStringLiteral(" Rossi ");
    dati.contoFattureNormali = QStringLiteral("9999");
    dati.contoFattureFiscali = QString();
    dati.contoCorrispettiviNormali = QStringLiteral("3100");
    // The receipts account is an income-statement account, so it is offered.
    for (const auto& conto : motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
        if (conto->CampoDatiGetString(1011) == QLatin1String("3100"))
            conto->CampoDatiSet(1013, QStringLiteral("4"));
    DlgIvaItaliaDatiContribuente dialogo(motore, dati, nullptr);
    QVERIFY(figlio<QLineEdit>(&dialogo, "cognomeLineEdit")->isEnabled());
    QCOMPARE(figlio<QComboBox>(&dialogo, "tipoversamentoComboBox")->currentText(),
        QStringLiteral("mensile"));
    // Index 0 is the empty choice, which an empty account selects. With account 3100 at index 1,
    // this explains the count of 2 below.
    QCOMPARE(figlio<QComboBox>(&dialogo, "fatturefiscaliComboBox")->currentIndex(), 0);
    // An account the chart does not offer is not among the choices, so the
    // combo box shows none and OK clears it.
    auto* normali = figlio<QComboBox>(&dialogo, "fatturenormaliComboBox");
    QCOMPARE(normali->currentIndex(), -1);
    QCOMPARE(normali->count(), 2);
    QCOMPARE(figlio<QComboBox>(&dialogo, "corrispettivinormaliComboBox")->currentIndex(), 1);
    // Compares the beginning of the text, since a choice starts with the account number and goes
    // on with its name.
    QVERIFY(normali->findText(QStringLiteral("9999"), Qt::MatchStartsWith) < 0);
    premiOk(&dialogo);
    QCOMPARE(dati.tipoContribuente, 1);
    QCOMPARE(dati.sesso, QStringLiteral("M"));
    QCOMPARE(dati.liqTipoVersamento, QStringLiteral("1"));
    QCOMPARE(dati.liqPercProrata.GetAsDouble(), 100.0);
    QCOMPARE(dati.dataNascita, QStringLiteral("19800215"));
    QCOMPARE(dati.cognome, QStringLiteral(" Rossi "));
    QVERIFY(dati.contoFattureNormali.isEmpty());
    QVERIFY(dati.contoFattureFiscali.isEmpty());
    QCOMPARE(dati.contoCorrispettiviNormali, QStringLiteral("3100"));
}

void ReportIvaItaliaWindowTest::obligedSubjectPage()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    auto* motore = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(motore);
    DatiContribuente dati;
    // The two type fields of one record are set differently, 2 here and 1 for the taxpayer. The
    // company row being enabled proves that the page follows its own field.
    dati.tipoContribuenteSoggettoTenuto = 2;
    dati.cognomeSoggettoTenuto = QStringLiteral("Bianchi");
    dati.dataFineProceduraSoggettoTenuto = QStringLiteral("20241231");
    dati.tipoContribuente = 1;
    TabIvaItaliaDatiAnagraficiSoggettoTenuto pagina(motore, dati, nullptr);
    QCOMPARE(pagina.windowTitle(), QStringLiteral("Dati anagrafici 2"));
    QVERIFY(figlio<QLineEdit>(&pagina, "societaLineEdit")->isEnabled());
    QVERIFY(!figlio<QLineEdit>(&pagina, "cognomeLineEdit")->isEnabled());
    figlio<QLineEdit>(&pagina, "codicecaricaLineEdit")->setText(QStringLiteral("1"));
    // The page stands alone without an OK button, so its reading step is called by name through
    // the meta-object system. The call gives false if the page has no invokable method of that
    // name.
    QVERIFY(QMetaObject::invokeMethod(&pagina, "LeggiDatiDialog"));
    QCOMPARE(dati.tipoContribuenteSoggettoTenuto, 2);
    QCOMPARE(dati.codiceCaricaSoggettoTenuto, QStringLiteral("1"));
    // Disabled rows keep their text; an unset date stays unset.
    QCOMPARE(dati.cognomeSoggettoTenuto, QStringLiteral("Bianchi"));
    QVERIFY(dati.dataInizioProceduraSoggettoTenuto.isEmpty());
    QCOMPARE(dati.dataFineProceduraSoggettoTenuto, QStringLiteral("20241231"));
    // The taxpayer's own fields are not this page's.
    QCOMPARE(dati.tipoContribuente, 1);
}

// As the class is declared here with Q_OBJECT, its moc output has to be included after it.
KIVARA_REGISTER_TEST(ReportIvaItaliaWindowTest)
#include "tst_reportivaitaliawindow.moc"
