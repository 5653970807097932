#include "ui/dialogs/dlgdeftabstampa.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

QCheckBox* check(QWidget* parent, const QString& text, bool checked, const char* name)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

DlgDefTabStampa::DlgDefTabStampa(
    const DefStruTabStampa& settings, bool blackAndWhite, const QString& viewName, QWidget* parent)
    : DlgBase(parent)
    , settings(settings)
{
    QString title = tr("Page Setup");
    if (!viewName.isEmpty())
        title += QStringLiteral(" (") + viewName + QLatin1Char(')');
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);

    auto* page = new QGroupBox(tr("Page"), this);
    auto* pageForm = new QFormLayout(page);
    portrait = new QRadioButton(tr("Portrait"), page);
    portrait->setObjectName(QStringLiteral("portrait"));
    landscape = new QRadioButton(tr("Landscape"), page);
    landscape->setObjectName(QStringLiteral("landscape"));
    (settings.stOrizzontale ? landscape : portrait)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    pageForm->addRow(tr("Orientation"), orientation);
    zoom = new QSpinBox(page);
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom->setRange(10, 400);
    zoom->setSuffix(QStringLiteral("%"));
    zoom->setValue(settings.percZoom == 0 ? 100 : std::abs(settings.percZoom));
    pageForm->addRow(tr("Zoom"), zoom);
    fitWidth = check(page, tr("Fit to page width"), settings.percZoom < 0, "fitWidth");
    pageForm->addRow(QString(), fitWidth);
    marginLeft = marginSpin(settings.margineSin, "marginLeft");
    marginRight = marginSpin(settings.margineDes, "marginRight");
    marginTop = marginSpin(settings.margineAlto, "marginTop");
    marginBottom = marginSpin(settings.margineBasso, "marginBottom");
    pageForm->addRow(tr("Left margin"), marginLeft);
    pageForm->addRow(tr("Right margin"), marginRight);
    pageForm->addRow(tr("Top margin"), marginTop);
    pageForm->addRow(tr("Bottom margin"), marginBottom);
    layout->addWidget(page);

    auto* print = new QGroupBox(tr("Print"), this);
    auto* printLayout = new QVBoxLayout(print);
    fileHeader = check(print, tr("File header"), settings.stIntApp, "fileHeader");
    tableTitle = check(print, tr("Table title"), settings.stIntTab, "tableTitle");
    columnHeaders = check(print, tr("Column headers"), settings.stIntCol, "columnHeaders");
    pageNumbers = check(print, tr("Page numbers"), settings.stIntNumPagina, "pageNumbers");
    printDate = check(print, tr("Date"), settings.stIntData, "printDate");
    rowNumbers = check(print, tr("Row numbers"), settings.stNumRiga, "rowNumbers");
    grid = check(print, tr("Grid"), settings.stGriglia, "grid");
    largeFont = check(print, tr("Large font"), settings.largeFont, "largeFont");
    pageBreaks = check(print, tr("Page breaks"), settings.pageBreak, "pageBreaks");
    this->blackAndWhite
        = check(print, tr("Print all in black and white"), blackAndWhite, "blackAndWhite");
    for (QCheckBox* box : { fileHeader, tableTitle, columnHeaders, pageNumbers, printDate,
             rowNumbers, grid, largeFont, pageBreaks, this->blackAndWhite })
        printLayout->addWidget(box);
    layout->addWidget(print);

    auto* texts = new QFormLayout;
    title1 = new QLineEdit(settings.csIntestTab1, this);
    title1->setObjectName(QStringLiteral("title1"));
    title2 = new QLineEdit(settings.csIntestTab2, this);
    title2->setObjectName(QStringLiteral("title2"));
    texts->addRow(tr("Title"), title1);
    texts->addRow(tr("Subtitle"), title2);
    layout->addLayout(texts);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QSpinBox* DlgDefTabStampa::marginSpin(qint64 tenths, const char* name)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, 100);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setValue(int(tenths / 10));
    return spin;
}

bool DlgDefTabStampa::GetStampaBiancoNero() const
{
    return blackAndWhite->isChecked();
}

DefStruTabStampa DlgDefTabStampa::GetStruStampa() const
{
    DefStruTabStampa out = settings;
    out.stOrizzontale = landscape->isChecked();
    out.percZoom = fitWidth->isChecked() ? -zoom->value() : zoom->value();
    // Margins the dialog cannot show in whole millimetres stay as stored.
    const auto margin = [](QSpinBox* spin, qint64 stored) {
        return stored / 10 == spin->value() ? stored : qint64(spin->value()) * 10;
    };
    out.margineSin = margin(marginLeft, settings.margineSin);
    out.margineDes = margin(marginRight, settings.margineDes);
    out.margineAlto = margin(marginTop, settings.margineAlto);
    out.margineBasso = margin(marginBottom, settings.margineBasso);
    out.stIntApp = fileHeader->isChecked();
    out.stIntTab = tableTitle->isChecked();
    out.stIntCol = columnHeaders->isChecked();
    out.stIntNumPagina = pageNumbers->isChecked();
    out.stIntData = printDate->isChecked();
    out.stNumRiga = rowNumbers->isChecked();
    out.stGriglia = grid->isChecked();
    out.largeFont = largeFont->isChecked();
    out.pageBreak = pageBreaks->isChecked();
    out.csIntestTab1 = title1->text();
    out.csIntestTab2 = title2->text();
    return out;
}
