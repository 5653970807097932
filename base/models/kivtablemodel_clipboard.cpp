// Copying cells of the table model to the system clipboard, and pasting
// cells from it, in the forms of this program and of other programs.
#include "base/models/kivtablemodel.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "system/cdate.h"
#include "system/cstringconversione.h"
#include "system/ctime.h"
#include "system/languagedll.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <memory>

namespace {

const QString AppNameFormat = QStringLiteral("kivAppName");
const QString AppPidFormat = QStringLiteral("kivAppPid");
const QString TableIdFormat = QStringLiteral("kivTableId");
const QString FullColumnsFormat = QStringLiteral("FullColumns");
const QString InternalFormat = QStringLiteral("kivaraInternal");

bool isAmount(const TipoColonna& column)
{
    return column.GetDefCampo().tipo == TVC_IMPORTO;
}

// Backslash and braces escaped; code units above Latin-1 (and NUL) as
// signed 16-bit "\u" words.
QString rtfText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const ushort unit = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            out += QLatin1Char('\\');
        if (unit >= 1 && unit <= 255)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(unit));
    }
    return out;
}

// The text of an identification format, up to its first zero byte.
QString idText(const QMimeData* data, const QString& format)
{
    QByteArray bytes = data->data(format);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(bytes);
}

// Every element `tag` ("tr", "td") of `html` from `from` to `to`: the content
// between the end of its opening tag and the next closing tag, matched
// without regard to case. Each search starts where the last one ended, so the
// text is read once whatever its shape.
QStringList elementContents(const QString& html, int from, int to, const QString& tag)
{
    QStringList out;
    const QString open = QLatin1Char('<') + tag;
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    int pos = from;
    while (pos < to) {
        const int start = html.indexOf(open, pos, Qt::CaseInsensitive);
        if (start < 0 || start >= to)
            break;
        const int gt = html.indexOf(QLatin1Char('>'), start + open.size());
        if (gt < 0 || gt >= to)
            break;
        const int end = html.indexOf(close, gt + 1, Qt::CaseInsensitive);
        if (end < 0 || end + close.size() > to)
            break;
        out.append(html.mid(gt + 1, end - gt - 1));
        pos = end + close.size();
    }
    return out;
}

// The quote that closes the quoted cell opened at `open`: one not doubled
// and followed by a tab, a line feed or the end of the text; -1 for none.
// It lies before the next tab (`limit`), so the search never reads further.
int closingQuote(const QString& text, int open, int limit)
{
    for (int j = open + 1; j < limit; ++j) {
        if (text.at(j) != QLatin1Char('"'))
            continue;
        if (j + 1 == text.size() || text.at(j + 1) == QLatin1Char('\t')
            || text.at(j + 1) == QLatin1Char('\n'))
            return j;
        if (text.at(j + 1) == QLatin1Char('"'))
            ++j;
    }
    return -1;
}

QStringList cellsOf(const QString& html, int from, int to)
{
    QStringList cells = elementContents(html, from, to, QStringLiteral("td"));
    for (QString& cell : cells)
        cell = CStringConversione::HtmlToPlainString(cell);
    return cells;
}

} // namespace

void KivTableModel::copyToClipboard(int rowFrom, int rowTo, int colFrom, int colTo)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(AppNameFormat, QCoreApplication::applicationName().toLatin1());
    mime->setData(AppPidFormat, QByteArray::number(QCoreApplication::applicationPid()));
    mime->setData(TableIdFormat, QByteArray::number(clipboardId));

    const bool fullColumns = getNextVisibleRowIndexInVista(-1) >= rowFrom
        && getNextVisibleRowIndexInVista(-1) >= 0 && getLastVisibleRow() <= rowTo;
    if (fullColumns)
        mime->setData(FullColumnsFormat, QByteArray("1"));

    QString internal;
    QString plain;
    QString html;
    QString rtf;
    QJsonArray json;
    const int rows = tableRowCount();
    for (int r = rowFrom; r <= rowTo; ++r) {
        if (fullColumns && r >= rows)
            continue;
        const TipoRiga* riga = rowAt(r);
        internal += QLatin1String("<tr>");
        html += QLatin1String("<tr>");
        rtf += QLatin1String("\\trowd \n");
        QJsonObject object;
        object.insert(QStringLiteral("_id"), riga ? riga->nrUnico : 0);
        bool first = true;
        for (int c = colFrom; c <= colTo; ++c) {
            const TipoColonna column = vista.GetColonnaAtPosition(c);
            if (!column.IsValid() || !column.IsVisible())
                continue;
            const QModelIndex cell = index(r, c);
            const QString display = data(cell, Qt::DisplayRole).toString();
            const QFont font = data(cell, Qt::FontRole).value<QFont>();
            const QString editor = data(cell, Qt::EditRole).toString();
            const bool amount = isAmount(column);
            const bool bold = font.weight() >= 58;
            const bool italic = font.style() != QFont::StyleNormal;

            internal += QStringLiteral("<td x:%1>").arg(column.GetNrCampoDati())
                + CStringConversione::StringToHTMLText(editor, amount) + QLatin1String("</td>");

            QString text = display;
            if (amount)
                text.replace(QChar(0x00A0), QLatin1Char(' '));
            // A tab would split the cell; a cell holds one line, so a paste
            // would store a space for it anyway.
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
            if (text.contains(QLatin1Char('\n')) || text.startsWith(QLatin1Char('"'))) {
                // Quoted with its quotes doubled, so that a spreadsheet and
                // our own paste read the text back as it was.
                text.replace(QLatin1Char('"'), QLatin1String("\"\""));
                text = QLatin1Char('"') + text + QLatin1Char('"');
            }
            if (!first)
                plain += QLatin1Char('\t');
            plain += text;
            first = false;

            // Spreadsheets read these styles by their exact text.
            html += QStringLiteral("<td style='font-family:%1;font-size:%2")
                        .arg(font.family())
                        .arg(font.pointSize());
            if (bold)
                html += QLatin1String(";font-weight:bold;");
            if (italic)
                html += QLatin1String(";font-style:italic;");
            html += QLatin1String("'>") + CStringConversione::StringToHTMLText(display, amount)
                + QLatin1String("</td>");

            rtf += QLatin1String("\\intbl ");
            if (!display.isEmpty()) {
                rtf += QStringLiteral("\\fs%1 ").arg(font.pointSize() * 2);
                if (bold)
                    rtf += QLatin1String("\\b ");
                if (italic)
                    rtf += QLatin1String("\\i ");
                rtf += rtfText(display) + QLatin1Char(' ');
                if (bold)
                    rtf += QLatin1String("\\b0 ");
                if (italic)
                    rtf += QLatin1String("\\i0 ");
            }
            rtf += QLatin1String("\\cell \n");

            QString stored;
            if (table && table->CampoDatiGet(r, column.GetNrCampoDati(), stored)
                && !stored.isEmpty()) {
                const QString key = column.GetNomeCampoXML();
                switch (column.GetDefCampo().tipo) {
                case TVC_DATA:
                    object.insert(key, CDate::ToIsoDate(stored));
                    break;
                case TVC_ORA:
                    object.insert(key, CTime::ToIsoTime(stored));
                    break;
                case TVC_BOOL:
                    object.insert(key, true);
                    break;
                default:
                    object.insert(key, stored);
                    break;
                }
            }
        }
        internal += QLatin1String("</tr>");
        html += QLatin1String("</tr>");
        plain += QLatin1Char('\n');
        rtf += QLatin1String("\\row \n");
        json.append(object);
    }
    if (!plain.isEmpty())
        plain.chop(1);
    if (!html.isEmpty())
        html
            = QLatin1String("<html><body><table>") + html + QLatin1String("</table></body></html>");
    if (!rtf.isEmpty()) {
        rtf = QLatin1String("{\\rtf1 \\ansi {\\fonttbl {\\f0 ")
            + StileRiga::GetFont(0, 100).family() + QLatin1String(";}}\n") + rtf + QLatin1Char('}');
    }

    mime->setData(InternalFormat, internal.toUtf8());
    mime->setText(plain);
    mime->setHtml(html);
    mime->setData(QStringLiteral("text/rtf"), rtf.toLatin1());
    mime->setData(QStringLiteral("application/json"), QJsonDocument(json).toJson());
    QGuiApplication::clipboard()->setMimeData(mime.release(), QClipboard::Clipboard);
}

QList<QStringList> KivTableModel::pastePrepareFromString(QString text) const
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // The next tab after the current position (-1 none, -2 not looked for
    // yet); it only moves forward, so the text is read once however many
    // quoted cells it holds.
    int nextTab = -2;
    for (int i = 0; i < text.size(); ++i) {
        QChar ch = text.at(i);
        if (ch == QLatin1Char('"') && cell.isEmpty()) {
            // A quoted cell ends at its closing quote, the one before a tab,
            // a line feed or the end, so that a line feed in the last cell
            // of a row does not take the next rows in; its quotes stay in
            // the text. Without such a quote it runs to the next tab, line
            // feeds included, as typed.
            if (nextTab == -2 || (nextTab >= 0 && nextTab <= i))
                nextTab = text.indexOf(QLatin1Char('\t'), i + 1);
            const int close = closingQuote(text, i, nextTab >= 0 ? nextTab : text.size());
            if (close >= 0) {
                cell = text.mid(i, close - i + 1);
                i = close + 1;
                if (i == text.size())
                    text.append(QLatin1Char('\n'));
            } else if (nextTab >= 0) {
                cell = text.mid(i, nextTab - i);
                i = nextTab;
            } else {
                cell = text.mid(i);
                text[text.size() - 1] = QLatin1Char('\n');
                i = text.size() - 1;
            }
            cell.replace(QLatin1String("\"\""), QLatin1String("\""));
            ch = text.at(i);
        }
        const bool last = i == text.size() - 1;
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || last) {
            if (last && ch != QLatin1Char('\n'))
                cell += ch;
            row.append(cell);
            cell.clear();
            if (ch == QLatin1Char('\n') || last) {
                rows.append(row);
                row.clear();
            }
            continue;
        }
        cell += ch;
    }
    return rows;
}

QList<QStringList> KivTableModel::pastePrepareFromHtml(QString html) const
{
    QList<QStringList> rows;
    const QStringList rowContents = elementContents(html, 0, html.size(), QStringLiteral("tr"));
    if (rowContents.isEmpty()) {
        const QStringList cells = cellsOf(html, 0, html.size());
        if (!cells.isEmpty())
            rows.append(cells);
        return rows;
    }
    for (const QString& content : rowContents)
        rows.append(cellsOf(content, 0, content.size()));
    return rows;
}

int KivTableModel::nextColumnForPaste(int column) const
{
    const int next = getNextVisibleColumnIndexInVista(column);
    return next == column ? column + 1 : next;
}

int KivTableModel::pasteFromClipboard(
    QModelIndex current, const QItemSelection& selection, QModelIndex& finalIndex, bool asNewRows)
{
    if (!table)
        return pasteOk;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mime)
        return pasteOk;
    const bool sameProgram = idText(mime, AppNameFormat) == QCoreApplication::applicationName();
    const bool sameProcess
        = idText(mime, AppPidFormat) == QString::number(QCoreApplication::applicationPid());
    const bool sameModel = idText(mime, TableIdFormat) == QString::number(clipboardId);
    const bool wholeColumns = sameProgram && !mime->data(FullColumnsFormat).isEmpty();

    const QString plain = mime->text();
    QString html = mime->html();
    html.remove(QStringLiteral("&nbsp;"));
    const QString internal = QString::fromUtf8(mime->data(InternalFormat));
    if (plain.isEmpty() && html.isEmpty() && internal.isEmpty())
        return pasteOk;
    QList<QStringList> clip;
    if (!internal.isEmpty())
        clip = pastePrepareFromHtml(internal);
    if (clip.isEmpty() && !html.isEmpty())
        clip = pastePrepareFromHtml(html);
    if (clip.isEmpty())
        clip = pastePrepareFromString(plain);
    if (clip.isEmpty())
        return pasteOk;

    // The selection's bounds; one cell or none counts as no selection.
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    bool rowSelection = !selection.isEmpty();
    for (const QItemSelectionRange& range : selection) {
        top = qMin(top, range.top());
        left = qMin(left, range.left());
        bottom = qMax(bottom, range.bottom());
        right = qMax(right, range.right());
        if (range.left() != 0 || range.right() != columnCount() - 1)
            rowSelection = false;
    }
    const bool noSelection = selection.isEmpty()
        || (selection.size() == 1 && selection.first().width() == 1
            && selection.first().height() == 1);

    int startRow = current.row();
    int startColumn = current.column();
    bool rowsBounded = false;
    bool columnsBounded = false;
    if (!noSelection) {
        startColumn = rowSelection ? getNextVisibleColumnIndexInVista(-1) : left;
        startRow = top;
        if (top != bottom || left != right) {
            int h = 0;
            for (int r = top; r < bottom; ++h) {
                if (table->IsRigaProtetta(r))
                    return protectedRow;
                const int next = getNextVisibleRowIndexInVista(r);
                r = next == r ? r + 1 : next;
            }
            rowsBounded = h >= clip.size();
            int w = 0;
            for (int c = left; c < right; ++w)
                c = nextColumnForPaste(c);
            columnsBounded = w >= clip.first().size();
        }
    }

    if (wholeColumns) {
        if (sameProcess && sameModel && startRow > getNextVisibleRowIndexInVista(-1))
            return beyondTableLimits;
        rowsBounded = false;
    }

    for (int k = 0; k < clip.size(); ++k) {
        const int r = startRow + k;
        if (r < tableRowCount()) {
            if (table->IsRigaProtetta(r))
                return protectedRow;
        } else {
            if (table->IsTabProtetta())
                return protectedTable;
            break;
        }
    }

    auto container
        = std::make_unique<ContenitoreUndo>(document(), AppText(AppText::UNDO_INCOLLA, -1));
    // The table's row signals are held during the paste, so a paste that may
    // add rows resets the views instead of leaving them with the old count.
    const bool mayAddRows = asNewRows || startRow + clip.size() > tableRowCount()
        || (rowsBounded && bottom >= tableRowCount());
    if (mayAddRows)
        beginResetModel();
    table->NotifyViewBeginAllDataChange();
    const bool wasModified = table->IsModified();
    const LangModule* language = LanguageDll::GetInstance()->GetActiveLanguageModule();
    const int lastVisible = getLastVisibleColumn();

    int row = startRow;
    int column = startColumn;
    bool changed = false;
    bool stop = false;
    while (!stop) {
        // A pass that used no table row (every clipboard row empty) would
        // repeat forever.
        const int rowAtPassStart = row;
        for (const QStringList& cells : qAsConst(clip)) {
            if (cells.isEmpty())
                continue;
            if (asNewRows || row >= tableRowCount()) {
                container->AddUndo(TipoOpUndo::Insert, table, row, 1);
                insertRows(row, 1);
                changed = true;
            }
            TipoRiga old;
            table->RigaGet(row, old);
            bool rowChanged = false;
            column = startColumn;
            bool rowDone = false;
            while (!rowDone) {
                for (QString text : cells) {
                    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                    // A zero character from another program is no part of
                    // any value, and would cut the text short elsewhere.
                    text.remove(QChar(0));
                    if (column <= lastVisible && column >= 0 && isIndexEditable(index(row, column))
                        && (!columnsBounded || column <= right)) {
                        QString value = vista.GetColonnaAtPosition(column)
                                            .GetDefCampo()
                                            .ConvertiFromInputDati(text, language);
                        if (setCampoDati(row, column, value, false)) {
                            rowChanged = true;
                            changed = true;
                        }
                    }
                    column = nextColumnForPaste(column);
                    if (columnsBounded && column > right) {
                        rowDone = true;
                        break;
                    }
                }
                if (!columnsBounded || column > right)
                    rowDone = true;
            }
            if (rowChanged && !asNewRows) {
                OperazioneUndo* op = container->AddUndo(TipoOpUndo::Modify, table, row, 1);
                op->SalvaRiga(old, row);
                op->modificato = wasModified;
            }
            const int next = getNextVisibleRowIndexInVista(row);
            row = next == row ? row + 1 : next;
            if (rowsBounded && row > bottom) {
                stop = true;
                break;
            }
        }
        if (!rowsBounded || stop || row == rowAtPassStart)
            stop = true;
    }

    if (changed) {
        const int previousRow = getPreviousVisibleRowIndexInVista(row);
        const int previousColumn = getPreviousVisibleColumnIndexInVista(column);
        finalIndex = index(previousRow, previousColumn >= 0 ? previousColumn : column);
        fileUndo(container.release());
        if (KivCartella* cartella = document())
            cartella->ChangeNotifyAfterCommand(true);
    }
    table->NotifyViewEndAllDataChange(false);
    if (mayAddRows)
        endResetModel();
    return pasteOk;
}
