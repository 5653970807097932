// Grouping the shown rows and copying the filtered table.
#include "devtools/analizzadatiproxymodel.h"
#include "devtools/dlganalizzadati.h"
#include "system/cstringconversione.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSet>
#include <QTableView>

namespace {

QString rtfCell(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const ushort unit = ch.unicode();
        if (ch == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        // Braces are escaped too: a bare one would open or close a group
        // and break the copied table.
        else if (ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            escaped += QLatin1Char('\\') + ch;
        else if (unit >= 1 && unit <= 255)
            escaped += ch;
        else
            escaped += QStringLiteral("\\u") + QString::number(unit) + QLatin1Char('?');
    }
    return escaped;
}

} // namespace

void DlgAnalizzaDati::on_btnRaggruppa_clicked()
{
    if (raggruppato || !hasCurrentCell())
        return;
    raggruppato = true;
    ApplicaFiltro();
    QSet<int> columns;
    const QModelIndexList selected = tableView->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        columns.insert(index.column());
    const QList<int> colonne(columns.begin(), columns.end());
    RaggruppaDati(tableView->model(), colonne);
    tableView->setModel(&modelloRaggruppato);
    if (!colonne.isEmpty())
        tableView->sortByColumn(colonne.first(), Qt::AscendingOrder);
}

void DlgAnalizzaDati::RaggruppaDati(QAbstractItemModel* model, QList<int> colonne)
{
    if (!model)
        return;
    const int columns = model->columnCount();
    for (int column : qAsConst(colonne)) {
        if (column < 0 || column >= columns)
            return;
    }
    modelloRaggruppato.removeRows(0, modelloRaggruppato.rowCount());
    colonneRaggruppate = colonne;
    QVector<QSet<QString>> seen(colonne.size());
    const int groupedColumns = modelloRaggruppato.columnCount();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int n = 0; n < colonne.size(); ++n) {
            const QString text = model->index(row, colonne.at(n)).data().toString();
            if (seen[n].contains(text))
                continue;
            seen[n].insert(text);
            // The row stands for one value of one grouped column; the other
            // grouped columns show "*" like the columns not grouped.
            QList<QStandardItem*> items;
            for (int column = 0; column < qMax(groupedColumns, columns); ++column)
                items.append(
                    new QStandardItem(column == colonne.at(n) ? text : QStringLiteral("*")));
            modelloRaggruppato.appendRow(items);
        }
    }
}

void DlgAnalizzaDati::on_btnEspandi_clicked()
{
    showFiltered();
    ApplicaFiltro();
}

void DlgAnalizzaDati::on_btnEspandiTutti_clicked()
{
    on_btnEspandi_clicked();
}

void DlgAnalizzaDati::on_contextMenu_copy()
{
    QStringList texts;
    const QAbstractItemModel* model = tableView->model();
    const QModelIndexList selected = tableView->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        texts.append(model->data(index, Qt::DisplayRole).toString());
    QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('\n')), QClipboard::Clipboard);
}

void DlgAnalizzaDati::on_btnCopyToClipboard_clicked()
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("kivAppName"), QCoreApplication::applicationName().toLatin1());
    data->setData(
        QStringLiteral("kivAppPid"), QByteArray::number(QCoreApplication::applicationPid()));
    data->setData(
        QStringLiteral("kivTableId"), QByteArray::number(reinterpret_cast<quintptr>(this)));

    const int columns = proxyModel->columnCount();
    const int rows = proxyModel->rowCount();
    QString text;
    QString html = QStringLiteral("<html><body><table>");
    QString rtf;
    for (int row = -1; row < rows; ++row) {
        html += QStringLiteral("<tr>");
        rtf += QStringLiteral("\\trowd \n");
        for (int column = 0; column < columns; ++column) {
            const QString cell = row < 0
                ? proxyModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                : proxyModel->index(row, column).data(Qt::DisplayRole).toString();
            if (column > 0)
                text += QLatin1Char('\t');
            if (cell.contains(QLatin1Char('\n')))
                text += QLatin1Char('"') + cell + QLatin1Char('"');
            else
                text += cell;
            html += QStringLiteral("<td>") + CStringConversione::StringToHTMLText(cell, false)
                + QStringLiteral("</td>");
            rtf += QStringLiteral("\\intbl ");
            if (!cell.isEmpty())
                rtf += rtfCell(cell) + QLatin1Char(' ');
            rtf += QStringLiteral("\\cell \n");
        }
        text += QLatin1Char('\n');
        html += QStringLiteral("</tr>");
        rtf += QStringLiteral("\\row \n");
    }
    if (!text.isEmpty())
        text.chop(1);
    html += QStringLiteral("</table></body></html>");
    data->setText(text);
    data->setHtml(html);
    data->setData(QStringLiteral("text/rtf"), rtf.toLatin1());
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}
