/*
 * Writes a table as separated text, with quoted fields and a line per row. Add_Tabella settles the
 * columns and the row range, collects the lines in memory, finds how many fields are in use and
 * then writes them. Collecting comes first because the field count depends on every line. The file
 * type decides both the separator and the way values are converted.
 */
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

QString ConverterToTxt::Quote(const QString& value, QChar separator)
{
    // Line breaks need quotes too, or a reader would end the row inside the value. With a comma as
    // separator, a,"b" becomes "a,""b""".
    if (!value.contains(separator) && !value.contains(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool ConverterToTxt::Add_Tabella_Header(QTextStream& out, KDTabDati* tabella)
{
    if (!tabella)
        return false;
    // Ends with a bare line feed, unlike the table's lines, which end with CR and LF.
    out << tabella->GetNameXML() << '\n';
    return true;
}

QString ConverterToTxt::GetReturnMime()
{
    return QStringLiteral("text/plain");
}

bool ConverterToTxt::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return false;
    ColonnaList colonne = tabella->GetVisteList().GetVista(vista);
    const bool selezioneColonne = param.selectionOnly && param.selectionColumns;
    // Must precede the use of the selected column numbers, which index the list that remains after
    // this removal.
    if (param.soloColonneVisibili || selezioneColonne)
        colonne.TogliColonneNonStampabili();
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const int nrRighe = righe ? righe->count() : 0;
    const int prima = param.selectionOnly ? param.selFirstRow : 0;
    // Capped at the last existing row. Without a row list the count is 0, so this is at most -1
    // and no rows are written.
    const int ultima = param.selectionOnly ? std::min(param.selLastRow, nrRighe - 1) : nrRighe - 1;
    const int primaColonna = selezioneColonne ? param.selFirstColumn : 0;
    const int ultimaColonna = selezioneColonne ? param.selLastColumn : colonne.length() - 1;

    QList<QStringList> linee;
    if (param.conTitoliColonne) {
        QStringList nomi;
        for (int c = primaColonna; c <= ultimaColonna; ++c)
            nomi << colonne.GetColonnaAtPosition(c).GetNomeCampoXML();
        linee << nomi;
    }
    // A range that begins before the first row writes no rows.
    for (int r = prima; prima >= 0 && r <= ultima; ++r) {
        const TipoRiga* riga = righe->at(r);
        QStringList valori;
        for (int c = primaColonna; c <= ultimaColonna; ++c) {
            const TipoColonna colonna = colonne.GetColonnaAtPosition(c);
            // A missing row still gives a line, made of empty values.
            const QString valore
                = riga ? riga->CampoDatiGetString(colonna.GetNrCampoDati()) : QString();
            if (valore.isEmpty())
                valori << QString();
            else if (fileType == 1)
                valori << colonna.GetDefCampo().ConvertiPerOutputXML(valore, nullptr);
            else
                valori << colonna.GetDefCampo().ConvertiPerInputDati(valore, nullptr);
        }
        linee << valori;
    }
    // Every line has as many fields as the longest one that holds a value.
    int campi = 0;
    for (const QStringList& linea : qAsConst(linee)) {
        // Searches from the end and stops at campi, as shorter lines change nothing. With A, B,
        // empty and 1, empty, empty the result is 2, so the third field is dropped from both
        // lines. Column titles count as values.
        for (int i = linea.size(); i > campi; --i) {
            if (!linea.at(i - 1).isEmpty()) {
                campi = i;
                break;
            }
        }
    }
    if (!param.esportaComeDati)
        Add_Tabella_Header(out, tabella);
    const QChar separator = DefStrutDatiExport::GetCharSeparator(fileType);
    for (const QStringList& linea : qAsConst(linee)) {
        for (int i = 0; i < campi; ++i) {
            if (i > 0)
                out << separator;
            out << Quote(linea.value(i), separator);
        }
        out << "\r\n";
    }
    // No further line feed after the last line: read back, it would be an
    // empty row of its own.
    return true;
}
