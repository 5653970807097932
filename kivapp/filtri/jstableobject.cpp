#include "kivapp/filtri/jstableobject.h"

#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cdate.h"
#include "system/cstringconversione.h"
#include "system/ctime.h"

#include <QList>

namespace {

// The named columns that exist, each once, or the whole field list.
QList<TipoColonna> chosenColumns(KDTabDati* table, const QStringList& names)
{
    const ColonnaList& campi = table->GetVisteList().GetListaCampi();
    QList<TipoColonna> colonne;
    if (names.isEmpty()) {
        for (int i = 0; i < campi.length(); ++i)
            colonne.append(campi.GetColonnaAtPosition(i));
        return colonne;
    }
    QList<int> presi;
    for (const QString& nome : names) {
        int ncd = 0;
        if (!campi.NomeCampoXMLGetNcd(nome, ncd, false) || presi.contains(ncd))
            continue;
        presi.append(ncd);
        colonne.append(campi.GetColonnaByNcd(ncd));
    }
    return colonne;
}

// Cells as other programs read them: dates and times in ISO form, every
// other value in its internal text.
QString exchangeValue(const TipoRiga& riga, const TipoColonna& colonna)
{
    const QString testo = riga.CampoDatiGetString(colonna.GetNrCampoDati());
    switch (colonna.GetDefCampo().tipo) {
    case TVC_DATA:
        return CDate::ToIsoDate(testo);
    case TVC_ORA:
        return CTime::ToIsoTime(testo);
    default:
        return testo;
    }
}

} // namespace

namespace JsScripts {

QString JsTableObject::tableToLatex(
    KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows)
{
    if (!table || !table->ContainsListId(listId))
        return QString();
    const QList<TipoColonna> colonne = chosenColumns(table, columns);
    QString testo = QStringLiteral("\\begin{tabular}{");
    QStringList celle;
    for (const TipoColonna& colonna : colonne) {
        testo += QLatin1String(" l ");
        celle.append(CStringConversione::StringToLatexText(colonna.GetNomeCampoXML()));
    }
    testo += QLatin1String("}\n");
    testo += celle.join(QLatin1String(" & ")) + QLatin1String("\\\\\n");
    const RigaList& righe = *table->GetRigheMap(listId);
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& riga = *righe.at(i);
        if (skipEmptyRows && riga.IsRigaVuota())
            continue;
        celle.clear();
        for (const TipoColonna& colonna : colonne)
            celle.append(CStringConversione::StringToLatexText(exchangeValue(riga, colonna)));
        testo += celle.join(QLatin1String(" & ")) + QLatin1String("\\\\\n");
    }
    testo += QLatin1String("\\end{tabular}\n");
    return testo;
}

QString JsTableObject::tableToLatex(
    KDTabDati* table, const QStringList& columns, bool skipEmptyRows)
{
    return tableToLatex(table, KDTabDati::ListaBase, columns, skipEmptyRows);
}

} // namespace JsScripts
