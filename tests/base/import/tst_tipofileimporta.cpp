/*
 * Follows imported text from its bytes to checked table rows. FileReadInListaCC decodes a file or
 * the clipboard and splits it into lines, ListaCC_CreaNdcField takes the name line off and maps
 * fields to columns, ListaCC_ConvertiInRigaList builds rows through that map, and
 * RigaList_VerificaDati turns values into the internal form or drops them. The order matters
 * because a later step works on what the earlier one left. The file type number decides which
 * written form of dates, times and numbers is accepted. DefStrutDatiExport carries the settings,
 * and its stored and batch forms are checked as well.
 */
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/services/appmsg.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/systemmsg.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/tablefixture.h"

#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every entry's fields 1 to n joined with '|', entries with '/'.
QString dump(const ListaContCampo& lines)
{
    QStringList out;
    for (int i = 0; i < lines.count(); ++i) {
        ContCampo campi;
        lines.GetContCampoAtIndex(i, campi);
        QStringList fields;
        // Counts to the highest number used, so a missing field in between shows as nothing
        // between two bars, and a line without fields adds an empty entry: "a", blank, "b" gives
        // a//b.
        for (int ncd = 1; ncd <= campi.QueryMaxNcdUsed(); ++ncd)
            fields << campi.CampoDatiGetString(ncd);
        out << fields.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('/'));
}

// The table of the fixture with amounts of two decimals, cleaned by nothing
// but the program.
void amountsOfTwoDecimals(TableFixture& f)
{
    f.action->commaToPoint = false;
    f.table->RemoveColonna(TableFixture::Importo);
    TipoDefCampo amount(TVC_IMPORTO);
    // Two decimals, rounded half up: an amount written 1'000 is stored as 1000.00.
    amount.arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    f.table->AppendColonna(TipoColonna(QStringLiteral("Amount"), TableFixture::Importo, amount, 100));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure. The file is closed when `file` goes out of scope, so the
    // bytes have left QFile's buffer before the caller reads them.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList texts(const MsgMgr& messages)
{
    QStringList out;
    // A message without a value ends in a bare '=', which headerMapsXmlNames relies on.
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        out << m.testo + QLatin1Char('=') + m.valore;
    return out;
}

} // namespace

// Tests that count or read messages hold a TableFixture, whose `messages` collects what the import
// reports. The others look only at return values and at the data read.
class TipoFileImportaTest : public QObject
{
    Q_OBJECT

private slots:
    void separatorGuess_data();
    void separatorGuess();
    void fileTypes_data();
    void fileTypes();
    void storedRecordReadsBackFieldByField();
    void storedRecordWithFalseFlagsHoldsNoFlagFields();
    void batchOptions();
    void readsQuotedValuesAsTheProgramWritesThem_data();
    void readsQuotedValuesAsTheProgramWritesThem();
    void quoteNeverClosedReadsNothing_data();
    void quoteNeverClosedReadsNothing();
    void readsByteOrderMarksAndTheClipboard();
    void missingOrTooLargeFileReadsNothing();
    void latinTextAndBlankLinesAreRead();
    void headerMapsXmlNames();
    void rowsKeepOnlyValuesTheirColumnsTake();
    void textsAndTruthValuesInEveryFileType_data();
    void textsAndTruthValuesInEveryFileType();
    void valuesTakeTheirFileTypesForm_data();
    void valuesTakeTheirFileTypesForm();
    void strayQuotesKeepEveryRow();
    void typedValuesReadWholeOrRefused_data();
    void typedValuesReadWholeOrRefused();
};

void TipoFileImportaTest::separatorGuess_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("semicolon before comma") << "a,b;c\n"
                                            << ";";
    QTest::newRow("quoted semicolon") << "\"a;b\",c\n"
                                      << ",";
    QTest::newRow("doubled quote stays quoted") << "\"a\"\";b\",c\n"
                                                << ",";
    // The backslash keeps the quote after it from closing the value. Were it to close, the ';'
    // would lie outside the quotes and win over the comma.
    QTest::newRow("escaped quote stays quoted") << "\"a\\\";b\",c\n"
                                                << ",";
    QTest::newRow("one line without break") << "a,b;c"
                                            << "";
    QTest::newRow("no candidate") << "abc\n\"x,y\"\n"
                                  << "";
    // A tab in the second line outranks the semicolon and comma of the first.
    QTest::newRow("tab anywhere wins") << "a;b,c\nx\ty\n"
                                       << "\t";
    // The guess looks at ten lines. The tab stands in the eleventh, so the comma of the ten before
    // it decides.
    QTest::newRow("line eleven not seen")
        << QString(QStringLiteral("a,b\n").repeated(10) + QStringLiteral("x\ty\n")) << ",";
}

void TipoFileImportaTest::separatorGuess()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QChar guess = TipoFileImporta::IndovinaSeparatore(text);
    QCOMPARE(guess.isNull() ? QString() : QString(guess), expected);
}

void TipoFileImportaTest::fileTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("internal");
    // Types 1 and 0 take one fixed form of a date, 2, 3 and 5 the form a user types under the
    // regional settings. 5 has no separator or file type of its own and gets the same tab and
    // AllFiles as 0.
    QTest::newRow("text, XML form") << 1 << "\t" << int(AppCommonFileTypes::Text) << "2023-01-31"
                                    << "20230131";
    QTest::newRow("ascii, typed form") << 2 << "," << int(AppCommonFileTypes::Ascii) << "31.01.2023"
                                       << "20230131";
    QTest::newRow("csv, list separator") << 3 << ";" << int(AppCommonFileTypes::Csv) << "31.01.2023"
                                         << "20230131";
    QTest::newRow("none, internal form")
        << 0 << "\t" << int(AppCommonFileTypes::AllFiles) << "20230131"
        << "20230131";
    QTest::newRow("other, typed form")
        << 5 << "\t" << int(AppCommonFileTypes::AllFiles) << "31.01.2023"
        << "20230131";
}

void TipoFileImportaTest::fileTypes()
{
    QFETCH(int, type);
    QFETCH(QString, separator);
    QFETCH(int, fileType);
    QFETCH(QString, inFile);
    QFETCH(QString, internal);
    // de_CH makes 31.01.2023 a typed date and 1'234.50 a typed amount; under other settings the
    // expected results could differ.
    RegionalSetup regional(QStringLiteral("de_CH"));
    QCOMPARE(QString(DefStrutDatiExport::GetCharSeparator(type)), separator);
    QCOMPARE(DefStrutDatiExport::GetFileType(type).Description(),
        AppCommonFileTypes(AppCommonFileTypes::FileType(fileType)).Description());
    const TipoFileImporta::CellValue cell
        = TipoFileImporta::ReadValue(TipoDefCampo(TVC_DATA), inFile, type, nullptr);
    QVERIFY(cell.read);
    QCOMPARE(cell.internal, internal);
    // Only the form of its type: the other form is refused, not guessed.
    const bool xmlForm = type == 1 || type == 0;
    const QString other = xmlForm ? QStringLiteral("31.01.2023") : QStringLiteral("2023-01-31");
    QVERIFY(!TipoFileImporta::ReadValue(TipoDefCampo(TVC_DATA), other, type, nullptr).read);
    // The typed amount of de_CH: read as typed, refused as XML.
    const TipoFileImporta::CellValue number = TipoFileImporta::ReadValue(
        TipoDefCampo(TVC_IMPORTO), QStringLiteral("1'234.50"), type, nullptr);
    QCOMPARE(number.read, !xmlForm);
}

void TipoFileImportaTest::storedRecordReadsBackFieldByField()
{
    DefStrutDatiExport stored;
    stored.lastPage = 2;
    stored.fileName = QStringLiteral("rows.csv");
    stored.fileType = DefStrutDatiExport::Csv;
    stored.unicode = false;
    stored.selectionOnly = true;
    stored.visibleColumns = false;
    stored.columnHeader = false;
    stored.autocompleteValues = true;
    stored.importFromClipboard = true;
    stored.displayFileImmediately = true;
    ContCampo record;
    stored.ConvertTo_ContCampo(record, 0);
    // 1003, 1005 and 1006 are missing from the list: unicode, visibleColumns and columnHeader are
    // false, and a false flag is stored as no field at all.
    const QList<QPair<int, QString>> expected { { 1, "2" }, { 1001, "rows.csv" }, { 1002, "3" },
        { 1004, "1" }, { 1007, "1" }, { 1008, "1" }, { 1009, "1" } };
    for (const auto& field : expected)
        QCOMPARE(record.CampoDatiGetString(field.first), field.second);
    QCOMPARE(record.count(), expected.size());

    DefStrutDatiExport read;
    read.ConvertFrom_ContCampo(record, 0);
    QCOMPARE(read.lastPage, 2);
    QCOMPARE(read.fileName, stored.fileName);
    QCOMPARE(read.fileType, stored.fileType);
    QCOMPARE(read.unicode, false);
    QCOMPARE(read.selectionOnly, true);
    QCOMPARE(read.visibleColumns, false);
    QCOMPARE(read.columnHeader, false);
    QCOMPARE(read.autocompleteValues, true);
    QCOMPARE(read.importFromClipboard, true);
    QCOMPARE(read.displayFileImmediately, true);
}

void TipoFileImportaTest::storedRecordWithFalseFlagsHoldsNoFlagFields()
{
    DefStrutDatiExport stored;
    stored.unicode = false;
    stored.visibleColumns = false;
    stored.columnHeader = false;
    stored.fileType = 0;
    ContCampo record;
    stored.ConvertTo_ContCampo(record, 0);
    // With these flags off and the file type 0, nothing is left to store. A record without fields
    // is therefore a valid stored form and not a sign of missing settings.
    QVERIFY(record.isEmpty());
    DefStrutDatiExport read;
    QVERIFY(read.unicode && read.visibleColumns && read.columnHeader);
    // Starting from true flags, the empty record turns them off: absence reads as false, not as
    // the default of a new record.
    read.ConvertFrom_ContCampo(record, 0);
    QVERIFY(!read.unicode && !read.visibleColumns && !read.columnHeader);
    QVERIFY(!read.selectionOnly && !read.autocompleteValues && !read.importFromClipboard);
    QCOMPARE(read.fileType, 0);
}

void TipoFileImportaTest::batchOptions()
{
    DefStrutDatiExport record;
    record.fileName = QStringLiteral("old.txt");
    record.autocompleteValues = true;
    // Without cmd_p1 the file name is emptied, while an option text with neither 'a' nor 'A'
    // leaves autocompleteValues as it was.
    record.ConvertFrom_Map({ { QStringLiteral("cmd_op"), QStringLiteral("x") } });
    QVERIFY(record.fileName.isEmpty());
    QVERIFY(record.autocompleteValues);
    // With both letters given the result is off; the next call shows that 'A' alone switches it on
    // again.
    record.ConvertFrom_Map({ { QStringLiteral("cmd_p1"), QStringLiteral("in.txt") },
        { QStringLiteral("cmd_op"), QStringLiteral("aA") } });
    QCOMPARE(record.fileName, QStringLiteral("in.txt"));
    QVERIFY(!record.autocompleteValues);
    record.ConvertFrom_Map({ { QStringLiteral("cmd_op"), QStringLiteral("A") } });
    QVERIFY(record.autocompleteValues);
}

void TipoFileImportaTest::readsQuotedValuesAsTheProgramWritesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The quoted value spans two lines of the file but stays one field of one entry. Outside
    // quotes, CR LF ends an entry without leaving the CR in the value.
    QTest::newRow("line break in quotes is a blank") << "a\t\"two\nlines\"\r\nb\tc\r\n"
                                                     << "a|two lines/b|c";
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"\tx\n"
                                   << "say \"hi\"|x";
    QTest::newRow("backslash quote") << "\"say \\\"hi\\\" now\"\n"
                                     << "say \"hi\" now";
    // The file holds "C:\dir\" and then a tab. Here the backslash before the quote is part of the
    // value and the quote closes it, unlike the row above, where text follows \".
    QTest::newRow("value ending in a backslash") << "\"C:\\dir\\\"\tnext\n"
                                                 << "C:\\dir\\|next";
    QTest::newRow("backslash before a doubled quote") << "\"x\\\"\"\"\tnext\n"
                                                      << "x\\\"|next";
    // A quote that does not begin the field is an ordinary character. The last line counts even
    // without a line break at its end.
    QTest::newRow("quote inside a value") << "a\nb\t5\" screen"
                                          << "a/b|5\" screen";
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("blank line is an empty entry") << "a\n\nb\n"
                                                  << "a//b";
}

void TipoFileImportaTest::readsQuotedValuesAsTheProgramWritesThem()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DefStrutDatiExport params;
    params.fileName = dir.filePath(QStringLiteral("rows.txt"));
    QVERIFY(writeFile(params.fileName, text.toUtf8()));
    ListaContCampo read;
    QVERIFY(TipoFileImporta::FileReadInListaCC(params, read));
    QCOMPARE(dump(read), expected);
}

// Read on to the end, the rows after a quote never closed would be one
// value: the text gives no lines, and the message names the line where the
// quote opened.
void TipoFileImportaTest::quoteNeverClosedReadsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("first line") << "a\t\"open\nb\tc" << 1;
    QTest::newRow("after a value of two lines") << "x\n\"a\nb\"\n\"c\nd\n" << 4;
    // 0 marks text that reads well. Taken as an escaped quote, \" would leave the value open;
    // being the last quote, it closes the value instead.
    QTest::newRow("backslash before the last quote") << "a\t\"b\\\"\n" << 0;
}

void TipoFileImportaTest::quoteNeverClosedReadsNothing()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    TableFixture f(0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DefStrutDatiExport params;
    params.fileName = dir.filePath(QStringLiteral("rows.txt"));
    QVERIFY(writeFile(params.fileName, text.toUtf8()));
    ListaContCampo lines;
    // An entry put in beforehand shows whether a failed read leaves the caller's list alone.
    lines.AddString(QStringLiteral("kept"));
    QCOMPARE(TipoFileImporta::FileReadInListaCC(params, lines), line == 0);
    if (line == 0) {
        QCOMPARE(f.messageCount(), 0);
        return;
    }
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.GetReturnValueAtIndex(0), QStringLiteral("kept"));
    const QStringList shown = texts(f.messages);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(params.fileName)
            && shown.first().contains(QStringLiteral("line %1").arg(line)),
        qPrintable(shown.first()));
}

void TipoFileImportaTest::readsByteOrderMarksAndTheClipboard()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DefStrutDatiExport params;
    params.fileName = dir.filePath(QStringLiteral("utf16.txt"));
    // The mark at the start of the file outweighs the flag, which says the text is not Unicode.
    // The null separator asks for a guess, and the result is written back to params.
    params.unicode = false;
    params.separator = QChar();
    // FF FE announces UTF-16 with the low byte first, so the loop writes the low byte of each
    // character before the high one: Ä, U+00C4, becomes C4 00.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("Ä;b\nc;d\n"))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QVERIFY(writeFile(params.fileName, utf16));
    ListaContCampo lines;
    QVERIFY(TipoFileImporta::FileReadInListaCC(params, lines));
    QCOMPARE(dump(lines), QStringLiteral("Ä|b/c|d"));
    QCOMPARE(params.separator, QChar(QLatin1Char(';')));

    params.fileName = dir.filePath(QStringLiteral("latin1.txt"));
    // The byte C4 before a tab is no UTF-8 but is Ä in Latin-1. The list is reused: one entry
    // afterwards shows that a successful read replaces its content.
    QVERIFY(writeFile(params.fileName, QByteArray("\xC4\tb\n")));
    params.separator = QLatin1Char('\t');
    QVERIFY(TipoFileImporta::FileReadInListaCC(params, lines));
    QCOMPARE(dump(lines), QStringLiteral("Ä|b"));

    QGuiApplication::clipboard()->setText(QStringLiteral("x,y\n1,2\n"));
    DefStrutDatiExport clip;
    clip.importFromClipboard = true;
    clip.separator = QChar();
    QVERIFY(TipoFileImporta::FileReadInListaCC(clip, lines));
    QCOMPARE(dump(lines), QStringLiteral("x|y/1|2"));
    QGuiApplication::clipboard()->clear();
    // An empty clipboard is a success with no lines, and the two entries read before are gone; a
    // missing file, by contrast, fails and leaves the list alone.
    QVERIFY(TipoFileImporta::FileReadInListaCC(clip, lines));
    QCOMPARE(lines.count(), 0);
}

void TipoFileImportaTest::missingOrTooLargeFileReadsNothing()
{
    TableFixture f(0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ListaContCampo lines;
    lines.AddString(QStringLiteral("kept"));
    DefStrutDatiExport params;
    // No file name at all fails without a message; a name that leads nowhere is reported.
    QVERIFY(!TipoFileImporta::FileReadInListaCC(params, lines));
    QCOMPARE(f.messageCount(), 0);
    params.fileName = dir.filePath(QStringLiteral("missing.txt"));
    QVERIFY(!TipoFileImporta::FileReadInListaCC(params, lines));
    QCOMPARE(texts(f.messages),
        QStringList { QString(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1)) + QLatin1Char('=')
            + params.fileName });

    params.fileName = dir.filePath(QStringLiteral("large.txt"));
    QFile large(params.fileName);
    QVERIFY(large.open(QIODevice::WriteOnly));
    // Sparse: the size counts, not the bytes on disk.
    QVERIFY(large.resize(TipoFileImporta::MaxFileBytes + 1));
    large.close();
    const int before = f.messageCount();
    QVERIFY(!TipoFileImporta::FileReadInListaCC(params, lines));
    const QStringList shown = texts(f.messages);
    QCOMPARE(shown.size(), before + 1);
    QVERIFY2(shown.last().contains(params.fileName) && shown.last().contains(QLatin1String("64")),
        qPrintable(shown.last()));
    QCOMPARE(lines.count(), 1);

    // Read as Latin-1, a NUL would end the text there and lose the rows
    // after it: nothing is imported, with the reason. As UTF-8 the NUL is a
    // character like any other.
    const QString invalid = AppMsg(AppMsg::ERR_FILENONVALIDO, -1);
    params.fileName = dir.filePath(QStringLiteral("nul.txt"));
    // The length is passed because the text holds a NUL: without it the array would end after the
    // first byte. In the second one C4 is followed by NUL, which is no valid UTF-8.
    for (const auto& file : { QByteArray("a\0b\nc\td\n", 8), QByteArray("\xC4\0b\nc\td\n", 8) }) {
        QVERIFY(writeFile(params.fileName, file));
        for (const bool utf8 : { true, false }) {
            params.unicode = utf8;
            // One of the four combinations succeeds: valid UTF-8 said to be UTF-8. The file
            // starting with C4 falls back to Latin-1 and is refused even with the flag set.
            const bool asUtf8 = utf8 && !file.startsWith('\xC4');
            const int shown = f.messageCount();
            QCOMPARE(TipoFileImporta::FileReadInListaCC(params, lines), asUtf8);
            if (asUtf8) {
                QCOMPARE(f.messageCount(), shown);
                QCOMPARE(dump(lines), QStringLiteral("a") + QChar(0) + QStringLiteral("b/c|d"));
                // The successful read replaced the content, so the marker is put back for the
                // failing rounds that follow.
                lines = ListaContCampo();
                lines.AddString(QStringLiteral("kept"));
            } else {
                QCOMPARE(texts(f.messages).last(), invalid + QLatin1Char('=') + params.fileName);
                QCOMPARE(lines.count(), 1);
            }
        }
    }
}

// Bytes that are no UTF-8 are Latin-1, whichever the file was said to be;
// a blank line is an empty line of the text.
void TipoFileImportaTest::latinTextAndBlankLinesAreRead()
{
    TableFixture f(0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const bool utf8 : { true, false }) {
        DefStrutDatiExport params;
        params.unicode = utf8;
        params.separator = QLatin1Char('\t');
        params.fileName = dir.filePath(QStringLiteral("latin.txt"));
        // FC occurs in no UTF-8 text, so the bytes can only be read as Latin-1, where it is ü.
        QVERIFY(writeFile(params.fileName, QByteArray("Z\xfcrich\tCaf\xe9\n\nGen\xe8ve\n")));
        ListaContCampo lines;
        QVERIFY(TipoFileImporta::FileReadInListaCC(params, lines));
        QCOMPARE(lines.count(), 3);
        ContCampo line;
        lines.GetContCampoAtIndex(0, line);
        QCOMPARE(line.CampoDatiGetString(1), QStringLiteral("Zürich"));
        QCOMPARE(line.CampoDatiGetString(2), QStringLiteral("Café"));
        lines.GetContCampoAtIndex(1, line);
        QVERIFY(line.isEmpty());
        lines.GetContCampoAtIndex(2, line);
        QCOMPARE(line.CampoDatiGetString(1), QStringLiteral("Genève"));
        RigaList rows;
        ContCampo map;
        // Only the first field is mapped. Zürich goes into the date column without complaint,
        // since this step does not check values; that is left to RigaList_VerificaDati.
        map.CampoDatiSetInt(1, int(TableFixture::Data));
        TipoFileImporta::ListaCC_ConvertiInRigaList(f.table, lines, map, rows);
        QCOMPARE(rows.count(), 3);
        // The blank line still makes a row, so rows keep the positions of the lines in the file.
        QVERIFY(rows.at(1)->contDati.isEmpty());
    }
    QCOMPARE(f.messageCount(), 0);
}

void TipoFileImportaTest::headerMapsXmlNames()
{
    TableFixture f(0);
    ListaContCampo lines;
    lines.ConvFromString(
        QStringLiteral("Date\t$$$\tNumber\t\tNope\n1\t2\t3\t4\t5\n"), QLatin1Char('\t'), true);
    // Copied first because the call below takes the name line off the list.
    ListaContCampo copy = lines;
    ContCampo map;
    TipoFileImporta::ListaCC_CreaNdcField(f.table, lines, map);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(map.CampoDatiGetInt(1), int(TableFixture::Data));
    // $$$ gives 0, a field without a column, and no message. The empty name and Nope give 0 too
    // but are reported, which makes the two messages compared below.
    QCOMPARE(map.CampoDatiGetInt(2), 0);
    QCOMPARE(map.CampoDatiGetInt(3), int(TableFixture::Numero));
    QCOMPARE(map.CampoDatiGetInt(4), 0);
    QCOMPARE(map.CampoDatiGetInt(5), 0);
    const QString notFound = AppMsg(AppMsg::ERR_CAMPONONTROVATO, -1);
    QCOMPARE(texts(f.messages),
        (QStringList { notFound + QLatin1Char('='), notFound + QStringLiteral("=Nope") }));

    TipoFileImporta::ListaCC_CreaNdcField(nullptr, copy, map);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(map.CampoDatiGetInt(i), i);
}

void TipoFileImportaTest::textsAndTruthValuesInEveryFileType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("internal");
    const int text = TVC_TESTO;
    const int truth = TVC_BOOL;
    QTest::newRow("tab in a text") << text << "a\tb" << "ab";
    QTest::newRow("control character in a text") << text << QString("x\u0001y") << "xy";
    QTest::newRow("plain text") << text << "Office rent" << "Office rent";
    QTest::newRow("1") << truth << "1" << "1";
    QTest::newRow("any word") << truth << "x" << "1";
    QTest::newRow("Yes") << truth << "Yes" << "1";
    QTest::newRow("0") << truth << "0" << "";
    QTest::newRow("starts with 0") << truth << "00" << "";
    QTest::newRow("false") << truth << "False" << "";
    QTest::newRow("No") << truth << "no" << "";
}

// Texts lose their control characters and any value but a word for false
// is true, whatever the file type.
void TipoFileImportaTest::textsAndTruthValuesInEveryFileType()
{
    QFETCH(int, kind);
    QFETCH(QString, inFile);
    QFETCH(QString, internal);
    for (const int type : { 0, 1, 2, 3, 5 }) {
        const TipoFileImporta::CellValue cell = TipoFileImporta::ReadValue(
            TipoDefCampo(TipoValoreCampo(kind)), inFile, type, nullptr);
        // The failing type is put into the message because the row's name alone does not tell
        // which turn of the loop it was.
        QVERIFY2(cell.read, qPrintable(QString::number(type)));
        QCOMPARE(cell.internal, internal);
    }
}

void TipoFileImportaTest::valuesTakeTheirFileTypesForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("internal");
    const int time = TVC_ORA;
    // The point separates hours from minutes here, 12 h 30 min, and is no decimal point. The
    // internal form is nine digits down to the millisecond.
    QTest::newRow("time with a point, XML form") << time << 1 << "12.30" << true << "123000000";
    QTest::newRow("time with one digit, typed form") << time << 2 << "9:5" << true << "090500000";
    QTest::newRow("time of nine digits, internal form")
        << time << 0 << "123000000" << true << "123000000";
    // Four digits are not the nine of the internal form: the value counts as read but comes out
    // empty, where letters in a time are refused.
    QTest::newRow("short time, internal form") << time << 0 << "1230" << true << "";
    QTest::newRow("time with letters") << time << 3 << "12:30abc" << false << "";
    // A fraction of a second is its decimals, kept to the millisecond.
    QTest::newRow("time in tenths, typed form") << time << 2 << "12:30:45.5" << true << "123045500";
    QTest::newRow("time in tenths, XML form") << time << 1 << "12:30:45.5" << true << "123045500";
    // Digits past the third are cut, not rounded: .1255 gives 125 and not 126.
    QTest::newRow("time finer than a millisecond, typed form")
        << time << 3 << "12:30:45.1255" << true << "123045125";
    QTest::newRow("time finer than a millisecond, XML form")
        << time << 1 << "12:30:45.1255" << true << "123045125";
    // The typed form gains the seconds, 03:04:00, while the XML form below is kept as written.
    QTest::newRow("date and time, typed form")
        << int(TVC_DATAORA) << 2 << "2024-01-02T03:04" << true << "2024-01-02T03:04:00";
    QTest::newRow("date and time, XML form")
        << int(TVC_DATAORA) << 1 << "2024-01-02T03:04" << true << "2024-01-02T03:04";
    // Typed numbers and dates read as the cell's input reads them (de_CH).
    const int amount = TVC_IMPORTO;
    const int date = TVC_DATA;
    QTest::newRow("typed exponent") << amount << 2 << "1.5E3" << true << "1500";
    QTest::newRow("typed sum") << amount << 3 << "10+5" << true << "15";
    QTest::newRow("typed date without separators") << date << 2 << "31122023" << true << "20231231";
    QTest::newRow("typed date with a month name") << date << 3 << "31 Jan 2023" << true << "20230131";
    // Read day first, it would be 20 January 1931.
    QTest::newRow("ISO date in a typed file") << date << 2 << "2023-01-31" << false << "";
    QTest::newRow("number in the XML form") << amount << 1 << "12x.5" << false << "";
}

// Values are converted from the form of the file type as their column's
// definition converts them, but for the readings that would store another
// value than the one written.
void TipoFileImportaTest::valuesTakeTheirFileTypesForm()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, inFile);
    QFETCH(bool, read);
    QFETCH(QString, internal);
    RegionalSetup regional(QStringLiteral("de_CH"));
    const TipoFileImporta::CellValue cell
        = TipoFileImporta::ReadValue(TipoDefCampo(TipoValoreCampo(kind)), inFile, type, nullptr);
    QCOMPARE(cell.read, read);
    QCOMPARE(cell.internal, internal);
}

// A quote inside a description is the description's own: two of them in
// different rows never make one row of the rows between them.
void TipoFileImportaTest::strayQuotesKeepEveryRow()
{
    TableFixture f(0);
    amountsOfTwoDecimals(f);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DefStrutDatiExport params;
    params.fileName = dir.filePath(QStringLiteral("transactions.txt"));
    QVERIFY(writeFile(params.fileName,
        "Text\tAmount\n"
        "cable 5\" long\t32.00\n"
        "screen 24\"\t33.00\n"
        "rent\t34.00\n"));
    ListaContCampo lines;
    QVERIFY(TipoFileImporta::FileReadInListaCC(params, lines));
    ContCampo map;
    // Takes the names Text and Amount off the list and fills the map that the row conversion
    // needs. The check comes last and works on the finished rows.
    TipoFileImporta::ListaCC_CreaNdcField(f.table, lines, map);
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(f.table, lines, map, rows);
    TipoFileImporta::RigaList_VerificaDati(f.table, DefStrutDatiExport::Tab, rows, true);
    QCOMPARE(rows.count(), 3);
    const QStringList texts { "cable 5\" long", "screen 24\"", "rent" };
    const QStringList amounts { "32.00", "33.00", "34.00" };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows.at(i)->CampoDatiGetString(TableFixture::Testo), texts.at(i));
        QCOMPARE(rows.at(i)->CampoDatiGetString(TableFixture::Importo), amounts.at(i));
    }
    QCOMPARE(f.messageCount(), 0);
}

void TipoFileImportaTest::typedValuesReadWholeOrRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("internal");
    const int amount = TVC_IMPORTO;
    const int date = TVC_DATA;
    // Read whole, as written.
    QTest::newRow("grouped amount") << "en_US" << amount << "1,000.50" << "1000.50";
    QTest::newRow("apostrophe group") << "de_CH" << amount << "1'000" << "1000.00";
    // The point is the decimal separator of de_CH, yet a comma followed by two digits is accepted
    // in its place.
    QTest::newRow("comma for the point") << "de_CH" << amount << "12,50" << "12.50";
    QTest::newRow("grouped, point groups") << "de_DE" << amount << "1.000,50" << "1000.50";
    // In de_DE the point groups thousands, but two digits after it make no group, and it is read
    // as the decimal point: 12.50, not 1250.
    QTest::newRow("program's own point") << "de_DE" << amount << "12.50" << "12.50";
    QTest::newRow("Unicode minus") << "en_US" << amount << QString::fromUtf8("\u22125") << "-5.00";
    QTest::newRow("Unicode minus, decimals")
        << "de_CH" << amount << QString::fromUtf8("\u221212.30") << "-12.30";
    QTest::newRow("exponent") << "en_US" << amount << "1e3" << "1000.00";
    // %y stands for the current year, which a date without a year gets: 15.3 is 15 March.
    QTest::newRow("day and month") << "de_CH" << date << "15.3" << "%y0315";
    // Six digits are day, month and a two-digit year: 31 12 23 is read as 31 December 2023.
    QTest::newRow("compact date") << "de_CH" << date << "311223" << "20231231";
    QTest::newRow("day first with slashes") << "de_CH" << date << "31/12/2023" << "20231231";
    QTest::newRow("month first") << "en_US" << date << "12/31/2023" << "20231231";
    // What follows the year is not read, as a time after the date.
    QTest::newRow("text after the date") << "de_CH" << date << "31.12.2023 x" << "20231231";
    // Refused and named: no other figure or date is stored.
    for (const char* typed :
        { "1'000", "1_000", "12%", "1#000", "1:000", "1&000", "1;000", "1?000", "5)", "1'000e3" })
        QTest::newRow(typed) << "en_US" << amount << typed << "";
    QTest::newRow("1.000,5.0") << "de_DE" << amount << "1.000,5.0" << "";
    // One digit after the comma makes no group of three, and the comma is not the decimal
    // separator here. The value is refused instead of being stored as 15 or 1.5.
    QTest::newRow("1,5 where the comma groups") << "en_US" << amount << "1,5" << "";
    for (const char* typed : { "31122023x", "1e3", "31.Foo.2023", "2023-12" })
        QTest::newRow(typed) << "de_CH" << date << typed << "";
}

// The comma- and semicolon-separated forms hold values as a user types
// them: each is read whole, or refused and named with the text written.
void TipoFileImportaTest::typedValuesReadWholeOrRefused()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(QString, inFile);
    QFETCH(QString, internal);
    // Filled in at run time so that the expected date holds in whatever year the test runs.
    internal.replace(QLatin1String("%y"), QString::number(QDate::currentDate().year()));
    RegionalSetup regional(locale);
    TableFixture f(0);
    amountsOfTwoDecimals(f);
    const int ncd = kind == TVC_DATA ? TableFixture::Data : TableFixture::Importo;
    for (const int type : { int(DefStrutDatiExport::Virgola), int(DefStrutDatiExport::Csv) }) {
        // A new row per type, since the check replaces the value in the row or empties it.
        TipoRiga row;
        row.CampoDatiSet(ncd, inFile);
        const int before = f.messageCount();
        TipoFileImporta::Riga_VerificaDati(f.table, type, row, true);
        QCOMPARE(row.CampoDatiGetString(ncd), internal);
        // An empty expected value means refused: exactly one message then, and none for a value
        // that was read.
        QCOMPARE(f.messageCount(), before + (internal.isEmpty() ? 1 : 0));
        if (internal.isEmpty())
            QCOMPARE(f.messages.GetListaMessaggi().last().valore, inFile);
    }
}

void TipoFileImportaTest::rowsKeepOnlyValuesTheirColumnsTake()
{
    TableFixture f(0);
    // A protected column has a name the header can match, but a value imported for it does not
    // survive the check.
    TipoColonna locked(QStringLiteral("Locked"), 20, TipoDefCampo(TVC_TESTO), 100);
    locked.SetDiSistemaProtetto(true);
    f.table->AppendColonna(locked);
    ListaContCampo lines;
    // extra has no column and is reported while the header is mapped. The second row ends in a
    // tab, so its locked field is empty.
    lines.ConvFromString(QStringLiteral("Text\tNumber\tDate\tLocked\textra\n"
                                        " one \t12x.5\t2023-01-31\tno\tdropped\n"
                                        "two\t7\tbad\t\n"),
        QLatin1Char('\t'), true);
    ContCampo map;
    TipoFileImporta::ListaCC_CreaNdcField(f.table, lines, map);
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(f.table, lines, map, rows);
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.at(0)->CampoDatiGetString(TableFixture::Testo), QStringLiteral("one"));
    // The conversion still carries the value of the protected column; it is the check below that
    // drops it.
    QCOMPARE(rows.at(0)->CampoDatiGetString(20), QStringLiteral("no"));
    QCOMPARE(rows.at(0)->nrUnico, 1);
    QCOMPARE(rows.at(1)->nrUnico, 2);

    // Counted here because the unknown name extra has already left a message of its own.
    const int before = f.messageCount();
    TipoFileImporta::RigaList_VerificaDati(f.table, DefStrutDatiExport::Tab, rows, true);
    QCOMPARE(rows.count(), 2);
    // Left are the text and the date. 12x.5 was refused and the protected value dropped, but the
    // row itself stays.
    QCOMPARE(rows.at(0)->contDati.count(), 2);
    QCOMPARE(rows.at(0)->CampoDatiGetString(TableFixture::Testo), QStringLiteral("one"));
    QCOMPARE(rows.at(0)->CampoDatiGetString(TableFixture::Data), QStringLiteral("20230131"));
    QCOMPARE(rows.at(1)->contDati.count(), 2);
    QCOMPARE(rows.at(1)->CampoDatiGetString(TableFixture::Numero), QStringLiteral("7"));
    // "12x.5" and "bad"; the locked value goes without a word.
    QCOMPARE(f.messageCount(), before + 2);
}

KIVARA_REGISTER_TEST(TipoFileImportaTest)
#include "tst_tipofileimporta.moc"
