/*
 * Turns one view of a table into LaTeX source, written line by line to a text stream.
 * Add_FileBegin opens the document, Add_Tabella adds a tabular and Add_FileEnd closes the
 * document, so they must run in that order on the same stream. The row and column range lives in
 * the inherited `param`, which Add_Tabella fills in itself where no selection limits it.
 */
#include "report/tabdati/convtolatex.h"

#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "system/cstringconversione.h"

#include <QTextStream>

#include <algorithm>

namespace {

// Qt::endl also flushes the stream, so each line is passed on as soon as it is written.
void line(QTextStream& out, const QString& text)
{
    out << text << Qt::endl;
}

} // namespace

ConvToLatex::ConvToLatex(const ConvertTo_Parametri& param)
    : ConverterToBase(param)
{
}

QString ConvToLatex::GetReturnMime()
{
    return QStringLiteral("application/x-tex");
}

bool ConvToLatex::Add_FileBegin(QTextStream& out, KivCartella*)
{
    line(out, QStringLiteral("\\documentclass{report}"));
    line(out, QStringLiteral("\\begin{document}"));
    return true;
}

bool ConvToLatex::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return false;
    if (!param.esportaComeDati)
        line(out, tabella->GetNameXML());
    ColonnaList colonne = tabella->GetVisteList().GetVista(vista);
    // Must come before the range is worked out: the column positions below count in the trimmed
    // list.
    if (param.soloColonneVisibili || param.selectionColumns)
        colonne.TogliColonneNonStampabili();
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const int nrRighe = righe ? righe->count() : 0;
    // A table of 5 rows gives 0 to 4; an empty one gives 0 to -1, which the test before the row
    // loop rejects.
    if (!param.selectionOnly) {
        param.selFirstRow = 0;
        param.selLastRow = nrRighe - 1;
    }
    if (!param.selectionOnly || !param.selectionColumns) {
        param.selFirstColumn = 0;
        param.selLastColumn = colonne.length() - 1;
    }
    const int primaColonna = param.selFirstColumn;
    const int ultimaColonna = param.selLastColumn;
    // Columns 2 to 4 give 3. With no columns the range is 0 to -1 and the count 0.
    const int nrColonne = ultimaColonna < primaColonna ? 0 : ultimaColonna - primaColonna + 1;

    QString spec;
    for (int i = 0; i < nrColonne; ++i)
        spec += QStringLiteral(" l ");
    line(out, QStringLiteral("\\begin{tabular}{") + spec + QLatin1Char('}'));
    if (param.conTitoliColonne) {
        QString titoli;
        for (int c = primaColonna; c <= ultimaColonna; ++c) {
            if (c > primaColonna)
                titoli += QStringLiteral(" & ");
            titoli += CStringConversione::StringToLatexText(
                colonne.GetColonnaAtPosition(c).GetNomeCampoXML());
        }
        line(out, titoli + QStringLiteral("\\\\"));
    }
    const int prima = param.selFirstRow;
    const int ultima = std::min(param.selLastRow, nrRighe - 1);
    // This also guards `righe`: when it is null, nrRighe is 0 and no start row passes.
    if (prima >= 0 && prima <= param.selLastRow && prima < nrRighe) {
        for (int r = prima; r <= ultima; ++r) {
            const TipoRiga* riga = righe->at(r);
            QString testo;
            for (int c = primaColonna; c <= ultimaColonna; ++c) {
                if (c > primaColonna)
                    testo += QStringLiteral(" & ");
                const TipoColonna colonna = colonne.GetColonnaAtPosition(c);
                // A null row still gives a line with all its separators, made from empty values.
                const QString valore
                    = riga ? riga->CampoDatiGetString(colonna.GetNrCampoDati()) : QString();
                testo += CStringConversione::StringToLatexText(
                    colonna.GetDefCampo().ConvertiPerOutputXML(valore, nullptr));
            }
            line(out, testo + QStringLiteral("\\\\"));
        }
    }
    line(out, QStringLiteral("\\end{tabular}"));
    return true;
}

bool ConvToLatex::Add_FileEnd(QTextStream& out)
{
    line(out, QStringLiteral("\\end{document}"));
    return true;
}
