/*
 * Runs the VAT codes import on accounting books built for each test, then compares the VAT codes
 * table with the expected rows and, depending on the test, checks the undo history, recalculation
 * flag, messages or dialog count. A test fills an ImportBook, queues dialog answers in an
 * ImportPrompt, and only then calls the import. Some tests put rows straight into import.rows and
 * call Importa_CodIva; others start from a saved book or a tab-separated text. fill() turns short
 * colon texts into rows and keys() turns table rows back into the same form, so input and expected
 * result read alike.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/cd_importacodiva.h"
#include "tests/kivapp/contbase/import/importbook.h"
#include "devtools/outsidetempfolder.h"

#include <QTest>

namespace {

enum : int { Group = 1010, VatCode = 1011, Description = 1012, Gr = 1013, Rate = 1016 };

// The 110 in the middle gives the book a VAT codes table; with 100, 100, 100 table(110) is null,
// which the refusal tests rely on.
const CartellaAppDes withVat(100, 110, 100);

void addRow(RigaList& rows, const LibroContabile::Riga& fields)
{
    TipoRiga row;
    for (const auto& f : fields)
        row.CampoDatiSet(f.first, f.second);
    rows.AddRiga(row, true);
}

// One "group:code:description:gr" text per row of the VAT codes table.
QStringList keys(const ImportBook& book)
{
    QStringList out;
    KDTabDati* t = book.table(110);
    // There is no null check, so the book must have a table 110. Rate is not part of the text;
    // tests that must notice a change in any field compare dump() instead.
    for (int r = 0; r < t->GetNrRighe(); ++r)
        out << QStringList { book.cella(t, r, Group), book.cella(t, r, VatCode),
            book.cella(t, r, Description), book.cella(t, r, Gr) }
                   .join(QLatin1Char(':'));
    return out;
}

// Reads the form keys() writes, so a field cannot itself contain a colon.
void fill(RigaList& rows, const QStringList& entries)
{
    for (const QString& e : entries) {
        const QStringList p = e.split(QLatin1Char(':'));
        // value() gives an empty string for a missing part, so a short entry still sets all four
        // fields. ":::1" becomes a row whose only content is Gr 1.
        addRow(rows,
            { { Group, p.value(0) }, { VatCode, p.value(1) }, { Description, p.value(2) },
                { Gr, p.value(3) } });
    }
}

} // namespace

// VAT codes added to a table near their imported neighbours or replacing
// it, from another book or from text; what is never changed or emptied.
class CD_ImportaCodIvaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each row
    // it added.
    void addNewCodesNearTheirNeighbours_data();
    void addNewCodesNearTheirNeighbours();
    void existingCodesAreNeverChanged();
    void replaceAllRowsKeepsTheImportedOrder();
    void addingNothingStillLeavesOneUndoStep();
    void cancelledDialogChangesNothing();
    void importWithoutRowsReplacesWithAnEmptyTable();
    void unreadableTextEndsBeforeTheDialog();
    void bookWithoutVatCodesIsRefused();
    void accountingFileAndTextAgree();
};

void CD_ImportaCodIvaTest::addNewCodesNearTheirNeighbours_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("result");
    // V2 follows V1 in the import, so it goes directly after V1 and not to the end behind V3.
    QTest::newRow("after the code before it")
        << QStringList { ":V1:Sales:1", ":V3:Other:1" }
        << QStringList { ":V1:Sales:1", ":V2:Reduced:1", ":V3:Other:1" }
        << QStringList { ":V1:Sales:1", ":V2:Reduced:1", ":V3:Other:1" };
    // A1 and A2 have no matched row before them, so they start at the top in their imported order.
    // V3 is found by its code and keeps "Other" although the import says "x".
    QTest::newRow("missing at the top go to the top")
        << QStringList { ":V3:Other:1" } << QStringList { ":A1:First:", ":A2:Second:", ":V3:x:" }
        << QStringList { ":A1:First:", ":A2:Second:", ":V3:Other:1" };
    QTest::newRow("into an empty table")
        << QStringList {} << QStringList { "1::Group one:", ":V1:a:1", ":V2:b:1" }
        << QStringList { "1::Group one:", ":V1:a:1", ":V2:b:1" };
    // The imported row has another code and description but the same group 1, so it counts as
    // present and is not added. V8 then lands right after that group row, ahead of V1.
    QTest::newRow("a group is matched by its group only")
        << QStringList { "1::Sales group:", ":V1:x:1" }
        << QStringList { "1:V9:Renamed:", ":V8:y:1" }
        << QStringList { "1::Sales group:", ":V8:y:1", ":V1:x:1" };
    // With group, code and description all empty there is nothing to match the row by.
    QTest::newRow("a row with only Gr is always inserted")
        << QStringList { ":V1:x:1" } << QStringList { ":V1:x:1", ":::1" }
        << QStringList { ":V1:x:1", ":::1" };
    QTest::newRow("a description alone is a key")
        << QStringList { "::Note:" } << QStringList { "::Note:", "::Other:" }
        << QStringList { "::Note:", "::Other:" };
    // The empty row is not added itself. It stands at index 1 of the import, so N1 goes in after
    // table index 1, between V2 and V3; without it N1 would follow V3.
    QTest::newRow("an empty row moves the insertion to its own index")
        << QStringList { ":V1:x:", ":V2:y:", ":V3:z:" }
        << QStringList { ":V3:z:", ":::", ":N1:new:" }
        << QStringList { ":V1:x:", ":V2:y:", ":N1:new:", ":V3:z:" };
    // The empty row at index 5 points past the end: the new row is appended
    // and the engine hears of it there.
    QTest::newRow("past the end appends")
        << QStringList { ":V1:x:" }
        << QStringList { ":V1:x:", ":V1:x:", ":V1:x:", ":V1:x:", ":V1:x:", ":::", ":N1:new:" }
        << QStringList { ":V1:x:", ":N1:new:" };
}

void CD_ImportaCodIvaTest::addNewCodesNearTheirNeighbours()
{
    QFETCH(QStringList, table);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, result);
    ImportBook book(withVat);
    QVERIFY(book.valido());
    RigaList existing;
    fill(existing, table);
    for (int i = 0; i < existing.count(); ++i)
        book.table(110)->GetRigheMap(KDTabDati::ListaBase)->AddRiga(*existing.at(i), true);
    // Must outlive the import call: the constructor installs the scripted prompt and the
    // destructor takes it away again, also when a failed QVERIFY leaves the function early.
    ImportPrompt answers;
    answers.accept<ImportaCodIva_Parametri>([](ImportaCodIva_Parametri& p) {
        p.opAggNuovi = true;
        p.opRimpiazzaRighe = false;
    });
    CD_ImportaCodIva import(book.motore, QStringLiteral("codes.ac2"), false);
    fill(import.rows, imported);
    QVERIFY(import.Importa_CodIva());
    QCOMPARE(keys(book), result);
    QVERIFY(book.motore->datiBaseConta.DeveRicalcolareTutto);
}

void CD_ImportaCodIvaTest::existingCodesAreNeverChanged()
{
    ImportBook book(withVat);
    QVERIFY(book.valido());
    // Description and rate differ from the imported V1, so a merge into the existing row would
    // show in the dump.
    book.add(110, { { VatCode, "V1" }, { Description, "Sales" }, { Rate, "8.1" }, { Gr, "1" } });
    const QStringList before = book.dump(110);
    ImportPrompt answers;
    // Accepted with no change, so the choices the import itself proposes are the ones tested.
    answers.accept<ImportaCodIva_Parametri>();
    CD_ImportaCodIva import(book.motore, QStringLiteral("codes.ac2"), false);
    addRow(import.rows, { { VatCode, "V1" }, { Description, "Other" }, { Rate, "7.7" } });
    QVERIFY(import.Importa_CodIva());
    QCOMPARE(book.dump(110), before);
}

void CD_ImportaCodIvaTest::replaceAllRowsKeepsTheImportedOrder()
{
    ImportBook book(withVat);
    QVERIFY(book.valido());
    book.add(110, { { VatCode, "OLD" }, { Description, "Old" } });
    const QStringList before = book.dump(110);
    ImportPrompt answers;
    answers.accept<ImportaCodIva_Parametri>([](ImportaCodIva_Parametri& p) {
        p.opAggNuovi = false;
        p.opRimpiazzaRighe = true;
    });
    CD_ImportaCodIva import(book.motore, QStringLiteral("codes.ac2"), false);
    // Deliberately unsorted, with a group row between two codes, so that any sorting or regrouping
    // would show.
    fill(import.rows, { ":Z9:last:", "2::group:", ":A1:first:2" });
    QVERIFY(import.Importa_CodIva());
    QCOMPARE(keys(book), QStringList({ ":Z9:last:", "2::group:", ":A1:first:2" }));
    QCOMPARE(book.cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Import VAT Codes"));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.dump(110), before);
    // Remembered for this file.
    CD_ImportaCodIva again(book.motore, QStringLiteral("codes.ac2"), false);
    // The new object takes the earlier choice in its constructor, before any dialog, and the undo
    // above has not erased it.
    QVERIFY(again.params.opRimpiazzaRighe);
    QVERIFY(!again.params.opAggNuovi);
}

void CD_ImportaCodIvaTest::addingNothingStillLeavesOneUndoStep()
{
    ImportBook book(withVat);
    QVERIFY(book.valido());
    book.add(110, { { VatCode, "V1" } });
    ImportPrompt answers;
    answers.accept<ImportaCodIva_Parametri>();
    CD_ImportaCodIva import(book.motore, QStringLiteral("codes.ac2"), false);
    fill(import.rows, { ":V1::" });
    QVERIFY(import.Importa_CodIva());
    // The count covers the whole book, so the row set up with add() must not have left a step of
    // its own.
    QCOMPARE(book.undoCount(), 1);
    QVERIFY(book.motore->datiBaseConta.DeveRicalcolareTutto);
}

void CD_ImportaCodIvaTest::cancelledDialogChangesNothing()
{
    ImportBook book(withVat);
    QVERIFY(book.valido());
    const QStringList before = book.dump(110);
    // Accepting with both choices off must end like a cancel: the call returns false. Both passes
    // use the same book, so the checks after the loop cover the two together.
    for (const bool neither : { false, true }) {
        ImportPrompt answers;
        if (neither)
            answers.accept<ImportaCodIva_Parametri>([](ImportaCodIva_Parametri& p) {
                p.opAggNuovi = false;
                p.opRimpiazzaRighe = false;
            });
        else
            answers.cancel();
        CD_ImportaCodIva import(book.motore, QStringLiteral("codes.ac2"), false);
        fill(import.rows, { ":V1:a:" });
        QVERIFY(!import.Importa_CodIva());
    }
    QCOMPARE(book.dump(110), before);
    QCOMPARE(book.undoCount(), 0);
    QVERIFY(!book.motore->datiBaseConta.DeveRicalcolareTutto);
}

void CD_ImportaCodIvaTest::importWithoutRowsReplacesWithAnEmptyTable()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    ImportBook empty(withVat);
    QVERIFY(empty.valido());
    const QString file = folder.filePath(QStringLiteral("empty.ac2"));
    QVERIFY(empty.save(file));
    const QString header = folder.filePath(QStringLiteral("header.txt"));
    QVERIFY(writeText(header, "VatCode\tDescription\n"));

    // Each pass takes a new book, so the undo step and recalculation flag of the first cannot
    // satisfy the checks of the second.
    for (const bool fromFile : { true, false }) {
        ImportBook book(withVat);
        book.add(110, { { VatCode, "V1" }, { Description, "Sales" } });
        const QStringList before = book.dump(110);
        ImportPrompt answers;
        answers.accept<ImportaCodIva_Parametri>([](ImportaCodIva_Parametri& p) {
            p.opAggNuovi = false;
            p.opRimpiazzaRighe = true;
        });
        CD_ImportaCodIva import(book.motore, fromFile ? file : header, false);
        QVERIFY(fromFile ? import.Importa_CodIva_AC2() : import.ImportaTxtColHeader());
        QCOMPARE(answers.asked(), 1);
        // The replacement asked for, in one step that takes it back.
        QCOMPARE(book.dump(110), QStringList());
        QVERIFY(book.motore->datiBaseConta.DeveRicalcolareTutto);
        QCOMPARE(book.undoCount(), 1);
        QCOMPARE(book.cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Import VAT Codes"));
        // The dump was taken after V1 was added, so one undo must bring that row back.
        QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
        QCOMPARE(book.dump(110), before);
    }
}

void CD_ImportaCodIvaTest::unreadableTextEndsBeforeTheDialog()
{
    ImportBook book(withVat);
    QVERIFY(book.valido());
    book.add(110, { { VatCode, "V1" } });
    const QStringList before = book.dump(110);
    ImportPrompt answers;
    // Queued but never to be used: if the dialog were reached, the count of questions would no
    // longer be zero.
    answers.accept<ImportaCodIva_Parametri>(
        [](ImportaCodIva_Parametri& p) { p.opRimpiazzaRighe = true; });
    CD_ImportaCodIva import(book.motore, QStringLiteral("/nonexistent/codes.txt"), false);
    QVERIFY(!import.ImportaTxtColHeader());
    // Joined first because contains() on the list would only match a whole "text=value" entry.
    QVERIFY(book.messageTexts().join(QLatin1Char('\n')).contains(QLatin1String("File not found")));
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(book.dump(110), before);

    // A book without a VAT codes table reads nothing.
    ImportBook plain(CartellaAppDes(100, 100, 100));
    QVERIFY(plain.valido());
    QVERIFY(!plain.table(110));
    CD_ImportaCodIva none(plain.motore, QStringLiteral("/nonexistent/codes.txt"), false);
    QVERIFY(!none.ImportaTxtColHeader());
    QVERIFY(!none.Importa_CodIva_AC2());
    QCOMPARE(answers.asked(), 0);
}

void CD_ImportaCodIvaTest::bookWithoutVatCodesIsRefused()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    ImportBook source(CartellaAppDes(100, 100, 100));
    QVERIFY(source.valido());
    const QString file = folder.filePath(QStringLiteral("novat.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(withVat);
    ImportPrompt answers;
    CD_ImportaCodIva import(book.motore, file, false);
    QVERIFY(!import.Importa_CodIva_AC2());
    // Here the list is searched for a whole entry, so the message must carry exactly this text and
    // the full path of the source.
    QVERIFY2(book.messageTexts().contains(
                 QStringLiteral("The file doesn't have a VAT codes table=") + file),
        qPrintable(book.messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(answers.asked(), 0);
    // The source opened through the book's manager must not remain there after the refusal.
    QCOMPARE(book.manager.GetKivCartellaCount(), 0);
}

void CD_ImportaCodIvaTest::accountingFileAndTextAgree()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    ImportBook source(withVat);
    QVERIFY(source.valido());
    source.add(110, { { Group, "1" }, { Description, "Sales" } });
    source.add(
        110, { { VatCode, "V81" }, { Description, "Standard" }, { Rate, "8.1" }, { Gr, "1" } });
    source.add(
        110, { { VatCode, "V26" }, { Description, "Reduced" }, { Rate, "2.6" }, { Gr, "1" } });
    const QString file = folder.filePath(QStringLiteral("codes.ac2"));
    QVERIFY(source.save(file));
    const QString text = folder.filePath(QStringLiteral("codes.txt"));
    // The same three rows as the saved book, with columns named by the header line; the empty
    // cells keep the group row without code, rate or Gr.
    QVERIFY(writeText(text,
        "Group\tVatCode\tDescription\tVatRate\tGr\n1\t\tSales\t\t\n"
        "\tV81\tStandard\t8.1\t1\n\tV26\tReduced\t2.6\t1\n"));
    QStringList tables;
    for (const bool fromFile : { true, false }) {
        ImportBook book(withVat);
        // V81 is already present under another description, which shows that both routes leave
        // existing rows alone.
        book.add(
            110, { { VatCode, "V81" }, { Description, "Mine" }, { Rate, "8.1" }, { Gr, "1" } });
        ImportPrompt answers;
        answers.accept<ImportaCodIva_Parametri>();
        CD_ImportaCodIva import(book.motore, fromFile ? file : text, false);
        QVERIFY(fromFile ? import.Importa_CodIva_AC2() : import.ImportaTxtColHeader());
        tables << keys(book).join(QLatin1Char('|'));
    }
    // Group 1 has nothing before it and goes to the top, V81 is matched and keeps "Mine", and V26
    // follows V81.
    QCOMPARE(tables.at(0), QStringLiteral("1::Sales:|:V81:Mine:1|:V26:Reduced:1"));
    QCOMPARE(tables.at(1), tables.at(0));
}

// The .moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp.
KIVARA_REGISTER_TEST(CD_ImportaCodIvaTest)
#include "tst_cd_importacodiva.moc"
