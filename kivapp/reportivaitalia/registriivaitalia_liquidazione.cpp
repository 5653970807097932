/*
 * Prints the apportioning of receipts and the VAT settlement. StampaRegistroLiquidazione reloads
 * the shared lists register by register and has StampaRegistroLiquidazioneParte print each section
 * before the next load; it then goes through the journal once more to sum VAT by group and works
 * down from VAT due to the amount payable. Only the receipts section passes a figure on to that
 * summary, since apportioned VAT is calculated here and stands on no journal row. Sales and
 * receipts are negative in the journal and are turned positive for printing, while purchases keep
 * their sign.
 */
#include "kivapp/reportivaitalia/registriivaitalia.h"

#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// These must match the column numbers used when the lists are filled; a number changed on one side
// only would read a field that was not totalled.
constexpr int ncdDate = 1010;
constexpr int ncdVatPosted = 1117;
constexpr int ncdVatNonDeductible = 1126;

// What L2 means depends on the list: a rate in listaAliquote, a code in listaAcquistiRivendita.
const QLatin1String livello2("L2");
const QLatin1String livello3("L3");

QString campo(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

CDecimal decimale(const QString& testo)
{
    return CStringNumero::ConvToDecimal(testo);
}

// A stored percentage that is no finite number takes no part in the
// settlement: the message names the taxpayer setting to correct, by its
// dialog label.
void nominaSeNonNumero(const CDecimal& percentuale, const char* etichetta, ContBase* contabilita)
{
    // This only reports. The callers test the percentage again before using it, so the print goes
    // on without it, also when there is no message manager.
    if (percentuale.IsFinite() || !ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_VALNUMERICO, -1), QString::fromUtf8(etichetta),
        contabilita ? contabilita->GetCartella() : nullptr);
}

Report::TableNode* nuovaTabella(const QString& classi, int colonne)
{
    // The number of columns has to equal the cells of a full row, counting spans, in the table
    // being built.
    auto* tabella = new Report::TableNode(classi);
    for (int c = 0; c < colonne; ++c)
        tabella->AddColumn(new Report::TableColumnNode());
    return tabella;
}

void rigaTitolo(Report::TableNode& tabella, int colonne, const QString& titolo,
    const QString& classeRiga = QStringLiteral("thead-row"))
{
    auto* riga = new Report::TableRowNode(classeRiga);
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(QStringLiteral("thead-firstrow"));
    // The title is one cell across the whole table, so colonne has to be the table's column count.
    cella->SetColSpan(short(colonne));
    cella->AddParagraph(titolo, QString());
    riga->AddChild(cella);
    tabella.AddHeaderRow(riga);
}

// The apportioned taxable amount of a share v at rate r; a zero rate makes
// the whole share taxable.
CDecimal imponibileDi(const CDecimal& v, const CDecimal& r)
{
    // The share includes VAT, so the tax is taken out by dividing: 732 at 22 gives 732 * 100 / 122
    // = 600, and the other 132 is VAT.
    CDecimal t = v;
    t *= CDecimal(100);
    CDecimal base(100);
    base += r;
    t /= base;
    return t;
}

} // namespace

void RegistriIvaItalia::StampaTabellaVentilazioneCorrispettivi(Report::DocumentNode& document)
{
    // Prints the lists as they are and loads nothing, so AggiornaDatiRegistroCorrispettivi has to
    // have run for the same period.
    if (!contabilita)
        return;
    const CArrotonda arrotonda = arrotondaImporto();
    // Rounding happens only in the printed text; the calculation goes on with the full decimals.
    const auto testo = [&](const CDecimal& d) { return d.GetAsQString(arrotonda, false); };
    const QString periodo = GetStringaPeriodo();
    auto* tabella = nuovaTabella(QStringLiteral("tableRegistriCorrispettivi"), 8);
    // Receipts are spread in proportion to purchases. With receipts of 1220 and purchases of 600
    // at 22% and 400 at 10%, the shares are 732 and 488, taxable 600 and 443.64, VAT 132 and
    // 44.36.
    const CDecimal totR = decimale(GetTotaleCorrispettiviDaVentilare());
    const CDecimal totP = decimale(GetTotaleAcquistiPerRivendita());
    // Sum of the taxable amounts of the code rows, needed for the total row.
    CDecimal somma;
    rigaTitolo(*tabella, 8,
        QStringLiteral("CALCOLO VENTILAZIONE CORRISPETTIVI (GR=C-VEN)") + periodo,
        QStringLiteral("thead-firstrow"));
    auto* intestazione = new Report::TableRowNode(QStringLiteral("thead-row"));
    for (const char* t : { "C.IVA", "%IVA", "DESCRIZIONE", "TOT.ACQUISTI", "%INCID.",
             "TOTALECORR.DA VENTILARE", "IMPONIBILE", "TOTALE IVA" })
        intestazione->AddCell(QLatin1String(t), QStringLiteral("thead-row"), 1);
    tabella->AddHeaderRow(intestazione);
    for (int i = 0; i < listaAcquistiRivendita.count(); ++i) {
        const TipoRiga& dati = *listaAcquistiRivendita.listaRighe[size_t(i)];
        const QString gruppo = campo(dati, JT::JGroup);
        // Detail rows serve only to give the totals their texts and are not printed.
        if (gruppo.isEmpty())
            continue;
        auto* riga = new Report::TableRowNode();
        // The index in the list, not the number of printed rows, so the skipped detail rows leave
        // gaps in the section numbers.
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(i) + periodo);
        const bool codice = gruppo.contains(livello2);
        CDecimal r;
        if (codice) {
            riga->AddCell(campo(dati, JT::JVatCodeWithoutSign), QStringLiteral("description"), 1)
                ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN"));
            riga->AddCell(campo(dati, E::PercIvaAssoluto), QStringLiteral("number"), 1)
                ->SetAttrTestNode(QStringLiteral("COL_PERCIVAASSOLUTO"));
            r = decimale(campo(dati, E::PercIvaAssoluto));
            riga->AddCell(campo(dati, JT::JVatCodeDescription), QStringLiteral("description"), 1)
                ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
        } else {
            // The total row fills the code, rate and description columns with blanks to keep the
            // amounts under their headings.
            riga->AddClass(QStringLiteral("total"));
            for (int k = 0; k < 3; ++k)
                riga->AddCell(QString(), QStringLiteral("description"), 1);
        }
        StampaImporto(*riga, campo(dati, E::AmountLordo));
        CDecimal k;
        // Without purchases there is no proportion to work with: the cell stays blank, k stays
        // zero and no receipts are assigned to the row.
        if (totP.IsZero()) {
            riga->AddCell(QString(), QStringLiteral("number"), 1);
        } else {
            // A fraction, not a percentage: 600 out of 1000 gives 0.6, which multiplies the
            // receipts directly.
            k = decimale(campo(dati, E::AmountLordo));
            k /= totP;
            riga->AddCell(testo(k), QStringLiteral("number"), 1)
                ->SetAttrTestNode(QStringLiteral("% INCID."));
        }
        CDecimal v = totR;
        v *= k;
        StampaImporto(*riga, testo(v))->SetAttrTestNode(QStringLiteral("TOT. CORR. DA VENTILARE"));
        CDecimal t;
        if (codice) {
            t = imponibileDi(v, r);
            somma += t;
        } else {
            // The total mixes several rates, so its taxable amount cannot be derived from one
            // rate; it is the sum of the code rows, which therefore have to come before it.
            t = somma;
        }
        StampaImporto(*riga, testo(t))->SetAttrTestNode(QStringLiteral("IMPONIBILE"));
        // VAT is what remains of the share, so taxable amount and VAT add up to it before
        // rounding.
        CDecimal a = v;
        a -= t;
        StampaImporto(*riga, testo(a))->SetAttrTestNode(QStringLiteral("TOTALE IVA"));
        tabella->AddChild(riga);
    }
    document.AddChild(tabella);
}

QString RegistriIvaItalia::StampaRegistroLiquidazioneParte(
    Report::TableNode* table, QString registro)
{
    // Stays empty for a missing table or an unknown register; otherwise it takes the VAT of the
    // register total.
    QString risultato;
    if (!table)
        return risultato;
    const QString periodo = GetStringaPeriodo();
    table->SetAttrTestSection(QStringLiteral("liquidazione") + registro + periodo);
    QString titolo;
    QString quarta;
    // Sales and receipts change sign for printing; purchases switch this off below.
    bool inverti = true;
    const bool corrispettivi = registro == QLatin1String(REGISTRO_CORRISPETTIVI);
    const bool acquisti = registro == QLatin1String(REGISTRO_ACQUISTI);
    if (registro == QLatin1String(REGISTRO_VENDITE)) {
        titolo = QStringLiteral("REGISTRO IVA 1 Vendite");
    } else if (corrispettivi) {
        titolo = QStringLiteral("Registro IVA 2 Corrispettivi");
    } else if (acquisti) {
        titolo = QStringLiteral("Registro IVA 3 Acquisti");
        // Only purchases have non-deductible VAT; the other registers keep the column with a blank
        // heading, so that the sections line up in one table.
        quarta = QStringLiteral("IMPOSTA INDETRAIBILE");
        inverti = false;
    } else {
        return risultato;
    }
    const CArrotonda arrotonda = arrotondaImporto();
    const auto segno
        = [&](const QString& v) { return inverti ? CStringNumero::ImportoInvertiSegno(v) : v; };

    // These three stay empty except for receipts, where they hold gross, taxable amount and VAT of
    // the apportioned part.
    QString testoR;
    QString imponibileVentilato;
    QString ivaVentilata;
    // The same calculation as in StampaTabellaVentilazioneCorrispettivi, reduced to its sums. The
    // two have to be changed together, or the settlement will differ from the apportioning table.
    if (corrispettivi) {
        testoR = GetTotaleCorrispettiviDaVentilare();
        const CDecimal totR = decimale(testoR);
        const CDecimal totP = decimale(GetTotaleAcquistiPerRivendita());
        CDecimal st;
        CDecimal sa;
        for (const auto& dati : listaAcquistiRivendita.listaRighe) {
            if (!campo(*dati, JT::JGroup).contains(livello2))
                continue;
            const CDecimal r = decimale(campo(*dati, E::PercIvaAssoluto));
            CDecimal k;
            if (!totP.IsZero()) {
                k = decimale(campo(*dati, E::AmountLordo));
                k /= totP;
            }
            CDecimal v = totR;
            v *= k;
            const CDecimal t = imponibileDi(v, r);
            st += t;
            CDecimal a = v;
            a -= t;
            sa += a;
        }
        // Rounded once, after adding up: 443.636... and 600 are summed in full and only then
        // become 1043.64.
        imponibileVentilato = st.GetAsQString(arrotonda, false);
        ivaVentilata = sa.GetAsQString(arrotonda, false);
    }

    auto* rigaTitolo = new Report::TableRowNode();
    auto* cellaTitolo = new Report::TableCellNode(1);
    cellaTitolo->AddClass(QStringLiteral("titlerowstyle1"));
    cellaTitolo->SetColSpan(5);
    cellaTitolo->AddParagraph(titolo, QString());
    rigaTitolo->AddChild(cellaTitolo);
    table->AddChild(rigaTitolo);
    auto* teste = new Report::TableRowNode();
    teste->AddCell(QStringLiteral("COD.IVA"), QStringLiteral("titlerowstyle2 description"), 1);
    for (const QString& t : { QStringLiteral("IMPONIBILE"), QStringLiteral("IMPOSTA"), quarta,
             QStringLiteral("TOTALE") })
        teste->AddCell(t, QStringLiteral("titlerowstyle2 amount"), 1);
    table->AddChild(teste);

    const auto importi = [&](Report::TableRowNode& riga, const TipoRiga& dati, bool totale) {
        QString imponibile = segno(campo(dati, JT::JVatTaxable));
        QString iva = segno(campo(dati, ncdVatPosted));
        QString lordo = segno(campo(dati, E::AmountLordo));
        // The list for receipts holds only the group that is not apportioned, so the total row
        // adds the apportioned amounts. A VAT total of 22 with 176.36 apportioned prints 198.36.
        // The plain rate rows stay as listed.
        if (totale && corrispettivi) {
            imponibile
                = CStringNumero::ImportoAddiziona(imponibile, imponibileVentilato, arrotonda);
            iva = CStringNumero::ImportoAddiziona(iva, ivaVentilata, arrotonda);
            // The receipts to apportion already include VAT, so they go into the gross column
            // whole.
            lordo = CStringNumero::ImportoAddiziona(lordo, testoR, arrotonda);
        }
        StampaImporto(riga, imponibile)
            ->SetAttrTestNode(registro + QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE"));
        StampaImporto(riga, iva)->SetAttrTestNode(
            registro + QStringLiteral("CD_MOV_IVA_IMP_CONTAB"));
        // Printed with the sign it has in the list; a blank cell for sales and receipts.
        StampaImporto(riga, acquisti ? campo(dati, ncdVatNonDeductible) : QString())
            ->SetAttrTestNode(registro + QStringLiteral("CD_MOV_IVA_IMPORTO_NONDED"));
        StampaImporto(riga, lordo)->SetAttrTestNode(registro + QStringLiteral("COL_AMOUNTLORDO"));
    };
    // In the second pass the row made for the list row becomes the
    // apportioning row, so it keeps that row's test section.
    const auto rigaVentilazione = [&](const QString& sezione) {
        auto* riga = new Report::TableRowNode();
        if (!sezione.isEmpty())
            riga->SetAttrTestSection(sezione);
        riga->AddCell(
            QStringLiteral("Ventilazione corrispettivi"), QStringLiteral("description"), 1);
        StampaImporto(*riga, imponibileVentilato)
            ->SetAttrTestNode(QStringLiteral("VENTILAZIONE CORRISPETTIVI IMPONIBILE"));
        StampaImporto(*riga, ivaVentilata)
            ->SetAttrTestNode(QStringLiteral("VENTILAZIONE CORRISPETTIVI IMPOSTA"));
        riga->AddCell(QString(), QStringLiteral("amount"), 1);
        StampaImporto(*riga, testoR)
            ->SetAttrTestNode(QStringLiteral("VENTILAZIONE CORRISPETTIVI TOTALE"));
        table->AddChild(riga);
    };

    // First pass: one line per positive rate, taken from the L2 totals. Zero rates are left to the
    // second pass, which lists them code by code.
    for (int i = 0; i < listaAliquote.count(); ++i) {
        const TipoRiga& dati = *listaAliquote.listaRighe[size_t(i)];
        const QString gruppo = campo(dati, JT::JGroup);
        if (gruppo.isEmpty() || gruppo.contains(livello3) || !gruppo.contains(livello2)
            || CStringNumero::ConvToi(campo(dati, E::PercIvaAssoluto)) <= 0)
            continue;
        auto* riga = new Report::TableRowNode();
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(i) + registro);
        riga->AddCell(campo(dati, JT::JVatCodeDescription), QStringLiteral("description"), 1)
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
        importi(*riga, dati, false);
        table->AddChild(riga);
    }

    // No rows to list does not mean no receipts: when everything is apportioned, the apportioning
    // row and a total equal to it make up the section. For sales and purchases the result stays
    // empty.
    if (listaAliquote.count() == 0) {
        if (corrispettivi && !ivaVentilata.isEmpty()) {
            rigaVentilazione(QString());
            auto* riga = new Report::TableRowNode(QStringLiteral("total"));
            riga->AddCell(QStringLiteral("TOTALI"), QStringLiteral("description"), 1);
            StampaImporto(*riga, imponibileVentilato)
                ->SetAttrTestNode(
                    QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI IMPONIBILE"));
            StampaImporto(*riga, ivaVentilata)
                ->SetAttrTestNode(QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI IMPOSTA"));
            riga->AddCell(QString(), QStringLiteral("amount"), 1);
            StampaImporto(*riga, testoR)
                ->SetAttrTestNode(QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI TOTALE"));
            table->AddChild(riga);
            // The caller takes the receipts VAT from this value, so the apportioned VAT counts
            // even without a rate row.
            risultato = ivaVentilata;
        }
        return risultato;
    }

    // Second pass: the codes at zero rate, then the register total. Rate totals match neither
    // branch, as the first pass has dealt with them.
    for (int j = 0; j < listaAliquote.count(); ++j) {
        const TipoRiga& dati = *listaAliquote.listaRighe[size_t(j)];
        const QString gruppo = campo(dati, JT::JGroup);
        if (gruppo.isEmpty())
            continue;
        const QString sezione = CStringNumero::ConvFromInt(j);
        if (gruppo.contains(livello3)) {
            // Codes with another rate are already contained in the line of their rate.
            if (CStringNumero::ConvToi(campo(dati, E::PercIvaAssoluto)) != 0)
                continue;
            auto* riga = new Report::TableRowNode();
            riga->SetAttrTestSection(sezione);
            riga->AddCell(campo(dati, JT::JVatCodeDescription), QStringLiteral("description"), 1)
                ->SetAttrTestNode(
                    registro + QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION IMPOSTA"));
            importi(*riga, dati, false);
            table->AddChild(riga);
        } else if (!gruppo.contains(livello2)) {
            // The register total is the row with neither L2 nor L3, and its VAT is what the method
            // returns.
            risultato = segno(campo(dati, ncdVatPosted));
            if (corrispettivi) {
                risultato = CStringNumero::ImportoAddiziona(risultato, ivaVentilata, arrotonda);
                // Placed just above the total, which includes it.
                rigaVentilazione(sezione);
            }
            auto* riga = new Report::TableRowNode();
            // For receipts the apportioning row has already taken this section name, and using it
            // twice would make it ambiguous.
            if (!corrispettivi)
                riga->SetAttrTestSection(sezione);
            riga->AddCell(QStringLiteral("TOTALI"), QStringLiteral("description"), 1);
            riga->AddClass(QStringLiteral("total"));
            importi(*riga, dati, true);
            table->AddChild(riga);
        }
    }
    return risultato;
}

bool RegistriIvaItalia::StampaRegistroLiquidazione(Report::DocumentNode& document, bool annuale)
{
    // The one case that returns false; a period without movements still gets its summary, with
    // nothing owed.
    if (!datiContribuente || !elencoRegistrazioni.tabella)
        return false;
    const QString titolo = GetTitoloRegistro(QLatin1String(REGISTRO_LIQUIDAZIONI), annuale);
    const QString periodo = GetStringaPeriodo();
    QString testoCorrispettivi;
    // With no rows counted the section table is left out altogether, and the receipts VAT text
    // stays empty.
    if (elencoRegistrazioni.ContaRighePeriodo(parametri.periodo, QString()) >= 1) {
        auto* sezioni = nuovaTabella(QStringLiteral("tableRegistriLiquidazione"), 5);
        rigaTitolo(*sezioni, 5, titolo);
        // Each load replaces the lists of the one before, so load and print have to stay paired in
        // this order.
        AggiornaDatiRegistro(QLatin1String(REGISTRO_VENDITE));
        if (listaAliquote.count() > 0)
            StampaRegistroLiquidazioneParte(sezioni, QLatin1String(REGISTRO_VENDITE));
        AggiornaDatiRegistroCorrispettivi();
        // Receipts that are all apportioned leave the rate list empty, so the second list is
        // tested too; otherwise their VAT would be missing from the amount due.
        if (listaAliquote.count() > 0 || listaVentilazione.count() > 0)
            testoCorrispettivi
                = StampaRegistroLiquidazioneParte(sezioni, QLatin1String(REGISTRO_CORRISPETTIVI));
        AggiornaDatiRegistro(QLatin1String(REGISTRO_ACQUISTI));
        if (listaAliquote.count() > 0)
            StampaRegistroLiquidazioneParte(sezioni, QLatin1String(REGISTRO_ACQUISTI));
        document.AddChild(sezioni);
        document.AddChild(new Report::ParagraphNode(QStringLiteral(" ")));
    }

    // The sums are made from the journal rows and not from the lists, which now hold purchases
    // only.
    CDecimal vendite, venditeUe, venditeDaUe, venditeDaRev, acquistiIva, acquistiUe, acquistiRev;
    CDecimal variazioni, riportato, riportatoAnnuale, compensato, acconto;
    const RigaList* righeGiornale = elencoRegistrazioni.tabella->GetRigheMap(KDTabDati::ListaBase);
    for (const auto& riga : righeGiornale->listaRighe) {
        // The journal table goes beyond the printed period, so each row is tested by its date.
        if (!parametri.periodo.DataEntro_Periodo(campo(*riga, ncdDate)))
            continue;
        const QString gr = campo(*riga, E::GrIva);
        const QString codice = campo(*riga, JT::JVatCodeWithoutSign);
        const CDecimal iva = decimale(campo(*riga, ncdVatPosted));
        // The sales groups: the exact EU and reverse charge ones are the sales side of purchases
        // and are kept apart, the others starting with V-IM or V-ED are ordinary sales.
        if (gr.startsWith(QLatin1String("V-IM")) || gr.startsWith(QLatin1String("V-ED"))) {
            if (gr == QLatin1String("V-IM-EU"))
                venditeDaUe += iva;
            else if (gr == QLatin1String("V-IM-REV"))
                venditeDaRev += iva;
            else
                vendite += iva;
        } else if (gr.startsWith(QLatin1String("V-NI-EU"))) {
            // Shown on a line of its own in the summary but not added to the VAT due.
            venditeUe += iva;
        } else if (gr.startsWith(QLatin1String("C-NVE"))) {
        } else if (gr.startsWith(QLatin1String("A-IM"))) {
            // The group texts are searched for the mark here, not compared whole, so subgroups of
            // EU and reverse charge purchases land in the right sum.
            if (gr.contains(QLatin1String("-EU")))
                acquistiUe += iva;
            else if (gr.contains(QLatin1String("-REV")))
                acquistiRev += iva;
            else
                acquistiIva += iva;
        } else if (gr.startsWith(QLatin1String("L"))) {
            // Settlement rows are told apart by VAT code, not by group. A code not listed here
            // enters no sum.
            if (codice == QLatin1String("L-RI"))
                variazioni += iva;
            else if (codice == QLatin1String("L-CIA"))
                riportatoAnnuale += iva;
            else if (codice == QLatin1String("L-CI"))
                riportato += iva;
            else if (codice == QLatin1String("L-CO"))
                compensato += iva;
            else if (codice == QLatin1String("L-AC"))
                acconto += iva;
        }
    }
    // Already positive and inclusive of the apportioned VAT, so it is not inverted with the sales
    // figures below.
    const CDecimal corrispettivi = decimale(testoCorrispettivi);
    const CDecimal menoUno(-1);
    vendite *= menoUno;
    venditeUe *= menoUno;
    venditeDaUe *= menoUno;
    venditeDaRev *= menoUno;
    // The running example for the steps below: sales VAT of -1000 in the journal becomes 1000 due.
    CDecimal dovuta = vendite;
    dovuta += venditeDaUe;
    dovuta += venditeDaRev;
    dovuta += corrispettivi;
    // The reverse charge and EU purchases stand here as a deduction and, through their sales side,
    // in the VAT due, so they cancel out unless the pro-rata cuts the deduction.
    CDecimal detraibile = acquistiIva;
    detraibile += acquistiUe;
    detraibile += acquistiRev;
    QString prorata;
    const CDecimal& percProrata = datiContribuente->liqPercProrata;
    nominaSeNonNumero(percProrata, "Gestione IVA Pro-rata %", contabilita);
    // The percentage is the part that may be deducted: 400 at 80 leaves 320. Zero or less means no
    // pro-rata, and the whole amount is deducted.
    if (percProrata.IsFinite() && CDecimal() < percProrata) {
        detraibile *= percProrata;
        detraibile /= CDecimal(100);
        prorata = QStringLiteral("(Prorata: ") + percProrata.GetAsQString() + QStringLiteral("%)");
    }
    // The annual settlement carries forward only L-CIA rows and the periodic one only L-CI rows;
    // the sum not used has no effect.
    if (annuale)
        riportato = riportatoAnnuale;

    auto* tabella = nuovaTabella(QStringLiteral("tableRegistriLiquidazione2"), 3);
    rigaTitolo(*tabella, 3, titolo);
    const auto testo = [&](const CDecimal& d) {
        return contabilita ? contabilita->ArrotondaImporto(d) : d.GetAsQString(false);
    };
    // The lines point at the sums themselves. Purchases are shown in full, as the pro-rata has
    // reduced only detraibile.
    const struct
    {
        const char* classe;
        const char* etichetta;
        const CDecimal* valore;
    } dettagli[] = {
        { "firstrow", "IVA SU VENDITE", &vendite },
        { "", "IVA VENDITE (DA ACQUISTI REVERSE CHARGE)", &venditeDaRev },
        { "", "IVA SU VENDITE UE", &venditeUe },
        { "", "IVA VENDITE (DA ACQUISTI UE)", &venditeDaUe },
        { "", "IVA SU CORRISPETTIVI", &corrispettivi },
        { "", "IVA DETRAIBILE SU ACQUISTI", &acquistiIva },
        { "", "IVA DETRAIBILE SU ACQUISTI REVERSE CHARGE", &acquistiRev },
        { "lastrow", "IVA DETRAIBILE SU ACQUISTI UE", &acquistiUe },
    };
    for (const auto& d : dettagli) {
        auto* riga = new Report::TableRowNode(QLatin1String(d.classe));
        riga->AddCell(QLatin1String(d.etichetta), QStringLiteral("descriptionRight"), 1);
        // The period is part of the node name, which keeps apart the summaries of several months
        // in one document.
        StampaImporto(*riga, testo(*d.valore))
            ->SetAttrTestNode(QLatin1String(d.etichetta) + periodo);
        riga->AddCell(QString(), QString(), 1);
        tabella->AddChild(riga);
    }
    auto* spazio = new Report::TableRowNode();
    spazio->AddCell(QStringLiteral(" "), QString(), 3);
    tabella->AddChild(spazio);
    auto* teste = new Report::TableRowNode();
    teste->AddCell(QString(), QString(), 1);
    teste->AddCell(QStringLiteral("DEBITI"), QStringLiteral("amount titlerowstyle1"), 1);
    teste->AddCell(QStringLiteral("CREDITI"), QStringLiteral("amount titlerowstyle1"), 1);
    tabella->AddChild(teste);

    const CDecimal zero;
    // Debit and credit of a line, by which column a positive value goes to.
    const auto dareSePositivo = [&](const CDecimal& v, CDecimal& dare, CDecimal& avere) {
        // A zero leaves both columns at their initial value; a negative amount moves to the
        // opposite column with its sign removed, so neither column shows a minus.
        if (v.IsZero())
            return;
        if (zero < v)
            dare = v;
        else {
            avere = v;
            avere *= menoUno;
        }
    };
    // The mirror image, for amounts that count in the taxpayer's favour when positive.
    const auto avereSePositivo = [&](const CDecimal& v, CDecimal& dare, CDecimal& avere) {
        if (v.IsZero())
            return;
        if (zero < v)
            avere = v;
        else {
            dare = v;
            dare *= menoUno;
        }
    };
    // Takes the node names apart from the label, because a label can hold changing text such as
    // the pro-rata.
    const auto riga
        = [&](const QString& etichetta, const QString& nomeDare, const QString& nomeAvere,
              const CDecimal& dare, const CDecimal& avere, const char* classe) {
              auto* r = new Report::TableRowNode(QLatin1String(classe));
              r->AddCell(etichetta, QStringLiteral("descriptionRight"), 1);
              StampaImporto(*r, testo(dare))->SetAttrTestNode(nomeDare + periodo);
              StampaImporto(*r, testo(avere))->SetAttrTestNode(nomeAvere + periodo);
              tabella->AddChild(r);
          };
    const auto linea = [&](const char* etichetta, const CDecimal& dare, const CDecimal& avere,
                           const char* classe = "") {
        const QString e = QLatin1String(etichetta);
        riga(e, e + QStringLiteral(" COLONNA DEBITO"), e + QStringLiteral(" COLONNA CREDITO"), dare,
            avere, classe);
    };
    CDecimal d1, c1;
    dareSePositivo(dovuta, d1, c1);
    linea("IVA ESIGIBILE PER IL PERIODO", d1, c1);
    CDecimal d2, c2;
    avereSePositivo(detraibile, d2, c2);
    // The label gets the pro-rata text, the node names do not, so they stay the same whatever the
    // percentage.
    const QString detrae = QStringLiteral("IVA CHE SI DETRAE PER IL PERIODO");
    riga(detrae + QLatin1Char(' ') + prorata, detrae + QStringLiteral(" COLONNA DEBITO"),
        detrae + QStringLiteral(" COLONNA CREDITO"), d2, c2, "");
    CDecimal d3, c3;
    // The difference goes to one side only: 1000 due less 320 deducted gives a debit of 680. Equal
    // amounts give a zero credit.
    if (detraibile < dovuta) {
        d3 = dovuta;
        d3 -= detraibile;
    } else {
        c3 = detraibile;
        c3 -= dovuta;
    }
    linea("IVA A DEBITO O A CREDITO PER IL PERIODO", d3, c3);
    CDecimal d4, c4;
    // Variations, the amount carried forward and the offset credit follow one rule: positive in
    // the journal is a credit, negative a debit.
    avereSePositivo(variazioni, d4, c4);
    const QString variazioniTesto
        = QStringLiteral("VARIAZIONI D'IMPOSTA (COMPENSAZIONI/RIMBORSI TRIMESTRALI)");
    riga(variazioniTesto, variazioniTesto + QStringLiteral(" COLONNA DEBITO"),
        variazioniTesto + QStringLiteral("COLONNA CREDITO"), d4, c4, "");
    CDecimal d5, c5;
    avereSePositivo(riportato, d5, c5);
    linea("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE", d5, c5);
    CDecimal d6, c6;
    avereSePositivo(compensato, d6, c6);
    linea("CREDITO IVA COMPENSABILE DETRATTO NELLA LIQUIDAZ. PERIODICA", d6, c6);
    // Starts again from the signed sums and not from the printed columns, which have lost their
    // sign. With 100 carried forward, 1000 - 320 - 100 = 580.
    CDecimal pagabile = dovuta;
    pagabile -= detraibile;
    pagabile -= variazioni;
    pagabile -= riportato;
    pagabile -= compensato;
    CDecimal d7, c7;
    dareSePositivo(pagabile, d7, c7);
    linea("IVA DOVUTA O A CREDITO PER IL PERIODO", d7, c7);
    CDecimal d8, c8;
    avereSePositivo(acconto, d8, c8);
    linea("ACCONTO VERSATO", d8, c8);
    // Interest is due on what is left after the advance: 580 less 80 paid gives 500.
    CDecimal base = pagabile;
    base -= acconto;
    CDecimal interessi;
    const CDecimal& percInteressi = datiContribuente->liqPercInteressi;
    nominaSeNonNumero(percInteressi, "% interessi", contabilita);
    // All three conditions are needed: a usable rate, a positive one, and something left to pay. A
    // credit earns no interest. At 1 percent, 500 gives 5.
    if (percInteressi.IsFinite() && zero < percInteressi && zero < base) {
        interessi = base;
        interessi *= percInteressi;
        interessi /= CDecimal(100);
    }
    linea("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI", interessi, zero);
    // The advance is subtracted from pagabile here, as base served only for the interest: 580 + 5
    // - 80 = 505 to pay. A negative result is the credit to carry forward.
    CDecimal daVersare = pagabile;
    daVersare += interessi;
    daVersare -= acconto;
    CDecimal d10, c10;
    dareSePositivo(daVersare, d10, c10);
    linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", d10, c10, "total");
    // Added last, when its rows are complete, so it follows the section table in the document.
    document.AddChild(tabella);
    return true;
}
