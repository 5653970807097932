/*
 * Reads VAT amounts from the journal and turns the form entries into report nodes, as the common
 * ground of the Swiss VAT reports. Derived classes fill codici, and GetImportiVatCode,
 * GetImportiGr1 and GetImporti supply and look up the amounts. Problems met on the way go to
 * listaErrori or set senzaGiornale, and are dealt with when the document is printed. The row and
 * cell helpers build the tables and give the cells the CSS classes that ApplicaStile defines.
 */
#include "kivapp/swissvat/resocontoivachbase.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

namespace {

constexpr int NcdVatCode = 1011;
// Also defined in resocontoivachasaldo2011.cpp; the two must stay equal, or the scan for rates and
// the reading of amounts would look at different columns.
constexpr int NcdGr1 = 1022;

// Positions of the amounts in the ContCampo returned by Get_VatBalance. LeggiImportiIva of the
// derived report uses the same numbers directly.
enum CampoTotali { Imponibile = 1, ImportoIva = 2, IvaRegistrata = 4 };

} // namespace

// The texts are not loaded here, because the overrides of a derived class cannot be reached from
// this constructor; the derived constructor has to load them.
ResocontoIvaChBase::ResocontoIvaChBase(ContBase* contabilita)
    : contabilita(contabilita)
    , lingua(QStringLiteral("de"))
{
}

ResocontoIvaChBase::~ResocontoIvaChBase() = default;

// Goes through the non-const virtual, so that a derived report has to implement a single accessor.
const DatiSelezionaPeriodo& ResocontoIvaChBase::Periodo() const
{
    return const_cast<ResocontoIvaChBase*>(this)->Periodo();
}

QString ResocontoIvaChBase::TitoloReport() const
{
    KivCartella* cartella = contabilita ? contabilita->GetCartella() : nullptr;
    // Without an accounting or its folder there is no file to name, and the title is empty.
    if (!cartella)
        return QString();
    return TipoFile::EstraiFileName(cartella->GetNomeFile(), false);
}

void ResocontoIvaChBase::SetLocal(QString language)
{
    lingua = language;
    // Cuts a longer name to its language: "de_CH" becomes "de" and "ita" becomes "it".
    if (lingua.length() >= 3)
        lingua = lingua.left(2);
    // Any other language gets the German texts, but lingua keeps its value and still ends up in
    // versioneReport, as in "20160601sa_en".
    if (lingua == QLatin1String("it"))
        CaricaTesti_Italiano();
    else if (lingua == QLatin1String("fr"))
        CaricaTesti_Francese();
    else
        CaricaTesti_Tedesco();
}

// The dates are stored as given, without a check of their format or order.
void ResocontoIvaChBase::SetPeriodo(const QString& inizio, QString fine)
{
    DatiSelezionaPeriodo& periodo = Periodo();
    periodo.periodoSpecificato = true;
    periodo.csPeriodo_DataInizio = inizio;
    periodo.csPeriodo_DataFine = fine;
}

// The stored dates are cleared together with the flag, so no former limit stays behind in the
// settings.
void ResocontoIvaChBase::SetPeriodoAll()
{
    DatiSelezionaPeriodo& periodo = Periodo();
    periodo.periodoSpecificato = false;
    periodo.csPeriodo_DataInizio.clear();
    periodo.csPeriodo_DataFine.clear();
}

// Every amount taken from the books passes through here. The query is one VAT code, several joined
// with '|', or "*". An empty ContCampo comes back both when there is nothing to ask and when the
// journal is missing; senzaGiornale tells the two apart.
ContCampo ResocontoIvaChBase::GetImportiVatCode(QString query)
{
    // A cipher that no VAT code uses arrives with an empty query and is answered without asking
    // for the journal.
    if (query.isEmpty() || !contabilita)
        return ContCampo();
    JournalTransactionsParam parametri = JournalTransactionsParam::GetParamSchedaConto();
    parametri.addVatInfo = true;
    const QSharedPointer<JournalTransactions> journal
        = contabilita->GetJournalTransactions(parametri, false);
    // A busy engine lends an empty journal: its zeros are not the books'.
    if (!journal || journal->IsInterrupted()) {
        // The callers do not stop here; they go on with empty amounts until giornaleMancante
        // discards the whole result.
        senzaGiornale = true;
        return ContCampo();
    }
    JournalCompute compute(journal);
    Param_JournalCompute_Balance balance;
    balance.originType = Param_JournalCompute_Balance::ORIGINTYPE_CURRENT;
    // The period is read at each query, so it has to stay the same during a build.
    balance.SetDate(contabilita, Periodo().GetDataInizio(), Periodo().GetDataFine());
    balance.query = query;
    return compute.Get_VatBalance(balance);
}

// Collects the VAT codes whose Gr1 names the cipher and asks for their common balance. Codes V1
// and V2 give the query "V1|V2|". Without an accounting or a VAT code table the query stays empty.
ContCampo ResocontoIvaChBase::GetImportiGr1(QString cifra)
{
    QString query;
    KDTabDati* codiciIva = contabilita ? contabilita->tabIvaCod : nullptr;
    const int righe = codiciIva ? codiciIva->GetNrRighe() : 0;
    for (int i = 0; i < righe; ++i) {
        TipoRiga riga;
        if (!codiciIva->RigaGet(i, riga))
            continue;
        // Compares whole parts, so "3210" does not count for 321. A Gr1 of "200;321" brings the
        // code's amounts to both ciphers.
        if (partiGr1(riga.CampoDatiGetString(NcdGr1)).contains(cifra))
            query += riga.CampoDatiGetString(NcdVatCode) + QLatin1Char('|');
    }
    return GetImportiVatCode(query);
}

// Reports VAT codes that have amounts in the period but would not reach the form, either with no
// group at all (err4) or with a group unknown to it (err7). The result is always true; the
// findings are in listaErrori.
bool ResocontoIvaChBase::ControlloCodiciIva()
{
    // Taken from codici as it is now, so the list must already hold the ciphers and not yet the
    // totals.
    QStringList validi;
    for (const FormCode& c : qAsConst(codici))
        validi << c.code;
    KDTabDati* codiciIva = contabilita ? contabilita->tabIvaCod : nullptr;
    const int righe = codiciIva ? codiciIva->GetNrRighe() : 0;
    for (int i = 0; i < righe; ++i) {
        TipoRiga riga;
        if (!codiciIva->RigaGet(i, riga))
            continue;
        const QString codice = riga.CampoDatiGetString(NcdVatCode);
        if (codice.isEmpty())
            continue;
        const ContCampo totali = GetImportiVatCode(codice);
        // A code without any amount in the period cannot falsify the form, so its group is not
        // checked.
        if (totali.CampoDatiGetString(Imponibile).isEmpty()
            && totali.CampoDatiGetString(ImportoIva).isEmpty()
            && totali.CampoDatiGetString(IvaRegistrata).isEmpty())
            continue;
        const QString gr1 = riga.CampoDatiGetString(NcdGr1);
        if (gr1.isEmpty()) {
            listaErrori << testi[QStringLiteral("err4")].arg(codice);
            continue;
        }
        // Each unknown part gets its own message: with "200;999" just 999 is reported.
        for (const QString& parte : partiGr1(gr1)) {
            if (!validi.contains(parte))
                listaErrori << testi[QStringLiteral("err7")].arg(parte);
        }
    }
    return true;
}

bool ResocontoIvaChBase::LeggiTotaleIva()
{
    FormCode totale(QStringLiteral("TVA_KIV_TOT"));
    // The posted VAT is stored in vatAmount, where CalcolaTotali and the result rows look for it.
    // The sign is left as in the books, since applicaSegno is not called for this entry.
    totale.vatAmount = CDecimal(GetImportiVatCode(QStringLiteral("*")).CampoDatiGetString(IvaRegistrata));
    codici << totale;
    return true;
}

bool ResocontoIvaChBase::LeggiCompanyInfo()
{
    // Cleared first, so that without a folder no data of an earlier build is printed.
    companyName.clear();
    companyCity.clear();
    companyVatNumber.clear();
    if (KivCartella* cartella = contabilita ? contabilita->GetCartella() : nullptr) {
        const DatiBaseIndirizzo& indirizzo = cartella->GetDatiBase().indirizzo;
        companyName = indirizzo.company;
        companyCity = indirizzo.city;
        companyVatNumber = indirizzo.vatNumber;
    }
    return true;
}

// Fills the record from the first entry with the same code. When there is none it returns false
// and leaves the record as it was, so a caller's default amounts survive.
bool ResocontoIvaChBase::GetImporti(FormCode& record) const
{
    for (const FormCode& c : codici) {
        if (c.code == record.code) {
            record.vatTaxable = c.vatTaxable;
            record.vatPosted = c.vatPosted;
            record.vatAmount = c.vatAmount;
            return true;
        }
    }
    return false;
}

void ResocontoIvaChBase::ricalcolaSeRichiesto()
{
    // Runs only when the accounting asks for it, as the whole accounting is recalculated.
    if (!contabilita || !contabilita->datiBaseConta.DeveRicalcolareTutto)
        return;
    KivCartella* cartella = contabilita->GetCartella();
    // Without a folder or an engine the recalculation is skipped and the report uses the figures
    // as they are.
    if (KivAction* motore = cartella ? cartella->GetKivAction() : nullptr)
        motore->RicalcolaTutto();
}

// Ends a build whose journal was missing: the half-read amounts are dropped and the messages
// collected so far give way to a single one, since they too may rest on empty amounts.
bool ResocontoIvaChBase::giornaleMancante()
{
    if (!senzaGiornale)
        return false;
    // Reset when reported, so the answer is true once for each missing journal.
    senzaGiornale = false;
    codici.clear();
    listaErrori = QStringList { testi.value(QStringLiteral("errJournal")) };
    return true;
}

void ResocontoIvaChBase::stampa(Report::DocumentNode* documento, bool conModulo)
{
    // Without a document the amounts are still computed and can be read from codici.
    if (!documento)
        return;
    Stampa_IntestazionePagina(*documento);
    Stampa_Errori(*documento);
    // The form is left out when the journal was missing, while header, messages and footer are
    // printed all the same.
    if (conModulo)
        Stampa_Formulario(*documento);
    Stampa_PiePagina(*documento);
}

QStringList ResocontoIvaChBase::partiGr1(const QString& gr1)
{
    // Empty parts are dropped, so "200;;321" gives two. Blanks are not trimmed: "200; 321" yields
    // " 321", which matches no cipher.
    return gr1.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Codes that are not numbers, such as "TVA_KIV_TOT", give 0 and so fall outside the ranges tested
// by the callers.
int ResocontoIvaChBase::numeroCodice(const QString& code)
{
    bool ok = false;
    const int n = code.toInt(&ok, 10);
    return ok ? n : 0;
}

// Turns amounts of the books into those of the form for the ciphers 200 to 381: -1000 under 200
// becomes 1000. Cipher 235 and those outside the range, such as 470 or 900, keep their sign. A
// second call would undo the first.
void ResocontoIvaChBase::applicaSegno(FormCode& record)
{
    const int n = numeroCodice(record.code);
    if (n == 235 || n < 200 || n > 381)
        return;
    record.vatTaxable = record.vatTaxable.GetInvertSign();
    record.vatPosted = record.vatPosted.GetInvertSign();
    record.vatAmount = record.vatAmount.GetInvertSign();
}

CDecimal ResocontoIvaChBase::amount(const FormCode& record, Importo quale)
{
    switch (quale) {
    case Importo::Taxable:
        return record.vatTaxable;
    case Importo::Posted:
        return record.vatPosted;
    case Importo::Amount:
        // Leaves the switch for the common return at the end, which also serves as the result for
        // any value outside the enumeration.
        break;
    }
    return record.vatAmount;
}

bool ResocontoIvaChBase::stessoImporto(const CDecimal& a, const CDecimal& b) const
{
    // Compares the rounded texts: with rounding to cents, 100.001 and 100.004 are equal, while
    // 100.004 and 100.006 are not.
    return CStringNumero::ConvFromNum(a, arrotondamento, false)
        == CStringNumero::ConvFromNum(b, arrotondamento, false);
}

// Sets one of the three amounts and leaves the others at their initial value, so a reader has to
// ask for the same Importo. Existing entries are not checked: with a repeated code GetImporti
// would go on returning the older one.
void ResocontoIvaChBase::appendi(const QString& code, Importo quale, const CDecimal& valore)
{
    FormCode record(code);
    if (quale == Importo::Taxable)
        record.vatTaxable = valore;
    else if (quale == Importo::Posted)
        record.vatPosted = valore;
    else
        record.vatAmount = valore;
    codici << record;
}

// The class names have to match those given to the cells and paragraphs below. A class without a
// rule here, such as resultDescr, gets no style from this method.
void ResocontoIvaChBase::ApplicaStile(Report::CssStyleSheet& stile, const QtMarginsF&)
{
    struct Regola
    {
        const char* selettore;
        QList<QPair<const char*, const char*>> attributi;
    };
    // The page margins are the form's own, whatever the printer gives.
    static const QList<Regola> regole {
        { "@page",
            { { "size", "portrait" }, { "margin-top", "3em" }, { "margin-left", "4em" },
                { "margin-bottom", "2em" }, { "margin-right", "2em" } } },
        { "pfoot", { { "text-align", "center" } } },
        { "td", { { "vertical-align", "top" } } },
        { "body", { { "font-family", "arial, helvetica, sans-serif" }, { "font-size", "9pt" } } },
        { "td.reportName", { { "font-size", "14px" }, { "font-weight", "bold" }, { "padding-top", "1em" } } },
        { "td.period", { { "font-size", "10px" }, { "font-weight", "bold" }, { "padding-top", "1em" } } },
        { "table", { { "margin-left", "0" }, { "padding-left", "0" } } },
        { ".sectionBegin", { { "border-bottom", "2px solid #ffcc00" } } },
        { ".tableDescr", { { "font-size", "12px" }, { "font-weight", "bold" } } },
        { ".tableDescrComment", { { "font-size", "9px" }, { "font-weight", "normal" } } },
        { ".columnDescr",
            { { "font-size", "9px" }, { "font-weight", "bold" }, { "text-align", "right" } } },
        { ".groupDescr", { { "font-size", "9px" }, { "font-weight", "bold" } } },
        { ".cellDescr",
            { { "font-size", "9px" }, { "font-style", "italic" }, { "text-align", "right" } } },
        { ".amountDescr", { { "font-size", "9px" }, { "font-weight", "normal" } } },
        { ".amount", { { "font-size", "9px" }, { "font-weight", "bold" }, { "text-align", "right" } } },
        { ".tvaRif",
            { { "font-size", "9px" }, { "font-style", "italic" }, { "font-weight", "normal" },
                { "text-align", "center" } } },
        { ".rifToInsert",
            { { "font-size", "9px" }, { "font-style", "italic" }, { "font-weight", "bold" },
                { "text-align", "center" }, { "text-decoration", "underline" } } },
        { "td.version", { { "font-size", "8px" } } },
        { ".error", { { "color", "red" } } },
        { ".note", { { "background-color", "#F3F3F3" } } },
        { ".note.title", { { "margin-top", "2em" }, { "font-weight", "bold" } } },
    };
    for (const Regola& regola : regole) {
        // The table of rules is built once, whereas the style objects are created anew for each
        // style sheet.
        auto* style = new Report::CssStyle(regola.selettore);
        for (const auto& attributo : regola.attributi)
            style->SetAttribute(QLatin1String(attributo.first), QLatin1String(attributo.second));
        stile.AddStyle(style);
    }
}

void ResocontoIvaChBase::Stampa_IntestazionePagina(Report::DocumentNode& doc)
{
    auto* tabella = new Report::TableNode();
    tabella->AddClass(QStringLiteral("heading"));
    doc.AddHeaderChild(tabella);
    // Adds a row with one cell and returns the cell, so that the caller can attach its test value.
    const auto riga = [tabella](const QString& testo, const QString& classe) {
        auto* row = new Report::TableRowNode();
        tabella->AddChild(row);
        auto* cell = new Report::TableCellNode(testo, classe, 1);
        row->AddChild(cell);
        return cell;
    };
    QString azienda = companyName;
    // The comma appears just between two filled parts: with only a city the line starts with the
    // city.
    if (!companyCity.isEmpty()) {
        if (!azienda.isEmpty())
            azienda += QStringLiteral(", ");
        azienda += companyCity;
    }
    riga(azienda, QStringLiteral("companyInfo"))
        ->SetAttrTestValue(QStringLiteral("CompanyInfo"), azienda);
    // No row at all without a VAT number, rather than a label with nothing after it.
    if (!companyVatNumber.isEmpty())
        riga(testi[QStringLiteral("txt2")] + QLatin1Char(' ') + companyVatNumber,
            QStringLiteral("companyInfo"))
            ->SetAttrTestValue(QStringLiteral("CompanyVatNumber"), companyVatNumber);
    riga(testi[QStringLiteral("report-name")], QStringLiteral("reportName"));
    riga(testi[QStringLiteral("txt40")] + versioneReport, QStringLiteral("version"))
        ->SetAttrTestValue(QStringLiteral("ReportVersion"), versioneReport);
}

// The test names count from zero, ERROR0, ERROR1 and so on, in the order in which the messages
// were added.
void ResocontoIvaChBase::Stampa_Errori(Report::DocumentNode& doc)
{
    for (int n = 0; n < listaErrori.size(); ++n)
        doc.AddParagraph(listaErrori.at(n), QStringLiteral("error"))
            ->SetAttrTestNode(QStringLiteral("ERROR%1").arg(n));
}

void ResocontoIvaChBase::Stampa_PiePagina(Report::DocumentNode& doc)
{
    const QString oggi
        = CStringNumero::ConvSNumToIntDate_YearThousand(CDate::DataOggi(), QString());
    auto* paragrafo = new Report::ParagraphNode(oggi + QStringLiteral(" - "));
    // A field and not plain text, because the page number differs from page to page.
    paragrafo->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
    doc.AddFooterChild(paragrafo);
}

// An empty result of the conversion is shown as "0.00", so that a zero stays distinct from the
// blank cell of a missing entry. The CDecimal overload follows the same rule.
QString ResocontoIvaChBase::FormattaImporto(double valore) const
{
    const QString testo = CStringNumero::ConvSNumToIntImporto(
        CStringNumero::ConvFromNum(valore, arrotondamento, false));
    return testo.isEmpty() ? QStringLiteral("0.00") : testo;
}

QString ResocontoIvaChBase::FormattaImporto(const CDecimal& valore) const
{
    const QString testo = CStringNumero::ConvSNumToIntImporto(
        CStringNumero::ConvFromNum(valore, arrotondamento, false));
    return testo.isEmpty() ? QStringLiteral("0.00") : testo;
}

void ResocontoIvaChBase::tabellaPeriodo(Report::DocumentNode& doc)
{
    QString inizio = Periodo().GetDataInizio();
    QString fine = Periodo().GetDataFine();
    // When the settings give no date, the limits of the accounting are printed, so the reader sees
    // which period is covered.
    if (inizio.isEmpty() && contabilita)
        inizio = contabilita->datiBaseConta.DataInizio;
    if (fine.isEmpty() && contabilita)
        fine = contabilita->datiBaseConta.DataFine;
    inizio = CStringNumero::ConvSNumToIntDate_YearThousand(inizio, QString());
    fine = CStringNumero::ConvSNumToIntDate_YearThousand(fine, QString());
    auto* tabella = nuovaTabella(doc, QString());
    auto* cell = new Report::TableCellNode(
        testi[QStringLiteral("txt1")] + inizio + QStringLiteral(" - ") + fine,
        QStringLiteral("period"), 1);
    nuovaRiga(tabella)->AddChild(cell);
    // The test values hold the converted dates as printed, without the label.
    cell->SetAttrTestValue(QStringLiteral("PeriodBegin"), inizio);
    cell->SetAttrTestValue(QStringLiteral("PeriodEnd"), fine);
}

// The table joins the document at once, still empty; the caller fills it through the returned
// pointer, so tables appear in the order of these calls.
Report::TableNode* ResocontoIvaChBase::nuovaTabella(Report::DocumentNode& doc, const QString& classe)
{
    auto* tabella = new Report::TableNode();
    tabella->AddClass(classe);
    doc.AddChild(tabella);
    return tabella;
}

Report::TableRowNode* ResocontoIvaChBase::nuovaRiga(Report::TableNode* tabella)
{
    auto* riga = new Report::TableRowNode();
    tabella->AddChild(riga);
    return riga;
}

void ResocontoIvaChBase::testo(Report::TableRowNode* riga, const char* chiave,
    const QString& classe, unsigned short span) const
{
    // Uses value() because the method is const; a key without a text gives an empty cell.
    cella(riga, testi.value(QLatin1String(chiave)), classe, span);
}

void ResocontoIvaChBase::cella(
    Report::TableRowNode* riga, const QString& testo, const QString& classe, unsigned short span)
{
    riga->AddChild(new Report::TableCellNode(testo, classe, span));
}

// Writes the number of a cipher in the class rifToInsert; calcolata does the same in the class
// tvaRif. The two styles are explained to the reader by the legend that istruzioni prints.
void ResocontoIvaChBase::cifra(Report::TableRowNode* riga, const QString& codice)
{
    cella(riga, codice, QStringLiteral("rifToInsert"));
}

void ResocontoIvaChBase::calcolata(Report::TableRowNode* riga, const QString& codice)
{
    cella(riga, codice, QStringLiteral("tvaRif"));
}

// Shows an entry of codici. A missing entry gives a blank cell, returns false and leaves letto
// untouched, while an existing entry of zero prints "0.00". The cell is added in both cases, so
// the columns stay aligned.
bool ResocontoIvaChBase::cellaImporto(Report::TableRowNode* riga, const QString& code,
    Importo quale, const QString& nomeTest, CDecimal* letto, const QString& classe)
{
    FormCode record(code);
    QString testo;
    const bool trovato = GetImporti(record);
    if (trovato) {
        testo = FormattaImporto(amount(record, quale));
        if (letto)
            *letto = amount(record, quale);
    }
    // The class amount is always set, and an extra class is added after a blank.
    QString classi = QStringLiteral("amount");
    if (!classe.isEmpty())
        classi += QLatin1Char(' ') + classe;
    auto* cell = new Report::TableCellNode(testo, classi, 1);
    riga->AddChild(cell);
    cell->SetAttrTestNode(nomeTest);
    return trovato;
}

// For values the caller has worked out and that have no entry in codici. There is no missing case
// here, so a number is always printed.
void ResocontoIvaChBase::cellaImportoFisso(Report::TableRowNode* riga, const CDecimal& valore,
    const QString& nomeTest, const QString& classe)
{
    QString classi = QStringLiteral("amount");
    if (!classe.isEmpty())
        classi += QLatin1Char(' ') + classe;
    auto* cell = new Report::TableCellNode(FormattaImporto(valore), classi, 1);
    riga->AddChild(cell);
    cell->SetAttrTestNode(nomeTest);
}

void ResocontoIvaChBase::rigaRisultato(
    Report::TableNode* tabella, const char* chiave, const QString& code, const QString& nomeTest)
{
    auto* riga = nuovaRiga(tabella);
    testo(riga, chiave, QStringLiteral("resultDescr"));
    // Reads vatAmount, so the code must have been stored as Importo::Amount, like TVA_AMOUNT_TOT.
    cellaImporto(riga, code, Importo::Amount, nomeTest);
    cella(riga, QStringLiteral("CHF"), QStringLiteral("currency"));
}

void ResocontoIvaChBase::rigaRisultatoFisso(Report::TableNode* tabella, const char* chiave,
    const CDecimal& valore, const QString& nomeTest)
{
    auto* riga = nuovaRiga(tabella);
    testo(riga, chiave, QStringLiteral("resultDescr"));
    cellaImportoFisso(riga, valore, nomeTest);
    cella(riga, QStringLiteral("CHF"), QStringLiteral("currency"));
}

// Prints the difference between form and books and returns its status for avvertenze. With neither
// a value nor a stored entry the amount stays blank and the status is empty.
QString ResocontoIvaChBase::rigaControllo(Report::TableNode* tabella, const CDecimal* valore)
{
    // Without a value the control row looks the entry up itself.
    FormCode record(QStringLiteral("TVA_KIV_REP_DIF"));
    // A given value wins and the list is not searched.
    const bool trovato = valore || GetImporti(record);
    const CDecimal controllo = valore ? *valore : record.vatAmount;
    const QString statoRiga = trovato ? stato(controllo) : QString();
    // Carries its own leading blank, so it can be appended to each class name: "amount" becomes
    // "amount error" and the whole row takes the style.
    const QString spazio = statoRiga.isEmpty() ? QString() : QStringLiteral(" ") + statoRiga;
    auto* riga = nuovaRiga(tabella);
    testo(riga, "txt38", QStringLiteral("resultDescr") + spazio);
    auto* cell = new Report::TableCellNode(trovato ? FormattaImporto(controllo) : QString(),
        QStringLiteral("amount") + spazio, 1);
    riga->AddChild(cell);
    cell->SetAttrTestNode(QStringLiteral("TVA_KIV_REP_DIF"));
    cella(riga, QStringLiteral("CHF"), QStringLiteral("currency") + spazio);
    return statoRiga;
}

QString ResocontoIvaChBase::stato(const CDecimal& valore)
{
    // Built from text so that the limit is exactly 0.01, which a double cannot represent. The
    // comparison is strict: 0.009 is normal, 0.01 and -0.01 are errors.
    static const CDecimal limite(QStringLiteral("0.01"));
    return valore.Abs() < limite ? QStringLiteral("normal") : QStringLiteral("error");
}

void ResocontoIvaChBase::avvertenze(Report::DocumentNode& doc, const QString& statoControllo)
{
    // Depends on the literal returned by stato. An empty status, when there was nothing to
    // compare, gives no warning.
    if (statoControllo != QLatin1String("error"))
        return;
    doc.AddParagraph(QString(), QStringLiteral("warnings"))
        ->AddText(testi[QStringLiteral("err0")], QStringLiteral("error"));
}

void ResocontoIvaChBase::istruzioni(Report::DocumentNode& doc)
{
    const QString nota = QStringLiteral("note");
    doc.AddParagraph(QString(), nota)
        ->AddText(testi[QStringLiteral("nota0")] + QLatin1Char(':'), QStringLiteral("title"));
    doc.AddParagraph(testi[QStringLiteral("nota1")], nota);
    // Pairs a CSS class with the text that explains it. The class names must be those used by
    // cifra and calcolata, or the samples would look different from the cells.
    const QList<QPair<QString, QString>> legende {
        { QStringLiteral("rifToInsert"), QStringLiteral("nota2") },
        { QStringLiteral("tvaRif"), QStringLiteral("nota3") },
    };
    for (const auto& legenda : legende) {
        Report::ParagraphNode* p = doc.AddParagraph(QStringLiteral(" - "), nota);
        // A sample number in the style being explained, followed by a colon and the text without a
        // class.
        p->AddText(QStringLiteral("000"), legenda.first);
        p->AddText(QStringLiteral(":"), QString());
        p->AddText(testi[legenda.second], QString());
    }
}
