/*
 * Drives a document window's "Export file" entries with their dialog answered automatically, then
 * checks either the proposed file name or the bytes that end up on disk. Each test builds a small
 * document in a WindowFixture, opens a window on it and only then runs the entry. The two tests
 * that write a file share exportThroughTheWindow, which returns empty bytes on failure so that the
 * caller's own checks report it. Parsing the result as XML is the common measure, and the test on
 * similar table names also reads the sheet names and ranges back.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/export/odspackage.h"
#include "devtools/testregistry.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "tests/support/xmlcheck.h"
#include "ui/dialogs/dlgconverttobase.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// FirstId and SecondId are table ids, used both to build a table and to fetch it again; Text is
// the column id that the cells and the column heading are addressed by.
constexpr int FirstId = 103;
constexpr int SecondId = 104;
constexpr int Text = 10;

// Exports the window's document through its "Export file" entry of the
// format, the dialog answered with the file; the file's bytes, or empty.
QByteArray exportThroughTheWindow(
    WindowFixture& f, KivDataWindow* window, const QString& entry, const QString& file)
{
    const QString path = f.doc(file);
    // The answer is arranged before the entry runs, because the dialog opens inside
    // PreferitiVisualizza and the code after that call is too late to fill it in. The path is
    // captured by value, so the callback doesn't depend on this function's local.
    answerEachModal(f.area.get(), 1, [path](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgConvertToBase*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("csFileName")) : nullptr;
        // A modal that is another dialog, or lacks the name field, is just confirmed, so it isn't
        // left open waiting for a user.
        if (!name) {
            confirmModal(modal);
            return;
        }
        name->setText(path);
        dialog->accept();
    });
    if (!window->PreferitiVisualizza(entry, QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT),
            KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito))
        return QByteArray();
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

void setText(KDTabDati* table, int row, const QString& text)
{
    // The row is read into a local, changed there and written back; without the RigaSet the new
    // text would stay in the local.
    TipoRiga riga;
    table->RigaGet(row, riga);
    riga.CampoDatiSet(Text, text);
    table->RigaSet(row, riga);
}

} // namespace

// The workbook, page, own XML and OpenDocument files the "Export file"
// entries of a window write stay readable whatever the cells and names hold.
class KivDataWindowEsportaXmlTest : public QObject
{
    Q_OBJECT

private slots:
    void theDialogProposesTheFormatsName_data();
    void theDialogProposesTheFormatsName();
    void hostileCellsGiveReadableFiles_data();
    void hostileCellsGiveReadableFiles();
    void tablesNamedAlikeGiveDistinctSheets();
};

// Qt Test runs this before the test of the same name and then runs that test once per row. The
// column names must match the QFETCH names exactly.
void KivDataWindowEsportaXmlTest::theDialogProposesTheFormatsName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("spreadsheet") << "ArchiviaExcel"
                                 << ".excel.xls";
    QTest::newRow("own XML") << "ArchiviaXml"
                             << ".xml";
    QTest::newRow("OpenDocument spreadsheet") << "ArchiviaOds"
                                              << ".ods";
}

// The name the dialog proposes is the document's, with the extension a
// program takes the written file by.
void KivDataWindowEsportaXmlTest::theDialogProposesTheFormatsName()
{
    QFETCH(QString, entry);
    QFETCH(QString, suffix);
    WindowFixture f;
    DocumentBuilder builder;
    builder.systemKeys()
        .table(FirstId, QStringLiteral("Rows"))
        .row({ { Text, QStringLiteral("x") } });
    KivCartella* documento = f.add(builder);
    QVERIFY(documento);
    // The document needs a file name before the window proposes one: the expected proposal is
    // built from "Books", the base name saved here.
    QVERIFY(documento->SalvaInFile(f.doc(QStringLiteral("Books.ac2")), false, false));
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);

    QString proposed;
    // The callback writes to a local by reference, which holds because the dialog is answered
    // while this function is still running. If the field isn't found, the text stays empty and the
    // final comparison fails.
    answerEachModal(f.area.get(), 1, [&proposed](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgConvertToBase*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("csFileName")) : nullptr;
        if (name)
            proposed = name->text();
        // Cancelling is enough here, as the name has already been read; the result of
        // PreferitiVisualizza is therefore not checked.
        if (dialog)
            dialog->reject();
        else
            confirmModal(modal);
    });
    window->PreferitiVisualizza(entry, QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito);
    // Only the last path component counts, and the document's own extension must be gone: for
    // ".excel.xls" the name is "Books.excel.xls", not "Books.ac2.excel.xls".
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Books") + suffix);
}

// The page goes through the same XML check as the other formats, so the HTML export has to be
// well-formed XML too.
void KivDataWindowEsportaXmlTest::hostileCellsGiveReadableFiles_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    QTest::newRow("spreadsheet") << "ArchiviaExcel"
                                 << "hostile.xls";
    QTest::newRow("page") << "ArchiviaHtml"
                          << "hostile.html";
    QTest::newRow("own XML") << "ArchiviaXml"
                             << "hostile.xml";
    QTest::newRow("OpenDocument spreadsheet") << "ArchiviaOds"
                                              << "hostile.ods";
}

void KivDataWindowEsportaXmlTest::hostileCellsGiveReadableFiles()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    WindowFixture f;
    DocumentBuilder builder;
    builder.systemKeys()
        .table(FirstId, QStringLiteral("Hostile"))
        .row({ { Text, QStringLiteral("x") } })
        .row({ { Text, QStringLiteral("y") } });
    KivCartella* documento = f.add(builder);
    QVERIFY(documento);
    KDTabDati* table = documento->GetTabDati(FirstId);
    // Pasted from elsewhere: a control character, a lone surrogate, and a
    // control character in the table's and the column's names.
    setText(table, 0, QStringLiteral("one\x01two"));
    // A surrogate without its partner is no valid character and has no UTF-8 form, so it is
    // appended as a bare QChar.
    setText(table, 1, QStringLiteral("lone") + QChar(0xD800) + QStringLiteral("half"));
    // The altered names have no text check of their own; a control character left in them shows up
    // as an XML error.
    table->SetName(QStringLiteral("Host\x02ile"));
    table->GetVisteList().SetColonnaParametro(
        Text, TipoColonna::COL_INTESTAZIONE1, QStringLiteral("Te\x03xt"));
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);

    QByteArray bytes = exportThroughTheWindow(f, window, entry, file);
    // The spreadsheet's content document, read from its package.
    if (file.endsWith(QLatin1String(".ods"))) {
        // An .ods file is a zip package, so its raw bytes can't be parsed as XML. The content
        // document is taken as the last entry, which ties this test to the order in which the
        // package is written.
        const QList<QPair<QString, QByteArray>> entries = OdsPackage::Read(bytes);
        bytes = entries.isEmpty() ? QByteArray() : entries.last().second;
    }
    QVERIFY(!bytes.isEmpty());
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // The two bad characters are treated differently: U+0001 is dropped, giving "onetwo", while
    // the lone surrogate becomes U+FFFD, so "lone" and "half" stay separated by one visible mark.
    QVERIFY2(bytes.contains("onetwo"), bytes.constData());
    QVERIFY(
        bytes.contains((QStringLiteral("lone") + QChar(0xFFFD) + QStringLiteral("half")).toUtf8()));
}

void KivDataWindowEsportaXmlTest::tablesNamedAlikeGiveDistinctSheets()
{
    WindowFixture f;
    // Both table names share these 31 characters, the longest sheet name Excel accepts, and differ
    // only after them. Plain truncation would give two identical sheet names; the size check
    // guards that premise if the text is edited.
    const QString common = QStringLiteral("TransactionsOfTheYearTwoThousan");
    QCOMPARE(common.size(), 31);
    DocumentBuilder builder;
    builder.systemKeys()
        .table(FirstId, common + QStringLiteral("dOne"))
        .row({ { Text, QStringLiteral("first") } })
        .table(SecondId, common + QStringLiteral("dTwo"))
        .row({ { Text, QStringLiteral("second") } });
    KivCartella* documento = f.add(builder);
    QVERIFY(documento);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);

    const QByteArray bytes = exportThroughTheWindow(
        f, window, QStringLiteral("ArchiviaExcel"), QStringLiteral("alike.xls"));
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    QStringList sheets;
    QStringList ranges;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Element names are compared without their prefix, but the attributes are looked up by
        // namespace URI, so the test doesn't depend on which prefix the writer chose.
        if (xml.name() == QLatin1String("Worksheet"))
            sheets << xml.attributes().value(ss, QStringLiteral("Name")).toString();
        else if (xml.name() == QLatin1String("NamedRange"))
            ranges << xml.attributes().value(ss, QStringLiteral("RefersTo")).toString();
    }
    // This also stops the test when the export gave nothing, before at(0) and at(1) are reached.
    QCOMPARE(sheets.size(), 2);
    QVERIFY2(sheets.at(0) != sheets.at(1), qPrintable(sheets.join('|')));
    for (const QString& sheet : qAsConst(sheets)) {
        QVERIFY2(sheet.size() <= 31, qPrintable(sheet));
        // The opening quote and the closing quote with "!" make the match cover the whole sheet
        // name. Exactly one range per sheet shows that the references follow the shortened,
        // distinct names rather than the tables' full ones.
        QVERIFY2(ranges.filter(QLatin1Char('\'') + sheet + QStringLiteral("'!")).size() == 1,
            qPrintable(ranges.join('|')));
    }
}

KIVARA_REGISTER_TEST(KivDataWindowEsportaXmlTest)
#include "tst_kivdatawindow_esportaxml.moc"
