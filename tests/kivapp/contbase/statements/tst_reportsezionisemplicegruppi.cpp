/*
 * Runs the grouped income-expense statement on small books and checks both the computed tables and
 * the printed document tree. Libro supplies the books and the report options; the report tests add
 * postings or change options first, then construct the report, call AggiornaDatiReport and, where
 * the print matters, Stampa. Printed nodes are found through their test attributes by sezione,
 * tabelle and testNode, and confronta ties printed amounts back to the tables they came from. The
 * postings must precede AggiornaDatiReport, because a second call on the same report does not
 * compute again.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/statements/reportitemtitoloproxy.h"
#include "kivapp/contbase/statements/reportsezionisemplicegruppi.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/support/regionalsetup.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using C = ColonnaReport;

// Takes the income-expense options and replaces only the type; estateTitlesInCashBooksOnly checks
// that a book made this way answers true to IsCassa().
OpzioniCreaCartella cashBook()
{
    OpzioniCreaCartella opzioni = JournalBooks::opzioniEntrateUscite();
    opzioni.tipo = CartellaAppDes(130, 100, 100);
    return opzioni;
}

// An income-expense file over 2026 with a title and a section in each table,
// two accounts in group A1 under TA, two categories in C1 and C2 under RES.
struct Libro : JournalBooks
{
    // opzioni is built from cartella, which belongs to the base class; this works because a base
    // is initialised before the members of the derived struct.
    explicit Libro(const OpzioniCreaCartella& tipo = opzioniEntrateUscite())
        : JournalBooks(tipo)
        , opzioni(cartella.get(), 24000)
    {
        // Without an engine the tables stay unfilled. Each test that uses a Libro checks valido()
        // before it touches motore.
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        conto({ { 4, "*" }, { 1012, "Accounts title" } });
        conto({ { 4, "1" }, { 1012, "Liquidity" } });
        // Field 1014 names the group a row adds into, so amounts climb from CASH to A1 to TA, and
        // each group needs a row of its own with that code in field 1010. The opening amount of
        // 1000 is the only one set here, so the balance of CASH starts from it.
        conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1014, "A1" }, { 1024, "1000" } });
        conto({ { 1011, "BANK" }, { 1012, "Bank" }, { 1014, "A1" } });
        conto({ { 1010, "A1" }, { 1012, "Liquid" }, { 1014, "TA" } });
        conto({ { 1010, "TA" }, { 1012, "Total accounts" } });
        categoria({ { 4, "*" }, { 1012, "Categories title" } });
        categoria({ { 4, "3" }, { 1012, "Result" } });
        categoria({ { 1011, "SALES" }, { 1012, "Sales" }, { 1014, "C1" } });
        categoria({ { 1011, "RENT" }, { 1012, "Rent" }, { 1014, "C2" } });
        categoria({ { 1010, "C1" }, { 1012, "Income" }, { 1014, "RES" } });
        categoria({ { 1010, "C2" }, { 1012, "Expenses" }, { 1014, "RES" } });
        categoria({ { 1010, "RES" }, { 1012, "Operating result" } });
    }

    // An income has its amount in field 1351, the account in 1357 and the category in 1350. An
    // empty category posts on the account alone, which is how the difference tests make the two
    // tables disagree.
    void entrata(const char* data, const char* conto, const char* categoria, const char* importo)
    {
        mov({ { 1010, data }, { 1357, conto }, { 1350, categoria }, { 1351, importo } });
    }
    // Differs from entrata only in the amount field, 1352: a positive figure given here counts
    // against the account and the result.
    void uscita(const char* data, const char* conto, const char* categoria, const char* importo)
    {
        mov({ { 1010, data }, { 1357, conto }, { 1350, categoria }, { 1352, importo } });
    }

    // Replaces the default columns instead of adding to them. The order of the list is the order
    // of the printed cells, which rowCellsByColumnKind reads by position.
    void colonne(const QList<QPair<const char*, const char*>>& lista)
    {
        opzioni.parametriColonne.listaColonne.clear();
        for (const auto& c : lista)
            opzioni.parametriColonne.listaColonne.push_back(
                C::CreaColonna(QLatin1String(c.first), QLatin1String(c.second), nullptr, true));
    }

    // Edited by the tests before the report is constructed from it; none changes it afterwards.
    ReportBilancioPerGruppi_Parametri opzioni;
};

// Searches depth first and returns the first node whose section attribute equals the name, the
// start node included, or null. A node may lack the attribute, so the pointer is tested before it
// is read.
const Report::INode* sezione(const Report::INode* nodo, const QString& nome)
{
    const QString* attributo = nodo->GetAttribute(Report::INode::ATTR_TEST_SECTION());
    if (attributo && *attributo == nome)
        return nodo;
    for (const Report::INode* figlio : nodo->GetChilds())
        if (const Report::INode* trovato = sezione(figlio, nome))
            return trovato;
    return nullptr;
}

// Collects tables in document order and keeps descending below one it has found, so a nested table
// is listed after the table that holds it.
void tabelle(const Report::INode* nodo, QList<const Report::TableNode*>& out)
{
    if (const auto* t = dynamic_cast<const Report::TableNode*>(nodo))
        out.append(t);
    for (const Report::INode* figlio : nodo->GetChilds())
        tabelle(figlio, out);
}

// A node without the attribute gives an empty string, so callers can compare or match the result
// without a null check.
QString testNode(const Report::INode* nodo)
{
    const QString* a = nodo->GetAttribute(Report::INode::ATTR_TEST_NODE());
    return a ? *a : QString();
}

// Compares every amount cell of a printed part with the result table:
// the row is found by the account or group the row prints, the column by
// the cell's id (column id and series). Returns the cells checked.
int confronta(const Report::INode* parte, KDTabDati* tabella, const QList<ColonnaReport>& colonne)
{
    // Splits a cell id at its last underscore: an id such as ACTUAL_3 gives column ACTUAL and
    // series 3. Ids that do not end in a number, like that of the group column, do not match and
    // are passed over as not being amounts.
    static const QRegularExpression idSerie(QStringLiteral("^([A-Z_0-9]+)_(\\d+)$"));
    QList<const Report::TableNode*> lista;
    tabelle(parte, lista);
    int controllate = 0;
    for (const Report::TableNode* t : lista) {
        for (const Report::INode* riga : t->GetBody()->GetChilds()) {
            // The key is read in a pass of its own, so the comparison does not depend on where the
            // group column stands in the row.
            QString chiave;
            for (const Report::INode* cella : riga->GetChilds())
                if (testNode(cella) == QLatin1String(C::COL_VIRTUAL_ACCOUNTGROUP))
                    chiave = cella->GetText();
            if (chiave.isEmpty())
                continue;
            // The printed code may be an account or a group, so field 1011 is tried first and 1010
            // only when that fails. The negative returns stand for a missing row (-1000), a
            // missing column (-2000) and a different amount (-3000). A count of cells is never
            // negative, so they fail the caller's comparison and still tell the cases apart.
            int r = -1;
            if (!tabella->GetNrRiga(1011, chiave, r) && !tabella->GetNrRiga(1010, chiave, r))
                return -1000;
            for (const Report::INode* cella : riga->GetChilds()) {
                const auto m = idSerie.match(testNode(cella));
                if (!m.hasMatch())
                    continue;
                // The same column id occurs once for each series, so both parts of the cell id
                // have to agree.
                const ColonnaReport* colonna = nullptr;
                for (const ColonnaReport& c : colonne)
                    if (c.idColonna == m.captured(1) && c.idSerie == m.captured(2).toInt())
                        colonna = &c;
                if (!colonna)
                    return -2000;
                QString valore;
                tabella->CampoDatiGet(r, colonna->ncd, valore);
                // Thousands separators are removed so that "1,234.50" reads as 1234.50; this
                // relies on the en_US settings made by the test.
                QString testo = cella->GetText();
                testo.remove(QLatin1Char(','));
                // An empty value prints the zero text of the style.
                static const QRegularExpression cifra(QStringLiteral("[1-9]"));
                // Amounts are compared as numbers, so 1234.5 in the table equals 1234.50 on the
                // page. For an empty value, a text without a digit from 1 to 9 passes, for example
                // 0.00 or a blank.
                const bool uguale = valore.isEmpty() ? !testo.contains(cifra)
                                                     : CDecimal(testo) == CDecimal(valore);
                if (!uguale) {
                    qWarning() << chiave << testNode(cella) << cella->GetText() << valore;
                    return -3000;
                }
                ++controllate;
            }
        }
    }
    return controllate;
}

} // namespace

// The income-expense statement with groups: its two trees, their titles,
// the difference warning, the printed rows and the page frame.
class ReportSezioniSempliceGruppiTest : public QObject
{
    Q_OBJECT

private slots:
    void everyAmountCellIsItsSeriesValue();
    void estateTitlesInCashBooksOnly_data();
    void estateTitlesInCashBooksOnly();
    void titleProxyKeepsOwnText();
    void differenceWarningOnce();
    void noWarningWithoutCategories();
    void rowCellsByColumnKind();
    void frameHeaderSectionsAndHiddenTitles();
};

void ReportSezioniSempliceGruppiTest::everyAmountCellIsItsSeriesValue()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    Libro b;
    QVERIFY(b.valido());
    b.entrata("20260105", "CASH", "SALES", "1234.5");
    b.entrata("20260512", "BANK", "SALES", "99.95");
    b.uscita("20260210", "BANK", "RENT", "300");
    b.uscita("20261120", "CASH", "RENT", "1500.25");
    // Both tables get the group column because confronta finds its rows by it: a row that prints
    // no code is skipped, and its cells would then be missing from the expected counts.
    b.colonne({ { C::COL_VIRTUAL_ACCOUNTGROUP, C::GR_BALANCE },
        { C::COL_VIRTUAL_DESCRIPTION, C::GR_BALANCE }, { C::COL_ACTUAL_OPENING, C::GR_BALANCE },
        { C::COL_ACTUAL, C::GR_BALANCE }, { C::COL_VIRTUAL_ACCOUNTGROUP, C::GR_PL },
        { C::COL_VIRTUAL_DESCRIPTION, C::GR_PL }, { C::COL_ACTUAL, C::GR_PL } });
    b.opzioni.paramContiPeriodo.tipoSuddivisione = 1;
    b.opzioni.paramContiPeriodo.contiPeriodiNrMesi = 3;
    b.opzioni.paramContiPeriodo.colonnaTotalePeriodi = true;
    // The printed amounts are compared exactly with the table, so the cents have to be on the
    // page: 1234.5 rounded to a whole number would no longer match.
    b.opzioni.parametriStile.visualizzaCentesimi = true;
    b.opzioni.parametriStile.csFormatoNumeroNegativo
        = QLatin1String(IStyleBuilder::NEGATIVENUMBER_FORMAT1);

    ReportSezioniSempliceGruppi report(b.motore, b.opzioni, 24000);
    QVERIFY(report.AggiornaDatiReport());
    // The first message is shown when the check fails. The list may be empty, so first() is called
    // only after testing for that.
    QVERIFY2(!report.Errori(),
        qPrintable(report.GetErrori().isEmpty() ? QString() : report.GetErrori().first().testo));
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(report.Stampa(doc, sheet));

    // Taken from the report itself, so the page is compared with the tables of the same
    // calculation.
    const CalcolaSeriePeriodi& serie = report.GetCalcolaSerie().GetCalcolaSerie();
    const Report::INode* conti = sezione(&doc, QStringLiteral("ACCOUNTS"));
    const Report::INode* categorie = sezione(&doc, QStringLiteral("CATEGORIES"));
    QVERIFY(conti && categorie);
    // Four quarters and the total: opening and balance for 4 account rows,
    // movement for 5 category rows.
    QCOMPARE(confronta(conti, serie.GetTabConti(), serie.colonneBilancio), 4 * 5 * 2);
    QCOMPARE(confronta(categorie, serie.GetTabCategorie(), serie.colonneProfittiPerdite), 5 * 5);

    // A sample: the total column of the operating result is the income less
    // the expenses of the year, a loss here.
    int r = -1;
    // 1234.50 + 99.95 - 300 - 1500.25 = -465.80, read from the last column of the list, which is
    // the total.
    QVERIFY(serie.GetTabCategorie()->GetNrRiga(1010, QStringLiteral("RES"), r));
    QString risultato;
    serie.GetTabCategorie()->CampoDatiGet(r, serie.colonneProfittiPerdite.last().ncd, risultato);
    QCOMPARE(risultato, QStringLiteral("-465.80"));
    QCOMPARE(report.GetDescrizionePeriodo().endsWith(QLatin1Char(';')), false);
}

void ReportSezioniSempliceGruppiTest::estateTitlesInCashBooksOnly_data()
{
    QTest::addColumn<bool>("cassa");
    QTest::newRow("cash book") << true;
    QTest::newRow("income and expense") << false;
}

void ReportSezioniSempliceGruppiTest::estateTitlesInCashBooksOnly()
{
    QFETCH(bool, cassa);
    Libro b(cassa ? cashBook() : JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    QCOMPARE(b.motore->IsCassa(), cassa);
    // A second title shows that the cash book text replaces more than the first title of the
    // accounts tree. It is added before AggiornaDatiReport, which reads the account table.
    b.conto({ { 4, "*" }, { 1012, "Second title" } });
    ReportSezioniSempliceGruppi report(b.motore, b.opzioni, 24000);
    QVERIFY(report.AggiornaDatiReport());
    ReportItemBase& conti = report.GetRootConti();
    QCOMPARE(conti.NrFigli(), 2);
    QCOMPARE(conti.Figlio(0)->Descrizione(),
        cassa ? QStringLiteral("ESTATE") : QStringLiteral("Accounts title"));
    QCOMPARE(conti.Figlio(1)->Descrizione(),
        cassa ? QStringLiteral("ESTATE") : QStringLiteral("Second title"));
    // The categories tree keeps its own title in both kinds of book.
    QCOMPARE(
        report.GetRootCategorie().Figlio(0)->Descrizione(), QStringLiteral("Categories title"));
}

void ReportSezioniSempliceGruppiTest::titleProxyKeepsOwnText()
{
    ReportItemBase root;
    ReportDatiBase dati;
    // The pointer is kept because the own text is set through it once the item exists.
    auto* parametri = new ParametriReport();
    ReportItemTitoloProxy titolo(&dati, 0, parametri, &root);
    titolo.SetDescrizione(QStringLiteral("ESTATE"));
    QCOMPARE(titolo.Descrizione(), QStringLiteral("ESTATE"));
    // The text set on the item is a fallback. It stays out of the parameters, where a defined
    // description takes precedence over it.
    QVERIFY(!parametri->Descrizione().IsDefined());
    parametri->Descrizione(TriStateQString(QStringLiteral("Own text")));
    QCOMPARE(titolo.Descrizione(), QStringLiteral("Own text"));
    QCOMPARE(titolo.DescrizioneOriginale(), QStringLiteral("ESTATE"));

    // Without report data the proxy answers with an empty text even after one has been set.
    ReportItemTitoloProxy senzaDati(nullptr, 0, new ParametriReport(), &root);
    senzaDati.SetDescrizione(QStringLiteral("ESTATE"));
    QVERIFY(senzaDati.Descrizione().isEmpty());
}

void ReportSezioniSempliceGruppiTest::differenceWarningOnce()
{
    Libro b;
    QVERIFY(b.valido());
    b.entrata("20260105", "CASH", "SALES", "100");
    // Posted on the account only: the accounts move 40 more than the categories.
    b.entrata("20260106", "CASH", "", "40");
    ReportSezioniSempliceGruppi report(b.motore, b.opzioni, 24000);
    QVERIFY(report.AggiornaDatiReport());
    QVERIFY(report.Errori());
    // Collects the amount of each message that has the difference text, so comparing with a list
    // of one catches a missing warning, a repeated one and a wrong amount.
    const auto conTesto = [&report] {
        const QString testo = CassaMsg(CassaMsg::DIFFREGISTRSUCONTO, -1).translate(nullptr);
        QStringList valori;
        for (const TipoMessaggio& m : report.GetErrori())
            if (m.testo == testo)
                valori << m.valore;
        return valori;
    };
    QCOMPARE(conTesto(), QStringList { QStringLiteral("40.00") });

    // Not computed again: false, the messages stay.
    b.mov({ { 1010, "20260107" }, { 1357, "CASH" }, { 1350, "SALES" }, { 1351, "1" } });
    // The posting just added has both an account and a category, so a new calculation would find
    // 40.00 again. The false return and the single message are what show that none took place.
    QVERIFY(!report.AggiornaDatiReport());
    QCOMPARE(conTesto(), QStringList { QStringLiteral("40.00") });
    QVERIFY(report.Errori());
}

void ReportSezioniSempliceGruppiTest::noWarningWithoutCategories()
{
    Libro b;
    QVERIFY(b.valido());
    b.entrata("20260106", "CASH", "", "40");
    ReportSezioniSempliceGruppi report(b.motore, b.opzioni, 24000);
    QVERIFY(report.AggiornaDatiReport());
    // The difference of 40 is computed and kept in the engine's data, but while no posting has a
    // category it is not reported as an error.
    QVERIFY(!b.motore->datiBaseConta.DifferenzaMovimenti.IsZero());
    QVERIFY(!report.Errori());
    QVERIFY(report.GetErrori().isEmpty());
}

void ReportSezioniSempliceGruppiTest::rowCellsByColumnKind()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    Libro b;
    QVERIFY(b.valido());
    b.entrata("20260105", "CASH", "SALES", "250");
    b.colonne({ { C::COL_VIRTUAL_ACCOUNT, C::GR_BALANCE },
        { C::COL_VIRTUAL_ACCOUNTGROUP, C::GR_BALANCE }, { C::COL_VIRTUAL_CURRENCY, C::GR_BALANCE },
        { C::COL_VIRTUAL_DESCRIPTION, C::GR_BALANCE }, { C::COL_ACTUAL, C::GR_BALANCE },
        { C::COL_ACTUAL_ROWPERCENTAGE, C::GR_BALANCE } });
    // A text column set up by hand with a field number of its own, to see that a column without a
    // value in the row still takes its place among the cells.
    ColonnaReport mancante = C::CreaColonna(
        QStringLiteral("TEXT_COLUMN::Missing"), QLatin1String(C::GR_BALANCE), nullptr, true);
    mancante.gr2Colonna = QLatin1String(C::GR2_COLTEXT);
    mancante.ncd = 3999;
    b.opzioni.parametriColonne.listaColonne.push_back(mancante);
    ReportSezioniSempliceGruppi report(b.motore, b.opzioni, 24000);
    QVERIFY(report.AggiornaDatiReport());
    const CalcolaSeriePeriodi& serie = report.GetCalcolaSerie().GetCalcolaSerie();
    KDTabDati* t = serie.GetTabConti();
    int rigaConto = -1;
    int rigaGruppo = -1;
    QVERIFY(t->GetNrRiga(1011, QStringLiteral("CASH"), rigaConto));
    QVERIFY(t->GetNrRiga(1010, QStringLiteral("A1"), rigaGruppo));
    // Prints one table row outside a document and lists its cells as id=text. dati is declared
    // before item because item is given a pointer to it, and the unique_ptr frees the returned
    // row.
    const auto celle = [&](int riga, bool inverti) {
        ReportItemBase root;
        ReportDatiSempliceGruppi dati(
            b.motore, b.opzioni.parametriStile, b.opzioni.paramContiPeriodo);
        dati.SetTabDati(t);
        dati.SetListaColonne(serie.colonneBilancio);
        ReportItemRiga item(&dati, riga, new ParametriReport(), &root);
        std::unique_ptr<Report::INode> row(dati.StampaRiga(nullptr, &item, inverti, -1));
        QStringList out;
        // Drops the last part of the cell id, so an amount cell loses its series number and
        // VIRTUAL_ACCOUNT is listed as VIRTUAL.
        for (const Report::INode* c : row->GetChilds())
            out << testNode(c).section(QLatin1Char('_'), 0, -2, QString::SectionSkipEmpty)
                    + QLatin1Char('=') + c->GetText();
        return out;
    };
    // No currency cell; the missing text column keeps an empty cell.
    const QStringList conto = celle(rigaConto, false);
    // Seven columns are asked for; without the currency six are left, the missing text column
    // being the last.
    QCOMPARE(conto.size(), 6);
    QCOMPARE(conto.at(0), QStringLiteral("VIRTUAL=CASH"));
    QCOMPARE(conto.at(1), QStringLiteral("VIRTUAL=CASH"));
    QCOMPARE(conto.at(2), QStringLiteral("VIRTUAL=Cash"));
    // The balance is the opening 1000 plus the income of 250. With inverti the same amount is
    // printed with the opposite sign.
    QCOMPARE(conto.at(3), QStringLiteral("ACTUAL=1,250.00"));
    QCOMPARE(celle(rigaConto, true).at(3), QStringLiteral("ACTUAL=-1,250.00"));
    // The group prints its code only in the group column.
    const QStringList gruppo = celle(rigaGruppo, false);
    QCOMPARE(gruppo.at(0), QStringLiteral("VIRTUAL="));
    QCOMPARE(gruppo.at(1), QStringLiteral("VIRTUAL=A1"));
    // A row without amounts: value cells are empty, the description stays.
    int titolo = -1;
    // A section row is looked up by its description, since it was entered without an account or
    // group code.
    QVERIFY(t->GetNrRiga(1012, QStringLiteral("Liquidity"), titolo));
    const QStringList testo = celle(titolo, false);
    QCOMPARE(testo.size(), 6);
    QCOMPARE(testo.at(2), QStringLiteral("VIRTUAL=Liquidity"));
    QCOMPARE(testo.at(3), QStringLiteral("ACTUAL="));
}

void ReportSezioniSempliceGruppiTest::frameHeaderSectionsAndHiddenTitles()
{
    Libro b;
    QVERIFY(b.valido());
    b.opzioni.csIntestazione1 = QStringLiteral("Company");
    b.opzioni.csIntestazione2.clear();
    b.opzioni.conIntestazionePeriodo = true;
    b.opzioni.conPaginaIniziale = true;
    ReportSezioniSempliceGruppi report(b.motore, b.opzioni, 24000);
    QVERIFY(report.AggiornaDatiReport());
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(report.Stampa(doc, sheet));
    QStringList intestazione;
    for (const Report::INode* p : doc.GetHeader()->GetChilds())
        intestazione << testNode(p) + QLatin1Char('=') + p->GetText();
    // The empty second heading leaves no line in the page header, while the cover page below keeps
    // an empty header2. The period from 20260101 to 20261231 is a whole year and is written as
    // 2026.
    QCOMPARE(intestazione,
        QStringList({ QStringLiteral("page_header1=Company"),
            QStringLiteral("page_header4_period=2026") }));
    // Cover page, page break, then the two parts in order.
    QList<QString> sezioni;
    // Only direct children with a section attribute are collected, so the cover and the page break
    // drop out and the order of the two parts remains.
    for (const Report::INode* n : doc.GetChilds()) {
        const QString* a = n->GetAttribute(Report::INode::ATTR_TEST_SECTION());
        if (a)
            sezioni << *a;
    }
    QCOMPARE(sezioni, QList<QString>({ QStringLiteral("ACCOUNTS"), QStringLiteral("CATEGORIES") }));
    const Report::INode* copertina = doc.GetChilds().first();
    QVERIFY(copertina->GetClasses().contains(QStringLiteral("cover-page")));
    QStringList righe;
    for (const Report::INode* p : copertina->GetChilds())
        righe << p->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('=') + p->GetText();
    QCOMPARE(righe,
        QStringList({ QStringLiteral("header1=Company"), QStringLiteral("header2="),
            QStringLiteral("header4=2026") }));
    // The section titles are always hidden.
    QVERIFY(addedRules(sheet).contains(QStringLiteral(".theader1 { display=\"none\" }")));
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class definition.
KIVARA_REGISTER_TEST(ReportSezioniSempliceGruppiTest)
#include "tst_reportsezionisemplicegruppi.moc"
