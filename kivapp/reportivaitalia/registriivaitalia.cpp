/*
 * Reads the register names out of the VAT journal and builds the titles and period texts that the
 * printed sections carry. The texts are made from the settings' period at the moment of the call,
 * so while Stampa walks through months or quarters the same calls give the block being printed.
 */
#include "kivapp/reportivaitalia/registriivaitalia.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "system/cperiod.h"

#include <QSet>

RegistriIvaItalia::RegistriIvaItalia(ContBase* contabilita,
    QSharedPointer<DatiContribuente> datiContribuente, ReportIvaItalia_Parametri& parametri)
    : ReportIvaItalia(contabilita, datiContribuente, parametri)
{
}

RegistriIvaItalia::~RegistriIvaItalia() = default;

QStringList RegistriIvaItalia::GetListaRegistri() const
{
    // There is no table until the journal has been calculated; the list is then empty rather than
    // an error.
    KDTabDati* tabella = elencoRegistrazioni.tabella;
    if (!tabella)
        return QStringList();
    // The set drops the repeats, since a register name stands on each of its journal rows. Rows of
    // the whole journal count here, whatever the printed period, so StampaContenuto also counts
    // the rows of the period.
    QSet<QString> registri;
    for (const auto& riga : tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe) {
        const QString registro = riga->CampoDatiGetString(ElencoRegistrazioniIvaItalia::Registro);
        if (!registro.isEmpty())
            registri.insert(registro);
    }
    return registri.values();
}

QString RegistriIvaItalia::GetTitoloRegistro(QString registro, bool annuale) const
{
    // Both pointers are set in each branch that reaches the end; an unknown name returns before
    // they are read.
    const char* prefisso = nullptr;
    const char* suffisso = nullptr;
    if (registro == QLatin1String(REGISTRO_VENDITE)) {
        prefisso = "REGISTRO DELLE VENDITE ";
        suffisso = " - (Art. 23 D.p.r. 633/1972)";
    } else if (registro == QLatin1String(REGISTRO_CORRISPETTIVI)) {
        prefisso = "REGISTRO DEI CORRISPETTIVI ";
        suffisso = " - (Art. 24 D.p.r. 633/1972)";
    } else if (registro == QLatin1String(REGISTRO_ACQUISTI)) {
        prefisso = "REGISTRO DEGLI ACQUISTI ";
        suffisso = " - (Art. 25 D.p.r. 633/1972)";
    } else if (registro == QLatin1String(REGISTRO_LIQUIDAZIONI)) {
        // Only the settlement has two titles; for the other registers annuale changes nothing.
        prefisso = annuale ? "LIQUIDAZIONE ANNUALE IVA " : "LIQUIDAZIONE PERIODICA IVA ";
        suffisso = " - (Art. 27 D.p.r. 633/1972)";
    } else {
        return QString();
    }
    return QLatin1String(prefisso) + GetStringaPeriodo() + QLatin1String(suffisso);
}

QString RegistriIvaItalia::GetStringaPeriodo() const
{
    const CPeriod periodo(
        parametri.periodo.csPeriodo_DataInizio, parametri.periodo.csPeriodo_DataFine);
    const LangModule* lingua = contabilita && contabilita->GetCartella()
        ? contabilita->GetCartella()->LangCurrent()
        : nullptr;
    return QStringLiteral(" (") + periodo.CreaString_PeriodoEsatto(false, lingua)
        + QLatin1Char(')');
}
