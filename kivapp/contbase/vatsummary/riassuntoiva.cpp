#include "kivapp/contbase/vatsummary/riassuntoiva.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/commands/strutturagruppi.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/prefetchahead.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/prefetch.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>

#include <QVarLengthArray>

namespace {

// Columns of the VAT report table: group, belongs to, recoverable, due,
// balance; work fields: sort key among siblings and the keep marker.
constexpr int ncdGruppo = 1135;
constexpr int ncdGr = 1136;
constexpr int ncdRecupero = 1132;
constexpr int ncdDovuto = 1133;
constexpr int ncdSaldo = 1134;
constexpr int ncdImponibileDivisa2 = 1137;
constexpr int ncdRecuperoDivisa2 = 1138;
constexpr int ncdDovutoDivisa2 = 1139;
constexpr int ncdSaldoDivisa2 = 1140;
constexpr int ncdSort = 902;
constexpr int ncdTieni = 904;
// Row kind of computed rows, which the accounting parse skips.
constexpr int rigaCalcolata = 2;
// The column attribute that carries the period abbreviation.
constexpr int attributoPeriodo = 102;

const QString gruppoDovuto = QStringLiteral("_due_");
const QString gruppoRecupero = QStringLiteral("_rec_");
const QString gruppoTotale = QStringLiteral("_tot_");

// A field's text in place, empty for none: valid until the row changes. Rows
// are read field by field in every pass; copies of the texts would each take
// a reference.
const QString& fieldText(const TipoRiga& riga, int ncd)
{
    static const QString vuoto;
    const QString* testo = riga.contDati.find(ncd);
    return testo ? *testo : vuoto;
}

QString withoutSign(const QString& importo)
{
    return importo.startsWith(QLatin1Char('-')) ? importo.mid(1) : importo;
}

QString negative(const QString& importo)
{
    const QString positivo = withoutSign(importo);
    return positivo.isEmpty() ? positivo : QLatin1Char('-') + positivo;
}

// A running balance in decimals: the carried balance plus the recoverable
// and minus the due amount, each step rounded to what the cell's rounded
// text reads back as (nothing for a value that is no number); only the last
// step is written. Returns the balance carried on.
CDecimal writeBalance(TipoRiga& riga, int ncd, const CDecimal& riporto, const CDecimal& recupero,
    const CDecimal& dovuto, const CArrotonda& regola)
{
    const CDecimal saldo = riporto.SommaComeCella(recupero, regola) - dovuto;
    riga.FormulaVuota(ncd);
    riga.CampoDatiSet(ncd, saldo.IsZero() ? QString() : saldo.GetAsQString(regola));
    return saldo.ArrotondaComeCella(regola);
}

// The balances of the rows in table order, each VAT row's carried on from
// the row before it and every group row's starting afresh; in the second
// currency too, in that currency's decimals.
class RunningBalances
{
public:
    // colonne: the total columns, ascending, of the amounts a row may be
    // given instead of its texts.
    RunningBalances(
        const ContBase& contBase, const CArrotonda& arrotonda, const QList<int>& colonne = {})
        : divisa2(contBase.IsDoppia() && contBase.datiBaseConta.ConMultidivisa)
        , arrotonda(arrotonda)
        , arrotondaDivisa2(contBase.datiBaseConta.ArrotondaDivisa2)
        , colonna { colonne.indexOf(ncdRecupero), colonne.indexOf(ncdDovuto),
            colonne.indexOf(ncdRecuperoDivisa2), colonne.indexOf(ncdDovutoDivisa2) }
    {
    }

    // letti: the amounts of the total columns of a row without a group code,
    // as read before the group totals, with conSaldo telling whether it had
    // a recoverable or due text; null to read the row's texts.
    void add(TipoRiga& riga, const CDecimal* letti = nullptr, bool conSaldo = false)
    {
        const bool gruppo = !letti && !fieldText(riga, ncdGruppo).isEmpty();
        if (gruppo) {
            riporto = CDecimal();
            riportoDivisa2 = CDecimal();
        }
        // Read before the row gets its balance.
        const auto importo = [&](int k, int ncd) {
            return letti && colonna[k] >= 0 ? letti[colonna[k]] : CDecimal(fieldText(riga, ncd));
        };
        if (!letti)
            conSaldo
                = !fieldText(riga, ncdRecupero).isEmpty() || !fieldText(riga, ncdDovuto).isEmpty();
        if (!conSaldo)
            return;
        const CDecimal saldo = writeBalance(
            riga, ncdSaldo, riporto, importo(0, ncdRecupero), importo(1, ncdDovuto), arrotonda);
        CDecimal saldoDivisa2;
        if (divisa2)
            saldoDivisa2 = writeBalance(riga, ncdSaldoDivisa2, riportoDivisa2,
                importo(2, ncdRecuperoDivisa2), importo(3, ncdDovutoDivisa2), arrotondaDivisa2);
        if (!gruppo) {
            riporto = saldo;
            riportoDivisa2 = saldoDivisa2;
        }
    }

private:
    const bool divisa2;
    const CArrotonda& arrotonda;
    const CArrotonda& arrotondaDivisa2;
    // Places of the recoverable and due amounts, then the same in the second
    // currency, among the given amounts; -1 for none.
    const int colonna[4];
    CDecimal riporto;
    CDecimal riportoDivisa2;
};

// The values of a row's fields of the given ascending numbers, zero for an
// empty field, appended in that order.
void readAmounts(const TipoRiga& riga, const QList<int>& ncds, std::vector<CDecimal>& importi)
{
    QVarLengthArray<const QString*, 16> testi(ncds.size());
    riga.contDati.find(ncds.cbegin(), ncds.cend(), testi.data());
    for (const QString* testo : testi)
        importi.push_back(testo && !testo->isEmpty() ? CDecimal(*testo) : CDecimal());
}

// The VAT code without brackets and leading minus; true when it had one.
bool cleanCode(QString& codice)
{
    // Most codes are already clean: no search through the text for them.
    const bool pulito = !codice.startsWith(QLatin1Char('-'))
        && std::none_of(codice.cbegin(), codice.cend(),
            [](QChar c) { return c == QLatin1Char('[') || c == QLatin1Char(']'); });
    return !pulito && TipoContiBase::ContabilitaTrasformaInCC(codice, QChar());
}

// A row's VAT code, clean; meno, when asked, tells whether it had a leading
// minus.
QString vatCodeOf(const TipoRiga& riga, bool* meno = nullptr)
{
    QString codice = fieldText(riga, 1111);
    const bool conMeno = cleanCode(codice);
    if (meno)
        *meno = conMeno;
    return codice;
}

// The row's codes as the group totals read them: sibling key, keep marker,
// group and belongs-to code, in the order of their field numbers.
// Returns whether the row, without a group code, is kept; -1 for a row with
// a group code.
signed char readGroupCodes(const TipoRiga& riga, StruCalcolaLivelli::RowCodes& codici)
{
    static constexpr int ncds[] = { ncdSort, ncdTieni, ncdGruppo, ncdGr };
    static const QString vuoto;
    const QString* testi[4];
    riga.contDati.find(std::cbegin(ncds), std::cend(ncds), testi, &vuoto);
    codici.chiave.push_back(*testi[0]);
    codici.flag.push_back(CStringNumero::ConvToi(*testi[1]));
    codici.gruppo.push_back(*testi[2]);
    codici.gr.push_back(*testi[3]);
    if (!testi[2]->isEmpty())
        return -1;
    return testi[1]->isEmpty() ? 0 : 1;
}

} // namespace

RiassuntoIva::RiassuntoIva(
    ContBase* contBase, const RiassuntoIva_Parametri& parametri, QString codici)
    : contBase(contBase)
    , arrotonda(contBase && contBase->GetCartella()
              ? contBase->GetCartella()->GetDatiBase().GetArrotondaImporto()
              : CArrotonda())
    , parametri(parametri)
{
    if (!codici.isEmpty())
        this->parametri.csSingoloCodice = codici;
}

bool RiassuntoIva::PreparaRiassuntoIva()
{
    PreparaRiassuntoIva_Calcola();
    return true;
}

bool RiassuntoIva::PreparaRiassuntoIva_Calcola()
{
    if (!contBase || !contBase->tabMov || !contBase->tabIvaCod || !contBase->tabRiassuntoIva)
        return false;
    if (contBase->IsDoppia())
        contBase->Cambi_MettiCambioDivisa2();
    righeIva.clear();
    righeCodIva.clear();
    rigaDelCodice.clear();
    righeGruppi.clear();
    gruppiPresenti.clear();
    WaitToolAccess attesa(6);
    PreparaTabella();
    RigheCodIva_Prepara();
    if (!parametri.singoloCodice) {
        if (parametri.gruppiUtente || parametri.singoloGruppo)
            ListaGruppi_Add_GruppiUtenti();
        else
            ListaGruppi_Add_GruppiPredefiniti();
    }
    RigheIvaPrepocess_Estrai();
    attesa.Step();
    prepareRowsInOnePass();
    attesa.Step();
    attesa.Step();
    attesa.Step();
    KDTabDati* tabella = contBase->tabRiassuntoIva;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    righe->AddRighe(righeGruppi, true);
    finishTotals(true);
    attesa.Step();
    tabella->NotifyViewResetTable();
    return true;
}

void RiassuntoIva::PreparaTabella()
{
    KDTabDati* tabella = contBase->tabRiassuntoIva;
    KivCartella* cartella = contBase->GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    tabella->NotifyViewBeginResetTable();
    tabella->GetRigheMap(KDTabDati::ListaBase)->EveryDelete();
    tabella->NotifyViewEndResetTable(false);
    tabella->SetIdTabellaCopia(103);
    tabella->SetVisibile(true);
    tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB, -1), lingua));
    const DatiSelezionaPeriodo& periodo = parametri.periodo;
    contBase->Scheda_SetInfoPeriodo(periodo, tabella, false);

    QString testo = periodo.CreaString_PeriodoEsatto(true, lingua);
    if (testo.isEmpty())
        testo = periodo.CreaString_Periodo();
    ColonneVisteContainer& viste = tabella->GetVisteList();
    for (const int ncd : { ncdRecupero, ncdDovuto, ncdSaldo })
        viste.SetColonnaIntestazione2(ncd, testo);
    const QString abbreviazione
        = periodo.periodoSpecificato ? periodo.AbbrevPeriodo_Get() : QString();
    for (const int ncd :
        { 1100, 1115, 1117, ncdRecupero, ncdDovuto, ncdSaldo, 1137, 1138, 1139, 1140 })
        viste.SetColonnaParametro(ncd, TipoColonna::colParam(attributoPeriodo), abbreviazione);
}

const TipoRiga* RiassuntoIva::codeRow(const QString& codice) const
{
    const auto trovata = rigaDelCodice.constFind(codice);
    return trovata == rigaDelCodice.cend() ? nullptr : righeCodIva.at(trovata.value());
}

void RiassuntoIva::RigheCodIva_Prepara()
{
    KDTabDati* codici = contBase->tabIvaCod;
    const RigaList& righe = *codici->GetRigheMap(KDTabDati::ListaBase);
    const QStringList elenco = parametri.csSingoloCodice.split(QLatin1Char(';'));
    // A list of thousands of codes is looked up, not scanned, per code row.
    const QSet<QString> scelti(elenco.cbegin(), elenco.cend());
    const QStringList gruppiScelti = parametri.csSingoloGruppo.split(QLatin1Char(';'));
    StrutturaGruppi struttura;
    if (!parametri.singoloCodice && parametri.singoloGruppo) {
        RigaList copia(righe);
        struttura.LeggiRighe(copia, 1010, 1013);
    }
    for (int n = 0; n < righe.count(); ++n) {
        TipoRiga riga = *righe.at(n);
        const QString codice = riga.CampoDatiGetString(1011);
        QString parent = riga.CampoDatiGetString(1013);
        // A chosen group keeps the codes under their own groups, as the user's
        // grouping does: it never creates the due and recoverable groups.
        if (!parametri.gruppiUtente && !parametri.singoloGruppo)
            parent = riga.CampoDatiGetString(1015).isEmpty() ? gruppoRecupero : gruppoDovuto;
        bool scelto = false;
        if (parametri.singoloCodice) {
            scelto = scelti.contains(codice);
        } else if (parametri.singoloGruppo) {
            for (const QString& g : gruppiScelti)
                scelto = scelto || struttura.AppartieneAlGruppo(n, g);
        } else {
            scelto = !codice.isEmpty();
        }
        if (!scelto)
            continue;
        riga.CampoDatiSet(1013, parent);
        if (!codice.isEmpty() && !rigaDelCodice.contains(codice))
            rigaDelCodice.insert(codice, righeCodIva.count());
        righeCodIva.AddRiga(riga, true);
        ListaGruppi_Add_Perc(codice, riga.CampoDatiGetString(1016));
        ListaGruppi_Add_Codice(codice, n);
    }
}

QString RiassuntoIva::ListaGruppi_GetGruppo(
    bool walk, int livello, const QString& codice, const QString& conto, QString& descrizione) const
{
    return groupOf(walk, livello, codice, conto, &descrizione);
}

QString RiassuntoIva::groupOf(
    bool walk, int livello, const QString& codice, const QString& conto, QString* descrizione) const
{
    if (walk) {
        if (livello == 1 && !parametri.includiConti)
            livello = 2;
        if (livello == 2 && !parametri.includiCodici)
            livello = 3;
        if (livello == 3 && !parametri.includiPerc)
            livello = 4;
    }
    const TipoRiga* riga = codeRow(codice);
    const QString parent = riga ? riga->CampoDatiGetString(1013) : QString();
    QString aliquota = riga ? riga->CampoDatiGetString(1016) : QString();
    if (aliquota.isEmpty())
        aliquota = QStringLiteral("0.0");
    // The descriptions, with their translations and account look-ups, only
    // for a caller that asks: a VAT row needs the group code alone.
    const LangModule* lingua = contBase->GetCartella()->LangCurrent();
    switch (livello) {
    case 1:
        if (descrizione) {
            QString desConto;
            int tabella = 0;
            int r = -1;
            if (!conto.isEmpty() && contBase->TrovaContoTabContoID(conto, tabella, r))
                contBase->CampoDatiGetTabConto(tabella, r, 1012, desConto);
            *descrizione = ContaText(ContaText::TXT_RIASIVA_TOTCONTO, -1).translate(lingua)
                + QLatin1Char(' ') + conto + QLatin1Char(' ') + desConto;
        }
        return QStringLiteral("_a_") + conto + groupOf(walk, 2, codice, conto, nullptr);
    case 2:
        if (descrizione)
            *descrizione = ContaText(ContaText::TXT_RIASIVA_TOTCODICE, -1).translate(lingua)
                + QLatin1Char(' ') + codice + QLatin1Char(' ')
                + (riga ? riga->CampoDatiGetString(1012) : QString());
        return QStringLiteral("_c_") + codice;
    case 3:
        if (descrizione)
            *descrizione = ContaText(ContaText::TXT_RIASIVA_TOTPERC, -1).translate(lingua)
                + aliquota + QLatin1Char('%');
        return groupOf(walk, 4, codice, conto, nullptr) + aliquota;
    default:
        return parent;
    }
}

void RiassuntoIva::ListaGruppi_Add(const QString& gruppo, const QString& descrizione,
    const QString& parent, bool tieni, bool rigaVuota, const QString& chiaveSort)
{
    if (gruppiPresenti.contains(gruppo))
        return;
    gruppiPresenti.insert(gruppo);
    TipoRiga modello;
    modello.valore8 = rigaCalcolata;
    modello.CampoDatiSet(ncdGr, parent);
    if (tieni)
        modello.CampoDatiSet(ncdTieni, QStringLiteral("1"));
    modello.CampoDatiSet(ncdSort, chiaveSort);
    TipoRiga riga = modello;
    riga.CampoDatiSet(ncdGruppo, gruppo);
    riga.CampoDatiSet(1012, descrizione);
    righeGruppi.AddRiga(riga, true);
    if (rigaVuota)
        righeGruppi.AddRiga(modello, true);
}

void RiassuntoIva::ListaGruppi_Add_GruppiPredefiniti()
{
    const LangModule* lingua = contBase->GetCartella()->LangCurrent();
    const auto testo = [&](ContaText::TextId id) { return ContaText(id, -1).translate(lingua); };
    ListaGruppi_Add(gruppoDovuto, testo(ContaText::TXT_RIASIVA_TOTDOVUTO), gruppoTotale, true, true,
        QStringLiteral("1"));
    ListaGruppi_Add(gruppoRecupero, testo(ContaText::TXT_RIASIVA_TOTRECUPERO), gruppoTotale, true,
        true, QStringLiteral("2"));
    ListaGruppi_Add(gruppoTotale, testo(ContaText::TXT_RIASIVA_TOTCOMPLESSIVO), QString(), true,
        true, QStringLiteral("3"));
}

void RiassuntoIva::ListaGruppi_Add_GruppiUtenti()
{
    RigaList copia(*contBase->tabIvaCod->GetRigheMap(KDTabDati::ListaBase));
    if (parametri.singoloGruppo) {
        StrutturaGruppi struttura;
        struttura.LeggiRighe(copia, 1010, 1013);
        const QStringList scelti = parametri.csSingoloGruppo.split(QLatin1Char(';'));
        QList<int> tenute;
        for (int n = 0; n < copia.count(); ++n) {
            const QString gruppo = copia.at(n)->CampoDatiGetString(1010);
            if (gruppo.isEmpty())
                continue;
            for (const QString& g : scelti) {
                if (g.isEmpty() || (gruppo != g && !struttura.AppartieneAlGruppo(n, g)))
                    continue;
                // The selected group becomes a top group.
                const int rigaScelta = struttura.GetRigaGruppo(g);
                if (rigaScelta >= 0)
                    copia.CampoDatiSet(rigaScelta, 1013, QString());
                if (!tenute.contains(n))
                    tenute.append(n);
            }
        }
        for (int n = 0; n < copia.count(); ++n) {
            if (!tenute.contains(n))
                continue;
            const TipoRiga& riga = *copia.at(n);
            ListaGruppi_Add(riga.CampoDatiGetString(1010), riga.CampoDatiGetString(1012),
                riga.CampoDatiGetString(1013), true, false, QString());
        }
        return;
    }
    for (int n = 0; n < copia.count(); ++n) {
        const TipoRiga& riga = *copia.at(n);
        const QString gruppo = riga.CampoDatiGetString(1010);
        if (!gruppo.isEmpty())
            ListaGruppi_Add(gruppo, riga.CampoDatiGetString(1012), riga.CampoDatiGetString(1013),
                true, false, QString());
    }
}

void RiassuntoIva::ListaGruppi_Add_Codice(const QString& codice, int rigaCodice)
{
    if (codice.isEmpty() || !parametri.includiCodici)
        return;
    QString descrizione;
    const QString gruppo = ListaGruppi_GetGruppo(false, 2, codice, QString(), descrizione);
    const QString parent = groupOf(true, 3, codice, QString(), nullptr);
    ListaGruppi_Add(gruppo, descrizione, parent, parametri.tieniGruppiVuoti, false,
        QString::number(rigaCodice));
}

void RiassuntoIva::ListaGruppi_Add_Perc(const QString& codice, const QString& aliquota)
{
    if (codice.isEmpty() || !parametri.includiPerc)
        return;
    QString descrizione;
    const QString gruppo = ListaGruppi_GetGruppo(false, 3, codice, QString(), descrizione);
    const QString parent = groupOf(true, 4, codice, QString(), nullptr);
    // Hundredths truncated, in decimal: a binary product turns 2.3 into
    // 229.99..., sorting it below 2.29. A rate that is no number sorts as zero.
    CDecimal centesimi;
    if (CDecimal::IsStringNumberValid(aliquota))
        centesimi = CDecimal(aliquota) * CDecimal(100);
    CDecimal frazione = centesimi;
    frazione.Remainder(CDecimal(1));
    centesimi -= frazione;
    ListaGruppi_Add(gruppo, descrizione, parent, parametri.tieniGruppiVuoti, true,
        QString::number(centesimi.GetAsLong()));
}

void RiassuntoIva::ListaGruppi_Add_Conto(const QString& codice, const QString& conto)
{
    if (!parametri.includiConti)
        return;
    // Called for every VAT row: the description only for a new group.
    const QString gruppo = groupOf(false, 1, codice, conto, nullptr);
    if (gruppiPresenti.contains(gruppo))
        return;
    QString descrizione;
    ListaGruppi_GetGruppo(false, 1, codice, conto, descrizione);
    const QString parent = groupOf(true, 2, codice, conto, nullptr);
    ListaGruppi_Add(gruppo, descrizione, parent, true, false, conto);
}

void RiassuntoIva::RigheIvaPrepocess_Estrai()
{
    KDTabDati* movimenti = contBase->tabMov;
    const RigaList& righe = *movimenti->GetRigheMap(KDTabDati::ListaBase);
    if (!parametri.csColonnaSort.isEmpty()) {
        const int ncd = movimenti->GetColonnaNcdByXmlName(parametri.csColonnaSort);
        if (ncd > 0)
            parametri.periodo.ncdCampoPerSort = ncd;
    }
    // The sort keys are taken while each row is at hand: a large book's rows
    // do not stay in the processor's caches until the sort.
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = parametri.periodo.ncdCampoPerSort;
    std::optional<StruCampiChiaviSort::Raccolta> chiavi;
    if (parametri.periodo.ncdCampoPerSort > 0)
        chiavi.emplace(criterio, size_t(righe.count()));
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        prefetchAhead(righe.listaRighe, size_t(i), { 1010, 1111 });
        const TipoRiga& riga = *righe.at(i);
        const QString codice = vatCodeOf(riga);
        if (codice.isEmpty() || !parametri.periodo.DataEntro_Periodo(fieldText(riga, 1010)))
            continue;
        // A code of the report is one of the file's: only the others are
        // looked for among the file's codes.
        if (!codeRow(codice)) {
            int trovata = -1;
            if ((!contBase->tabIvaCod->GetNrRiga(1011, codice, trovata) || trovata < 0)
                && ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    ContaMsg(ContaMsg::CODIVANONTROVATO, -1), codice, movimenti, i, 1111);
            continue;
        }
        auto copia = std::make_unique<TipoRiga>(riga);
        copia->SetPosizioneOrigine(
            TabDatiPosition(103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone));
        righeIva.SetNrUnico(*copia);
        if (chiavi)
            chiavi->Aggiungi(copia->contDati);
        righeIva.listaRighe.push_back(std::move(copia));
    }
    if (!chiavi)
        return;
    std::vector<std::unique_ptr<TipoRiga>> ordinate;
    ordinate.reserve(righeIva.listaRighe.size());
    for (const int k : chiavi->Ordine())
        ordinate.push_back(std::move(righeIva.listaRighe[size_t(k)]));
    righeIva.listaRighe.swap(ordinate);
}

void RiassuntoIva::RigheIvaPrepocess_RiprendiPartitaIVA_Conto(
    const QString& conto, QString& partitaIva) const
{
    int tabella = 0;
    int riga = -1;
    if (!conto.isEmpty() && contBase->TrovaContoTabContoID(conto, tabella, riga))
        contBase->CampoDatiGetTabConto(tabella, riga, 1040, partitaIva);
}

void RiassuntoIva::RigheIvaPrepocess_RiprendiPartitaIVA()
{
    RowSteps passo(*this);
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), righeIva.count());
    for (auto& riga : righeIva.listaRighe) {
        attesa.Step();
        passo.takeVatNumber(*riga);
    }
}

void RiassuntoIva::RigheIvaPrepocess_Calcola()
{
    RowSteps passo(*this);
    if (!passo.movimento)
        return;
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), righeIva.count());
    for (int i = 0; i < righeIva.count(); ++i) {
        attesa.Step();
        TipoRiga& riga = *righeIva.listaRighe[size_t(i)];
        bool meno = false;
        vatCodeOf(riga, &meno);
        RowWrites scritture;
        passo.computeAmounts(riga, i, meno, scritture);
        scritture.applyTo(riga, 0);
    }
}

void RiassuntoIva::RigheIvaPrepocess_CopiaInTabRiassuntoIva()
{
    RowSteps passo(*this);
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), righeIva.count());
    for (auto& riga : righeIva.listaRighe) {
        attesa.Step();
        passo.moveIntoTable(riga, vatCodeOf(*riga));
    }
    righeIva.clear();
}

void RiassuntoIva::prepareRowsInOnePass()
{
    RowSteps passo(*this);
    StruCalcolaLivelli calcolo(arrotonda);
    setUpTotals(calcolo);
    lette = RigheLette();
    lette.colonne = calcolo.GetListaCampiTotale();
    lette.importi.reserve(size_t(righeIva.count()) * size_t(lette.colonne.size()));
    lette.righe.reserve(size_t(righeIva.count()));
    lette.conSaldo.reserve(size_t(righeIva.count()));
    lette.tenuta.reserve(size_t(righeIva.count()));
    for (auto* codici : { &lette.codici.gruppo, &lette.codici.gr, &lette.codici.chiave })
        codici->reserve(size_t(righeIva.count()));
    lette.codici.flag.reserve(size_t(righeIva.count()));
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), righeIva.count());
    for (int i = 0; i < righeIva.count(); ++i) {
        attesa.Step();
        prefetchAhead(righeIva.listaRighe, size_t(i));
        auto& riga = righeIva.listaRighe[size_t(i)];
        // The code is read and cleaned once for both steps that need it.
        bool meno = false;
        const QString codice = vatCodeOf(*riga, &meno);
        passo.takeVatNumber(*riga);
        RowWrites scritture;
        if (passo.movimento)
            passo.computeAmounts(*riga, i, meno, scritture);
        passo.groupFields(*riga, codice, scritture);
        // Room for the balances the final totals give it.
        scritture.applyTo(*riga, passo.divisa2 ? 2 : 1);
        readAmounts(*riga, lette.colonne, lette.importi);
        lette.tenuta.push_back(readGroupCodes(*riga, lette.codici));
        lette.conSaldo.push_back(
            !fieldText(*riga, ncdRecupero).isEmpty() || !fieldText(*riga, ncdDovuto).isEmpty());
        passo.append(riga);
        if (lette.righe.empty())
            lette.primoNrUnico = passo.tabella->listaRighe.back()->nrUnico;
        lette.righe.push_back(passo.tabella->listaRighe.back().get());
    }
    righeIva.clear();
}

qint64 RiassuntoIva::RigheLette::indexOf(const TipoRiga& riga) const
{
    // The rows were numbered one after the other as they were moved into the
    // table; the row itself tells whether the number still names it.
    const qint64 k = qint64(riga.nrUnico) - primoNrUnico;
    return k < 0 || k >= qint64(righe.size()) || righe[size_t(k)] != &riga ? -1 : k;
}

const CDecimal* RiassuntoIva::RigheLette::importiDi(
    const TipoRiga& riga, bool& conSaldoDi, bool& tenutaDi) const
{
    const qint64 k = indexOf(riga);
    if (k < 0 || tenuta[size_t(k)] < 0)
        return nullptr;
    conSaldoDi = conSaldo[size_t(k)];
    tenutaDi = tenuta[size_t(k)] > 0;
    return importi.data() + size_t(k) * size_t(colonne.size());
}

void RiassuntoIva::RigheLette::prefetch(const TipoRiga& riga) const
{
    const qint64 k = indexOf(riga);
    if (k < 0)
        return;
    const char* primo
        = reinterpret_cast<const char*>(importi.data() + size_t(k) * size_t(colonne.size()));
    const char* fine = primo + sizeof(CDecimal) * size_t(colonne.size());
    for (const char* p = primo; p < fine; p += 64)
        prefetchKept(p);
}

RiassuntoIva::RowSteps::RowSteps(RiassuntoIva& riassunto)
    : riassunto(riassunto)
    , contBase(riassunto.contBase)
    , movimento(contBase->CreaTipoMov())
    , doppia(contBase->IsDoppia())
    , divisa2(doppia && contBase->datiBaseConta.ConMultidivisa)
    , tabella(contBase->tabRiassuntoIva->GetRigheMap(KDTabDati::ListaBase))
{
    // The accounts and categories are where VAT numbers come from.
    for (KDTabDati* conti : { contBase->tabConti, contBase->tabCategorie })
        conPartiteIva = conPartiteIva
            || (conti && conti->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(1040));
}

RiassuntoIva::RowSteps::~RowSteps() = default;

void RiassuntoIva::RowSteps::takeVatNumber(TipoRiga& riga)
{
    if (!conPartiteIva || !fieldText(riga, 1118).isEmpty())
        return;
    // Each account's VAT number is looked up once.
    const auto partitaIvaDi = [&](const QString& conto) -> const QString& {
        auto trovata = partitaIvaDelConto.constFind(conto);
        if (trovata == partitaIvaDelConto.cend()) {
            QString partitaIva;
            riassunto.RigheIvaPrepocess_RiprendiPartitaIVA_Conto(conto, partitaIva);
            trovata = partitaIvaDelConto.insert(conto, partitaIva);
        }
        return trovata.value();
    };
    QString centro = riga.CampoDatiGetString(1022);
    if (!centro.isEmpty())
        TipoContiBase::ContabilitaTrasformaInCC(centro, QLatin1Char(';'));
    const QString nessuno;
    const QString* const conti[] = { doppia ? &fieldText(riga, 1350) : &nessuno,
        doppia ? &fieldText(riga, 1351) : &nessuno, &centro };
    for (const QString* conto : conti) {
        const QString& partitaIva = partitaIvaDi(*conto);
        if (!partitaIva.isEmpty()) {
            riga.CampoDatiSet(1118, partitaIva);
            break;
        }
    }
}

void RiassuntoIva::RowWrites::set(int ncd, const QString& testo)
{
    Q_ASSERT(n < int(campi.size()));
    testi[size_t(n)] = testo;
    campi[size_t(n)] = { ncd, &testi[size_t(n)] };
    ++n;
}

void RiassuntoIva::RowWrites::applyTo(TipoRiga& riga, int spare)
{
    // Each field is set once: their order is the fields' own.
    std::sort(campi.begin(), campi.begin() + n,
        [](const ContCampo::Rif& a, const ContCampo::Rif& b) { return a.ncd < b.ncd; });
    riga.contDati.CampoDatiSetSorted(campi.data(), campi.data() + n, spare);
    n = 0;
}

void RiassuntoIva::RowSteps::computeAmounts(TipoRiga& riga, int i, bool meno, RowWrites& scritture)
{
    // Only whether the row posts is read from the engine's fill, which most
    // rows can be spared.
    bool nonRegistrare = false;
    if (TipoMovBase::mayKeepFromPosting(riga, contBase->datiBaseConta)) {
        const TabDatiPosition posizione(
            103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone);
        contBase->TipoMovBase_RiempiTipoMov(posizione, riga, movimento.get());
        nonRegistrare = movimento->nonRegistrare;
    }
    if (nonRegistrare) {
        for (const int ncd : { 1100, 1115, ncdDovuto, ncdRecupero, ncdImponibileDivisa2,
                 ncdDovutoDivisa2, ncdRecuperoDivisa2 })
            riga.CampoDatiVuota(ncd);
        return;
    }
    const bool dovuta = !fieldText(riga, 1130).isEmpty();
    QString iva = withoutSign(fieldText(riga, 1117));
    if (meno)
        iva = negative(iva);
    scritture.set(dovuta ? ncdDovuto : ncdRecupero, iva);
    const QString& importoIva = fieldText(riga, 1115);
    const bool ivaZero = CDecimal(importoIva).IsZero();
    QString imponibile = withoutSign(fieldText(riga, 1100));
    if ((!ivaZero && importoIva.startsWith(QLatin1Char('-'))) || (ivaZero && meno != dovuta))
        imponibile = negative(imponibile);
    scritture.set(1100, imponibile);
    if (divisa2) {
        const QString& divisaBase = contBase->datiBaseConta.DivisaBase;
        QString ivaDivisa2;
        QString imponibileDivisa2;
        contBase->Cambio_CambiaInDivisa2(divisaBase, iva, iva, ivaDivisa2);
        contBase->Cambio_CambiaInDivisa2(divisaBase, imponibile, imponibile, imponibileDivisa2);
        scritture.set(ncdImponibileDivisa2, imponibileDivisa2);
        scritture.set(dovuta ? ncdDovutoDivisa2 : ncdRecuperoDivisa2, ivaDivisa2);
    }
}

void RiassuntoIva::RowSteps::groupFields(
    const TipoRiga& riga, const QString& codice, RowWrites& scritture)
{
    const QString& conto = fieldText(riga, 1123);
    const bool perConto = riassunto.parametri.includiConti;
    const std::pair<QString, QString> chiave(codice, perConto ? conto : QString());
    auto gruppo = gruppoDelCodice.constFind(chiave);
    if (gruppo == gruppoDelCodice.cend()) {
        // The account's group is added with the first of its rows.
        riassunto.ListaGruppi_Add_Conto(codice, conto);
        gruppo = gruppoDelCodice.insert(chiave, riassunto.groupOf(true, 1, codice, conto, nullptr));
    }
    scritture.set(ncdGr, gruppo.value());
    if (riassunto.parametri.includiMov)
        scritture.set(ncdTieni, QStringLiteral("1"));
}

void RiassuntoIva::RowSteps::moveIntoTable(std::unique_ptr<TipoRiga>& riga, const QString& codice)
{
    RowWrites scritture;
    groupFields(*riga, codice, scritture);
    scritture.applyTo(*riga, 0);
    append(riga);
}

void RiassuntoIva::RowSteps::append(std::unique_ptr<TipoRiga>& riga)
{
    // The work row itself moves into the table.
    tabella->SetNrUnico(*riga);
    tabella->listaRighe.push_back(std::move(riga));
}

void RiassuntoIva::setUpTotals(StruCalcolaLivelli& calcolo) const
{
    if (contBase->IsDoppia()) {
        calcolo.AddCampoTotale(1352);
    } else {
        calcolo.AddCampoTotale(1351);
        calcolo.AddCampoTotale(1352);
    }
    for (const int ncd : { 1100, 1115, 1142, ncdRecupero, ncdDovuto, 1126, 1117 })
        calcolo.AddCampoTotale(ncd);
    for (const int ncd : { ncdImponibileDivisa2, ncdDovutoDivisa2, ncdRecuperoDivisa2 })
        calcolo.AddCampoTotale(ncd, contBase->datiBaseConta.ArrotondaDivisa2);
    calcolo.ncdGruppo = ncdGruppo;
    calcolo.ncdGr = ncdGr;
    calcolo.trasformaInCC = true;
    calcolo.segnalaGruppiNonTrovati = true;
    calcolo.ncdFlagGruppo = ncdTieni;
    calcolo.flagDaRigheDati = true;
    calcolo.riordinaRighe = true;
    calcolo.impostaStili = true;
}

void RiassuntoIva::FaiTotaliFinali()
{
    finishTotals(false);
}

void RiassuntoIva::finishTotals(bool proteggi)
{
    KDTabDati* tabella = contBase->tabRiassuntoIva;
    StruCalcolaLivelli calcolo(arrotonda);
    setUpTotals(calcolo);
    // What was read stands only for the table's first rows.
    const auto& prime = tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    bool lettePrime = lette.righe.size() <= prime.size();
    for (size_t k = 0; lettePrime && k < lette.righe.size(); ++k)
        lettePrime = prime[k].get() == lette.righe[k];
    if (!lettePrime || lette.colonne != calcolo.GetListaCampiTotale())
        lette = RigheLette();
    calcolo.SetImportiLetti(lette.importi);
    calcolo.SetCodiciLetti(std::move(lette.codici));
    calcolo.RicalcolaTotali(tabella);

    // One pass finds the overall total's row, which shows no taxable
    // amount, drops the rows not kept and runs the balances of the others
    // (a large book's rows leave the processor's caches between passes).
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga* totale = nullptr;
    bool totaleVisto = false;
    RunningBalances saldi(*contBase, arrotonda, lette.colonne);
    auto& lista = righe->listaRighe;
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), int(lista.size()));
    tabella->NotifyViewBeginResetTable();
    size_t tenute = 0;
    // The amounts' texts are read only of rows not read before.
    const std::vector<int> testiLetti = lette.righe.empty()
        ? std::vector<int> { ncdRecupero, ncdDovuto, ncdRecuperoDivisa2, ncdDovutoDivisa2,
              ncdGruppo, ncdTieni }
        : std::vector<int> { ncdGruppo, ncdTieni };
    for (size_t i = 0; i < lista.size(); ++i) {
        attesa.Step();
        // Rows already passed are the only ones moved.
        prefetchAhead(lista, i, testiLetti);
        if (i + 8 < lista.size())
            lette.prefetch(*lista[i + 8]);
        auto& r = lista[i];
        bool conSaldo = false;
        bool tenuta = false;
        const CDecimal* letti = lette.importiDi(*r, conSaldo, tenuta);
        // The totals give markers to group rows alone: a VAT row keeps the
        // one the row pass left it.
        const bool via = letti ? !tenuta : fieldText(*r, ncdTieni).isEmpty();
        if (!letti && !totaleVisto && fieldText(*r, ncdGruppo) == gruppoTotale) {
            totaleVisto = true;
            totale = via ? nullptr : r.get();
        }
        if (via)
            continue;
        saldi.add(*r, letti, conSaldo);
        if (proteggi)
            r->protezione = TipoRiga::Protetta;
        lista[tenute++] = std::move(r);
    }
    lista.resize(tenute);
    tabella->NotifyViewEndResetTable(false);
    // Keeping rows is an extraction of the table's rows: the table, and so
    // the book, changed. The overall total's taxable amount is emptied in
    // place: a write through the table would make the engine drop its kept
    // parse of the transactions, which a VAT report table leaves as it was.
    tabella->SetModified(true);
    lette = RigheLette();
    if (totale) {
        totale->CampoDatiVuota(1100);
        if (contBase->datiBaseConta.ConMultidivisa)
            totale->CampoDatiVuota(ncdImponibileDivisa2);
    }
}

void RiassuntoIva::FaiTotaliFinali_CalcolaRiportoMov()
{
    RigaList* righe = contBase->tabRiassuntoIva->GetRigheMap(KDTabDati::ListaBase);
    RunningBalances saldi(*contBase, arrotonda);
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), righe->count());
    for (auto& riga : righe->listaRighe) {
        attesa.Step();
        saldi.add(*riga);
    }
}
