#include "kivapp/contbase/contbase.h"

#include "base/commands/eseguimacrostatic.h"
#include "base/commands/smartfillbase.h"
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QKeySequence>

#include <memory>

namespace {

constexpr int NcdData = 1010;
constexpr int NcdDoc = 1011;
constexpr int NcdDescrizione = 1012;

// The cell-command shortcut as the windows' shortcut table has it.
QString commandKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_6).toString(QKeySequence::NativeText);
}

// The nearest non-empty value of the column at or above the row, looking at
// no more rows than the limit (0 no limit).
QString nearestAbove(const KDTabDati& tabella, int riga, int ncd, int limite)
{
    QString valore;
    for (int i = riga; i >= 0 && valore.isEmpty() && (limite <= 0 || riga - i < limite); --i)
        tabella.CampoDatiGet(i, ncd, valore);
    return valore;
}

bool inList(int valore, std::initializer_list<int> lista)
{
    return std::find(lista.begin(), lista.end(), valore) != lista.end();
}

} // namespace

bool ContBase::EseguiMacro(StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    const QString& T = macro.inputText;
    const int c = p.nrColonna;
    switch (p.nrTabella) {
    case 100:
    case 101: {
        const int apertura = IsDoppia() && datiBaseConta.ConMultidivisa ? 1051 : 1024;
        if (c == 1035 || c == apertura)
            return EseguiMacro_InvertiImporto(macro);
        return false;
    }
    case 103:
        if (inList(c, { 1010, 1016, 1017, 1018, 1060 }))
            return EseguiMacroMov_SuCampoData(p, T);
        if (c == 1015)
            return EseguiMacroMov_SuCampoDataDoc(p);
        if (c == NcdDoc) {
            macro.rowAfter = p.nrRiga;
            return EseguiMacroMov_SuCampoDoc(p, T);
        }
        if (c == NcdDescrizione)
            return EseguiMacroMov_CercaRigaConDesUguale(p, T);
        if (c == 1019) {
            macro.rowAfter = p.nrRiga;
            return EseguiMacroMov_SuCampoDocProt(p, T);
        }
        if (c == 1031) {
            if (T.isEmpty()) {
                macro.rowAfter = p.nrRiga;
                return EseguiMacroMov_SuCampoDoc(p, QString());
            }
            return EseguiMacroMov_SuCampoDocInvoice(p, T, macro.listBoxDescriptionText);
        }
        if (c == 1111 && datiBaseConta.ConIva)
            return EseguiMacroMov_SuCampoCodIva(p, T);
        return false;
    case 106:
        if (c == NcdDescrizione)
            return EseguiMacroMov_CercaRigaConDesUguale(p, T);
        if (c == NcdDoc) {
            macro.rowAfter = p.nrRiga;
            return EseguiMacroStatic::EseguiMacro_AutoProgressive(GetCartella(), macro, false);
        }
        return false;
    default:
        return false;
    }
}

bool ContBase::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    if (!tabella)
        return false;
    const int c = p.nrColonna;
    const auto answer = [&](ContaText::TextId id) {
        macro.macroText
            = ContaText(id, -1).translate(GetCartella()->LangCurrent()).arg(commandKeys());
        return true;
    };
    if (p.nrTabella == 103) {
        if (c == 1010 || c == 1018)
            return answer(ContaText::TXT_F6_COLDATA);
        if (c == 1015)
            return answer(ContaText::TXT_F6_COLDATADOC);
        if (c == NcdDoc)
            return answer(ContaText::TXT_F6_COLDOC);
        if (c == NcdDescrizione)
            return answer(ContaText::TXT_F6_COLDES);
        if (c == 1031)
            return answer(ContaText::TXT_F6_COLDOCINVOICE);
        if (c == 1111) {
            TipoRiga riga;
            tabella->RigaGet(p.nrRiga, riga);
            TipoMovCalcIva calcolo(this);
            calcolo.LeggiValoriDaTabCodIva(riga);
            if (calcolo.importoBaseIs == 2)
                return false;
            return answer(calcolo.importoBaseIs == 1 ? ContaText::TXT_F6_COLIVACOD_SUBTRACT
                                                     : ContaText::TXT_F6_COLIVACOD);
        }
        return false;
    }
    if (p.nrTabella == 100 && c == (datiBaseConta.ConMultidivisa ? 1051 : 1024)) {
        QString valore;
        tabella->CampoDatiGet(p.nrRiga, c, valore);
        if (!valore.isEmpty())
            answer(ContaText::TXT_INVERIIMPORTO);
        return true;
    }
    return false;
}

bool ContBase::EseguiMacroMov_SuCampoData(const TabDatiPosition& p, const QString& testo)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    QString data;
    if (testo.isEmpty()) {
        data = nearestAbove(*tabella, p.nrRiga, p.nrColonna, 20);
    } else if (!CStringNumero::ReadTypedDate(testo, data) || !CDate::TestaData(data)) {
        // A text that is no date gives no next day, and is named.
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_DATAINESATTA, -1), testo, tabella, p.nrRiga, p.nrColonna);
        return false;
    }
    if (data.isEmpty() || !CDate::TestaData(data))
        return false;
    riga.CampoDatiSet(p.nrColonna, CDate::AggiungiGiorni(data, 1));
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}

bool ContBase::EseguiMacroMov_SuCampoDataDoc(const TabDatiPosition& p)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    riga.CampoDatiSet(1015, riga.CampoDatiGetString(NcdData));
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}

bool ContBase::EseguiMacroMov_SuCampoDocProt(const TabDatiPosition& p, const QString& testo)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    QString inizio = testo.toUpper().trimmed();
    if (inizio.isEmpty() && p.nrRiga > 0)
        inizio = nearestAbove(*tabella, p.nrRiga - 1, p.nrColonna, 0);
    QString valore = SmartFillBase::GetNextValoreAlphaNum(
        *tabella->GetRigheMap(RigaList::ListaBase), p.nrColonna, inizio);
    if (valore.isEmpty())
        valore = QStringLiteral("1");
    riga.CampoDatiSet(p.nrColonna, valore);
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}

bool ContBase::EseguiMacroMov_SuCampoDoc(const TabDatiPosition& p, const QString& testo)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella->GetTabDati(p.nrTabella);
    if (!tabella)
        return false;
    const QString codice = testo.toUpper().trimmed();
    if (codice.isEmpty())
        return EseguiMacroMov_SuCampoDocProt(p, testo);
    TipoRiga corrente;
    if (tabella != tabMov || !tabella->RigaGet(p.nrRiga, corrente))
        return false;
    const RigaList* ricorrenti = recurringRows();
    RigaList copiate;
    QString regola;
    bool conRegola = false;
    bool trovato = false;
    {
        const WaitToolAccess attesa(ricorrenti ? ricorrenti->count() : 0);
        for (int i = 0; ricorrenti && i < ricorrenti->count(); ++i) {
            attesa.Step();
            const TipoRiga& riga = *ricorrenti->at(i);
            const QString codiceRiga = riga.CampoDatiGetString(NcdDoc);
            if (!trovato && codiceRiga == QLatin1String("DOCNUM")) {
                regola = riga.CampoDatiGetString(NcdDescrizione);
                conRegola = true;
                continue;
            }
            if (codiceRiga.trimmed().toUpper() != codice)
                continue;
            trovato = true;
            QString descrizione = riga.CampoDatiGetString(NcdDescrizione);
            if (descrizione.startsWith(QLatin1String("**")))
                continue;
            TipoRiga copia = riga;
            if (descrizione.startsWith(QLatin1Char('*'))
                || descrizione.startsWith(QLatin1String("\\*"))) {
                descrizione.remove(0, 1);
                copia.CampoDatiSet(NcdDescrizione, descrizione);
            }
            copiate.AddRiga(copia, false);
        }
    }
    if (copiate.count() == 0) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                ContaMsg(ContaMsg::MOVRICORRENTINONTROVATI, -1), codice, cartella);
        return false;
    }

    const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
    QString numero;
    if (conRegola && !regola.isEmpty()) {
        if (regola != QLatin1String("0"))
            numero = SmartFillBase::GetNextValoreAlphaNum(righe, NcdDoc, regola);
    } else {
        const QString inizio
            = p.nrRiga > 0 ? nearestAbove(*tabella, p.nrRiga - 1, NcdDoc, 0) : QString();
        numero = SmartFillBase::GetNextValoreAlphaNum(righe, NcdDoc, inizio);
    }

    // What the user has typed in the row so far stays in every pasted row.
    const ColonnaList& colonne = tabella->GetVisteList().GetListaCampi();
    const QString data = corrente.CampoDatiGetString(NcdData);
    for (int i = 0; i < copiate.count(); ++i) {
        TipoRiga copia;
        copiate.RigaGet(i, copia);
        for (int k = 0; k < colonne.length(); ++k) {
            const TipoColonna colonna = colonne.GetColonnaAtPosition(k);
            if (colonna.IsUserProtetto() || colonna.IsVersionProtetto()
                || colonna.IsDiSistemaProtetto())
                continue;
            const int ncd = colonna.GetNrCampoDati();
            if (!corrente.CampoDatiGetString(ncd).isEmpty()
                && copia.CampoDatiGetString(ncd).isEmpty())
                copia.CampoDatiSetCopy(ncd, corrente);
        }
        copia.CampoDatiSet(NcdData, data);
        copia.CampoDatiSet(NcdDoc, numero);
        copia.nrUnico = 0;
        copia.CampoDatiVuota(2);
        CompletaRiga(p.nrTabella, copia);
        copiate.RigaSet(i, copia);
    }

    auto comando
        = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_RIGHECOPIA, -1));
    TipoRiga prima;
    copiate.RigaGet(0, prima);
    comando->AddUndo(TipoOpUndo::Modify, tabella, p.nrRiga, 0)->SalvaRiga(corrente, p.nrRiga);
    if (!tabella->RigaSet(p.nrRiga, prima))
        return false;
    if (copiate.count() > 1) {
        RigaList resto;
        for (int i = 1; i < copiate.count(); ++i)
            resto.AddRiga(*copiate.at(i), false);
        cartella->TabDatiInsertRigheConUndoEConNotify(
            tabella, p.nrRiga + 1, resto, true, comando.get());
    }
    tabella->SetModified(true);
    cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    return true;
}

bool ContBase::EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(
    const RigaList& righe, int rigaEsclusa, const QString& testo, TipoRiga& trovata)
{
    const TipoRiga* migliore = nullptr;
    QString descrizioneMigliore;
    for (int i = righe.count() - 1; i >= 0; --i) {
        if (i == rigaEsclusa)
            continue;
        const TipoRiga* riga = righe.at(i);
        const QString descrizione = riga->CampoDatiGetString(NcdDescrizione);
        if (!descrizione.startsWith(testo, Qt::CaseInsensitive))
            continue;
        if (!migliore || descrizione < descrizioneMigliore) {
            migliore = riga;
            descrizioneMigliore = descrizione;
        }
    }
    if (!migliore)
        return false;
    trovata = *migliore;
    return true;
}

bool ContBase::EseguiMacroMov_CercaRigaConDesUguale(const TabDatiPosition& p, const QString& testo)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabMov || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    TipoRiga trovata;
    const int esclusa = p.nrTabella == 106 ? -1 : p.nrRiga;
    bool trovato = EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(
        *tabMov->GetRigheMap(RigaList::ListaBase), esclusa, testo, trovata);
    if (!trovato && usesPreviousYearRows()) {
        AggiornaListaMovAnnoPrec();
        trovato
            = EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(listaMovAnnoPrec, -1, testo, trovata);
    }
    if (!trovato)
        return false;
    const auto prendi = [&](std::initializer_list<int> campi) {
        for (int ncd : campi)
            riga.CampoDatiSetCopy(ncd, trovata);
    };
    const auto vuoto = [&](int ncd) { return riga.CampoDatiGetString(ncd).isEmpty(); };
    prendi({ NcdDescrizione, 1020, 1021, 1022 });
    if (datiBaseConta.ConIva)
        prendi({ 1111, 1110, 1113, 1116, 1118 });
    if (IsDoppia()) {
        prendi({ 1350, 1351 });
        if (vuoto(1352))
            prendi({ 1352 });
        if (datiBaseConta.ConMultidivisa) {
            prendi({ 1370 });
            if (vuoto(1371))
                prendi({ 1371 });
            prendi({ 1372, 1373 });
        }
    } else if (IsCassaOSemplice()) {
        prendi({ 1357, 1350 });
        if (vuoto(1351) && vuoto(1352))
            prendi({ 1351, 1352 });
    }
    for (int ncd : trovata.GetNcdUtenteUsed())
        riga.CampoDatiSetCopy(ncd, trovata);
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}

bool ContBase::EseguiMacroMov_SuCampoCodIva(const TabDatiPosition& p, const QString& testo)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    int ncdImporto = 0;
    if (IsDoppia())
        ncdImporto = datiBaseConta.ConMultidivisa ? 1371 : 1352;
    else
        ncdImporto = riga.CampoDatiGetString(1351).isEmpty() ? 1352 : 1351;
    QString importo = riga.CampoDatiGetString(ncdImporto);
    if (importo.isEmpty())
        return false;
    const bool negativo = importo.startsWith(QLatin1Char('-'));
    if (negativo)
        importo.remove(0, 1);
    riga.CampoDatiSet(1111, testo.toUpper());
    TipoMovCalcIva calcolo(this);
    if (!calcolo.CalcolaImportiIva(riga, importo))
        return false;
    QString iva;
    QString risultato;
    switch (calcolo.importoBaseIs) {
    case 0:
        TipoMovCalcIva::CalcolaImportoLordoIvaDaImponibile(importo, calcolo.csPercIvaPerCalcolo,
            iva, risultato, calcolo.arrotondaImporti, calcolo.csArrotondamentoMinimo);
        break;
    case 1:
        TipoMovCalcIva::CalcolaImponibileIvaDaImportoLordo(importo, calcolo.csPercIvaPerCalcolo,
            iva, risultato, calcolo.arrotondaImporti, calcolo.csArrotondamentoMinimo);
        break;
    default:
        return false;
    }
    if (negativo)
        risultato = CStringNumero::ImportoSetSegnoNegativo(risultato);
    riga.CampoDatiSet(ncdImporto, risultato);
    // The base-currency amount follows from the currency amount again.
    if (IsDoppia() && datiBaseConta.ConMultidivisa)
        riga.CampoDatiVuota(1352);
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}

bool ContBase::EseguiMacro_InvertiImporto(StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    QString valore = macro.inputText.isEmpty()
        ? riga.CampoDatiGetString(p.nrColonna)
        : CStringNumero::ConvIntImportoToSNum(macro.inputText);
    valore = CStringNumero::ImportoInvertiSegno(valore);
    if (tabella->ExistColonna(p.nrColonna))
        valore = CStringNumero::ConvFromQString(
            valore, tabella->GetColonna(p.nrColonna).GetDefCampo().arrotonda);
    riga.CampoDatiSet(p.nrColonna, valore);
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}
