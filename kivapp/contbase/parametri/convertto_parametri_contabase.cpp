/*
 * Holds the export options of an accounting file and the list of parts that can be exported.
 * InitValues sets the defaults, adapts them to the output format and then rebuilds the list from
 * the tables the file really has. ConvertFrom_Map works on that list afterwards, turning option
 * letters into marks and replacing unusable month and period counts with defaults, so it needs
 * InitValues to have run. ToXml extends the base class's output with a second copy of the common
 * fields.
 */
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/import/cmdexecute_param.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "system/cstringnumero.h"

#include <QDomElement>

namespace {

// A number option that is present; a text that is no number reads as 0.
void numberFromOption(const QMap<QString, QString>& valori, const char* chiave, int& valore)
{
    // An absent key leaves valore alone, so the value set earlier survives. A present but
    // unreadable text gives 0, which the callers below turn into their default.
    const auto it = valori.constFind(QLatin1String(chiave));
    if (it != valori.constEnd())
        valore = CStringNumero::ConvToi(it.value());
}

} // namespace

ConvertTo_Parametri_ContaBase::ConvertTo_Parametri_ContaBase(
    ConvertTo_Parametri::ConvertToTipo tipo, KivCartella* cartella, KDTabDati* tabella)
    : ConvertTo_Parametri(tipo, cartella, tabella)
{
    // The qualified call runs the base version alone: the include list stays unbuilt and the
    // adjustments by format are not made until InitValues of this class is called.
    ParametriDlgXML::InitValues();
}

void ConvertTo_Parametri_ContaBase::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ArchiviaOpzioniCB");
    c.field(contiPeriodiNrMesi, 3, "contiPeriodiNrMesi");
    c.field(periodiAnnoCompleto, true, "periodiAnnoCompleto");
    c.field(ivaPeriodiNrMesi, 3, "ivaPeriodiNrMesi");
    c.record(periodo, "periodo");
    c.record(parametriIva, "parametriIva");
    ConvertTo_Parametri::declareFields(c);
}

void ConvertTo_Parametri_ContaBase::InitValues()
{
    // The base goes first, since the lines below overwrite some of what it sets.
    ConvertTo_Parametri::InitValues();
    maxNrPeriodi = 36;
    numerazionePagineProgressiva = true;
    if (tipo == Excel || tipo == JCsv) {
        parametriIva.includiMov = false;
        parametriIva.includiPerc = false;
    } else if (tipo == Xml) {
        parametriIva.includiPerc = false;
    }

    // Emptying the list first keeps a repeated InitValues from adding the same parts twice.
    ClearIncludeItems();
    createIncludedList();
}

void ConvertTo_Parametri_ContaBase::createIncludedList()
{
    // With no file there are no tables to offer, and the list stays empty.
    if (!cartella)
        return;
    const LangModule* lingua = cartella->LangCurrent();
    const auto intestazione = [lingua](ContaText::TextId id) {
        return TipoNomeCampoCrea(ContaText(id, -1), lingua).GetIntestazione();
    };
    const auto aggiungiTabella = [this](int id) {
        if (KDTabDati* t = cartella->GetTabDati(id))
            AddIncludeItem(t, true);
    };
    KDTabDati* conti = cartella->GetTabDati(100);
    KDTabDati* categorie = cartella->GetTabDati(101);
    KDTabDati* movimenti = cartella->GetTabDati(103);
    KDTabDati* riassuntoIva = cartella->GetTabDati(111);

    // The cast gives null when the file's action is not an accounting one; the report and card
    // parts are then left out.
    auto* motore = qobject_cast<ContBase*>(cartella->GetKivAction());
    // Only PDF takes report documents.
    if (motore && tipo == Pdf && (motore->IsDoppia() || motore->IsCassaOSemplice())) {
        const bool doppia = motore->IsDoppia();
        const IPreferiti preferiti
            = motore->PreferitiGetParam(doppia ? QStringLiteral("ReportEnhancedGruppiJC")
                                               : QStringLiteral("ReportEnhancedSemplice"));
        const QString descrizione
            = ReportBilancioText(doppia ? ReportBilancioText::REP_DIALOG_CAPTION2
                                        : ReportBilancioText::REP_DIALOG_CAPTION,
                -1)
                  .translate(nullptr);
        // Both report items share caption and favourites, and start unmarked. The second is
        // offered from two favourites up, so that two different reports can go into one export.
        AddIncludeItem(IdItemReportEnhanced1, descrizione, preferiti, false);
        if (preferiti.GetPreferitiCount() > 1)
            AddIncludeItem(IdItemReportEnhanced2, descrizione, preferiti, false);
    }
    aggiungiTabella(100);
    aggiungiTabella(101);
    // The journal is listed under its own id but takes its views from table 103, so it appears
    // only if that table exists.
    if (movimenti) {
        AddIncludeItem(IdItemGiornale, ContaText(ContaText::CAPTION_GIORNALE, -1).translate(lingua),
            movimenti->GetVisteList(), true);
    }
    for (const int id : { 150, 110, 105, 106 })
        aggiungiTabella(id);
    if (riassuntoIva) {
        // The summary keeps the table's id 111, while the version by period needs an id of its own
        // because both use the same table's views. Parts by period start unmarked.
        AddIncludeItem(111, intestazione(ContaText::RIASSUNTO_IVA_NOMETAB),
            riassuntoIva->GetVisteList(), true);
        AddIncludeItem(IdItemIvaPeriodo, intestazione(ContaText::IVACODPERIODO_NOMETAB),
            riassuntoIva->GetVisteList(), false);
    }
    if (conti) {
        AddIncludeItem(IdItemContiPeriodo, intestazione(ContaText::CONTIPERIODO_NOMETAB),
            conti->GetVisteList(), false);
    }
    if (categorie) {
        AddIncludeItem(IdItemCategoriePeriodo, intestazione(ContaText::CATEGORIEPERIODO_NOMETAB),
            categorie->GetVisteList(), false);
    }
    // Cards need the accounting engine, for their favourites, as well as table 120.
    if (motore && cartella->GetTabDati(120)) {
        // The spreadsheet-like formats leave the cards out by default.
        const bool stampa = tipo != Excel && tipo != Ods && tipo != JCsv;
        AddIncludeItem(IdItemSchedeConto,
            intestazione(categorie ? ContaText::SCHEDECONTOECATEGORIA_NOMETAB
                                   : ContaText::SCHEDECONTO_NOMETAB),
            motore->FaiSchedaConto_Preferiti(), stampa);
    }
    if (tabella)
        AddIncludeItem(IdItemStatistica, tabella->GetHeader(), tabella->GetVisteList(), true);
    for (KDTabDati* t : cartella->GetTabDatiList(true, false)) {
        if (KivCartella::IsTabellaUtente(t->GetId()))
            AddIncludeItem(t, true);
    }
}

void ConvertTo_Parametri_ContaBase::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ConvertTo_Parametri::ConvertFrom_Map(valori);

    const QString inclusi = valori.value(QStringLiteral("export_include"));
    // Marks left from the defaults are cleared first, so that the letters decide about the parts
    // listed below.
    SetItemPrintAll(false);
    struct Lettera
    {
        char lettera;
        int id;
        bool predefinito;
    };
    // A letter may stand for several parts: 'C' covers table 103 and the journal, 'H' tables 110
    // and 111, 'I' accounts and categories by period. The table names parts that the current file
    // may not have in its list.
    static const Lettera lettere[] = {
        { 'B', IdItemStatistica, true },
        { 'C', 103, true },
        // The transactions of an accounting export are its journal.
        { 'C', IdItemGiornale, true },
        { 'D', 100, true },
        { 'E', 101, true },
        { 'F', 150, true },
        { 'G', 105, true },
        { 'H', 110, true },
        { 'H', 111, true },
        { 'I', IdItemContiPeriodo, true },
        { 'I', IdItemCategoriePeriodo, true },
        { 'N', IdItemSchedeConto, true },
        { 'L', IdItemIvaPeriodo, true },
        { 'O', IdItemReportEnhanced1, false },
        { 'P', IdItemReportEnhanced2, false },
    };
    for (const Lettera& l : lettere)
        SetItemPrintFromOption(l.id, inclusi, QLatin1Char(l.lettera), l.predefinito);
    // 'M' marks no part; it sets the flag for whole-year periods.
    CmdExecute_param::SetBoolFromOptions(inclusi, QLatin1Char('M'), periodiAnnoCompleto);

    numberFromOption(valori, "export_include_ma", contiPeriodiNrMesi);
    // From the options 0 means the default and not "no periods": "0" or an unreadable text gives
    // 3, while "6" stays 6. Leaving out the parts by period is done with the letters.
    if (contiPeriodiNrMesi == 0)
        contiPeriodiNrMesi = 3;
    numberFromOption(valori, "export_include_mv", ivaPeriodiNrMesi);
    if (ivaPeriodiNrMesi == 0)
        ivaPeriodiNrMesi = 3;
    numberFromOption(valori, "export_include_mm", maxNrPeriodi);
    // Here negative numbers fall back too, so the limit is at least 1 afterwards.
    if (maxNrPeriodi <= 0)
        maxNrPeriodi = 36;

    periodo.ConvertFrom_Map(valori);
    parametriIva.ConvertFrom_Map(valori);
}

QDomNode ConvertTo_Parametri_ContaBase::ToXml() const
{
    // A missing outer or inner element makes the chained lookup end in a null node, and nothing is
    // added.
    QDomNode elemento = ConvertTo_Parametri::ToXml();
    // Stored files carry the common fields once more, after the generic
    // options.
    const QDomNode comune = elemento.firstChildElement(QStringLiteral("ArchiviaOpzioni"))
                                .firstChildElement(QStringLiteral("ParametriDlgCC_default"));
    // A deep clone is appended because a DOM node has one parent: appending the node itself would
    // move it out of the generic options.
    if (!comune.isNull())
        elemento.appendChild(comune.cloneNode(true));
    return elemento;
}
