#include "report/tabdati/convtolatex.h"

#include "base/document/kivcartella.h"
#include "base/export/convertertotxt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "report/outputs/latexplainvisitor.h"

#include <QTextStream>

#include <algorithm>

using Report::LatexPlainVisitor;

ConvToLatex::ConvToLatex(const ConvertTo_Parametri& param)
    : ConverterToBase(param)
{
}

bool ConvToLatex::Add_FileBegin(QTextStream& out, KivCartella* cartella)
{
    out << "\\documentclass{article}\n"
           "\\usepackage[utf8]{inputenc}\n"
           "\\usepackage{longtable}\n";
    if (cartella && !cartella->GetDatiBase().intestazione1.isEmpty())
        out << "\\title{" << LatexPlainVisitor::Escape(cartella->GetDatiBase().intestazione1)
            << "}\n";
    out << "\\begin{document}\n";
    return true;
}

bool ConvToLatex::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return false;
    const KivCartella* cartella = tabella->GetCartella();
    const LangModule* language = cartella ? cartella->LangCurrent() : nullptr;
    const QList<TipoColonna> colonne
        = ConverterToTxt::ColonneEsportate(param, tabella->GetVisteList().GetVista(vista));
    if (colonne.isEmpty())
        return true;
    out << "\\section*{" << LatexPlainVisitor::Escape(tabella->GetHeader()) << "}\n";
    QString spec;
    for (const TipoColonna& colonna : colonne)
        spec += colonna.GetDefCampo().IsNumeric() ? QLatin1Char('r') : QLatin1Char('l');
    out << "\\begin{longtable}{" << spec << "}\n";
    const auto writeLine = [&out](const QStringList& cells) {
        QStringList escaped;
        for (const QString& cell : cells)
            escaped << LatexPlainVisitor::Escape(cell);
        out << escaped.join(QStringLiteral(" & ")) << " \\\\\n";
    };
    if (param.conTitoliColonne) {
        QStringList titoli;
        for (const TipoColonna& colonna : colonne)
            titoli << colonna.GetIntestazione1();
        writeLine(titoli);
        out << "\\hline\n";
    }
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    int prima = 0;
    int ultima = righe->count() - 1;
    if (param.selectionOnly) {
        prima = std::max(0, param.selFirstRow);
        ultima = std::min(ultima, param.selLastRow);
    }
    for (int r = prima; r <= ultima; ++r) {
        QStringList celle;
        for (const TipoColonna& colonna : colonne) {
            const QString valore = righe->at(r)->CampoDatiGetString(colonna.GetNrCampoDati());
            celle << (valore.isEmpty() ? valore
                                       : colonna.GetDefCampo().ConvertiPerOutput(
                                           valore, colonna.GetFormato(), language));
        }
        writeLine(celle);
    }
    out << "\\end{longtable}\n";
    return out.status() == QTextStream::Ok;
}

bool ConvToLatex::Add_FileEnd(QTextStream& out)
{
    out << "\\end{document}\n";
    return out.status() == QTextStream::Ok;
}
