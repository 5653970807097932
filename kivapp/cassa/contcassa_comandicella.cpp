// The cell commands of income-and-expense files and cash books: inverting
// an amount between Income and Expenses, and filling a transaction from an
// open invoice. Each change is one undo step.
#include "kivapp/cassa/contcassa.h"

#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cstringnumero.h"

#include <QKeySequence>

namespace {

// The cell-command shortcut as the windows' shortcut table has it.
QString commandKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_6).toString(QKeySequence::NativeText);
}

bool isInvertCell(int nrTabella, int ncd)
{
    return (nrTabella == 103 || nrTabella == 106) && (ncd == 1351 || ncd == 1352);
}

bool visibleIn(const ColonnaList& vista, int ncd)
{
    return vista.NcdExist(ncd) && vista.GetColonnaByNcd(ncd).IsVisible();
}

} // namespace

bool ContCassa::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    if (!GetCartella()->GetTabDati(p.nrTabella))
        return false;
    if (!isInvertCell(p.nrTabella, p.nrColonna))
        return ContBase::EseguiMacroEnabled(macro);
    macro.macroText = ContaText(ContaText::TXT_INVERIIMPORTO, -1)
                          .translate(GetCartella()->LangCurrent())
                          .arg(commandKeys());
    return true;
}

bool ContCassa::EseguiMacro(StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* tabella = GetCartella()->GetTabDati(p.nrTabella);
    if (!tabella || !isInvertCell(p.nrTabella, p.nrColonna))
        return ContBase::EseguiMacro(macro);
    TipoRiga riga;
    if (!tabella->RigaGet(p.nrRiga, riga))
        return false;
    // Expenses minus income: the net amount with its sign turned.
    const QString invertito = CStringNumero::ImportoInvertiSegno(
        CalcolaImportoMov(riga.CampoDatiGetString(1351), riga.CampoDatiGetString(1352)));
    // The view the user works in decides where the amount can go.
    const ColonnaList vista = tabella->GetVisteList().GetVista(macro.nrVista);
    if (!RigaMovimenti_SetImporto(
            riga, invertito, QString(), visibleIn(vista, 1351), visibleIn(vista, 1352)))
        return ContBase::EseguiMacro(macro);
    return GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}

bool ContCassa::EseguiMacroMov_SuCampoDocInvoice(
    const TabDatiPosition& posizione, QString testo, QString parametro)
{
    if (datiBaseConta.Clienti.autoCompleteInvoiceDataIsDisabled
        || datiBaseConta.Fornitori.autoCompleteInvoiceDataIsDisabled)
        return true;
    if (!tabMov || !tabConti || posizione.nrRiga < 0 || testo.isEmpty())
        return false;
    // The proposal begins with the account in brackets: "[account];...".
    const int fineConto = parametro.indexOf(QLatin1String("];"));
    const QString chiave = fineConto >= 0 ? testo + parametro.left(fineConto + 1) : testo;
    const RigaList fatture = GetListaFattureAperte();
    int trovata = -1;
    if (!fatture.GetNrRiga(903, chiave, trovata) || trovata < 0)
        if (!fatture.GetNrRiga(904, parametro, trovata) || trovata < 0)
            return false;
    TipoRiga riga;
    if (!tabMov->RigaGet(posizione.nrRiga, riga))
        return true;
    const TipoRiga& fattura = *fatture.at(trovata);
    const QString conto = fattura.CampoDatiGetString(2015);
    const QString descrizione = fattura.CampoDatiGetString(1012);
    const QString saldo = fattura.CampoDatiGetString(2034);
    riga.CampoDatiSet(1031, fattura.CampoDatiGetString(1031));

    // A cost-centre account goes to its cost-centre column without prefix.
    int colonna = 1350;
    QString valore = conto;
    if (conto.length() > 1) {
        const QChar prefisso = conto.at(0);
        colonna = prefisso == QLatin1Char(';') ? 1022
            : prefisso == QLatin1Char(',')     ? 1021
            : prefisso == QLatin1Char('.')     ? 1020
                                               : 1350;
        if (colonna != 1350)
            valore = conto.mid(1);
    }
    if (CStringNumero::ImportoGetSign(saldo) < 0) {
        // Still to be paid: an expense.
        riga.CampoDatiSet(1012, descrizione);
        riga.CampoDatiSet(1352, CStringNumero::ImportoSetSegnoPositivo(saldo));
    } else {
        // The payment of the invoice: an income, a negative entry on a cost centre.
        riga.CampoDatiSet(1012,
            ClientiFornitoriText(ClientiFornitoriText::TXT_DESCRIPTIONPREFIXFORPAYMENT, -1)
                .addArg(descrizione)
                .translate(GetCartella()->LangCurrent()));
        riga.CampoDatiSet(1351, saldo);
        if (colonna != 1350)
            valore.prepend(QLatin1Char('-'));
    }
    riga.CampoDatiSet(colonna, valore);
    GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabMov, posizione.nrRiga, riga);
    return true;
}
