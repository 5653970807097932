// The page view of the print preview: moving through the pages, the
// page-number field, zooming, fitting and the view modes, all over the
// preview widget, which keeps the zoom and the mode across layouts.
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QWheelEvent>

namespace {

// Factor of one zoom step: 100% goes to 110% and then 121%. Zooming out divides by it, so one step
// in and one out cancel each other.
constexpr qreal ZOOM_STEP = 1.1;

// Leaving it with text its validator refuses puts back what it held.
class LineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // Remembered at each entry, so focusOutEvent() goes back to the last text shown and not to
        // the first one.
        origText = text();
        QLineEdit::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        // isModified() is true only for text the user typed; text set by the program is left
        // alone. The restore comes before the base class handles the loss of focus, which then
        // works with the old text.
        if (isModified() && !hasAcceptableInput())
            setText(origText);
        QLineEdit::focusOutEvent(event);
    }

private:
    QString origText;
};

// A zoom in per cent, 1 to 1000 with one decimal, a "%" allowed after it.
class ZoomFactorValidator : public QDoubleValidator
{
public:
    explicit ZoomFactorValidator(QObject* parent)
        : QDoubleValidator(1, 1000, 1, parent)
    {
    }

    // The base class knows only numbers, so the percent sign is cut off for its check and put back
    // before returning, as the input is the field's own text.
    State validate(QString& input, int& pos) const override
    {
        const bool percent = input.endsWith(QLatin1Char('%'));
        if (percent)
            input.chop(1);
        const State state = QDoubleValidator::validate(input, pos);
        if (percent)
            input.append(QLatin1Char('%'));
        if (state != Intermediate)
            return state;
        // More digits than any factor in range can still become valid.
        const int point = input.indexOf(locale().decimalPoint());
        // The limit of 1000 has four digits before the decimal point. "12345" and "12345.6" are
        // refused while being typed, whereas "5000" passes here and stays merely intermediate.
        if ((point == -1 && input.size() > 4) || point > 4)
            return Invalid;
        return state;
    }
};

} // namespace

// The field gets its width and validator later, from updatePageNumLabel(), because both depend on
// the number of pages.
void DlgPrintPreview2::createPageNumberWidgets()
{
    pageNumEdit = new QLineEdit(this);
    pageNumEdit->setAlignment(Qt::AlignRight);
    pageNumLabel = new QLabel(this);
    connect(pageNumEdit, &QLineEdit::editingFinished, this, &DlgPrintPreview2::_q_pageNumEdited);
}

void DlgPrintPreview2::createZoomCombo()
{
    zoomFactor = new QComboBox(this);
    zoomFactor->setEditable(true);
    zoomFactor->setMinimumContentsLength(7);
    // Typed factors apply to the view but do not add entries to the list.
    zoomFactor->setInsertPolicy(QComboBox::NoInsert);
    auto* zoomEditor = new LineEdit(zoomFactor);
    zoomEditor->setContextMenuPolicy(Qt::NoContextMenu);
    zoomEditor->setValidator(new ZoomFactorValidator(zoomEditor));
    zoomFactor->setLineEdit(zoomEditor);
    // Filled before the signals are connected: the first item added becomes the current one, and
    // its 12.5% would otherwise be applied as a zoom.
    for (const double factor : { 12.5, 25.0, 50.0, 100.0, 125.0, 150.0, 200.0, 400.0, 800.0 })
        zoomFactor->addItem(QString::number(factor) + QLatin1Char('%'));
    connect(zoomFactor->lineEdit(), &QLineEdit::editingFinished, this,
        &DlgPrintPreview2::_q_zoomFactorChanged);
    // Picking an entry and typing a factor share one slot. It takes no argument and reads the
    // editor, which already holds the chosen entry's text.
    connect(zoomFactor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DlgPrintPreview2::_q_zoomFactorChanged);
}

void DlgPrintPreview2::_q_previewChanged()
{
    updateNavActions();
    updatePageNumLabel();
    updateZoomFactor();
}

// Derives the four page actions and the number field from the widget's position. On page 1 of 5
// only the forward pair is enabled; with a single page all four are off. setText() does not emit
// editingFinished, so writing the field cannot navigate.
void DlgPrintPreview2::updateNavActions()
{
    const int current = preview->currentPage();
    const int count = preview->pageCount();
    nextPageAction->setEnabled(current < count);
    lastPageAction->setEnabled(current < count);
    prevPageAction->setEnabled(current > 1);
    firstPageAction->setEnabled(current > 1);
    pageNumEdit->setText(QString::number(current));
}

void DlgPrintPreview2::updatePageNumLabel()
{
    const int count = preview->pageCount();
    const int digits = QString::number(count).size();
    pageNumLabel->setText(tr("/ %1").arg(count));
    // Leaves room for one digit more than the page count has: 120 pages give four. Equal minimum
    // and maximum width then fix the field at that size.
    const int width = pageNumEdit->minimumSizeHint().width()
        + fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('8')));
    pageNumEdit->setMinimumWidth(width);
    pageNumEdit->setMaximumWidth(width);
    pageNumEdit->setValidator(new QIntValidator(1, count, pageNumEdit));
}

void DlgPrintPreview2::updateZoomFactor()
{
    zoomFactor->lineEdit()->setText(QString::asprintf("%.1f%%", preview->zoomFactor() * 100));
}

void DlgPrintPreview2::_q_pageNumEdited()
{
    // The validator already keeps the signal back for numbers outside 1 to the page count; the
    // flag covers text that is no number.
    bool ok = false;
    const int page = pageNumEdit->text().toInt(&ok);
    if (ok)
        preview->setCurrentPage(page);
}

void DlgPrintPreview2::_q_navigate(QAction* action)
{
    const int current = preview->currentPage();
    if (action == prevPageAction)
        preview->setCurrentPage(current - 1);
    else if (action == nextPageAction)
        preview->setCurrentPage(current + 1);
    else if (action == firstPageAction)
        preview->setCurrentPage(1);
    else if (action == lastPageAction)
        preview->setCurrentPage(preview->pageCount());
    updateNavActions();
}

void DlgPrintPreview2::_q_zoomIn()
{
    // A zoom chosen by hand ends the fitting, so that neither fit action stays checked beside a
    // zoom it did not set.
    setFitting(false);
    preview->zoomIn(ZOOM_STEP);
    updateZoomFactor();
}

void DlgPrintPreview2::_q_zoomOut()
{
    setFitting(false);
    preview->zoomOut(ZOOM_STEP);
    updateZoomFactor();
}

void DlgPrintPreview2::_q_zoomFactorChanged()
{
    QString text = zoomFactor->lineEdit()->text();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    // The user types in the format of the locale, but the list and updateZoomFactor() write a
    // decimal point. If the locale refuses the text, it is read a second time in the C format.
    double factor = locale().toDouble(text, &ok);
    if (!ok)
        factor = text.toDouble(&ok);
    if (!ok)
        return;
    // Brings the factor into the validator's range before it is applied: "150%" becomes 150 and is
    // set as 1.5. Unreadable text has already returned, leaving the zoom as it was.
    factor = qBound(1.0, factor, 1000.0);
    preview->setZoomFactor(factor / 100.0);
    zoomFactor->lineEdit()->setText(QString::number(factor) + QLatin1Char('%'));
    setFitting(false);
}

void DlgPrintPreview2::_q_fit(QAction* action)
{
    setFitting(true);
    if (action == fitPageAction)
        preview->fitInView();
    else
        preview->fitToWidth();
}

// Fitting needs both an exclusive group and a checked action. A check in a group that is not
// exclusive does not count yet, as happens for a moment when a fit is clicked after a free zoom.
bool DlgPrintPreview2::isFitting() const
{
    return fitGroup->isExclusive() && (fitWidthAction->isChecked() || fitPageAction->isChecked());
}

void DlgPrintPreview2::setFitting(bool on)
{
    if (isFitting() == on)
        return;
    // Outside fitting the group must allow both actions to be unchecked; inside, exactly one
    // holds. Coming from a free zoom, fit page is the choice unless fit width has just been
    // checked.
    fitGroup->setExclusive(on);
    if (on) {
        QAction* action = fitWidthAction->isChecked() ? fitWidthAction : fitPageAction;
        action->setChecked(true);
        if (fitGroup->checkedAction() != action) {
            // The group learns of the check only through its own signal.
            fitGroup->removeAction(action);
            fitGroup->addAction(action);
        }
    } else {
        fitWidthAction->setChecked(false);
        fitPageAction->setChecked(false);
    }
}

void DlgPrintPreview2::_q_setMode(QAction* action)
{
    if (action == overviewModeAction) {
        preview->setViewMode(QPrintPreviewWidget::AllPagesView);
        // The overview sets its own zoom, so fitting is ended and disabled, along with moving by
        // page and the page field.
        setFitting(false);
        fitGroup->setEnabled(false);
        navGroup->setEnabled(false);
        pageNumEdit->setEnabled(false);
        pageNumLabel->setEnabled(false);
        return;
    }
    preview->setViewMode(action == facingModeAction ? QPrintPreviewWidget::FacingPagesView
                                                    : QPrintPreviewWidget::SinglePageView);
    fitGroup->setEnabled(true);
    navGroup->setEnabled(true);
    pageNumEdit->setEnabled(true);
    pageNumLabel->setEnabled(true);
    // Coming from the overview both fits are unchecked and this selects fit page; a fit already
    // active stays. It also makes sure that checkedAction() below is not null.
    setFitting(true);
    // Checked alone the fit would not show: the widget keeps the overview's zoom.
    _q_fit(fitGroup->checkedAction());
}

void DlgPrintPreview2::wheelEvent(QWheelEvent* event)
{
    // Only Ctrl with the wheel zooms here; without it the dialog handles the event as usual.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QDialog::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() < 0)
        preview->zoomIn(ZOOM_STEP);
    else
        preview->zoomOut(ZOOM_STEP);
    updateZoomFactor();
    event->accept();
}

void DlgPrintPreview2::keyReleaseEvent(QKeyEvent* event)
{
    // The back key is the one found on Android devices. Accepting the event keeps it from
    // travelling on after the dialog has been closed.
    if (event->key() == Qt::Key_Back) {
        close();
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
