/*
 * Lets the user narrow a table step by step, by cell values, typed text or stored filters. The
 * menu slots and the text timer append steps to `filtri`, and ApplicaFiltro hands that list to the
 * proxy model and rewrites the readable list beside it. Steps made from a cell also record its
 * position in `posizioni`, so that undo can return there. While `raggruppato` is set, undo first
 * brings back the filtered table through showFiltered. The source model is held by reference and
 * must outlive the dialog.
 */
#include "devtools/dlganalizzadati.h"

#include "devtools/analizzadatiproxymodel.h"
#include "ui/dialogs/inputdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <vector>

DlgAnalizzaDati::DlgAnalizzaDati(QAbstractItemModel& model, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint)
    , modelloDati(model)
{
    setupUi(this);
    // Single shot, so a pause of half a second in typing applies the text once instead of
    // refiltering the table at each key.
    textFilterInputTimer.setInterval(500);
    textFilterInputTimer.setSingleShot(true);
    connect(&textFilterInputTimer, &QTimer::timeout, this,
        &DlgAnalizzaDati::on_textFilterInputTimer_timeout);

    auto* menu = new QMenu(btnAggiungi);
    addMenuEntries(menu, false);
    btnAggiungi->setMenu(menu);
    tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The grouped model gets the source's column titles up front, since it is a separate model
    // with no link to the source's headers.
    for (int column = 0; column < model.columnCount(); ++column)
        modelloRaggruppato.setHorizontalHeaderItem(column,
            new QStandardItem(
                model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));

    proxyModel = new AnalizzaDatiProxyModel(this);
    proxyModel->setSourceModel(&model);
    tableView->setModel(proxyModel);
    const int columns = model.columnCount();
    // The widths are meant for particular columns, and the model may have fewer: with four
    // columns, 0, 1 and 3 are fitted and the widths for 4 and 5 are skipped.
    for (int column : { 0, 1, 3 }) {
        if (column < columns)
            tableView->resizeColumnToContents(column);
    }
    for (int column : { 4, 5 }) {
        if (column < columns)
            tableView->setColumnWidth(column, 200);
    }
    listViewFiltri->setModel(&modelloFiltri);
    listViewFiltriPredefiniti->setModel(&modelloFiltriPredefiniti);
    // The form's own signals; the other slots are reached from the menus.
    connect(btnCopyToClipboard, &QPushButton::clicked, this,
        &DlgAnalizzaDati::on_btnCopyToClipboard_clicked);
    connect(btnAnnulla, &QToolButton::clicked, this, &DlgAnalizzaDati::on_btnAnnulla_clicked);
    connect(btnRipristina, &QToolButton::clicked, this, &DlgAnalizzaDati::on_btnRipristina_clicked);
    connect(lineEditTestoFiltro, &QLineEdit::textChanged, this,
        &DlgAnalizzaDati::on_lineEditTestoFiltro_textChanged);
    connect(tableView, &QTableView::customContextMenuRequested, this,
        &DlgAnalizzaDati::on_tableView_customContextMenuRequested);
    connect(listViewFiltriPredefiniti, &QListView::doubleClicked, this,
        &DlgAnalizzaDati::on_listViewFiltriPredefiniti_doubleClicked);
}

DlgAnalizzaDati::~DlgAnalizzaDati()
{
    // The views go with the dialog's children, after the member models.
    tableView->setModel(nullptr);
    listViewFiltri->setModel(nullptr);
    listViewFiltriPredefiniti->setModel(nullptr);
}

// Builds the entries for both the button's menu and the table's context menu, so the two stay
// alike; the copy entry is added on request.
void DlgAnalizzaDati::addMenuEntries(QMenu* menu, bool withCopy)
{
    menu->addAction(
        QStringLiteral("Visualizza uguali"), this, &DlgAnalizzaDati::on_btnVisualizza_clicked);
    menu->addAction(QStringLiteral("Visualizza contengono..."), this,
        &DlgAnalizzaDati::on_btnVisualizzaContengono_clicked);
    menu->addAction(QStringLiteral("Visualizza iniziano per..."), this,
        &DlgAnalizzaDati::on_btnVisualizzaInizianoPer_clicked);
    menu->addSeparator();
    menu->addAction(
        QStringLiteral("Nascondi uguali"), this, &DlgAnalizzaDati::on_btnNascondi_clicked);
    menu->addAction(QStringLiteral("Nascondi contengono..."), this,
        &DlgAnalizzaDati::on_btnNascondiContengono_clicked);
    menu->addAction(QStringLiteral("Nascondi iniziano per..."), this,
        &DlgAnalizzaDati::on_btnNascondiInizianoPer_clicked);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Raggruppa"), this, &DlgAnalizzaDati::on_btnRaggruppa_clicked);
    menu->addAction(QStringLiteral("Espandi"), this, &DlgAnalizzaDati::on_btnEspandi_clicked);
    menu->addAction(
        QStringLiteral("Espandi tutti"), this, &DlgAnalizzaDati::on_btnEspandiTutti_clicked);
    if (withCopy) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("Copia"), this, &DlgAnalizzaDati::on_contextMenu_copy);
    }
}

// The name's row and the filter's index must stay equal, because a double click looks the filter
// up by row. Both are therefore appended together.
void DlgAnalizzaDati::AddFiltroPredefinito(
    const QString& nome, const QList<OperazioneFiltroDati>& filtro)
{
    modelloFiltriPredefiniti.appendRow(new QStandardItem(nome));
    filtriPredefiniti.append(filtro);
}

void DlgAnalizzaDati::SetFiltro(const QList<OperazioneFiltroDati>& filtro)
{
    filtri = filtro;
    ApplicaFiltro();
}

// Must follow each change to `filtri` or `raggruppato`, as neither the proxy nor the list of
// descriptions notices one by itself. It does not choose the model the table shows; showFiltered
// does that.
void DlgAnalizzaDati::ApplicaFiltro()
{
    proxyModel->SetFiltroDati(filtri);
    modelloFiltri.clear();
    for (const OperazioneFiltroDati& step : qAsConst(filtri)) {
        QString pattern;
        if (step.tipo == OperazioneFiltroDati::Visualizza) {
            if (step.confronto == OperazioneFiltroDati::Uguale)
                pattern = QStringLiteral("Visualizza '%1' '%2'");
            else if (step.confronto == OperazioneFiltroDati::IniziaPer)
                pattern = QStringLiteral("Visualizza '%1' inizia per '%2'");
            else if (step.confronto == OperazioneFiltroDati::Contiene)
                pattern = QStringLiteral("Visualizza '%1' contiene '%2'");
        } else if (step.tipo == OperazioneFiltroDati::Nascondi) {
            if (step.confronto == OperazioneFiltroDati::Uguale)
                pattern = QStringLiteral("Nascondi '%1' '%2'");
            else if (step.confronto == OperazioneFiltroDati::IniziaPer)
                pattern = QStringLiteral("Nascondi '%1' inizia per '%2'");
            else if (step.confronto == OperazioneFiltroDati::Contiene)
                pattern = QStringLiteral("Nascondi '%1' contiene '%2'");
        }
        // A step of unknown type or comparison gets no description though the proxy still receives
        // it, so rows of this list need not line up with indexes in `filtri`.
        if (pattern.isEmpty())
            continue;
        // A whole-row step is shown with "*" as its column. The join supplies the inner quotes:
        // texts Roma and Milano on column Zona read "Visualizza 'Zona' 'Roma' o 'Milano'".
        const QString column = step.colonna < 0
            ? QStringLiteral("*")
            : modelloDati.headerData(step.colonna, Qt::Horizontal, Qt::DisplayRole).toString();
        // Both filled in one pass: a "%" in them stays as it is.
        modelloFiltri.appendRow(
            new QStandardItem(pattern.arg(column, step.testi.join(QStringLiteral("' o '")))));
    }
    if (raggruppato)
        modelloFiltri.appendRow(new QStandardItem(QStringLiteral("Raggruppato")));
}

// Finds the longest run of characters found in both texts, case included. For each pair of
// positions it keeps the length of the common run ending there. For "xabc" and "abcy" the lengths
// grow 1, 2, 3 along "abc", giving best = 3 and end = 2. Time grows with the product of the two
// lengths.
QString DlgAnalizzaDati::TrovaMassimaStringaComune(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return QString();
    // Two rows of counters are enough: a row only reads the one before.
    std::vector<int> previous(b.size() + 1, 0);
    std::vector<int> current(b.size() + 1, 0);
    int best = 0;
    int end = 0;
    for (int j = 0; j < a.size(); ++j) {
        // After the swap this row holds lengths from two rounds ago. Unequal characters are
        // skipped without writing, so old values would otherwise count as runs.
        std::fill(current.begin(), current.end(), 0);
        for (int k = 0; k < b.size(); ++k) {
            if (a.at(j) != b.at(k))
                continue;
            // Counters are shifted by one: slot 0 stays zero, and the first character of `b` needs
            // no special case.
            current[k + 1] = previous[k] + 1;
            // True just when the new run, previous[k] + 1, is longer than the best, so among equal
            // lengths the first found is kept.
            if (previous[k] >= best) {
                best = previous[k] + 1;
                end = k;
            }
        }
        std::swap(previous, current);
    }
    // `end` is the index in `b` of the run's last character: with end = 2 and best = 3 this is
    // b.mid(0, 3).
    return best == 0 ? QString() : b.mid(end - best + 1, best);
}

// Gives the common beginning, case included: "Milano" and "Milazzo" first differ at index 4, which
// yields "Mila".
QString DlgAnalizzaDati::TrovaMassimaStringaInizio(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return QString();
    const int length = qMin(a.size(), b.size());
    for (int i = 0; i < length; ++i) {
        if (a.at(i) != b.at(i))
            return a.left(i);
    }
    // No difference within the shorter length means the shorter text is itself the common
    // beginning.
    return a.size() < b.size() ? a : b;
}

bool DlgAnalizzaDati::hasCurrentCell() const
{
    const QModelIndex current = tableView->currentIndex();
    return current.isValid() && current.row() >= 0 && current.column() >= 0;
}

// Reads through the model the table shows at the moment, since the selected indexes belong to that
// one. Equal texts are kept as often as they are selected.
QStringList DlgAnalizzaDati::selectedTexts() const
{
    QStringList texts;
    const QAbstractItemModel* model = tableView->model();
    const QModelIndexList selected = tableView->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        texts.append(model->data(index, Qt::DisplayRole).toString());
    return texts;
}

// Turns the selected cells into one step on the current cell's column; selecting Roma and Milano
// there matches either. The position is recorded before ApplicaFiltro, while the row number still
// refers to the table as the user sees it.
void DlgAnalizzaDati::addEqualsStep(qint32 tipo)
{
    if (!hasCurrentCell())
        return;
    const QModelIndex current = tableView->currentIndex();
    posizioni.append(qMakePair(current.row(), current.column()));
    OperazioneFiltroDati step;
    step.tipo = tipo;
    step.confronto = OperazioneFiltroDati::Uguale;
    step.testi = selectedTexts();
    step.colonna = current.column();
    filtri.append(step);
    ApplicaFiltro();
}

// Proposes what the selected texts have in common, a shared run for "contains" or a shared
// beginning otherwise, and lets the user change it before it becomes the step's single text.
void DlgAnalizzaDati::addTextStep(qint32 tipo, qint32 confronto, const QString& prompt)
{
    if (!hasCurrentCell())
        return;
    QString proposal;
    const QStringList texts = selectedTexts();
    for (const QString& text : texts) {
        if (proposal.isEmpty())
            proposal = text;
        else if (confronto == OperazioneFiltroDati::Contiene)
            proposal = TrovaMassimaStringaComune(proposal, text);
        else
            proposal = TrovaMassimaStringaInizio(proposal, text);
        // Without this stop an emptied proposal would be taken for "none yet" and refilled by the
        // next text. For beginnings, "Roma Nord" and "Roma Sud" give "Roma ", "Ostia" then empties
        // it, and a fourth text would be proposed whole.
        if (proposal.isEmpty())
            break;
    }
    // A refused prompt leaves both `filtri` and `posizioni` as they were.
    if (!InputDialog::InputText(prompt, proposal, this))
        return;
    const QModelIndex current = tableView->currentIndex();
    posizioni.append(qMakePair(current.row(), current.column()));
    OperazioneFiltroDati step;
    step.tipo = tipo;
    step.confronto = confronto;
    step.testi = QStringList { proposal };
    step.colonna = current.column();
    filtri.append(step);
    ApplicaFiltro();
}

// This slot and the five after it differ just in the step type, the comparison and the prompt they
// pass on; the work is in addEqualsStep and addTextStep.
void DlgAnalizzaDati::on_btnVisualizza_clicked()
{
    addEqualsStep(OperazioneFiltroDati::Visualizza);
}

void DlgAnalizzaDati::on_btnNascondi_clicked()
{
    addEqualsStep(OperazioneFiltroDati::Nascondi);
}

void DlgAnalizzaDati::on_btnVisualizzaContengono_clicked()
{
    addTextStep(OperazioneFiltroDati::Visualizza, OperazioneFiltroDati::Contiene,
        QStringLiteral("Visualizze stringhe che contengono:"));
}

void DlgAnalizzaDati::on_btnVisualizzaInizianoPer_clicked()
{
    addTextStep(OperazioneFiltroDati::Visualizza, OperazioneFiltroDati::IniziaPer,
        QStringLiteral("Visualizze stringhe che iniziano per:"));
}

void DlgAnalizzaDati::on_btnNascondiContengono_clicked()
{
    addTextStep(OperazioneFiltroDati::Nascondi, OperazioneFiltroDati::Contiene,
        QStringLiteral("Nascondi stringhe che contengono:"));
}

void DlgAnalizzaDati::on_btnNascondiInizianoPer_clicked()
{
    addTextStep(OperazioneFiltroDati::Nascondi, OperazioneFiltroDati::IniziaPer,
        QStringLiteral("Nascondi stringhe che iniziano per:"));
}

// Clears the flag as well as switching the model, so callers run it before ApplicaFiltro, which
// would otherwise list "Raggruppato" again.
void DlgAnalizzaDati::showFiltered()
{
    tableView->setModel(proxyModel);
    raggruppato = false;
}

void DlgAnalizzaDati::on_btnAnnulla_clicked()
{
    // Leaving the grouped view counts as one undo of its own: the steps and positions stay, and
    // the next undo removes a step.
    if (raggruppato) {
        showFiltered();
        ApplicaFiltro();
        return;
    }
    if (filtri.isEmpty())
        return;
    filtri.removeLast();
    // Refilter before going back to the cell, because its row was counted without the removed
    // step. If row 12 was recorded and the step left five rows, index(12, ...) is valid only once
    // those rows are back.
    ApplicaFiltro();
    if (!posizioni.isEmpty()) {
        const QPair<int, int> position = posizioni.takeLast();
        const QModelIndex index = tableView->model()->index(position.first, position.second);
        if (index.isValid()) {
            tableView->setCurrentIndex(index);
            tableView->scrollTo(index, QAbstractItemView::EnsureVisible);
        }
    }
}

void DlgAnalizzaDati::on_btnRipristina_clicked()
{
    filtri.clear();
    showFiltered();
    ApplicaFiltro();
}

// Starting a running timer restarts its countdown: changes at 0, 200 and 400 ms lead to one
// timeout at about 900 ms.
void DlgAnalizzaDati::on_lineEditTestoFiltro_textChanged(QString text)
{
    Q_UNUSED(text)
    textFilterInputTimer.start();
}

void DlgAnalizzaDati::on_textFilterInputTimer_timeout()
{
    // Typed text replaces its own earlier step when that is still the last one: "ro" followed by
    // "rom" leaves a single step. If a column step was added in between, the earlier text step
    // stays and a new one is appended.
    if (!filtri.isEmpty() && filtri.last().colonna == -1)
        filtri.removeLast();
    OperazioneFiltroDati step;
    step.tipo = OperazioneFiltroDati::Visualizza;
    step.confronto = OperazioneFiltroDati::Contiene;
    // The text is read at the timeout, so it is the latest one. An empty text is contained in
    // every cell and hides no row of a table with columns.
    step.testi = QStringList { lineEditTestoFiltro->text() };
    step.colonna = -1;
    filtri.append(step);
    ApplicaFiltro();
}

// SetFiltro copies the stored list, so later steps and undos do not alter the predefined filter.
void DlgAnalizzaDati::on_listViewFiltriPredefiniti_doubleClicked(QModelIndex index)
{
    if (index.isValid() && index.row() < filtriPredefiniti.size())
        SetFiltro(filtriPredefiniti.at(index.row()));
}

void DlgAnalizzaDati::on_tableView_customContextMenuRequested(QPoint pos)
{
    // exec runs an event loop in which the dialog, the menu's parent, could be destroyed. The
    // QPointer then turns null and the delete below does nothing.
    QPointer<QMenu> menu = new QMenu(this);
    addMenuEntries(menu, true);
    // The position counts from the table's viewport, inside the headers, whereas mapToGlobal
    // starts at the table's corner, so the header sizes are added. The 10 pixels taken off put the
    // menu slightly up and left of the pointer: x = 50 with a header 40 wide gives 80.
    const QPoint at(pos.x() + tableView->verticalHeader()->width() - 10,
        pos.y() + tableView->horizontalHeader()->height() - 10);
    menu->exec(tableView->mapToGlobal(at));
    delete menu;
}
