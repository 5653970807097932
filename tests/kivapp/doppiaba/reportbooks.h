#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QStringList>

// A double-entry file for the accounting report: accounts 1000 and 2000
// under G1, 3000 and 4000 under G2, an empty separator row between them,
// both groups under TOT; the year 2026.
class ReportBooks : public JournalBooks
{
public:
    ReportBooks()
    {
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        conto(
            { { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1014, "G1" }, { 1024, "500" } });
        conto({ { 1011, "2000" }, { 1012, "Bank" }, { 1013, "1" }, { 1014, "G1" } });
        conto({ { 1010, "G1" }, { 1012, "Assets" }, { 1014, "TOT" } });
        conto({});
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" }, { 1014, "G2" } });
        conto({ { 1011, "4000" }, { 1012, "Other" }, { 1013, "4" }, { 1014, "G2" } });
        conto({ { 1010, "G2" }, { 1012, "Revenue" }, { 1014, "TOT" } });
        conto({ { 1010, "TOT" }, { 1012, "Total" } });
    }

    // Row ids of a result table: the account, else "=" and the group, else
    // the description, else "" for an empty row.
    static QStringList righe(KDTabDati* tabella)
    {
        QStringList out;
        if (!tabella)
            return { QStringLiteral("no table") };
        const RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < lista->count(); ++i) {
            const TipoRiga& r = *lista->at(i);
            if (!r.CampoDatiGetString(1011).isEmpty())
                out << r.CampoDatiGetString(1011);
            else if (!r.CampoDatiGetString(1010).isEmpty())
                out << QLatin1Char('=') + r.CampoDatiGetString(1010);
            else
                out << r.CampoDatiGetString(1012);
        }
        return out;
    }

    QStringList testiMessaggi() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    static ProspettoParam parametri(int tipoProspetto = 0)
    {
        ProspettoParam p;
        p.tipoProspetto = tipoProspetto;
        p.paramContiPeriodo.tipoSuddivisione = 0;
        return p;
    }
};
