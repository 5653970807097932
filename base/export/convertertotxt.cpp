#include "base/export/convertertotxt.h"

#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "system/langmodule.h"

#include <QTextStream>

#include <algorithm>

ConverterToTxt::ConverterToTxt(const ConvertTo_Parametri& param, int fileType)
    : ConverterToBase(param)
    , fileType(fileType)
{
}

QList<TipoColonna> ConverterToTxt::ColonneEsportate(
    const ConvertTo_Parametri& param, const ColonnaList& vista)
{
    ColonnaList colonne = vista;
    if (param.soloColonneVisibili || (param.selectionOnly && param.selectionColumns))
        colonne.TogliColonneNonVisibili();
    int prima = 0;
    int ultima = colonne.length() - 1;
    if (param.selectionOnly && param.selectionColumns) {
        prima = std::max(0, param.selFirstColumn);
        ultima = std::min(ultima, param.selLastColumn);
    }
    QList<TipoColonna> esportate;
    for (int i = prima; i <= ultima; ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        if (colonna.GetNrCampoDati() > 0)
            esportate.append(colonna);
    }
    return esportate;
}

QString ConverterToTxt::Quote(const QString& value, QChar separator)
{
    if (!value.contains(separator) && !value.contains(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool ConverterToTxt::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return false;
    const KivCartella* cartella = tabella->GetCartella();
    const LangModule* language = cartella ? cartella->LangCurrent() : nullptr;
    const QChar separator = DefStrutDatiExport::GetCharSeparator(fileType);
    const QList<TipoColonna> colonne
        = ColonneEsportate(param, tabella->GetVisteList().GetVista(vista));
    const auto writeLine = [&out, separator](const QStringList& fields) {
        for (int i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out << separator;
            out << Quote(fields.at(i), separator);
        }
        out << '\n';
    };
    if (param.conTitoliColonne) {
        QStringList nomi;
        for (const TipoColonna& colonna : colonne)
            nomi << colonna.GetNomeCampoXML();
        writeLine(nomi);
    }
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    int prima = 0;
    int ultima = righe->count() - 1;
    if (param.selectionOnly) {
        prima = std::max(0, param.selFirstRow);
        ultima = std::min(ultima, param.selLastRow);
    }
    for (int r = prima; r <= ultima; ++r) {
        const TipoRiga* riga = righe->at(r);
        QStringList valori;
        for (const TipoColonna& colonna : colonne) {
            const QString valore = riga->CampoDatiGetString(colonna.GetNrCampoDati());
            // Values as data keep the internal form, which the import takes back.
            valori << (param.esportaComeDati || valore.isEmpty()
                    ? valore
                    : colonna.GetDefCampo().ConvertiPerOutput(
                        valore, colonna.GetFormato(), language));
        }
        writeLine(valori);
    }
    return out.status() == QTextStream::Ok;
}
