// The Totals table of double-entry files: one fixed row per total of the
// chart, which the engine posts into by position and finds by group id.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"

namespace {

// Builds the table of totals. CreateCampiTot gives the columns, and CreateUnitTot puts them into
// two views and writes the fixed rows from righeTotali, where each entry becomes the row with the
// same index. The column numbers used for writing the cells have to match those CreateCampiTot
// defines. The table is marked as protected and is saved together with its rows.
constexpr int centro = 2;

// gr holds the gruppo of another entry, or an empty text at the end of a chain: TOT_TEID1 leads to
// TOT_TEIDUT1, and that to TOT_TEIDDIFF.
struct RigaTotale
{
    const char* gruppo;
    DoppiaText::TextId descrizione;
    const char* gr;
};

// Their order is part of the file: the engine posts by row position.
constexpr RigaTotale righeTotali[] = {
    { ContDoppia::TOT_TEID1, DoppiaText::TOT_TEID1DES, ContDoppia::TOT_TEIDUT1 },
    { ContDoppia::TOT_TEID2, DoppiaText::TOT_TEID2DES, ContDoppia::TOT_TEIDUT1 },
    { ContDoppia::TOT_TEIDUT1, DoppiaText::TOT_TEIDUT1DES, ContDoppia::TOT_TEIDDIFF },
    { ContDoppia::TOT_TEID3, DoppiaText::TOT_TEID3DES, ContDoppia::TOT_TEIDUT2 },
    { ContDoppia::TOT_TEID4, DoppiaText::TOT_TEID4DES, ContDoppia::TOT_TEIDUT2 },
    { ContDoppia::TOT_TEIDUT2, DoppiaText::TOT_TEIDUT2DES, ContDoppia::TOT_TEIDDIFF },
    { ContDoppia::TOT_TEIDDIFF, DoppiaText::TOT_TEIDDIFFDES, "" },
    { ContDoppia::TOT_TEID5, DoppiaText::TOT_TEID5DES, "" },
    { ContDoppia::TOT_TEID6, DoppiaText::TOT_TEID6DES, "" },
    { ContDoppia::TOT_TEID7, DoppiaText::TOT_TEID7DES, "" },
    { ContDoppia::TOT_TEID8, DoppiaText::TOT_TEID8DES, "" },
    { ContDoppia::TOT_TEID9, DoppiaText::TOT_TEID9DES, "" },
};

} // namespace

// Starts from the common base columns and appends its own after them. The list is marked as system
// at the start, and the three report columns take that mark off one by one.
ColonnaList ContDoppia::CreateCampiTot() const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), GetCartella()->LangCurrent()));
    lista.SetDiSistema(true);
    AppExtention::CreateCampiBase(lista, datiBase, 0);

    // The group ids are the engine's constants, upper case whatever the file allows.
    TipoDefCampo codice(TVC_TESTO);
    codice.maiuscolo = true;
    lista.append(colonna(DoppiaText(DoppiaText::CD_TOT_GRUPPO, -1), 1010, codice, 150, true, true));
    lista.append(colonna(
        ContaText(ContaText::CD_CONTI_DES, -1), 1012, TipoDefCampo(TVC_TESTO), 800, false, true));
    TipoColonna gr
        = colonna(DoppiaText(DoppiaText::CD_TOT_RAGR_GR0, -1), 1014, codice, 100, true, true);
    gr.SetAllineamento(centro);
    lista.append(gr);
    lista.append(
        colonna(ContaText(ContaText::CD_CONTI_IMP_APER, -1), 1024, DefImporto(), 250, true, true));
    lista.append(
        colonna(DoppiaText(DoppiaText::CD_TOT_SALDO, -1), 1025, DefImporto(), 250, true, true));
    const struct
    {
        ContaText::TextId testo;
        int ncd;
    } report[] = { { ContaText::CD_CONTI_RAGR_SOLOTOT, 1018 },
        { ContaText::CD_CONTI_RAGR_TIENIRIGA, 1019 },
        { ContaText::CD_CONTI_RAGR_TIENICONMOV, 1020 } };
    // The report columns are the user's own settings, not system columns.
    for (const auto& r : report) {
        TipoColonna c
            = colonna(ContaText(r.testo, -1), r.ncd, TipoDefCampo(TVC_BOOL), 200, false, false);
        c.SetDiSistema(false);
        c.SetAllineamento(centro);
        lista.append(c);
    }
    return lista;
}

// The new table goes to the caller, and no pointer to it is kept here. Names and descriptions are
// translated once, into the file's current language, and stored as plain text in the rows.
KDTabDati* ContDoppia::CreateUnitTot() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    KDTabDati* tabella = NuovaTabella(150, DoppiaText(DoppiaText::TOT_NOMETAB, -1), 1010);
    ColonnaList base = CreateCampiTot();
    base.SetNrVista(1);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    tabella->GetVisteList().SetVista(base);
    // A copy of the base view, so both have the same columns; view 12 differs only in its number,
    // its name and the three report columns it switches on.
    ColonnaList completa = base;
    completa.SetNrVista(12);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    for (const int ncd : { 1018, 1019, 1020 })
        completa.SetColonnaVisibile(ncd, true);
    tabella->GetVisteList().SetVista(completa);
    tabella->SetSalvaConRighe(true);
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->SetVisibile(true);
    tabella->SetTabProtetta(true);

    // Each fixed row is written while the next, still empty, already exists,
    // so the table ends with one empty row.
    int riga = 0;
    // riga follows the index in righeTotali: TOT_TEIDUT1 lands in row 2 and TOT_TEIDDIFF in row 6.
    // An entry added in the middle would move all those after it.
    for (const RigaTotale& r : righeTotali) {
        tabella->RigaAppend();
        QString testo = QString::fromLatin1(r.gruppo);
        tabella->CampoDatiSet(riga, 1010, testo);
        testo = DoppiaText(r.descrizione, -1).translate(lingua);
        tabella->CampoDatiSet(riga, 1012, testo);
        testo = QString::fromLatin1(r.gr);
        // An entry with no parent group leaves the cell unset.
        if (!testo.isEmpty())
            tabella->CampoDatiSet(riga, 1014, testo);
        // Column 1019 is a yes/no column, switched on for each fixed row.
        testo = QStringLiteral("1");
        tabella->CampoDatiSet(riga, 1019, testo);
        ++riga;
    }
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // RigaGet fills a copy, so the style reaches the table only through RigaSet. The empty last
    // row becomes bold too.
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga r;
        righe->RigaGet(i, r);
        r.stileNr = StileRiga::StileNrGetDefaultBold();
        righe->RigaSet(i, r);
    }
    // Called after the last row is written, so that all the groups are there to be ordered.
    tabella->RiordinaChiavi(true);
    tabella->SetOrdineVisualizzazione(5);
    return tabella;
}
