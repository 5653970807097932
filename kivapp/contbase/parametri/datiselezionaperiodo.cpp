/*
 * Sets up a period record, lists its stored fields and fills it from a map of text values. The
 * constructor starts from the defaults, and ConvertFrom_Map then changes only what the map names.
 * The chosen flag is worked out last, from the dates the record holds by then.
 */
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include "base/document/parametridlgfields.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

namespace {
// The transactions' Date column.
constexpr int ncdDataTransazioni = 1010;
} // namespace

DatiSelezionaPeriodo::DatiSelezionaPeriodo()
{
    InitValues();
}

void DatiSelezionaPeriodo::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("DatiSelezionaPeriodo");
    c.field(intFrequency, 0, "intFrequency");
    // Shows again once a period is chosen.
    c.kept(csPeriodID, "csPeriodID");
    c.field(csPeriodo_DataFine, QString(), "csPeriodo_DataFine", 21);
    c.field(csPeriodo_DataInizio, QString(), "csPeriodo_DataInizio", 20);
    c.field(ncdCampoPerSort, ncdDataTransazioni, "ncdCampoPerSort", 23);
    c.field(periodoSpecificato, false, "periodoSpecificato", 22);
    ParametriDlgXML::declareFields(c);
}

void DatiSelezionaPeriodo::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ParametriDlgXML::ConvertFrom_Map(valori);
    const auto data = [&valori](const char* chiave, QString& campo) {
        const auto it = valori.constFind(QLatin1String(chiave));
        if (it == valori.constEnd())
            return false;
        // An empty value counts as given but leaves the date already held untouched.
        if (it.value().isEmpty())
            return true;
        // Read whole, every part written: the plain conversion completes
        // "2024-02" or "2024-02-30x" to another day. A date that is none is
        // left out and named.
        QString letta;
        if (CStringNumero::ReadTypedDate(it.value(), letta, QStringLiteral("yyyy-mm-dd"), true)
            && CDate::TestaData(letta))
            campo = letta;
        else if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_DATAINESATTA, -1), it.value(),
                static_cast<KivCartella*>(nullptr));
        // A rejected date also counts as given, so period_all is not looked at in that case.
        return true;
    };
    const bool inizio = data("period_begin", csPeriodo_DataInizio);
    const bool fine = data("period_end", csPeriodo_DataFine);
    if (!inizio && !fine) {
        // Only the presence of the key matters, not its value, and the dates stay in their fields.
        if (valori.contains(QStringLiteral("period_all")))
            periodoSpecificato = false;
        return;
    }
    // Dates held from before count too: with only period_end in the map, an earlier start remains
    // part of the period.
    periodoSpecificato = !csPeriodo_DataInizio.isEmpty() || !csPeriodo_DataFine.isEmpty();
}
