// What the table model answers for cells and headers: texts, fonts, colours
// with readable contrast, and the roles the delegate and the grid read.
#include "base/models/kivtablemodel.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/appresources.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "system/cstringnumero.h"
#include "system/languagedll.h"
#include "system/textdef.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>

namespace {

// The lowest ratio between text and background that contrastingColor accepts without changing the
// text colour.
constexpr int MinimumContrast = 7;

// The program's settings, or their defaults where the program has none
// (tools and tests).
const ImpostazioniBase& settings()
{
    // The pointer is read at each call, so settings installed later take effect at once; the
    // fallback object is built on first need and then shared.
    if (ToolMgr::impostazioniBase)
        return *ToolMgr::impostazioniBase;
    static const ImpostazioniBase defaults;
    return defaults;
}

const LangModule* language()
{
    return LanguageDll::GetInstance()->GetActiveLanguageModule();
}

// Weighted brightness from 0.05 for black to 1.05 for white. The added 0.05 keeps contrastRatio
// from dividing by zero and makes black on white 1.05 / 0.05 = 21.
double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF() + 0.05;
}

// The larger luminance is divided by the smaller, so the order of the arguments does not matter
// and the result is at least 1. Pure red on white gives 1.05 / 0.2626, about 4, which is below the
// minimum.
double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return la > lb ? la / lb : lb / la;
}

// One step of the search in contrastingColor. The factor 125 scales the brightness by a quarter,
// which would leave a value of 0 at 0, so black is first lifted to 10 with its hue, saturation and
// alpha kept.
QColor contrastStep(const QColor& c, bool darken)
{
    if (c.value() == 0 && !darken) {
        // A pure black cannot be made lighter by a factor.
        QColor lifted;
        lifted.setHsv(c.hsvHue(), c.hsvSaturation(), 10, c.alpha());
        return lifted;
    }
    return darken ? c.darker(125) : c.lighter(125);
}

bool isProtectedColumn(const TipoColonna& c)
{
    return c.IsUserProtetto() || c.IsVersionProtetto() || c.IsDiSistemaProtetto();
}

// A warning is yellow and any other type red, so callers must rule out ErroreNessuno first. The
// sparse pattern lets the cell show through.
QBrush errorBrush(int errorType)
{
    return QBrush(errorType == TipoRiga::ErroreAvviso ? Qt::yellow : Qt::red, Qt::Dense7Pattern);
}

} // namespace

QColor KivTableModel::contrastingColor(const QBrush& background, const QColor& wanted)
{
    // Without a brush there is no known background to measure against, so the wanted colour
    // stands.
    if (background.style() == Qt::NoBrush)
        return wanted;
    const QColor back = background.color();
    QColor cur = wanted;
    if (contrastRatio(back, cur) >= MinimumContrast)
        return cur;
    bool darken = back.lightness() <= wanted.lightness();
    int fails = 0;
    // A step that changes nothing means the colour has reached the end of its scale. The first
    // such stop reverses the direction, the second ends the loop, so the search finishes even when
    // the ratio can't be reached, and the last colour tried is returned.
    while (fails <= 1 && contrastRatio(back, cur) < MinimumContrast) {
        const QColor cand = contrastStep(cur, darken);
        if (cand == cur) {
            darken = !darken;
            ++fails;
        } else {
            cur = cand;
        }
    }
    return cur;
}

// A missing row or document gives default details, so callers can ask for colours without checking
// first.
MarksDetails KivTableModel::markOf(const TipoRiga* row) const
{
    KivCartella* cartella = document();
    if (!row || !cartella)
        return MarksDetails();
    return cartella->GetDatiBase().marksDefinition.getMarkDetails(row->GetMarkID());
}

// An error hides the colour of the row's mark. With neither, the NoBrush result tells
// contrastingColor to leave its colour alone.
QBrush KivTableModel::getBackgroundRole(int row) const
{
    const TipoRiga* riga = rowAt(row);
    if (riga && riga->tipoErrore != TipoRiga::ErroreNessuno)
        return errorBrush(riga->tipoErrore);
    const QColor back = markOf(riga).getColor(MarksDetails::backgroundColor);
    return back.isValid() ? QBrush(back) : QBrush(Qt::NoBrush);
}

CampoMimeType KivTableModel::getCampoMime(const QModelIndex& index) const
{
    CampoMimeType mime;
    const TipoColonna colonna = vista.GetColonnaAtPosition(index.column());
    if (!table || !colonna.IsValid() || colonna.GetDefCampo().tipo != TVC_MIME)
        return mime;
    QString value;
    table->CampoDatiGet(index.row(), colonna.GetNrCampoDati(), value);
    // A new object is returned on failure, so that fields filled before the parse broke off do not
    // reach the caller.
    if (!mime.FromJson(value))
        return CampoMimeType();
    return mime;
}

// Needs a table, which data() checks before calling. The cell being typed in the edit bar shows
// the bar's text, unformatted, before the stored value is even read.
QString KivTableModel::displayText(const QModelIndex& index, const TipoColonna& column) const
{
    if (editBarIndex.isValid() && index == editBarIndex)
        return editBarText;
    if (!column.IsValid())
        return QString();
    QString value;
    table->CampoDatiGet(index.row(), column.GetNrCampoDati(), value);
    if (value.isEmpty())
        return QString();
    return column.GetDefCampo().ConvertiPerOutput(value, column.GetFormato(), language());
}

// Styles are merged in two steps: a row style whose type is 0 is combined with the document
// default, then the column style is combined with that result. A position without a row starts
// from style 0 and still gets a font.
QFont KivTableModel::cellFont(int row, const TipoColonna& column) const
{
    const TipoRiga* riga = rowAt(row);
    int stile = riga ? riga->stileNr : 0;
    if (StileRiga::StileNrGetTipoStile(stile) == 0) {
        const KivCartella* cartella = document();
        stile = StileRiga::AbbinaStili(stile, cartella ? cartella->GetDatiBase().stileDefault : 0);
    }
    stile = StileRiga::AbbinaStili(column.GetStileNr(), stile);
    return StileRiga::GetFont(stile, settings().Zoom);
}

// The first match wins: error row, negative number, mark colour, then the palette. Changing the
// order changes which colour a marked row with a negative amount shows; here it is the red.
QColor KivTableModel::textColour(int row, const TipoColonna& column) const
{
    const TipoRiga* riga = rowAt(row);
    const QPalette palette = QGuiApplication::palette();
    if (riga && riga->tipoErrore != TipoRiga::ErroreNessuno)
        return palette.brush(QPalette::Current, QPalette::Text).color();
    const QBrush background = getBackgroundRole(row);
    // Only number and amount columns are tested, and the row must exist because the value is read
    // from it directly. Red is adjusted to the row's background.
    if (settings().ShowNegativeNumbersInRed && column.IsValid()
        && (column.GetDefCampo().tipo == TVC_NUMERO || column.GetDefCampo().tipo == TVC_IMPORTO)
        && riga) {
        const QString value = riga->CampoDatiGetString(column.GetNrCampoDati());
        if (CStringNumero::ImportoGetSign(value) < 0)
            return contrastingColor(background, Qt::red);
    }
    // The mark's own text colour is used as it is, without the contrast adjustment that the red
    // and the palette colour get.
    const QColor fore = markOf(riga).getColor(MarksDetails::foreColor);
    if (fore.isValid())
        return fore;
    return contrastingColor(
        background, palette.brush(QPalette::Current, QPalette::WindowText).color());
}

// The answer is a message number as text, and an empty string means that nothing here blocks
// editing. Row protection is reported before column protection, and that before a column that is
// merely not editable in the table.
QString KivTableModel::blockReason(int row, const TipoColonna& column) const
{
    bool engineProtects = false;
    if (KivAction* action = table->GetKivAction()) {
        // ColonnaProtetta also fills in a text, which is dropped because the answer carries just a
        // number.
        TextDef unused;
        engineProtects = action->ColonnaProtetta(
            cellPosition(row, column.GetNrCampoDati(), TabDatiPosition::SourceNone), unused);
    }
    // A position without a row, such as the one headed "*", has no row protection to ask about.
    if (rowAt(row) && table->IsRigaProtetta(row))
        return QString::number(AppMsg::ERR_RIGHEPROT);
    if ((column.IsValid() && isProtectedColumn(column)) || engineProtects)
        return QString::number(AppMsg::ERR_COLPROT);
    if (column.IsValid() && column.IsNonEditabileInTabella())
        return QString::number(AppMsg::ERR_COLNONEDITABLE);
    return QString();
}

QVariant KivTableModel::data(const QModelIndex& index, int role) const
{
    // The branches below use the table without checking it again, so this test must stay first.
    if (!table || index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index, vista.GetColonnaAtPosition(index.column()));
    // Unlike the display text, this converts for input and ignores the edit bar. An empty value
    // stays empty in both.
    case Qt::EditRole: {
        const TipoColonna colonna = vista.GetColonnaAtPosition(index.column());
        if (!colonna.IsValid())
            return QString();
        QString value;
        table->CampoDatiGet(row, colonna.GetNrCampoDati(), value);
        if (value.isEmpty())
            return QString();
        return colonna.GetDefCampo().ConvertiPerInputDati(value, language());
    }
    case Qt::FontRole:
        return cellFont(row, vista.GetColonnaAtPosition(index.column()));
    // The flags are cast to int so that the variant holds a plain number. An alignment other than
    // 0, 1 or 2 is centred vertically with no horizontal flag.
    case Qt::TextAlignmentRole:
        switch (vista.GetColonnaAtPosition(index.column()).GetAllineamento()) {
        case 0:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case 1:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case 2:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignVCenter);
        }
    case Qt::BackgroundRole:
        return getBackgroundRole(row);
    case Qt::ForegroundRole:
        return textColour(row, vista.GetColonnaAtPosition(index.column()));
    case ColonnaRole: {
        const TipoColonna colonna = vista.GetColonnaAtPosition(index.column());
        return colonna.IsValid() ? QVariant::fromValue(colonna) : QVariant();
    }
    case TableIdRole:
        return table->GetId();
    // The pointer travels as void*, so a reader must take it out as void* and cast it back to
    // KivAction*, no other type.
    case KivActionRole: {
        KivAction* action = table->GetKivAction();
        return action ? QVariant::fromValue(static_cast<void*>(action)) : QVariant();
    }
    case StileRigaRole: {
        const TipoRiga* riga = rowAt(row);
        return riga ? riga->stileNr : 0;
    }
    case NewPageRole: {
        const TipoRiga* riga = rowAt(row);
        return riga ? riga->nuovaPagina : false;
    }
    case BlockReasonRole:
        return blockReason(row, vista.GetColonnaAtPosition(index.column()));
    // Both sides must agree: the column wraps its text and the row takes its height from its
    // content.
    case FitHeightRole: {
        const TipoColonna colonna = vista.GetColonnaAtPosition(index.column());
        const TipoRiga* riga = rowAt(row);
        return colonna.IsValid() && colonna.IsWordWrap() && riga && riga->altezzaDaContenuto;
    }
    // The stored text without any conversion; an invalid column gives an empty string, not an
    // empty variant.
    case RawValueRole: {
        const TipoColonna colonna = vista.GetColonnaAtPosition(index.column());
        QString value;
        if (colonna.IsValid())
            table->CampoDatiGet(row, colonna.GetNrCampoDati(), value);
        return value;
    }
    default:
        return QVariant();
    }
}

// The base model supplies no font, so this starts from the application's default. Column headings
// are set to 12 points, then both kinds are capped at the size of style 0: with a cap of 10, the
// 12 becomes 10.
QFont KivTableModel::headerFont(int section, Qt::Orientation orientation) const
{
    QFont font = QAbstractTableModel::headerData(section, orientation, Qt::FontRole).value<QFont>();
    if (orientation == Qt::Horizontal)
        font.setPointSize(12);
    const int rowStylePoints = StileRiga::StileGetPointSize(0);
    if (font.pointSize() > rowStylePoints)
        font.setPointSize(rowStylePoints);
    // A zoom of 50 becomes 100 - 50 * 0.4 = 80 and 75 becomes 90, while 100 and above are used
    // unchanged.
    int zoom = settings().Zoom;
    // Headers shrink by only four tenths of the zoom reduction.
    if (zoom <= 99)
        zoom = int(100 + (100 - zoom) * -0.4);
    settings().PercZoomApplyToFont(font, zoom);
    return font;
}

// A section without a row is headed "*" and has no font, colour or style of its own. Existing rows
// are numbered from 1, so section 0 shows "1".
QVariant KivTableModel::rowHeaderData(int section, int role) const
{
    const TipoRiga* riga = rowAt(section);
    if (!riga) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("*");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(section + 1);
    // The three signs are independent and can add up: italic for protection, bold for an error,
    // underline for a row whose origin has a row number of 0 or more.
    case Qt::FontRole: {
        QFont font = headerFont(section, Qt::Vertical);
        if (riga->protezione != TipoRiga::NonProtetta)
            font.setItalic(true);
        if (riga->tipoErrore != TipoRiga::ErroreNessuno)
            font.setWeight(QFont::Bold);
        if (riga->posizioneOrigine().nrRiga >= 0)
            font.setUnderline(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (riga->tipoErrore != TipoRiga::ErroreNessuno)
            return errorBrush(riga->tipoErrore);
        break;
    // Just these two error types colour the number; another type gets the error background with
    // the default text colour.
    case Qt::ForegroundRole:
        if (riga->tipoErrore == TipoRiga::ErroreAvviso)
            return QBrush(Qt::magenta);
        if (riga->tipoErrore == TipoRiga::ErroreErrore)
            return QBrush(Qt::darkRed);
        break;
    case StileRigaRole:
        return riga->stileNr;
    case FitHeightRole:
        return riga->altezzaDaContenuto;
    default:
        break;
    }
    return QAbstractTableModel::headerData(section, Qt::Vertical, role);
}

QVariant KivTableModel::columnHeaderData(int section, int role) const
{
    const TipoColonna colonna = vista.GetColonnaAtPosition(section);
    if (!colonna.IsValid())
        return QVariant();
    switch (role) {
    // The space is added only when there is a second heading, so a single one has no trailing
    // blank.
    case Qt::DisplayRole:
        if (colonna.GetIntestazione2().isEmpty())
            return colonna.GetIntestazione1();
        return QString(colonna.GetIntestazione1() + QLatin1Char(' ') + colonna.GetIntestazione2());
    case Qt::DecorationRole:
        if (colonna.IsExcludeFromPrint())
            return AppResources::GetActionIcons(QLatin1String("no_print"));
        break;
    case Qt::ToolTipRole:
        return colonna.GetDescrizione();
    case Qt::FontRole: {
        QFont font = headerFont(section, Qt::Horizontal);
        if (isProtectedColumn(colonna))
            font.setItalic(true);
        return font;
    }
    // The wrap flag is passed along with the alignment in the same number, letting long headings
    // break over several lines.
    case Qt::TextAlignmentRole:
        return int(Qt::TextWordWrap | Qt::AlignCenter);
    case FitHeightRole:
        return colonna.IsWordWrap();
    default:
        break;
    }
    return QAbstractTableModel::headerData(section, Qt::Horizontal, role);
}

// Row headers need the table, while column headers are built from the view alone and so are
// answered even with no table.
QVariant KivTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return table ? rowHeaderData(section, role) : QVariant();
    if (orientation == Qt::Horizontal)
        return columnHeaderData(section, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}
