/*
 * Decides which source rows stay visible by running each through a list of filter steps.
 * SetFiltroDati replaces the list and invalidates the filter, upon which the base class asks
 * filterAcceptsRow again. The texts within a step are alternatives, while the steps themselves
 * must all agree. A negative column makes a "contains" show step look at the whole row.
 */
#include "devtools/analizzadatiproxymodel.h"

namespace {

bool matches(qint32 confronto, const QString& cell, const QString& text)
{
    switch (confronto) {
    case OperazioneFiltroDati::Uguale:
        return QString::compare(cell, text, Qt::CaseInsensitive) == 0;
    case OperazioneFiltroDati::IniziaPer:
        return cell.startsWith(text, Qt::CaseInsensitive);
    case OperazioneFiltroDati::Contiene:
        return cell.indexOf(text, 0, Qt::CaseInsensitive) != -1;
    // An unknown comparison matches nothing: a show step then rejects the row, a hide step lets it
    // pass.
    default:
        return false;
    }
}

// An empty list of texts matches nothing either.
bool anyMatches(qint32 confronto, const QString& cell, const QStringList& texts)
{
    for (const QString& text : texts) {
        if (matches(confronto, cell, text))
            return true;
    }
    return false;
}

} // namespace

AnalizzaDatiProxyModel::AnalizzaDatiProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void AnalizzaDatiProxyModel::SetFiltroDati(QList<OperazioneFiltroDati> filtro)
{
    filtroDati = std::move(filtro);
    invalidateFilter();
}

bool AnalizzaDatiProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (filtroDati.isEmpty() || !source)
        return true;
    for (const OperazioneFiltroDati& step : filtroDati) {
        QString cell;
        QStringList values;
        if (step.colonna >= 0) {
            cell = source->index(sourceRow, step.colonna, sourceParent).data().toString();
            values.append(cell);
        } else {
            const int columns = source->columnCount(sourceParent);
            for (int column = 0; column < columns; ++column)
                values.append(source->index(sourceRow, column, sourceParent).data().toString());
        }
        // A step whose type is neither show nor hide leaves the row in.
        bool passes = true;
        if (step.tipo == OperazioneFiltroDati::Visualizza) {
            if (step.confronto == OperazioneFiltroDati::Contiene) {
                passes = false;
                // One matching value is enough: for the text "rom", a row holding "12" and "Roma"
                // passes through its second cell.
                for (const QString& value : qAsConst(values)) {
                    if (anyMatches(step.confronto, value, step.testi)) {
                        passes = true;
                        break;
                    }
                }
            } else {
                passes = anyMatches(step.confronto, cell, step.testi);
            }
        } else if (step.tipo == OperazioneFiltroDati::Nascondi) {
            passes = !anyMatches(step.confronto, cell, step.testi);
        }
        if (!passes)
            return false;
    }
    return true;
}
