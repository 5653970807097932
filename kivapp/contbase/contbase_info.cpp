/*
 * Builds the information shown about a table row: errors, warnings, and descriptions with amounts
 * and balances. The methods for VAT codes and items read the row, have it analysed into a record
 * and turn that record's flags and row numbers into messages, while those for movements receive a
 * record or account that is already filled. A negative row number stands for "not found"
 * throughout, and such entries get no description line. The remaining methods supply the text
 * shown while scrolling and decide which cells react to a double click.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tiporigacodiva.h"
#include "kivapp/contbase/rowparse/tiporigaitems.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <QKeySequence>
#include <QMap>

namespace {

// The error row that asks for the recheck, with the recheck command's keys.
void recheckAllError(InfoMessages& info)
{
    // The recheck command's shortcut, as the shortcut table of the windows has it.
    const QString tasti
        = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9).toString(QKeySequence::NativeText);
    // The key combination is the one recheckShortcut(true) returns, so both have to be changed
    // together. NativeText spells it the way the platform does, for example Ctrl+Shift+9 on
    // Windows.
    info.AddError(ContaMsg(ContaMsg::DEVERICALCOLARETUTTO, -1).addArg(tasti), QString());
}

QString longDate(const QString& data)
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

} // namespace

// Gives an empty string for a null table or a negative row, so callers can pass the result of a
// failed search or an optional table without testing it first.
QString ContBase::cellText(KDTabDati* tabella, int riga, int ncd)
{
    QString valore;
    if (tabella && riga >= 0)
        tabella->CampoDatiGet(riga, ncd, valore);
    return valore;
}

// The limit of 30 characters covers id, space and description together: a four-character id leaves
// 25 characters for the description, and a longer one is cut without any mark.
QString ContBase::idWithDescription(const QString& id, const QString& descrizione)
{
    return QString(id + QLatin1Char(' ') + descrizione).left(30);
}

// The global recheck differs from the normal one only by the additional Shift key.
QString ContBase::recheckShortcut(bool globale)
{
    const int tasti = globale ? int(Qt::CTRL | Qt::SHIFT | Qt::Key_9) : int(Qt::CTRL | Qt::Key_9);
    return QKeySequence(tasti).toString(QKeySequence::NativeText);
}

// Lists what is wrong with a VAT code row and describes the account and group it refers to. The
// analysis sets the flags; here each one is paired with the cell text it concerns, so the user
// sees which value is meant.
void ContBase::RecuperaInfoIvaCod(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (!tabIvaCod)
        return;
    TipoRiga riga;
    tabIvaCod->RigaGet(posizione.nrRiga, riga);
    TipoRigaCodIva record;
    TipoIva_RiempiTipoIva(posizione.nrRiga, riga, record);
    if (datiBaseConta.DeveRicalcolareTutto)
        recheckAllError(info);
    const auto errore = [&](bool flag, const QString& etichetta, ContaMsg::TextId id) {
        if (flag)
            info.AddValueError(etichetta, ContaMsg(id, -1));
    };
    errore(record.errCodiceDoppio, record.csCodice, ContaMsg::CODIVADOPPIO);
    errore(record.errContoIvaNonTrovato, record.csContoIva, ContaMsg::errContoIvaNonTrovato);
    errore(record.errContoIvaNonUsare, record.csContoIva, ContaMsg::errContoNonUsare);
    errore(record.errGruppoConCodice, record.csCodice, ContaMsg::errCodIvaENomeGruppo);
    errore(record.errGruppoNonTrovato, record.csGr, ContaMsg::errGruppoNonTrovato);
    errore(record.errGruppoEGrUguale, record.csGr, ContaMsg::errGruppoEGrUguale);
    errore(record.errGruppoDoppio, record.csGruppo, ContaMsg::errGruppoDoppio);
    errore(
        record.errContoIvaNonInDivisaBase, record.csContoIva, ContaMsg::errContoIvaNonInDivisaBase);

    // The explanation of the possible values appears only while the cursor is in this column;
    // elsewhere it would hide the messages about the row.
    if (posizione.nrColonna == 1018) {
        info.AddInfo(ContaText(ContaText::TXT_IVACOD_SPIEGA_IMPORTOBASEIS, -1), QString());
        const LangModule* lingua = GetCartella()->LangCurrent();
        const auto translated
            = [&](ContaText::TextId id) { return ContaText(id, -1).translate(lingua); };
        const QString modello = QStringLiteral("%1 = %2");
        // Only the meaning of the current value is added. An empty cell is explained together with
        // 0, as the label of that case says, and a value other than 0, 1 or 2 leaves just the
        // general explanation.
        switch (CStringNumero::ConvToi(riga.CampoDatiGetString(1018))) {
        case 0:
            info.AddInfo(modello.arg(translated(ContaText::TXT_ZERO_OR_NULL),
                             translated(ContaText::TXT_IVACOD_IMPORTOBASEIS_0)),
                QString());
            break;
        case 1:
            info.AddInfo(
                modello.arg(QStringLiteral("1"), translated(ContaText::TXT_IVACOD_IMPORTOBASEIS_1)),
                QString());
            break;
        case 2:
            info.AddInfo(
                modello.arg(QStringLiteral("2"), translated(ContaText::TXT_IVACOD_IMPORTOBASEIS_2)),
                QString());
            break;
        default:
            break;
        }
    }
    // The account may be in either the accounts or the categories table, so its table number is
    // passed along with the row number.
    if (record.nrRigaContoIva >= 0) {
        QString descrizione;
        CampoDatiGetTabConto(record.nrTabContoIva, record.nrRigaContoIva, 1012, descrizione);
        info.AddValueInfo(
            record.csContoIva, descrizione, QString(), QString(), QString(), QString(), QString());
    }
    // A group is another row of the VAT code table itself, so its description is read from the
    // same table.
    if (record.nrRigaGr >= 0)
        info.AddValueInfo(record.csGr, cellText(tabIvaCod, record.nrRigaGr, 1012), QString(),
            QString(), QString(), QString(), QString());
}

// Same pattern as RecuperaInfoIvaCod, for a row of the items table. The account flags sit in the
// nested record.conto, the others directly in the record.
void ContBase::RecuperaInfoItems(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (!tabItems)
        return;
    TipoRiga riga;
    tabItems->RigaGet(posizione.nrRiga, riga);
    TipoRigaItems record;
    TipoRigaItems_RiempiTipoItem(posizione.nrRiga, riga, record);
    if (datiBaseConta.DeveRicalcolareTutto)
        recheckAllError(info);
    const auto errore = [&](bool flag, const QString& etichetta, ContaMsg::TextId id) {
        if (flag)
            info.AddValueError(etichetta, ContaMsg(id, -1));
    };
    errore(record.errItemDoppio, record.csItem, ContaMsg::CODIVADOPPIO);
    errore(record.conto.errContoNonTrovato, record.conto.csConto, ContaMsg::errContoNonTrovato);
    errore(record.conto.errContoNonUsare, record.conto.csConto, ContaMsg::errContoNonUsare);
    errore(record.errGruppoConItem, record.csItem, ContaMsg::errContoENomeGruppo);
    errore(record.errGruppoNonTrovato, record.csGr, ContaMsg::errGruppoNonTrovato);
    errore(record.errGruppoEGrUguale, record.csGr, ContaMsg::errGruppoEGrUguale);
    errore(record.errGruppoDoppio, record.csGruppo, ContaMsg::errGruppoDoppio);
    if (record.conto.nrRigaConto >= 0) {
        QString descrizione;
        CampoDatiGetTabConto(record.conto.nrTabConto, record.conto.nrRigaConto, 1012, descrizione);
        info.AddValueInfo(record.conto.csConto, descrizione, QString(), QString(), QString(),
            QString(), QString());
    }
    // The VAT code table can be absent in a document with items; cellText then yields an empty
    // description.
    if (record.nrRigaCodIva >= 0)
        info.AddValueInfo(record.csCodIva, cellText(tabIvaCod, record.nrRigaCodIva, 1012),
            QString(), QString(), QString(), QString(), QString());
}

// Turns the flags of an already analysed movement into messages. It reads no table itself, so what
// it reports is as current as the record it is given.
void ContBase::RecuperaInfoMov_Errori(
    InfoMessages& info, const TabDatiPosition&, TipoMovBase& record)
{
    const auto errore = [&](bool flag, const QString& etichetta, ContaMsg::TextId id) {
        if (flag)
            info.AddValueError(etichetta, ContaMsg(id, -1));
    };
    const auto warnIf = [&](bool flag, const QString& etichetta, ContaMsg::TextId id) {
        if (flag)
            info.AddValueWarning(etichetta, ContaMsg(id, -1));
    };
    if (record.errNessunaDataRegistrazione)
        info.AddError(ContaMsg(ContaMsg::errNessunaDataRegistrazione, -1), QString());
    const QString data = longDate(record.csData);
    errore(record.errDataInferioreDataBloccoConta, data, ContaMsg::errDataInferioreDataBloccoConta);
    errore(record.errCodIvaAssente, record.csCodIva, ContaMsg::errCodiceIvaNonTrovato);
    errore(record.errCodIvaDisabilitato, record.csCodIva, ContaMsg::errCodiceIvaNonUsare);
    // A disabled code already has its own message, so the difference between the row and the code
    // is not reported on top of it.
    errore(!record.errCodIvaDisabilitato && record.errDatiIvaDiversiDaRigaCodice, record.csCodIva,
        ContaMsg::errDatiIvaDiversiDaRigaCodice);
    const QString& contoIva = record.contoIva.csConto;
    errore(record.contoIva.errContoNonTrovato, contoIva, ContaMsg::errContoIvaNonTrovato);
    errore(record.contoIva.errContoNonUsare, contoIva, ContaMsg::errContoNonUsare);
    errore(record.errContoIvaFuoriDivisaBase, contoIva, ContaMsg::errContoIvaNonInDivisaBase);
    errore(record.errIvaMaggioreImportoReg, contoIva, ContaMsg::errIvaMaggioreImportoReg);
    // All missing segments go into one message, separated by spaces, instead of one message for
    // each.
    errore(record.contoIva.errSegmentiNonTrovati,
        record.contoIva.listaSegmentiNonTrovati.join(QLatin1Char(' ')),
        ContaMsg::errRipartizioneContoIvaNonTrovata);
    errore(record.item.errContoNonTrovato, record.item.csConto, ContaMsg::errItemNonTrovato);
    errore(record.item.errContoNonUsare, record.item.csConto, ContaMsg::errContoNonUsare);
    // Pairs each cost centre with its own three messages, so that the checks are written once. The
    // first member is a reference into record, so the table is valid only as long as that record.
    const struct
    {
        const TipoMovBaseConto& cc;
        ContaMsg::TextId scorporo;
        ContaMsg::TextId nonInDivisa;
        ContaMsg::TextId nonTrovato;
    } centri[] = {
        { record.cc1, ContaMsg::errCC1RegConIvaNonScomponibile, ContaMsg::errCC1NonInDivisaReg,
            ContaMsg::errCC1NonTrovato },
        { record.cc2, ContaMsg::errCC2RegConIvaNonScomponibile, ContaMsg::errCC2NonInDivisaReg,
            ContaMsg::errCC2NonTrovato },
        { record.cc3, ContaMsg::errCC3RegConIvaNonScomponibile, ContaMsg::errCC3NonInDivisaReg,
            ContaMsg::errCC3NonTrovato },
    };
    for (const auto& c : centri) {
        errore(c.cc.errCCFuoriDivisaBaseConScorporo, c.cc.csConto, c.scorporo);
        errore(c.cc.errNonInDivisaReg, c.cc.csConto, c.nonInDivisa);
        errore(c.cc.errContoNonTrovato, c.cc.csConto, c.nonTrovato);
        errore(c.cc.errContoNonUsare, c.cc.csConto, ContaMsg::errContoNonUsare);
    }
    if (record.wrnPossibileErrRegIvaRecuperabile)
        info.AddWarning(ContaMsg(ContaMsg::wrnPossibileErrRegIvaRecuperabile, -1), QString());
    if (record.wrnPossibileErrRegIvaDovuta)
        info.AddWarning(ContaMsg(ContaMsg::wrnPossibileErrRegIvaDovuta, -1), QString());
    warnIf(record.wrnContoIvaUsatoAncheNellaReg, contoIva, ContaMsg::wrnContoIvaUsatoAncheNellaReg);
    warnIf(record.wrnPercCCNonUsata, QString(), ContaMsg::wrnPercCCNonUsata);
    warnIf(record.wrnPercCCFunzioneDefunta, QString(), ContaMsg::wrnPercCCFunzioneDefunta);
    warnIf(record.wrnCCSegnoMenoNonUsato, QString(), ContaMsg::wrnCCSegnoMenoNonUsato);
    // Despite their names these two flags give warnings: a date outside the accounting period is
    // pointed out, whereas a date before the lock date is reported above as an error.
    warnIf(record.errDataInferioreDataInizioConta, data, ContaMsg::errDataInferioreDataInizioConta);
    warnIf(record.errDataSuperioreDataFineConta, data, ContaMsg::errDataSuperioreDataFineConta);
}

// Adds one line for an account used in a movement: description, amount, balance and, with multiple
// currencies, the figures in the account's currency. An empty account or one that was not found
// gives no line.
void ContBase::RecuperaInfoMov_Conto(
    InfoMessages& info, const TabDatiPosition& posizione, const TipoMovBaseConto& conto)
{
    if (conto.csConto.isEmpty() || conto.nrRigaConto < 0)
        return;
    KDTabDati* tabella = nullptr;
    // Table number 101 means categories; 100 and 0 both mean accounts. With another number the
    // pointer stays null and the texts read from it are empty.
    if (conto.nrTabConto == 101)
        tabella = tabCategorie;
    else if (conto.nrTabConto == 100 || conto.nrTabConto == 0)
        tabella = tabConti;
    const QString descrizione = cellText(tabella, conto.nrRigaConto, 1012);
    const bool budget = posizione.nrTabella == 106;
    QString divisa;
    QString importoDivisa;
    QString saldoDivisa;
    if (datiBaseConta.ConMultidivisa) {
        divisa = conto.csDivisa;
        // Currency figures are shown only if they add something: not when the account is in the
        // base currency, and not for the budget table, whose line compares with the budget in
        // column 1035 instead of the balance in 1025.
        if (divisa != datiBaseConta.DivisaBase && !budget) {
            importoDivisa = conto.csImportoDivisa;
            saldoDivisa = cellText(tabella, conto.nrRigaConto, 1052);
        }
    }
    QString importo = conto.csImporto;
    const QString saldo = cellText(tabella, conto.nrRigaConto, budget ? 1035 : 1025);
    // The sign is kept apart from the amount in the record, so it is put back for display: 300
    // with segnoNegativo set is shown as -300.
    if (conto.segnoNegativo) {
        importo = CStringNumero::ImportoSetSegnoNegativo(importo);
        importoDivisa = CStringNumero::ImportoSetSegnoNegativo(importoDivisa);
    }
    info.AddValueInfo(
        conto.csConto, descrizione, importo, saldo, divisa, importoDivisa, saldoDivisa);
}

// Lists the segments used by the given accounts, each one once, with their descriptions. Segments
// that cannot be found are passed over here without a message.
void ContBase::RecuperaInfoMov_Segmenti(InfoMessages& info, QStringList conti)
{
    const TipoCampoConParti parti = GetCampoConParti();
    // Level first, then the part text: ":A" before "::B".
    QMap<QString, QString> segmenti;
    for (const QString& conto : conti) {
        const int n = parti.GetPartCount(conto);
        // Starts at 1 because part 0 is the account itself. Parts A at level 1 and B at level 2
        // get the keys "1.A" and "2.B" and the ids ":A" and "::B". A part used by several accounts
        // has the same key and so takes one entry.
        for (int i = 1; i < n; ++i) {
            const QString parte = parti.GetPartByIndex(conto, i);
            if (parte.isEmpty())
                continue;
            segmenti.insert(QString::number(i) + QLatin1Char('.') + parte,
                TipoCampoConParti::ConstructId(parte, i));
        }
    }
    // The loop visits the values in the order of their keys, which is what puts the lower level
    // first.
    for (const QString& id : segmenti) {
        int tabella = 0;
        int riga = -1;
        if (!TrovaContoTabContoID(id, tabella, riga))
            continue;
        QString descrizione;
        CampoDatiGetTabConto(tabella, riga, 1012, descrizione);
        info.AddValueInfo(id, descrizione, QString(), QString(), QString(), QString(), QString());
    }
}

// Recognises the same three prefixes that the budget rows use to choose a cost centre column. A
// segment, which begins with a colon, does not count, and the empty test protects the access to
// the first character.
bool ContBase::IsContoCentroDiCosto(const QString& conto)
{
    return !conto.isEmpty()
        && (conto.at(0) == QLatin1Char('.') || conto.at(0) == QLatin1Char(',')
            || conto.at(0) == QLatin1Char(';'));
}

// Decides whether a double click falls on a VAT code or percentage cell and changes testo in
// place: the code is transformed, the percentage is emptied. For other tables or columns it
// returns false and leaves testo as it was.
bool ContBase::NotifyMouseDblClk_isRiassuntoIva(int nrTabella, int ncd, QString& testo)
{
    // The same two values sit in different columns depending on the table: 1111 and 1112 in the
    // tables of the first branch, 1011 and 1016 in table 110.
    int colonnaCodice = 0;
    int colonnaPerc = 0;
    if (nrTabella == 103 || nrTabella == 111 || nrTabella == 120) {
        colonnaCodice = 1111;
        colonnaPerc = 1112;
    } else if (nrTabella == 110) {
        colonnaCodice = 1011;
        colonnaPerc = 1016;
    } else {
        return false;
    }
    if (ncd == colonnaCodice) {
        TipoContiBase::ContabilitaTrasformaInCC(testo, QChar());
        return true;
    }
    if (ncd == colonnaPerc) {
        testo.clear();
        return true;
    }
    return false;
}

// Appends a line describing the row to testo, so text already there is kept. When it returns false
// nothing has been appended.
bool ContBase::NotifyVScrollThumbTrack(int nrTabella, int riga, QString& testo)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(nrTabella);
    if (!tabella)
        return false;
    // Labels come from the headings of the table's own columns, so the text matches what the user
    // sees above the cells.
    const auto intestazione = [&](int ncd) { return tabella->GetColonna(ncd).GetIntestazione1(); };
    const QString a = cellText(tabella, riga, 1010);
    const QString b = cellText(tabella, riga, 1011);
    switch (nrTabella) {
    case 103:
    case 111:
    case 120:
        // These tables get their line even when both cells are empty, unlike the cases below,
        // which need an id to show.
        testo += QLatin1Char('\n') + intestazione(1010) + QLatin1String(": ") + longDate(a)
            + QLatin1String("   ") + intestazione(1011) + QLatin1String(": ") + b;
        return true;
    case 100:
    case 101:
        if (b.isEmpty())
            return false;
        testo += QLatin1Char('\n') + intestazione(1011) + QLatin1String(": ") + b
            + QLatin1String("  ") + cellText(tabella, riga, 1012);
        return true;
    // Here the identifying value is in column 1010 and 1011 is only the additional text, the other
    // way round from accounts and categories, where 1011 must be filled.
    case 105:
        if (a.isEmpty())
            return false;
        testo += QLatin1Char('\n') + intestazione(1010) + QLatin1String(": ") + a
            + QLatin1String("  ") + b;
        return true;
    default:
        return false;
    }
}
