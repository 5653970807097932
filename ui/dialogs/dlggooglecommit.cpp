/*
 * Lists pending contact changes with a check box each and hands the rows back with the user's
 * choice. The choice lives in a note of the row itself, where any non-empty text means "send", so
 * the check boxes, "Select all" and the returned rows all work on the same mark. Ask runs the
 * dialog modally and assigns the model's rows to the caller's list on OK. Unmarked rows come back
 * too, so the caller has to look at the mark.
 */
#include "ui/dialogs/dlggooglecommit.h"

#include "base/services/cprogrversion.h"
#include "base/tables/tiporiga.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "system/languagedll.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

using Conv = GContacts_RigaConverter;

// The group rows are held by reference, so the list passed in must outlive the model.
viewModel::viewModel(const RigaList& rows, const RigaList& groupRows, const ColonnaList& columns,
    const QMap<int, QString>& typeNames, QObject* parent)
    : QAbstractTableModel(parent)
    , rows(rows)
    , groupRows(groupRows)
    , columns(columns)
    , typeNames(typeNames)
{
}

// A valid parent gives zero because rows have no children; the tree view would otherwise find the
// whole list again below each line.
int viewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.count();
}

int viewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

// The kind of change is stored as text in the row's notes. Text that is not a number converts to
// 0, the same as an added contact.
int viewModel::changeType(int row) const
{
    QString type;
    rows.at(row)->ContNotesGet(Conv::NcdNotesChangeType, type);
    return type.toInt();
}

QVariant viewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.count())
        return QVariant();
    const TipoRiga* row = rows.at(index.row());
    const int type = changeType(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return typeNames.value(type);
        // Trimming removes the separating space when either name is empty. With no family name, "
        // Anna" becomes "Anna".
        return QString(row->CampoDatiGetString(Conv::NcdFamilyName) + QLatin1Char(' ')
            + row->CampoDatiGetString(Conv::NcdFirstName))
            .trimmed();
    case Qt::ForegroundRole:
        if (index.column() != 0)
            return QVariant();
        if (type == 0)
            return QColor(Qt::darkGreen);
        if (type == 1)
            return QColor(Qt::darkYellow);
        if (type == 2 || type == 3)
            return QColor(Qt::red);
        return QVariant();
    case Qt::ToolTipRole:
        if (type == 1)
            return changesToolTip(index.row());
        return QVariant();
    case Qt::CheckStateRole: {
        if (index.column() != 0)
            return QVariant();
        QString mark;
        row->ContNotesGet(Conv::NcdNotesSendMark, mark);
        return mark.isEmpty() ? Qt::Unchecked : Qt::Checked;
    }
    default:
        return QVariant();
    }
}

// Accepts only a check state for the first column and returns false for everything else. The row
// is copied out, changed and put back with RigaSet, and an empty note is what clears the mark. The
// signal makes the view redraw the box.
bool viewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= rows.count())
        return false;
    TipoRiga row;
    rows.RigaGet(index.row(), row);
    row.ContNotesSet(Conv::NcdNotesSendMark, value.toInt() == Qt::Checked ? QStringLiteral("1") : QString());
    rows.RigaSet(index.row(), row);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags viewModel::flags(const QModelIndex& index) const
{
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Writes the mark of every row, replacing choices made one by one. A single model reset stands in
// for a signal per row, at the price that the view forgets its current and selected line.
void viewModel::setAllChecked(bool checked)
{
    beginResetModel();
    for (int i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        rows.RigaGet(i, row);
        row.ContNotesSet(Conv::NcdNotesSendMark, checked ? QStringLiteral("1") : QString());
        rows.RigaSet(i, row);
    }
    endResetModel();
}

// Rebuilds the contact as last stored from the XML kept in the row, then sets its fields beside
// the current ones for each field that GetDirtyNcd reports. If the XML does not parse, the stored
// row stays empty and the old values come out of that empty row. With no changed field the result
// is an empty string, so no tooltip appears.
QString viewModel::changesToolTip(int rowIndex) const
{
    const TipoRiga& current = *rows.at(rowIndex);
    TipoRiga stored;
    QDomDocument doc;
    if (doc.setContent(current.CampoDatiGetString(Conv::NcdGoogleXml), false))
        stored = Conv::XmlToRiga(doc.documentElement(), groupRows);
    const LangModule* language = LanguageDll::GetInstance()->GetActiveLanguageModule();
    // Contact texts come from the service: escaped, so that markup in them
    // shows as typed instead of changing the rich-text tooltip.
    auto shown = [](const QString& value) {
        // A blank value is shown as a pair of quotes, so that a field that was filled or cleared
        // still has something visible on both sides.
        return value.trimmed().isEmpty() ? QStringLiteral("&quot;&quot;") : value.toHtmlEscaped();
    };
    QString out;
    for (int ncd : Conv::GetDirtyNcd(current, groupRows)) {
        const TipoColonna column = columns.GetColonnaByNcd(ncd);
        // Old and new value go through the same column format and language, so they are compared
        // as the user sees them in the table.
        const QString before = column.GetDefCampo().ConvertiPerOutput(
            stored.CampoDatiGetString(ncd), column.GetFormato(), language);
        const QString after = column.GetDefCampo().ConvertiPerOutput(
            current.CampoDatiGetString(ncd), column.GetFormato(), language);
        out += QStringLiteral("<tr><td nowrap='nowrap'><b>") + column.GetIntestazione1().toHtmlEscaped()
            + QStringLiteral("</b></td><td nowrap='nowrap'><i>") + shown(before)
            + QStringLiteral("</i></td><td nowrap='nowrap'>&nbsp;</td><td nowrap='nowrap'>") + shown(after)
            + QStringLiteral("</td></tr>");
    }
    return out;
}

DlgGoogleCommit::DlgGoogleCommit(
    RigaList rows, const RigaList& groupRows, const ColonnaList& columns, QWidget* parent)
    : DlgBase(parent)
{
    // Has to come first: it creates the view that becomes the model's parent, and it ends by
    // clearing the window title that the next line sets.
    setupUi();
    setWindowTitle(CProgrVersion::GetAppName() + QStringLiteral(" - ") + tr("Commit changes"));
    const QMap<int, QString> names = { { 0, tr("Added") }, { 1, tr("Modified") }, { 2, tr("Deleted") },
        { 3, tr("Remove from Google") } };
    model = new viewModel(rows, groupRows, columns, names, viewsList);
    viewsList->setModel(model);
    viewsList->resizeColumnToContents(0);
}

// The model is also a child of the view. Deleting it here takes it out of the view's children, so
// it is not deleted a second time with them.
DlgGoogleCommit::~DlgGoogleCommit()
{
    delete model;
}

void DlgGoogleCommit::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DlgGoogleCommit"));
    setWindowModality(Qt::ApplicationModal);
    resize(395, 280);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    verticalLayout = new QVBoxLayout(this);
    viewsList = new QTreeView(this);
    viewsList->header()->setStretchLastSection(true);
    viewsList->setHeaderHidden(true);
    viewsList->setRootIsDecorated(false);
    viewsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    viewsList->setSelectionMode(QAbstractItemView::SingleSelection);
    viewsList->setIndentation(20);
    viewsList->setSortingEnabled(true);
    viewsList->setUniformRowHeights(true);
    viewsList->setItemsExpandable(false);
    verticalLayout->addWidget(viewsList);
    checkAll = new QCheckBox(this);
    checkAll->setText(tr("Select all"));
    // Ticked before the signal is connected, because checkAllChanged uses the model, which does
    // not exist yet at this point. The rows therefore open with the marks they came with.
    checkAll->setChecked(true);
    connect(checkAll, &QCheckBox::stateChanged, this, &DlgGoogleCommit::checkAllChanged);
    verticalLayout->addWidget(checkAll);
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    verticalLayout->addWidget(buttonBox);
    retranslateUi();
}

void DlgGoogleCommit::retranslateUi()
{
    setWindowTitle(QString());
}

// Works in one direction only: ticking or clearing single rows does not change the "Select all"
// box.
void DlgGoogleCommit::checkAllChanged()
{
    model->setAllChecked(checkAll->isChecked());
}

RigaList DlgGoogleCommit::getContactsToSend() const
{
    return model->Rows();
}

// Any result other than OK returns false without assigning to the caller's rows. The group rows
// stay valid for the model because the dialog lives only for the length of this call.
bool DlgGoogleCommit::Ask(RigaList& rows, const RigaList& groupRows, const ColonnaList& columns)
{
    DlgGoogleCommit dialog(rows, groupRows, columns, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    rows = dialog.getContactsToSend();
    return true;
}
