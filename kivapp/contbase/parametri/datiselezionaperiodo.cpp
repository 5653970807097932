#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include "base/document/parametridlgfields.h"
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
        if (!it.value().isEmpty())
            campo = CStringNumero::ConvIntDateYMDToSNum(it.value());
        return true;
    };
    const bool inizio = data("period_begin", csPeriodo_DataInizio);
    const bool fine = data("period_end", csPeriodo_DataFine);
    if (!inizio && !fine) {
        if (valori.contains(QStringLiteral("period_all")))
            periodoSpecificato = false;
        return;
    }
    periodoSpecificato = !csPeriodo_DataInizio.isEmpty() || !csPeriodo_DataFine.isEmpty();
}
