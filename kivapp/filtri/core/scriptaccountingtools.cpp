#include "kivapp/filtri/core/scriptaccountingtools.h"

#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/core/scriptdocumentaccess.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"

#include "system/scriptwatchdogpause.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

ContBase* accounting(KivCartella* document)
{
    return document ? qobject_cast<ContBase*>(document->GetKivAction()) : nullptr;
}

// A zero amount reads as no value.
QString amountText(const QString& text)
{
    return text.isEmpty() || CDecimal(text).IsZero() ? QString() : text;
}

// The open book of that whole path in any letter case, with a reference for
// the caller. The manager's looser pass would also take any book whose path
// holds this one, such as a backup copy kept under a folder named after it.
KivCartella* openInAnyCase(KivCartMgr* mgr, const QString& percorso)
{
    for (KivCartella* cartella : mgr->GetListaCartelle()) {
        const QString nome = cartella->GetNomeFile();
        if (!nome.isEmpty()
            && QString::compare(QDir::cleanPath(QFileInfo(nome).absoluteFilePath()), percorso,
                   Qt::CaseInsensitive)
                == 0) {
            cartella->ReferenceAdd();
            return cartella;
        }
    }
    return nullptr;
}

// The previous year of one file with a reference for the caller, or null.
KivCartella* previousOf(KivCartella* document)
{
    ContBase* engine = accounting(document);
    KivCartMgr* mgr = ToolMgr::cartMgr;
    if (!engine || !mgr)
        return nullptr;
    const QString& nome = engine->datiBaseConta.NomeFileAnnoPrecedente;
    if (nome.isEmpty())
        return nullptr;
    // Looked for under the name the engine opens: a relative name taken
    // against this file's folder. Bare, the exact look-up would resolve it
    // against the program's working folder, and a looser one would take
    // another company's book of the same name in another folder.
    const QString percorso = QDir::cleanPath(document->absoluteFilePath(nome));
    // By the complete name, then by the same name in another letter case.
    // The user opened it, so it is theirs to read, password or not. A book is
    // not its own previous year: its figures would pass for last year's.
    KivCartella* aperto = mgr->TrovaCartellaDaNomeFile(percorso, false);
    if (!aperto)
        aperto = openInAnyCase(mgr, percorso);
    if (aperto) {
        if (aperto != document)
            return aperto;
        ScriptDocumentAccess::releaseReference(aperto);
        return nullptr;
    }
    // The engine opens it, asking for its password where it has one of its
    // own (nobody to answer means no), and keeps it open with its other
    // previous years.
    const ScriptWatchdogPause scriptTimeStands;
    KivCartella* precedente = engine->GetCartAnnoPrec(false, true);
    if (precedente)
        precedente->ReferenceAdd();
    return precedente;
}

} // namespace

QString ScriptAccountingTools::startPeriod(KivCartella* document, const QString& period)
{
    ContBase* engine = accounting(document);
    return engine ? CDate::ToIsoDate(engine->StartPeriod(period)) : QString();
}

QString ScriptAccountingTools::endPeriod(KivCartella* document, const QString& period)
{
    ContBase* engine = accounting(document);
    return engine ? CDate::ToIsoDate(engine->EndPeriod(period)) : QString();
}

KivCartella* ScriptAccountingTools::previousYear(KivCartella* document, int years)
{
    if (years <= 0 || !document)
        return nullptr;
    QSet<KivCartella*> visti { document };
    KivCartella* corrente = document;
    corrente->ReferenceAdd();
    for (int i = 0; i < years; ++i) {
        KivCartella* precedente = previousOf(corrente);
        ScriptDocumentAccess::releaseReference(corrente);
        if (!precedente)
            return nullptr;
        if (visti.contains(precedente)) {
            ScriptDocumentAccess::releaseReference(precedente);
            return nullptr;
        }
        visti.insert(precedente);
        corrente = precedente;
    }
    return corrente;
}

bool ScriptAccountingTools::exchangeRate(
    KivCartella* document, const QString& currency, const QString& date, QString& rate)
{
    rate.clear();
    ContBase* engine = accounting(document);
    ContDoppia* doppia = engine ? engine->GetContDoppia() : nullptr;
    if (!doppia || !doppia->datiBaseConta.ConMultidivisa)
        return false;
    TipoRiga riga;
    if (!doppia->Cambio_Storico_TrovaRiga(currency, date, riga))
        return false;
    const CArrotonda arrotonda(12, document->GetDatiBase().GetArrotondaImporto().roundType());
    return StoricoCambi::Cambio_CambiaInDivisaBase(arrotonda, riga, QStringLiteral("1"), rate);
}

QVariantMap ScriptAccountingTools::vatAmountsCalc(KivCartella* document, const QString& vatCode,
    const QString& amount, const QString& percentNonDeductible)
{
    QVariantMap result;
    ContBase* engine = accounting(document);
    if (!engine || !engine->datiBaseConta.ConIva)
        return result;
    TipoMovCalcIva calcolo(engine);
    const QString importo
        = amount.isEmpty() ? QString() : CDecimal(amount).GetAsQString(calcolo.arrotondaImporti);
    const CArrotonda dueDecimali(2, calcolo.arrotondaImporti.roundType());
    const QString percentuale = amountText(percentNonDeductible.isEmpty()
            ? QString()
            : CDecimal(percentNonDeductible).GetAsQString(dueDecimali));
    if (!calcolo.LeggiValoriDaTabCodIva(vatCode))
        return result;
    calcolo.csPercNonDeducibile = percentuale;
    if (!calcolo.CalcolaImportiIva_Calcola(importo))
        return result;
    QString imponibile = amountText(calcolo.csImponibile);
    if (imponibile.startsWith(QLatin1Char('-')))
        imponibile.remove(0, 1);
    if (calcolo.segnoNegativoIva && !imponibile.isEmpty())
        imponibile.prepend(QLatin1Char('-'));
    result.insert(QStringLiteral("vatAmount"), amountText(calcolo.csImportoIva));
    result.insert(QStringLiteral("vatTaxable"), imponibile);
    result.insert(QStringLiteral("vatRate"), amountText(calcolo.csPercIva));
    result.insert(QStringLiteral("vatNotDeductible"), amountText(calcolo.csImportoIvaIndetraibile));
    result.insert(QStringLiteral("vatPosted"), amountText(calcolo.csImportoIvaContabilizzata));
    result.insert(QStringLiteral("vatAccount"), calcolo.csContoIva);
    return result;
}
