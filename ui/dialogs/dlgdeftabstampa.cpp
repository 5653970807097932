/*
 * Builds the page setup dialog in code and carries values between its widgets and a private copy
 * of the print settings. The constructor creates the widgets first and ends with AggiornaDatiDlg,
 * which fills them from the copy. Accepting the dialog runs LeggiDatiDialog, which writes the
 * widgets back into that copy, while Cancel leaves it as it was passed in. The two transfer
 * methods have to stay mirror images: a setting handled in only one of them would be shown but not
 * saved, or overwritten with a widget's default.
 */
#include "ui/dialogs/dlgdeftabstampa.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>

DlgDefTabStampa::DlgDefTabStampa(
    const DefStruTabStampa& settings, bool blackAndWhite, const QString& text, QWidget* parent)
    : DlgBase(parent)
    , defStruTabStampa(settings)
    , stampaBiancoNero(blackAndWhite)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Page Setup"));
    auto* layout = new QVBoxLayout(this);

    auto* headers = new QFormLayout;
    headerLeft = new QLineEdit(this);
    headerLeft->setObjectName(QStringLiteral("headerLeft"));
    headerRight = new QLineEdit(this);
    headerRight->setObjectName(QStringLiteral("headerRight"));
    headers->addRow(tr("&Header left"), headerLeft);
    headers->addRow(tr("H&eader right"), headerRight);
    layout->addLayout(headers);

    auto* margins = new QGroupBox(tr("Margins"), this);
    auto* marginsForm = new QFormLayout(margins);
    marginLeft = marginSpin("marginLeft");
    marginRight = marginSpin("marginRight");
    marginTop = marginSpin("marginTop");
    marginBottom = marginSpin("marginBottom");
    marginsForm->addRow(tr("&Left"), marginLeft);
    marginsForm->addRow(tr("&Right"), marginRight);
    marginsForm->addRow(tr("&Top"), marginTop);
    marginsForm->addRow(tr("&Bottom"), marginBottom);
    shrinkToPrintable = check(tr("&Shrink page to printable area"), "shrinkToPrintableArea");
    marginsForm->addRow(shrinkToPrintable);
    layout->addWidget(margins);

    auto* include = new QGroupBox(tr("Include in printout"), this);
    auto* includeGrid = new QGridLayout(include);
    fileHeaders = check(tr("&File headers"), "fileHeaders");
    pageNumbers = check(tr("Page &numbers"), "pageNumbers");
    pageHeaders = check(tr("&Page headers"), "pageHeaders");
    printTime = check(tr("Print ti&me"), "printTime");
    tableName = check(tr("T&able name"), "tableName");
    printDate = check(tr("Print &date"), "printDate");
    columnHeaders = check(tr("&Column headers"), "columnHeaders");
    rowNumbers = check(tr("Ro&w numbers"), "rowNumbers");
    largeFont = check(tr("Large f&ont"), "largeFont");
    grid = check(tr("&Grid"), "grid");
    pageBreak = check(tr("Page brea&k"), "pageBreak");
    QCheckBox* const order[] = { fileHeaders, pageNumbers, pageHeaders, printTime, tableName,
        printDate, columnHeaders, rowNumbers, largeFont, grid, pageBreak };
    // The boxes fill two columns row by row, so the order of the array is the order on screen. For
    // example printDate, at position 5, lands in row 2, column 1, and pageBreak, at position 10,
    // stands alone in row 5.
    int position = 0;
    for (QCheckBox* box : order) {
        includeGrid->addWidget(box, position / 2, position % 2);
        ++position;
    }
    layout->addWidget(include);

    auto* layoutGroup = new QGroupBox(tr("Layout"), this);
    auto* layoutForm = new QFormLayout(layoutGroup);
    fontSize = new QSpinBox(layoutGroup);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    fontSize->setRange(1, 999);
    fontSize->setSuffix(QStringLiteral(" %"));
    layoutForm->addRow(tr("Font si&ze"), fontSize);
    shrinkToWidth = check(tr("&Shrink to page width"), "shrinkToWidth");
    layoutForm->addRow(shrinkToWidth);
    asOnScreen = check(tr("As on scr&een"), "asOnScreen");
    layoutForm->addRow(asOnScreen);
    layout->addWidget(layoutGroup);

    // The constructor's parameter has the same name as the member and hides it, so the check box
    // has to be reached through this.
    this->blackAndWhite = check(tr("&Print black and white"), "blackAndWhite");
    layout->addWidget(this->blackAndWhite);
    landscape = check(tr("Print lan&dscape"), "landscape");
    layout->addWidget(landscape);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // The accepted signal is emitted before exec() returns, so a caller that reads the getters
    // after exec() gets the edited values.
    connect(this, &QDialog::accepted, this, &DlgDefTabStampa::LeggiDatiDialog);

    if (!text.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" [") + text + QLatin1Char(']'));
    // This narrower range must be in place before the load below, because setValue clamps to the
    // range in force. A stored zoom of 500 is shown as 400, and 10 as 20, and OK then saves the
    // clamped number.
    fontSize->setRange(20, 400);
    AggiornaDatiDlg();
}

// The new box is a child of the dialog only at first; adding it to a group's layout hands it over
// to that group box. The object name is how it can be found from outside.
QDoubleSpinBox* DlgDefTabStampa::marginSpin(const char* name)
{
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(2);
    spin->setRange(0.0, 99.99);
    spin->setSingleStep(0.1);
    spin->setSuffix(QStringLiteral(" cm"));
    return spin;
}

QCheckBox* DlgDefTabStampa::check(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Overwrites every widget from the copy, so edits not yet read by LeggiDatiDialog are lost when it
// is called again.
void DlgDefTabStampa::AggiornaDatiDlg()
{
    const DefStruTabStampa& s = defStruTabStampa;
    headerLeft->setText(s.csIntestTab1);
    headerRight->setText(s.csIntestTab2);
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // The order here is left, top, right, bottom, unlike the order in which the boxes are created.
    // All four are doubles, so a swap would compile unnoticed. The settings count ten units to the
    // centimetre: 12.5 is shown as 1.25 cm. With two decimals in the box, 12.34 becomes 1.23 cm
    // and is saved as 12.3 even if nobody touches it.
    s.GetMargins(left, top, right, bottom);
    // The spin boxes clamp what lies outside 0 to 99.99 cm.
    marginLeft->setValue(left / 10.0);
    marginTop->setValue(top / 10.0);
    marginRight->setValue(right / 10.0);
    marginBottom->setValue(bottom / 10.0);
    shrinkToPrintable->setChecked(s.shrinkToPrintableArea);
    fileHeaders->setChecked(s.stIntApp);
    pageNumbers->setChecked(s.stIntNumPagina);
    pageHeaders->setChecked(s.stIntTab);
    printTime->setChecked(s.stIntOra);
    tableName->setChecked(s.stIntTestoTab);
    printDate->setChecked(s.stIntData);
    columnHeaders->setChecked(s.stIntCol);
    rowNumbers->setChecked(s.stNumRiga);
    largeFont->setChecked(s.largeFont);
    grid->setChecked(s.stGriglia);
    pageBreak->setChecked(s.pageBreak);
    // The sign of the zoom carries the shrink to the page width.
    shrinkToWidth->setChecked(s.percZoom < 0);
    // Widening to 64 bits before taking the absolute value keeps the most negative 32-bit number
    // from overflowing, and the cap keeps the cast to int in range. A zoom of -80 ticks the box
    // above and shows 80 %.
    fontSize->setValue(int(std::min<qint64>(std::llabs(qint64(s.percZoom)), 999)));
    asOnScreen->setChecked(s.stAsScreen);
    blackAndWhite->setChecked(stampaBiancoNero);
    landscape->setChecked(s.stOrizzontale);
}

// Needs no checks of its own, since the spin boxes already hold their values within range, and
// therefore returns true in every case.
bool DlgDefTabStampa::LeggiDatiDialog()
{
    DefStruTabStampa& s = defStruTabStampa;
    s.csIntestTab1 = headerLeft->text();
    s.csIntestTab2 = headerRight->text();
    // Multiplying by ten undoes the division made on loading: 1.25 cm goes back as 12.5.
    s.SetMargins(marginLeft->value() * 10.0, marginTop->value() * 10.0, marginRight->value() * 10.0,
        marginBottom->value() * 10.0);
    s.shrinkToPrintableArea = shrinkToPrintable->isChecked();
    s.stIntApp = fileHeaders->isChecked();
    s.stIntNumPagina = pageNumbers->isChecked();
    s.stIntTab = pageHeaders->isChecked();
    s.stIntOra = printTime->isChecked();
    s.stIntTestoTab = tableName->isChecked();
    s.stIntData = printDate->isChecked();
    s.stIntCol = columnHeaders->isChecked();
    s.stNumRiga = rowNumbers->isChecked();
    s.largeFont = largeFont->isChecked();
    s.stGriglia = grid->isChecked();
    s.pageBreak = pageBreak->isChecked();
    // The sign is put back here: 80 % with the box ticked is stored as -80. The spin box starts at
    // 20, so the value is never zero and the sign cannot get lost.
    s.percZoom = shrinkToWidth->isChecked() ? -fontSize->value() : fontSize->value();
    s.stAsScreen = asOnScreen->isChecked();
    s.stOrizzontale = landscape->isChecked();
    // This choice is kept beside the settings and not inside them, so a caller has to fetch it
    // separately through GetStampaBiancoNero.
    stampaBiancoNero = blackAndWhite->isChecked();
    return true;
}
