/*
 * Drives the statement with groups from stored favourites through its settings pages to the
 * finished document. The creator keeps an option record and a report, and the dialog works on
 * both, so a click can change the report's trees before the record is read back. The state watched
 * throughout is the calculated flag of the report's series: opening the dialog sets it, an edit
 * that affects the figures clears it, and CreaDocumento sets it again. Answers to a modal dialog
 * are registered with answerModal before ModificaPreferito, which runs them before it returns.
 */
#include "base/document/ipreferiti.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/ui/kivapp/cassa/semplicegruppibooks.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/editors/tabtesti.h"
#include "ui/kivapp/cassa/dlgreportsemplicegruppi.h"
#include "ui/kivapp/cassa/reportsemplicegruppicreator.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaincludi.h"
#include "ui/widgets/kivcombobox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

namespace {

// Shared by the option records the tests build themselves, so that all are made with the same
// number.
constexpr int NcdOpzioni = 24000;
// ModificaPreferito takes the id by reference and can change it, so tests copy this constant into
// a local string first.
const QString predefinito = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);

// Hands out the creator's live record through an unchecked cast, which relies on GetParametriDlg
// returning this type. A value written here is seen by the creator's next call, as orientation()
// shows.
ReportBilancioPerGruppi_Parametri& opzioniDi(ReportSempliceGruppiCreator& c)
{
    return static_cast<ReportBilancioPerGruppi_Parametri&>(*c.GetParametriDlg());
}

// Turns a whole record into text, so that two records can be compared in one step and a failure
// shows both. Fields that ToXml leaves out are not compared.
QString xmlOf(const ReportBilancioPerGruppi_Parametri& o)
{
    return o.ToXml().ownerDocument().toString();
}

// The pages of a kind in the order the dialog shows them.
template <typename T> QList<T*> pagine(DlgTreeTabBase* dialog)
{
    // qobject_cast gives null for a page of another kind, which is then skipped. Positions in the
    // result count only the pages of kind T, so at(1) is the second of them and not the second
    // page of the dialog.
    QList<T*> out;
    for (int i = 0; i < dialog->stack()->count(); ++i)
        if (auto* p = qobject_cast<T*>(dialog->stack()->widget(i)))
            out << p;
    return out;
}

// Writes one level of the tree and calls itself for the children of each row. A row without
// children gives its text alone, and one with children adds them in brackets, as in
// Style(General,Number Formats). A level without rows gives an empty list, which ends the
// recursion.
QStringList albero(const QStandardItemModel* m, const QModelIndex& parent = {})
{
    QStringList out;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        const QStringList sotto = albero(m, i);
        out << (sotto.isEmpty() ? i.data().toString()
                                : i.data().toString() + "(" + sotto.join(",") + ")");
    }
    return out;
}

} // namespace

// The creator and the settings dialog of the income-and-expense statement
// with groups, driven as the print preview and a user drive them.
class ReportSempliceGruppiCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesInTheirTree();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row,
    // so the two names must change together.
    void seriesStayCurrentUnlessNeeded_data();
    void seriesStayCurrentUnlessNeeded();
    void cancelPutsTheOptionsBack();
    void rowsPagesShowEachOther();
    void anotherFavouriteIsComputedBeforeThePagesReload();
    void errorsAreListedAndTheDocumentMade();
    void aChangedFileIsComputedAgain();
    void oddFavouritesOpenAndPrint_data();
    void oddFavouritesOpenAndPrint();
    void orientation_data();
    void orientation();
};

void ReportSempliceGruppiCreatorTest::pagesInTheirTree()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ReportSempliceGruppiCreator creator(b.cassa());
    // The record and the report come from the same creator, so what the dialog computes while it
    // is being built can be checked on the creator, without running the dialog.
    DlgReportSempliceGruppi dialog(b.cassa(), opzioniDi(creator), creator.GetReport(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enhanced statement with groups"));
    QCOMPARE(albero(dialog.treeModel()).join(QLatin1Char(';')),
        QStringLiteral("Page(Header And Footer,Layout,Margins);Accounts(Sections,Rows,Columns);"
                       "Categories(Sections,Rows,Columns);Subdivision;Period;"
                       "Style(General,Number Formats);Texts"));
    // Opening computed both trees.
    QVERIFY(creator.GetReport().GetCalcolaSerie().calculated);
    QVERIFY(creator.GetReport().GetRootConti().NrFigli() > 0);
    QVERIFY(creator.GetReport().GetRootCategorie().NrFigli() > 0);
    QVERIFY(dialog.ColonneCorrenti());
    // A creator without a document refuses to open the dialog and has an empty title. No answer is
    // registered, as no dialog is expected.
    ReportSempliceGruppiCreator senza(nullptr);
    QString id = predefinito;
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    QVERIFY(!senza.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(senza.TitoloReport(), QString());
}

// Each row names one action and tells whether the series are still current after Ok. Header rows
// and row options leave them as computed, while columns, the subdivision, the period and the texts
// make them stale.
void ReportSempliceGruppiCreatorTest::seriesStayCurrentUnlessNeeded_data()
{
    QTest::addColumn<QString>("azione");
    QTest::addColumn<bool>("correnti");
    QTest::newRow("untouched") << "" << true;
    QTest::newRow("a header row") << "header" << true;
    QTest::newRow("a row option") << "rows" << true;
    QTest::newRow("an account column") << "column" << false;
    QTest::newRow("a category column") << "category column" << false;
    QTest::newRow("the subdivision") << "subdivision" << false;
    QTest::newRow("the period") << "period" << false;
    QTest::newRow("a text") << "text" << false;
}

// Performs one action in the dialog, confirms it with Ok and looks at the flag. The document is
// made afterwards in both cases, and the flag must then be set whatever it was before.
void ReportSempliceGruppiCreatorTest::seriesStayCurrentUnlessNeeded()
{
    QFETCH(QString, azione);
    QFETCH(bool, correnti);
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportSempliceGruppiCreator creator(b.cassa());
    QString id = predefinito;
    // Loads the favourite before the dialog opens, so the action is the only change the test makes
    // between opening and Ok.
    creator.SetParametri(preferiti, id);
    bool visto = false;
    answerModal([&visto, azione](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        // A name that is not found is passed over here and shows in the checks after the dialog: a
        // column row expects false, and the flag would still be true.
        auto click = [modal](const char* nome) {
            if (auto* b = modal->findChild<QAbstractButton*>(QLatin1String(nome)))
                b->click();
        };
        if (azione == QLatin1String("header"))
            modal->findChild<QLineEdit*>(QStringLiteral("intest3LineEdit"))
                ->setText(QStringLiteral("Third"));
        else if (azione == QLatin1String("rows"))
            click("accountsZeroCheckBox");
        else if (azione == QLatin1String("column"))
            click("bsPercCheckBox");
        else if (azione == QLatin1String("category column"))
            click("plYtdCheckBox");
        else if (azione == QLatin1String("subdivision"))
            click("suddivisionePeriodoRadioButton");
        else if (azione == QLatin1String("period"))
            click("periodSelectionRadioButton");
        else if (azione == QLatin1String("text")) {
            // The text to change is in column 1 of the first table row. If the table or the cell
            // is not there, the dialog is left unconfirmed and the test stops at
            // ModificaPreferito.
            auto* testi = modal->findChild<TabTesti*>();
            auto* tabella = testi ? testi->findChild<QTableWidget*>() : nullptr;
            if (!tabella || tabella->rowCount() == 0 || !tabella->item(0, 1))
                return false;
            tabella->item(0, 1)->setText(QStringLiteral("Changed text"));
        }
        visto = true;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    // Has to come before CreaDocumento, which sets the flag again and would hide the difference
    // between the data rows.
    QCOMPARE(creator.GetReport().GetCalcolaSerie().calculated, correnti);
    if (azione == QLatin1String("header"))
        QCOMPARE(opzioniDi(creator).csIntestazione3, QStringLiteral("Third"));
    // A row option must reach the parameters of the accounts tree even though the series were not
    // marked stale.
    if (azione == QLatin1String("rows"))
        QVERIFY(creator.GetReport().GetRootConti().Parametri()->IncludiContiSaldoZero().Value());
    // The print computes what is stale and lays out all the same.
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    QVERIFY(creator.GetReport().GetCalcolaSerie().calculated);
    QVERIFY(doc.GetChilds().size() > 0);
}

// Unlike the dialog of the enhanced statement without groups, this one rolls the record back on
// Cancel. The comparison covers the whole record, not only the four settings clicked.
void ReportSempliceGruppiCreatorTest::cancelPutsTheOptionsBack()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportSempliceGruppiCreator creator(b.cassa());
    QString id = predefinito;
    creator.SetParametri(preferiti, id);
    // What a Cancel returns to: the record as the dialog loads it.
    ReportBilancioPerGruppi_Parametri atteso(b.cartella.get(), NcdOpzioni);
    // Fills a separate record from the same favourite, so the clicks in the dialog cannot reach
    // it.
    preferiti.GetParametriPreferito(id, atteso);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        // The clicks touch an account column, a category column, a row option and the subdivision,
        // so more than one page has something to put back.
        for (const char* nome : { "bsOpeningCheckBox", "plYtdCheckBox", "accountsZeroCheckBox",
                 "suddivisionePeriodoRadioButton" })
            modal->findChild<QAbstractButton*>(QLatin1String(nome))->click();
        dialog->reject();
        return true;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(id, predefinito);
    QCOMPARE(xmlOf(opzioniDi(creator)), xmlOf(atteso));
    // The trees the pages edited are computed again from the options.
    QVERIFY(!creator.GetReport().GetCalcolaSerie().calculated);
}

// There are two rows pages, but they show one setting. A click on either must appear on the other
// at once and in the parameters of both trees, and leggiDatiDialog must then bring it into the
// record.
void ReportSempliceGruppiCreatorTest::rowsPagesShowEachOther()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ReportSempliceGruppiCreator creator(b.cassa());
    ReportSezioniSempliceGruppi& report = creator.GetReport();
    DlgReportSempliceGruppi dialog(b.cassa(), opzioniDi(creator), report, nullptr);
    const QList<TabDoppiabaseStampaIncludi*> righe = pagine<TabDoppiabaseStampaIncludi>(&dialog);
    QCOMPARE(righe.size(), 2);
    // Both pages use the same object names, so a search through the whole dialog would find just
    // one of the two boxes. The search therefore starts from one page.
    auto box = [&righe](int pagina, const char* nome) {
        return righe.at(pagina)->findChild<QCheckBox*>(QLatin1String(nome));
    };
    QVERIFY(!box(1, "accountsZeroCheckBox")->isChecked());
    box(0, "accountsZeroCheckBox")->click();
    QVERIFY(box(1, "accountsZeroCheckBox")->isChecked());
    QCOMPARE(report.GetRootCategorie().Parametri()->GetVariabile(),
        report.GetRootConti().Parametri()->GetVariabile());
    // The starting state is read and not assumed, and the checks that follow are written relative
    // to it.
    const bool vuote = box(1, "emptyRowsCheckBox")->isChecked();
    // Goes the other way from the first click: page 1 is changed and page 0 has to follow.
    box(1, "emptyRowsCheckBox")->click();
    QCOMPARE(box(1, "emptyRowsCheckBox")->isChecked(), !vuote);
    QCOMPARE(box(0, "emptyRowsCheckBox")->isChecked(), !vuote);
    // Read back, the record keeps the one setting both pages show.
    dialog.leggiDatiDialog();
    QCOMPARE(
        opzioniDi(creator).GetParametriReport(), report.GetRootConti().Parametri()->GetVariabile());
    QVERIFY(opzioniDi(creator).parametriReport.IncludiContiSaldoZero().Value());
    // The record holds the opposite of the box. If the box starts unchecked, vuote is false; the
    // click checks it, and EscludiRigheVuote must then be false, so that empty rows are not
    // excluded.
    QCOMPARE(opzioniDi(creator).parametriReport.EscludiRigheVuote().Value(), vuote);
}

// Picks another favourite inside the open dialog. The answer looks at the series and the widgets
// straight after the choice and before Ok, so both have to be up to date by the time the signal
// has been handled.
void ReportSempliceGruppiCreatorTest::anotherFavouriteIsComputedBeforeThePagesReload()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportBilancioPerGruppi_Parametri altra(b.cartella.get(), NcdOpzioni);
    altra.csIntestazione1 = QStringLiteral("Other favourite");
    // Gives this favourite the opening column, whose box the answer below requires to be unchecked
    // under the default favourite.
    b.colonna(altra, "ACTUAL_OPENING", "BALANCE");
    altra.paramContiPeriodo.tipoSuddivisione = 1;
    altra.paramContiPeriodo.contiPeriodiNrMesi = 3;
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Other"), altra));
    // Stored before the dialog opens, so that its list of favourites can offer the entry.
    QVERIFY(preferiti.Salva(false));
    ReportSempliceGruppiCreator creator(b.cassa());
    ReportSezioniSempliceGruppi& report = creator.GetReport();
    QString id = predefinito;
    bool opening = false;
    bool colonne = false;
    bool riga = false;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog || !dialog->rigaPreferiti())
            return false;
        KivPairModel* modello = dialog->rigaPreferiti()->model();
        // The entry is found by its key, so its place in the list does not matter; -1 stays when
        // there is none.
        int scelta = -1;
        for (int r = 0; r < modello->rowCount(); ++r)
            if (modello->kivGetKey(r) == QLatin1String("Other"))
                scelta = r;
        if (scelta < 0)
            return false;
        // A box already checked would let the later check pass without any reload, so the answer
        // gives up in that case.
        auto* box = modal->findChild<QCheckBox*>(QStringLiteral("bsOpeningCheckBox"));
        if (!box || box->isChecked())
            return false;
        // A combo box sends activated for a user's choice and not when its index is set in code,
        // so the signal is emitted by hand.
        emit dialog->rigaPreferiti()->combo()->activated(scelta);
        // The series follow the other favourite, and so do the pages.
        for (const ColonnaReport& c : report.GetCalcolaSerie().GetCalcolaSerie().colonneBilancio)
            colonne = colonne || c.idColonna == QLatin1String("ACTUAL_OPENING");
        opening = box->isChecked();
        riga = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"))->text()
            == QLatin1String("Other favourite");
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(opening);
    QVERIFY(riga);
    QVERIFY(colonne);
    // The id went in as the default favourite and comes back naming the one picked in the dialog.
    QCOMPARE(id, QStringLiteral("Other"));
    QCOMPARE(opzioniDi(creator).paramContiPeriodo.contiPeriodiNrMesi, 3);
}

// Errors in the accounts do not stop the document: it is still made, and the errors appear both in
// the report and in the list of the message manager.
void ReportSempliceGruppiCreatorTest::errorsAreListedAndTheDocumentMade()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    // Two groups that total into each other.
    b.conto({ { 1010, "L1" }, { 1012, "Loop one" }, { 1014, "L2" } });
    // Field 1010 holds the key of a group and 1014 the group it totals into. L1 leads to L2 and L2
    // back to L1, so neither can be finished before the other.
    b.conto({ { 1010, "L2" }, { 1012, "Loop two" }, { 1014, "L1" } });
    MsgMgr messaggi;
    // Declared after messaggi and therefore destroyed before it, so the message manager outlives
    // the object that was given its address.
    ScopedManagers managers;
    managers.set(&messaggi);
    ReportSempliceGruppiCreator creator(b.cassa());
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    QVERIFY(doc.GetChilds().size() > 0);
    QVERIFY(creator.GetReport().Errori());
    const QList<TipoMessaggio> errori = creator.GetReport().GetErrori();
    QVERIFY(!errori.isEmpty());
    QStringList elencati;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        elencati << m.testo;
    // Each error of the report is looked up by its text; the list may hold other messages as well.
    for (const TipoMessaggio& m : errori)
        QVERIFY2(elencati.contains(m.testo), qPrintable(m.testo + "\n" + elencati.join("\n")));
}

// Computes the report through the dialog, changes the books and prints without opening the dialog
// again. The flag is still set at that point, so it cannot by itself tell the creator that the
// figures are old.
void ReportSempliceGruppiCreatorTest::aChangedFileIsComputedAgain()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportSempliceGruppiCreator creator(b.cassa());
    QString id = predefinito;
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    // Makes sure there is an earlier result; otherwise the print below would be a first
    // calculation and prove nothing about a change.
    QVERIFY(creator.GetReport().GetCalcolaSerie().calculated);
    // A transaction typed while the preview stays open.
    b.entrata("20260601", "CASH", "SALES", "1000");
    // Marks the document as changed once the new transaction is in, and before the print.
    b.cartella->SetModified(true);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    KDTabDati* categorie
        = creator.GetReport().GetCalcolaSerie().GetCalcolaSerie().GetTabCategorie();
    QVERIFY(categorie);
    int riga = -1;
    // Searches field 1011 for the key SALES and puts the row found into riga, which is passed by
    // reference.
    QVERIFY(categorie->GetNrRiga(1011, QStringLiteral("SALES"), riga));
    bool trovato = false;
    for (const ColonnaReport& c :
        creator.GetReport().GetCalcolaSerie().GetCalcolaSerie().colonneProfittiPerdite) {
        QString valore;
        categorie->CampoDatiGet(riga, c.ncd, valore);
        // The new 1000 brings SALES to 2234.5, so 1234.5 was there before it. One matching column
        // is enough, and contains also accepts a sign or further decimals, as in -2234.50.
        trovato = trovato || valore.contains(QLatin1String("2234.5"));
    }
    QVERIFY(trovato);
}

// The rows hold month counts such as 0 and -1, limits of 0 and 1000000 periods, a period with its
// dates reversed and a subdivision numbered 9. None of them may keep the dialog from opening or
// the document from being made.
void ReportSempliceGruppiCreatorTest::oddFavouritesOpenAndPrint_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::newRow("months 0") << 1 << 0 << 12 << ""
                              << "";
    QTest::newRow("months 5") << 1 << 5 << 12 << ""
                              << "";
    QTest::newRow("months -1") << 1 << -1 << 12 << ""
                               << "";
    QTest::newRow("at most 0 periods") << 1 << 1 << 0 << ""
                                       << "";
    QTest::newRow("a huge number of periods") << 1 << 1 << 1000000 << ""
                                              << "";
    QTest::newRow("a period ending before it starts") << 0 << 1 << 12 << "20261231"
                                                      << "20260101";
    QTest::newRow("an unknown subdivision") << 9 << 1 << 12 << ""
                                            << "";
}

// Stores the odd favourite, opens it, confirms it and prints it. Success and a document with
// content are all that is checked, so the test does not fix which values are used in place of the
// odd ones.
void ReportSempliceGruppiCreatorTest::oddFavouritesOpenAndPrint()
{
    QFETCH(int, tipo);
    QFETCH(int, mesi);
    QFETCH(int, massimo);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportBilancioPerGruppi_Parametri strana(b.cartella.get(), NcdOpzioni);
    strana.paramContiPeriodo.tipoSuddivisione = tipo;
    strana.paramContiPeriodo.contiPeriodiNrMesi = mesi;
    strana.paramContiPeriodo.maxNrPeriodi = massimo;
    // Dates are written only for a row that has them, together with the flag that marks the period
    // as chosen. The reversed pair, 20261231 to 20260101, goes in as it stands.
    if (!inizio.isEmpty()) {
        strana.paramContiPeriodo.periodo.SetPeriodo(inizio, fine);
        strana.paramContiPeriodo.periodo.periodoSpecificato = true;
    }
    // Adds an unknown column in the group BALANCE and then the column ACTUAL in an unknown group.
    // Both go in for every data row, on top of its own values.
    b.colonna(strana, "NO_SUCH_COLUMN", "BALANCE");
    b.colonna(strana, "ACTUAL", "NO_SUCH_GROUP");
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Odd"), strana));
    ReportSempliceGruppiCreator creator(b.cassa());
    QString id = QStringLiteral("Odd");
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        // Makes each page the current one in turn, so that work a page does only when shown also
        // meets the odd values.
        for (int i = 0; i < dialog->stack()->count(); ++i)
            dialog->setCurrentTabIndex(i);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    QVERIFY(doc.GetChilds().size() > 0);
}

// The result is 1 for landscape and 2 for portrait. The automatic value counts only when the
// orientation is "auto": portrait with an automatic landscape still gives 2.
void ReportSempliceGruppiCreatorTest::orientation_data()
{
    QTest::addColumn<QString>("orientamento");
    QTest::addColumn<QString>("automatico");
    QTest::addColumn<int>("atteso");
    QTest::newRow("landscape") << "landscape"
                               << "" << 1;
    QTest::newRow("portrait") << "portrait"
                              << "landscape" << 2;
    QTest::newRow("auto landscape") << "auto"
                                    << "landscape" << 1;
    QTest::newRow("auto portrait") << "auto"
                                   << "portrait" << 2;
    // A word that is not known gives portrait, even though the automatic value says landscape.
    QTest::newRow("unknown") << "sideways"
                             << "landscape" << 2;
}

// Writes both style fields straight into the creator's record, with no dialog and no document made
// in between, so OrientamentoPagina has to work from the record as it is when called.
void ReportSempliceGruppiCreatorTest::orientation()
{
    QFETCH(QString, orientamento);
    QFETCH(QString, automatico);
    QFETCH(int, atteso);
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ReportSempliceGruppiCreator creator(b.cassa());
    opzioniDi(creator).parametriStile.csOrientamento = orientamento;
    opzioniDi(creator).parametriStile.csOrientamentoAuto = automatico;
    QCOMPARE(creator.OrientamentoPagina(), atteso);
}

KIVARA_REGISTER_TEST(ReportSempliceGruppiCreatorTest)
#include "tst_reportsemplicegruppicreator.moc"
