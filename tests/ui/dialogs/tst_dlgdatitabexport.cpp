#include "devtools/testregistry.h"
#include "ui/dialogs/dlgdatitabexport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// "Export rows to txt" and "Import rows": the formats they list and the
// record they give back.
class DlgDatiTabExportTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsAreNamedAsTheFileTypes();
    void importGivesBackItsChoices();
};

void DlgDatiTabExportTest::formatsAreNamedAsTheFileTypes()
{
    DefStrutDatiExport record;
    record.fileType = DefStrutDatiExport::Csv;
    DlgDatiTabExport exportDialog(record, QString(), nullptr);
    DlgDatiTabImport importDialog(record, QString(), nullptr);
    for (QDialog* dialog : QList<QDialog*> { &exportDialog, &importDialog }) {
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("format"));
        QVERIFY(format);
        QStringList names;
        QList<int> types;
        for (int i = 0; i < format->count(); ++i) {
            names << format->itemText(i);
            types << format->itemData(i).toInt();
        }
        QCOMPARE(names, (QStringList { "Text", "Ascii", "Csv" }));
        QCOMPARE(types, (QList<int> { 1, 2, 3 }));
        QCOMPARE(format->currentIndex(), 2);
    }
}

void DlgDatiTabExportTest::importGivesBackItsChoices()
{
    DefStrutDatiExport record;
    DlgDatiTabImport dialog(record, QString(), nullptr);
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(QStringLiteral(" in.csv "));
    auto* format = dialog.findChild<QComboBox*>(QStringLiteral("format"));
    format->setCurrentIndex(format->findData(int(DefStrutDatiExport::Virgola)));
    dialog.findChild<QCheckBox*>(QStringLiteral("autocomplete"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("fromClipboard"))->setChecked(true);
    const DefStrutDatiExport out = dialog.GetStruDatiExport();
    QCOMPARE(out.fileName, QStringLiteral("in.csv"));
    QCOMPARE(out.fileType, int(DefStrutDatiExport::Virgola));
    QVERIFY(out.autocompleteValues);
    QVERIFY(out.importFromClipboard);
}

KIVARA_REGISTER_TEST(DlgDatiTabExportTest)
#include "tst_dlgdatitabexport.moc"
