/*
 * Prints Italian VAT registers and their period totals as table nodes appended to a report
 * document. The two register methods first refresh the shared row list righe, then turn each row
 * into cells; the two totals methods refresh nothing and print whatever listaAliquote and
 * listaCodiciIva hold when called, so those lists must be filled beforehand. Field values travel
 * as strings from the data row through campo, with a sign inversion for sales and takings, into
 * the cells. The level text in a row's group field decides whether it is printed as detail,
 * printed as a total or skipped. Nodes are created with new and handed to their parent, never
 * deleted here.
 */
#include "kivapp/reportivaitalia/registriivaitalia.h"

#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/cstringnumero.h"

#include <memory>

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// Field ids passed to campo, used side by side with the ids taken from JT and E.
constexpr int ncdDate = 1010;
constexpr int ncdDoc = 1011;
constexpr int ncdDescription = 1012;
constexpr int ncdDateDocument = 1015;
constexpr int ncdDocProtocol = 1019;
constexpr int ncdVatPosted = 1117;
constexpr int ncdVatNonDeductible = 1126;

// Level markers searched as substrings of the JGroup field, so a group may hold other text around
// them, and one containing both matches both tests. The order in which they are tested therefore
// matters.
const QLatin1String livello2("L2");
const QLatin1String livello3("L3");

// Single point through which row fields are read. Amounts stay strings too, which is why sign
// changes go through CStringNumero rather than arithmetic.
QString campo(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

// Reads the field as a string and converts it for display, so date cells must use this instead of
// campo.
QString data(const TipoRiga& riga, int ncd)
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(campo(riga, ncd), QString());
}

// Returns a table with no parent yet, which the caller must hand to a document. The column count
// has to match the cells, spans included, that every heading and body row adds later.
Report::TableNode* nuovaTabella(const QString& classi, const QString& sezione, int colonne)
{
    auto* tabella = new Report::TableNode(classi);
    tabella->SetAttrTestSection(sezione);
    for (int c = 0; c < colonne; ++c)
        tabella->AddColumn(new Report::TableColumnNode());
    return tabella;
}

// A heading row holding one cell over every column with the title.
void rigaTitolo(
    Report::TableNode& tabella, const QString& classeRiga, int colonne, const QString& titolo)
{
    auto* riga = new Report::TableRowNode(classeRiga);
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(QStringLiteral("thead-firstrow"));
    cella->SetColSpan(short(colonne));
    cella->AddParagraph(titolo, QString());
    riga->AddChild(cella);
    tabella.AddHeaderRow(riga);
}

// Adds one heading cell per text. Only the last cell receives ultimaSpan, which lets a row with
// fewer texts than columns still fill the table: 7 texts with a last span of 3 cover 6 + 3 = 9
// columns.
void rigaIntestazioni(Report::TableNode& tabella, const QString& classeRiga,
    const QString& classeCella, const QStringList& testi, int ultimaSpan = 1)
{
    auto* riga = new Report::TableRowNode(classeRiga);
    for (int i = 0; i < testi.size(); ++i)
        riga->AddCell(testi.at(i), classeCella,
            (i == testi.size() - 1) ? static_cast<unsigned short>(ultimaSpan) : 1);
    tabella.AddHeaderRow(riga);
}

// Appends a one-column text cell to the row. A null nome leaves the cell without a test attribute.
// The returned cell already belongs to the row and can be ignored.
Report::TableCellNode* testo(
    Report::TableRowNode& riga, const QString& t, const char* classe, const char* nome)
{
    Report::TableCellNode* cella = riga.AddCell(t, QLatin1String(classe), 1);
    if (nome)
        cella->SetAttrTestNode(QLatin1String(nome));
    return cella;
}

} // namespace

// Prints the purchase or sales register and returns true only if a table was added. It returns
// false, leaving the document untouched, when datiContribuente is not set, when registro is
// neither of the two, or when the refresh yields no rows. Takings are refused here because
// StampaRegistroCorrispettivi handles them with a different layout.
bool RegistriIvaItalia::StampaRegistro(Report::DocumentNode& document, QString registro)
{
    if (!datiContribuente)
        return false;
    // Set in both accepted branches, while the third returns, so it always has a value afterwards.
    // It drives the sales wording of the headings, the sign of amounts and the blank
    // non-deductible column.
    bool inverti;
    if (registro == QLatin1String(REGISTRO_ACQUISTI))
        inverti = false;
    else if (registro == QLatin1String(REGISTRO_VENDITE))
        inverti = true;
    else
        return false;
    const QString titolo = GetTitoloRegistro(registro, false);
    // Must run before righe is counted or read, since the loop below prints the rows as this call
    // leaves them.
    AggiornaDatiRegistro(registro);
    // Sixteen texts split over two heading rows: the first 7 describe the document line, the
    // remaining 9 the amount line. Sales keep an empty text for the non-deductible column instead
    // of dropping it, otherwise every later heading would shift left.
    QStringList intestazioni { QStringLiteral("DT.REG."), QStringLiteral("N.PROT."),
        QStringLiteral("DT.DOC."), QStringLiteral("N.DOC."),
        inverti ? QStringLiteral("CLIENTE/DESCRIZIONE") : QStringLiteral("FORNITORE/DESCRIZIONE"),
        inverti ? QStringLiteral("COD.CLIENTE") : QStringLiteral("COD.FORN."),
        QStringLiteral("COMPONENTI DI REDDITO"), QStringLiteral("IMPONIBILE"),
        QStringLiteral("C.IVA"), QStringLiteral("DES.C.IVA"),
        inverti ? QStringLiteral("IMPOSTA") : QStringLiteral("IMPOSTA DETRAIBILE"),
        inverti ? QString() : QStringLiteral("IVA INDETRAIBILE"), QStringLiteral("TOTALE"),
        QStringLiteral("CONTO"), QStringLiteral("IMPORTO"), QStringLiteral("DESCRIZIONE") };
    if (righe.count() == 0)
        return false;

    const QString periodo = GetStringaPeriodo();
    // The smart pointer owns the table while it is being filled, and gives it up only when the
    // document receives it at the end.
    auto tabella = std::unique_ptr<Report::TableNode>(
        nuovaTabella(QStringLiteral("tableRegistri"), registro + periodo, 9));
    rigaTitolo(*tabella, QStringLiteral("thead-firstrow"), 9, titolo);
    rigaIntestazioni(*tabella, QStringLiteral("thead-row"), QStringLiteral("thead-row"),
        intestazioni.mid(0, 7), 3);
    rigaIntestazioni(*tabella, QStringLiteral("thead-lastrow"), QStringLiteral("thead-lastrow"),
        intestazioni.mid(7));

    // Adds an amount cell and tags it for tests, inverting the sign for sales, so a stored -100 is
    // shown as 100. Every amount in this register must pass through it to keep detail and total
    // rows consistent.
    const auto importo
        = [&](Report::TableRowNode& riga, const TipoRiga& dati, int ncd, const char* nome) {
              QString valore = campo(dati, ncd);
              if (inverti)
                  valore = CStringNumero::ImportoInvertiSegno(valore);
              StampaImporto(riga, valore)->SetAttrTestNode(QLatin1String(nome));
          };
    // Start as null strings. Rows with different consecutive groups alternate the band: groups A,
    // A, B give odd, odd, even. A first row with an empty group compares equal to the null string,
    // so it does not count as a new group.
    QString gruppoPrecedente;
    QString banda;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& dati = *righe.listaRighe[size_t(i)];
        // One data row may produce two table rows, and both carry this same index as their test
        // section.
        const QString sezione = CStringNumero::ConvFromInt(i);
        auto* riga = new Report::TableRowNode();
        riga->SetAttrTestSection(sezione);
        const QString gruppo = campo(dati, JT::JContraAccountGroup);
        const bool nuova = gruppo != gruppoPrecedente;
        if (nuova)
            banda = banda == QLatin1String("odd") ? QStringLiteral("even") : QStringLiteral("odd");
        // Updated before the total check, so total rows also take part in detecting group changes
        // and in switching the band.
        gruppoPrecedente = gruppo;
        // In this list a filled JGroup marks a total row, while detail rows leave it empty. This
        // is the reverse of the summary tables, where an empty group is skipped. Blank cells hold
        // the places of code, description and account so the row still has 9 cells.
        if (!campo(dati, JT::JGroup).isEmpty()) {
            riga->AddClass(QStringLiteral("total"));
            importo(*riga, dati, JT::JVatTaxable, "TOTALE CD_MOV_JOURNALVAT_AMOUNT_TAXABLE");
            riga->AddCell(QString(), QString(), 1);
            riga->AddCell(QString(), QString(), 1);
            importo(*riga, dati, ncdVatPosted, "TOTALE CD_MOV_IVA_IMP_CONTAB");
            if (inverti)
                riga->AddCell(QString(), QString(), 1);
            else
                importo(*riga, dati, ncdVatNonDeductible, "TOTALE CD_MOV_IVA_IMPORTO_NONDED");
            importo(*riga, dati, E::AmountLordo, "TOTALE COL_AMOUNTLORDO");
            riga->AddCell(QString(), QString(), 1);
            importo(*riga, dati, E::CRAmount, "TOTALE COL_CRAMOUNT");
            riga->AddCell(QString(), QString(), 1);
            tabella->AddChild(riga);
            continue;
        }
        riga->AddClass(banda);
        // The first row of a group is preceded by a document line with dates, numbers and customer
        // or supplier; following rows of the same group print amounts only.
        if (nuova) {
            testo(*riga, data(dati, ncdDate), "date", "CD_MOV_DATA");
            // With automatic numbering the protocol number comes from the computed register
            // progressive, otherwise from the value stored on the movement.
            testo(*riga,
                parametri.numerazioneAutomaticaProtocollo ? campo(dati, E::ProgRegistro)
                                                          : campo(dati, ncdDocProtocol),
                "number", "CD_MOV_DOC_PROT");
            testo(*riga, data(dati, ncdDateDocument), "date", "CD_MOV_DATA_DOC");
            testo(*riga, campo(dati, ncdDoc), "number", "CD_MOV_DOC");
            // Falls back to the movement description when no account description is present, so
            // the cell is blank only if both are.
            const QString cliente = campo(dati, E::AccountCustomerDes);
            testo(*riga, cliente.isEmpty() ? campo(dati, ncdDescription) : cliente, "description",
                "COL_ACCOUNTCUSTOMERDES");
            testo(*riga, campo(dati, E::AccountCustomer), "description", "COL_ACCOUNTCUSTOMER");
            // Six cells precede this one; spanning 3 completes the 9 columns and mirrors the span
            // of the first heading row.
            riga->AddCell(QString(), QString(), 3);
            tabella->AddChild(riga);
            // The document line is already in the table, so the variable can be reused for a
            // second row holding the amounts of the same data row, in the same band.
            riga = new Report::TableRowNode();
            riga->SetAttrTestSection(sezione);
            riga->AddClass(banda);
        }
        importo(*riga, dati, JT::JVatTaxable, "CD_MOV_JOURNALVAT_AMOUNT_TAXABLE");
        testo(*riga, campo(dati, JT::JVatCodeWithoutSign), "number",
            "CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN");
        testo(*riga, campo(dati, JT::JVatCodeDescription), "number",
            "CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION");
        importo(*riga, dati, ncdVatPosted, "CD_MOV_IVA_IMP_CONTAB");
        if (inverti)
            riga->AddCell(QString(), QString(), 1);
        else
            importo(*riga, dati, ncdVatNonDeductible, "CD_MOV_IVA_IMPORTO_NONDED");
        importo(*riga, dati, E::AmountLordo, "COL_AMOUNTLORDO");
        testo(*riga, campo(dati, E::CRContraAccount), "description", "COL_CRCONTRAACCOUNT");
        importo(*riga, dati, E::CRAmount, "COL_CRAMOUNT");
        testo(*riga, campo(dati, E::CRContraAccountDes), "description", "COL_CRCONTRAACCOUNTDES");
        tabella->AddChild(riga);
    }
    document.AddChild(tabella.release());
    return true;
}

// Appends the user's text for this register, if any. The map value is a pair: the text, and a
// string that enables printing whenever it is not empty, whatever it contains. Nothing is added if
// the register has no entry or either string is empty.
void RegistriIvaItalia::StampaTestoUtente(Report::DocumentNode& document, QString registro)
{
    const auto trovato = parametri.testiUtente.find(registro);
    if (trovato == parametri.testiUtente.end())
        return;
    const QString& contenuto = trovato->second.first;
    const QString& includi = trovato->second.second;
    if (contenuto.isEmpty() || includi.isEmpty())
        return;
    document.AddChild(new Report::ParagraphNode(QStringLiteral(" ")));
    // Each line becomes its own paragraph. Empty lines are kept as a single space: "a\n\nb" gives
    // three paragraphs, the middle one blank.
    for (const QString& parte : contenuto.split(QLatin1Char('\n'))) {
        auto* p = new Report::ParagraphNode(
            parte.isEmpty() ? QStringLiteral(" ") : parte, QStringLiteral("userText"));
        p->SetAttrTestNode(QStringLiteral("userDefinedText"));
        document.AddChild(p);
    }
}

// Prints period totals by rate for one register. An empty list adds nothing, but once the list has
// entries the table is added even if every row is filtered out, leaving only its headings.
void RegistriIvaItalia::StampaTabellaTotaliAliquoteIva(
    Report::DocumentNode& document, QString registro)
{
    if (listaAliquote.count() == 0)
        return;
    const bool vendite = registro == QLatin1String(REGISTRO_VENDITE)
        || registro == QLatin1String(REGISTRO_CORRISPETTIVI);
    const bool acquisti = registro == QLatin1String(REGISTRO_ACQUISTI);
    // Sales and takings use description, taxable and tax; purchases add the non-deductible tax as
    // a fourth column, in the heading and in each row.
    const int colonne = vendite ? 3 : 4;
    const QString periodo = GetStringaPeriodo();
    auto* tabella = nuovaTabella(QStringLiteral("tableRegistriTotali"),
        QStringLiteral("tableRegistriTotaliAliquoteIva") + registro, colonne);
    rigaTitolo(*tabella, QStringLiteral("thead-row"), colonne,
        QStringLiteral("TOTALI DI PERIODO PER ALIQUOTA - Registro ") + registro + periodo);
    QStringList intestazioni { QStringLiteral("DESCRIZIONE"), QStringLiteral("IMPONIBILE"),
        QStringLiteral("IMPOSTA") };
    if (acquisti)
        intestazioni.append(QStringLiteral("IMPOSTA INDETRAIBILE"));
    rigaIntestazioni(*tabella, QString(), QStringLiteral("thead-row"), intestazioni);
    for (int j = 0; j < listaAliquote.count(); ++j) {
        const TipoRiga& dati = *listaAliquote.listaRighe[size_t(j)];
        const QString gruppo = campo(dati, JT::JGroup);
        // Level 3 is tested before level 2, so a group containing both is dropped. What remains is
        // level 2 detail and higher totals.
        if (gruppo.isEmpty() || gruppo.contains(livello3))
            continue;
        auto* riga = new Report::TableRowNode();
        // The index counts skipped rows as well, so section numbers follow list positions and can
        // have gaps.
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(j) + periodo);
        if (gruppo.contains(livello2)) {
            testo(*riga, campo(dati, JT::JVatCodeDescription), "description",
                "CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION");
        } else {
            riga->AddClass(QStringLiteral("total"));
            riga->AddCell(QString(), QStringLiteral("description"), 1);
        }
        // Inverts sales and takings amounts only; purchases print as stored, which is why the
        // non-deductible amount below bypasses it.
        const auto segno
            = [&](const QString& v) { return vendite ? CStringNumero::ImportoInvertiSegno(v) : v; };
        StampaImporto(*riga, segno(campo(dati, JT::JVatTaxable)))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE"));
        StampaImporto(*riga, segno(campo(dati, ncdVatPosted)))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMP_CONTAB"));
        if (acquisti)
            StampaImporto(*riga, campo(dati, ncdVatNonDeductible))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMPORTO_NONDED"));
        tabella->AddChild(riga);
    }
    document.AddChild(tabella);
}

// Same scheme as the totals by rate, with code, description and rate ahead of the amounts: 5
// columns for sales and takings, 6 for purchases. Unlike that table it does not filter level 3, so
// any filled group without the level 2 marker is printed as a total.
void RegistriIvaItalia::StampaTabellaTotaliCodiciIva(
    Report::DocumentNode& document, QString registro)
{
    if (listaCodiciIva.count() == 0)
        return;
    const bool vendite = registro == QLatin1String(REGISTRO_VENDITE)
        || registro == QLatin1String(REGISTRO_CORRISPETTIVI);
    const bool acquisti = registro == QLatin1String(REGISTRO_ACQUISTI);
    const int colonne = vendite ? 5 : 6;
    const QString periodo = GetStringaPeriodo();
    auto* tabella = nuovaTabella(QStringLiteral("tableRegistriTotali"),
        QStringLiteral("tableRegistriTotaliCodiciIva") + registro, colonne);
    rigaTitolo(*tabella, QStringLiteral("thead-firstrow"), colonne,
        QStringLiteral("TOTALI DI PERIODO PER CODICI - Registro ") + registro + periodo);
    QStringList intestazioni { QStringLiteral("CODICE IVA"), QStringLiteral("DESCRIZIONE"),
        QStringLiteral("ALIQUOTA"), QStringLiteral("IMPONIBILE"), QStringLiteral("IMPOSTA") };
    if (acquisti)
        intestazioni.append(QStringLiteral("IMPOSTA INDETRAIBILE"));
    rigaIntestazioni(
        *tabella, QStringLiteral("thead-row"), QStringLiteral("thead-row"), intestazioni);
    for (int j = 0; j < listaCodiciIva.count(); ++j) {
        const TipoRiga& dati = *listaCodiciIva.listaRighe[size_t(j)];
        const QString gruppo = campo(dati, JT::JGroup);
        if (gruppo.isEmpty())
            continue;
        auto* riga = new Report::TableRowNode();
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(j) + periodo);
        if (gruppo.contains(livello2)) {
            testo(*riga, campo(dati, JT::JVatCodeWithoutSign), "description",
                "CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN");
            testo(*riga, campo(dati, JT::JVatCodeDescription), "description",
                "CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION");
            testo(*riga, campo(dati, E::PercIvaAssoluto), "number", "COL_PERCIVAASSOLUTO");
        } else {
            riga->AddClass(QStringLiteral("total"));
            // Three blanks replace code, description and rate, keeping the amounts of total rows
            // under their headings.
            for (int k = 0; k < 3; ++k)
                riga->AddCell(QString(), QStringLiteral("description"), 1);
        }
        const auto segno
            = [&](const QString& v) { return vendite ? CStringNumero::ImportoInvertiSegno(v) : v; };
        StampaImporto(*riga, segno(campo(dati, JT::JVatTaxable)))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE"));
        StampaImporto(*riga, segno(campo(dati, ncdVatPosted)))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMP_CONTAB"));
        if (acquisti)
            StampaImporto(*riga, campo(dati, ncdVatNonDeductible))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMPORTO_NONDED"));
        tabella->AddChild(riga);
    }
    document.AddChild(tabella);
}

// Prints the daily takings register, refreshing righe first. Returns false without touching the
// document when there are no rows. Its layout is fixed at 11 columns: 3 descriptive ones followed
// by 8 amounts.
bool RegistriIvaItalia::StampaRegistroCorrispettivi(Report::DocumentNode& document)
{
    const QString titolo = GetTitoloRegistro(QLatin1String(REGISTRO_CORRISPETTIVI), false);
    AggiornaDatiRegistroCorrispettivi();
    if (righe.count() == 0)
        return false;
    auto* tabella = nuovaTabella(QStringLiteral("tableRegistriCorrispettivi"),
        QStringLiteral("tableRegistriCorrispettivi"), 11);
    rigaTitolo(*tabella, QStringLiteral("thead-firstrow"), 11, titolo);
    rigaIntestazioni(*tabella, QStringLiteral("thead-row"), QStringLiteral("thead-row"),
        { QStringLiteral("DATA"), QStringLiteral("COD.IVA"), QStringLiteral("DES.COD.IVA"),
            QStringLiteral("FATT.NORMALI"), QStringLiteral("FATT.FISCALI"),
            QStringLiteral("FATT.SCONTR."), QStringLiteral("FATT.DIFFER."),
            QStringLiteral("CORR.NORMALI"), QStringLiteral("CORR.SCONTR."),
            QStringLiteral("RIC.FISCALI"), QStringLiteral("TOT.GIORN.") });
    // Pairs each amount field with its test name. The order is the column order and must match the
    // last eight headings above; adding an entry also requires a heading and a larger column
    // count.
    const struct
    {
        int ncd;
        const char* nome;
    } importi[] = {
        { E::CorrFattureNormali, "COL_CORR_FATTURENORMALI" },
        { E::CorrFattureFiscali, "COL_CORR_FATTUREFISCALI" },
        { E::CorrFattureScontrini, "COL_CORR_FATTURESCONTRINI" },
        { E::CorrFattureDifferite, "COL_CORR_FATTUREDIFFERITE" },
        { E::CorrCorrispettiviNormali, "COL_CORR_CORRISPETTIVINORMALI" },
        { E::CorrCorrispettiviScontrini, "COL_CORR_CORRISPETTIVISCONTRINI" },
        { E::CorrRicevuteFiscali, "COL_CORR_RICEVUTEFISCALI" },
        { E::CorrTotaleGiornaliero, "COL_CORR_TOTALEGIORNALIERO" },
    };
    const QString periodo = GetStringaPeriodo();
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& dati = *righe.listaRighe[size_t(i)];
        const QString gruppo = campo(dati, JT::JGroup);
        if (gruppo.isEmpty())
            continue;
        // Drops intermediate level 2 subtotals. Level 3 rows are the printed detail, and a group
        // containing both markers counts as level 3; a filled group with neither becomes a total
        // row.
        if (!gruppo.contains(livello3) && gruppo.contains(livello2))
            continue;
        auto* riga = new Report::TableRowNode();
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(i) + periodo);
        if (gruppo.contains(livello3)) {
            testo(*riga, data(dati, ncdDate), "date", "CD_MOV_DATA");
            testo(*riga, campo(dati, JT::JVatCodeWithoutSign), "number",
                "CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN");
            testo(*riga, campo(dati, JT::JVatCodeDescription), "number",
                "CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION");
        } else {
            riga->AddClass(QStringLiteral("total"));
            for (int k = 0; k < 3; ++k)
                riga->AddCell(QString(), QString(), 1);
        }
        // Detail and total rows share this loop, and the sign is inverted unconditionally because
        // this method handles takings only.
        for (const auto& imp : importi)
            StampaImporto(*riga, CStringNumero::ImportoInvertiSegno(campo(dati, imp.ncd)))
                ->SetAttrTestNode(QLatin1String(imp.nome));
        tabella->AddChild(riga);
    }
    document.AddChild(tabella);
    return true;
}
