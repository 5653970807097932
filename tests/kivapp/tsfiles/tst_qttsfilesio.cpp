// Translation files read into the document and written back: TS files of
// one language, the glossary of all, a new language, and the round trip.
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/storage/kivcartmgr.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "tests/kivapp/tsfiles/tsdocument.h"
#include "tests/support/documentfile.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"

#include <QDomDocument>
#include <QTest>

using namespace tstest;

namespace {

// Three languages of one program: numerus forms, an obsolete and a vanished
// message, locations, comments and a source with a line break.
QString programFile(
    const QString& lang, const QString& open, const QString& cancel, const QString& oldType)
{
    // Both blocks fill their places with one arg() call of several strings, which replaces in a
    // single pass. That is why "%3" can put a literal "%1" into "Gone %1" without the next
    // argument landing in it, and "%n" is no place marker and stays. With "de" the numerus forms
    // become "%n de" and "%n des". The result has 8 messages in the order 4 + 3 + 1, so tests
    // count on row 0 being "&Open...", 3 the two lines, 6 "Cancel" and 7 "Quit".
    return tsFile(lang,
        context(QStringLiteral("MainWindow"),
            QStringLiteral(
                "<message>\n<location filename=\"../src/mainwindow.cpp\" line=\"10\"/>\n"
                "<source>&amp;Open...</source>\n<translation>%1</translation>\n</message>\n"
                "<message>\n<location filename=\"../src/mainwindow.cpp\" line=\"20\"/>\n"
                "<location filename=\"../src/other.cpp\" line=\"5\"/>\n"
                "<source>Save &amp;As...</source>\n<comment>menu</comment>\n"
                "<translation type=\"unfinished\"></translation>\n</message>\n"
                "<message numerus=\"yes\">\n<location filename=\"../src/mainwindow.cpp\" "
                "line=\"30\"/>\n<source>%n file(s)</source>\n<translation>\n"
                "<numerusform>%n %2</numerusform>\n<numerusform>%n %2s</numerusform>\n"
                "</translation>\n</message>\n"
                "<message>\n<source>Line one\nLine two</source>\n"
                "<extracomment>two lines</extracomment>\n<translation>%2 one\n%2 two"
                "</translation>\n</message>\n")
                .arg(open, lang))
            + context(QStringLiteral("Dialog"),
                QStringLiteral(
                    "<message>\n<location filename=\"../src/dialog.cpp\" line=\"7\"/>\n"
                    "<source>Old text</source>\n<translation%1>Old %2</translation>\n"
                    "</message>\n"
                    "<message>\n<source>Gone %3</source>\n<translation type=\"vanished\">"
                    "Weg %3</translation>\n</message>\n"
                    "<message>\n<location filename=\"../src/dialog.cpp\" line=\"9\"/>\n"
                    "<source>Cancel</source>\n<translatorcomment>short</translatorcomment>\n"
                    "<translation>%4</translation>\n</message>\n")
                    .arg(
                        oldType.isEmpty() ? QString() : QStringLiteral(" type=\"%1\"").arg(oldType),
                        lang, QStringLiteral("%1"), cancel))
            // A context named again further down gathers with the first.
            + context(QStringLiteral("MainWindow"),
                QStringLiteral("<message>\n<location filename=\"../src/mainwindow.cpp\" "
                               "line=\"90\"/>\n<source>Quit</source>\n<translation>Q-%1"
                               "</translation>\n</message>\n")
                    .arg(lang)));
}

// The messages of a TS text by context and source, each as the record reads it.
QMap<QString, TipoRigaText> messagesOf(const QString& text)
{
    QMap<QString, TipoRigaText> mappa;
    QDomDocument doc;
    // Text that does not parse leaves the document without elements, and the map comes back empty.
    doc.setContent(text);
    // Two context elements of one name need no joining here: the name is the first part of the
    // key, so their messages lie side by side in the map.
    for (QDomElement ctx = doc.documentElement().firstChildElement("context"); !ctx.isNull();
         ctx = ctx.nextSiblingElement("context")) {
        for (QDomElement m = ctx.firstChildElement("message"); !m.isNull();
             m = m.nextSiblingElement("message")) {
            TipoRigaText testo;
            testo.ConvertFromXml(m);
            // The name stands in the context element, outside the message handed to
            // ConvertFromXml. It has to be set before GetSourceKey, which builds keys such as
            // "Dialog&_%_$Cancel" from it. Two messages of one context and source share a key, and
            // insert keeps the later one.
            testo.contextName = ctx.firstChildElement("name").text();
            mappa.insert(testo.GetSourceKey(), testo);
        }
    }
    return mappa;
}

// What a row says in one language, without what only the editor adds.
QString rowSummary(const QtTsFiles* engine, int row)
{
    QStringList parti;
    // The loop runs over the values of the map, which are the column numbers where each language
    // block begins: 1100 for the first language, 1150 for the second. Two engines give comparable
    // summaries only if their maps are equal. Locations, sequence numbers and the marks of edits
    // are not part of the summary.
    for (int n : engine->LanguageMap()) {
        const TipoRigaText t = textAt(engine, row, n);
        parti << t.contextName + '|' + t.sourceText + '|' + t.translationType + '|'
                + t.translationText + '|' + t.translationText2 + '|' + t.comment;
    }
    return parti.join(QStringLiteral(" // "));
}

// Members are built in the order they are declared, so doc must stay above engine, which is looked
// up in it. On the way out the document goes first, then the file dialogs and the fixture. The
// engine pointer is only borrowed and ends with doc.
struct Docs
{
    cartmgrtest::ManagerFixture f;
    // A test puts the paths to be chosen into answers before it calls an export, one for each
    // dialog that will open. What the export suggested can be read afterwards from proposed and
    // filters.
    ScopedFileDialogs files;
    std::unique_ptr<KivCartella> doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());

    // Returns the full path so that the call can stand inside import(), or a null string if the
    // file could not be written.
    QString write(const QString& name, const QString& text) const
    {
        const QString path = f.doc(name);
        return writeTsText(path, text) ? path : QString();
    }
    bool import(const QString& path) { return engine->ImportFile(path); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row. The class has no fields: a test makes its
// documents as local variables, so nothing is carried from one test to the next.
class QtTsFilesIoTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFileFillsTheBaseBlock();
    void singleMessageIsMatchedNotReplaced();
    void rootsAndAttributes_data();
    void rootsAndAttributes();
    void badFilesAreRefusedWhole_data();
    void badFilesAreRefusedWhole();
    void entityExpansionIsRefused();
    void largeAndUnusualFilesImport();
    void messagesFindTheirRowsByLocationFirst();
    void unmatchedMessagesAreReported();
    void editedTranslationsAreNotLostUnasked();
    void reloadOfAllFiles();
    void exportWritesEditsBackIntoTheKeptMessage();
    void exportOfNumerusMessages();
    void failedWriteIsReported();
    void exportsOverAnOpenBookWriteNothing();
    void glossaryTextPreparation_data();
    void glossaryTextPreparation();
    void glossaryOfAllLanguages();
    void newLanguageFromTheBaseBlock();
    void roundTripOfThreeFiles();
    void tsFileOpensAsNewDocument();
};

// A new document already has one blank row. The first import uses it up instead of adding below
// it, hence 8 rows for 8 messages and not 9, and the undo at the end leads back to 1 row and no
// language.
void QtTsFilesIoTest::firstFileFillsTheBaseBlock()
{
    Docs d;
    const QString path = d.write("kiv_de.ts", programFile("de", "&amp;Öffnen...", "Abbrechen", ""));
    QVERIFY(d.import(path));
    QCOMPARE(d.engine->LanguageMap().keys(), QStringList({ "de" }));
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 8);
    // Sequence numbers run over all contexts in document order.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(textAt(d.engine, i, 1100).sequenceNumber, QString::number(i + 1));
    const TipoRigaText zwei = textAt(d.engine, 3, 1100);
    // A line break of the file is held in the table as the two characters backslash and n, in
    // sources and translations alike. The export turns it back into a real line feed.
    QCOMPARE(zwei.sourceText, QStringLiteral("Line one\\nLine two"));
    QCOMPARE(zwei.translationText, QStringLiteral("de one\\nde two"));
    QCOMPARE(textAt(d.engine, 2, 1100).translationText2, QStringLiteral("%n des"));
    const RigaList* file = d.engine->TabFiles()->GetRigheMap(RigaList::ListaBase);
    // The file table also starts with a row of its own, so the row written by the import is the
    // last one. It holds the path in 1000, the language in 1002 and the version in 1004. The path
    // is compared only after absoluteFilePath has resolved it against the document.
    const TipoRiga* riga = file->at(file->count() - 1);
    QCOMPARE(riga->CampoDatiGetString(1002), QStringLiteral("de"));
    QCOMPARE(riga->CampoDatiGetString(1004), QStringLiteral("2.1"));
    QCOMPARE(d.doc->absoluteFilePath(riga->CampoDatiGetString(1000)), path);
    QCOMPARE(riga->CampoDatiGetString(1005).size(), 14);
    QVERIFY(d.f.messageTexts().isEmpty());
    // One undo step takes the whole import back.
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 1);
    QVERIFY(d.engine->LanguageMap().isEmpty());
}

// One row is also what an empty document has, so the row count cannot tell an empty table from one
// with a single message. The second file has to find the filled row and put its text into a block
// of its own, 1150, leaving the German text in 1100 alone.
void QtTsFilesIoTest::singleMessageIsMatchedNotReplaced()
{
    Docs d;
    const QString one = QStringLiteral("<message><source>Open</source><translation>%1"
                                       "</translation></message>");
    QVERIFY(d.import(d.write("de.ts", tsFile("de", context("C", one.arg("Auf"))))));
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 1);
    QVERIFY(d.import(d.write("fr.ts", tsFile("fr", context("C", one.arg("Ouvrir"))))));
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 1);
    QCOMPARE(textAt(d.engine, 0, 1100).translationText, QStringLiteral("Auf"));
    QCOMPARE(textAt(d.engine, 0, 1150).translationText, QStringLiteral("Ouvrir"));
}

void QtTsFilesIoTest::rootsAndAttributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const QString body = context("C", "<message><source>a</source></message>");
    QTest::newRow("TS") << tsFile("de", body) << true;
    // The replacement changes the opening and the closing tag together, so the text stays well
    // formed; the body has no "TS" that could be hit. The three accepted rows differ only in the
    // case of the root name.
    QTest::newRow("ts") << QString(tsFile("de", body)).replace("TS", "ts") << true;
    QTest::newRow("Ts") << QString(tsFile("de", body)).replace("TS", "Ts") << true;
    // These texts are put together by hand so that each lacks exactly one thing: the version, the
    // language or the right root name.
    QTest::newRow("no version") << "<TS language=\"de\">" + body + "</TS>" << false;
    QTest::newRow("no language") << "<TS version=\"2.1\">" + body + "</TS>" << false;
    QTest::newRow("other root") << "<XS version=\"2.1\" language=\"de\">" + body + "</XS>" << false;
}

void QtTsFilesIoTest::rootsAndAttributes()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    Docs d;
    QCOMPARE(d.import(d.write("f.ts", text)), accepted);
    // Comparing with !accepted checks both directions: a refused file must give the message, and
    // an accepted one must not.
    QCOMPARE(
        d.f.messageTexts().join(' ').contains(QLatin1String("Invalid file format")), !accepted);
}

void QtTsFilesIoTest::badFilesAreRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes begin with a zero. Without it the constructor would
    // stop there, and this row would be the empty file once more.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01TS\x00", 7);
    // Entity b stands for ten times the ten letters of a, only 100 characters. This row is about a
    // file that declares entities at all; the size they can grow to has its own test.
    QTest::newRow("entities") << QByteArray(
        "<?xml version=\"1.0\"?><!DOCTYPE TS [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<TS version=\"2.1\" language=\"de\"><context><name>C</name><message>"
        "<source>&b;</source></message></context></TS>");
    QTest::newRow("cut off") << QByteArray("<TS version=\"2.1\" language=\"de\"><context><name>C");
}

// A good file goes in first, so that there is something a refused file could damage. Afterwards
// the text rows, the one language and the two rows of the file table, the initial one and that of
// good.ts, must be as before.
void QtTsFilesIoTest::badFilesAreRefusedWhole()
{
    QFETCH(QByteArray, bytes);
    Docs d;
    QVERIFY(d.import(d.write("good.ts", programFile("de", "Auf", "Ab", ""))));
    const int righe = d.engine->TabTexts()->GetNrRighe();
    const QString path = d.f.doc("bad.ts");
    QVERIFY(cartmgrtest::writeBytes(path, bytes));
    QVERIFY(!d.import(path));
    QVERIFY(d.f.messageTexts().join(' ').contains(QLatin1String("Invalid file format")));
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), righe);
    QCOMPARE(d.engine->LanguageMap().size(), 1);
    QCOMPARE(d.engine->TabFiles()->GetNrRighe(), 2);
}

void QtTsFilesIoTest::entityExpansionIsRefused()
{
    // Each reference stays under the reader's limit for one entity, but a
    // small file grows a thousandfold: at the import size limit that is far
    // more memory than any machine has.
    QByteArray bytes = "<?xml version=\"1.0\"?><!DOCTYPE TS [<!ENTITY a \"" + QByteArray(4000, 'a')
        + "\">]><TS version=\"2.1\" language=\"de\"><context><name>C</name><message><source>";
    // The sum: 2000 references of 3 bytes and one entity of 4000 bytes make a file of about 10 KB,
    // while the text they stand for has 2000 * 4000 = 8,000,000 characters, nearly 800 times as
    // much.
    for (int i = 0; i < 2000; ++i)
        bytes += "&a;";
    bytes += "</source></message></context></TS>";
    QDomDocument parsed;
    // The text is first parsed directly, to show that the XML reader takes it and really expands
    // it. The refusal further down therefore comes from the import and not from a parse error.
    QVERIFY(parsed.setContent(bytes, true));
    QVERIFY(parsed.documentElement().text().size() > 500 * bytes.size());

    Docs d;
    const QString path = d.f.doc("laughs.ts");
    QVERIFY(cartmgrtest::writeBytes(path, bytes));
    QVERIFY(!d.import(path));
    QVERIFY(d.f.messageTexts().join(' ').contains(QLatin1String("Invalid file format")));
    // Refused before anything was filled in: the single row is the blank one of a new document.
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 1);
    QVERIFY(d.engine->LanguageMap().isEmpty());
}

void QtTsFilesIoTest::largeAndUnusualFilesImport()
{
    Docs d;
    QString body;
    for (int i = 0; i < 3000; ++i)
        body += context(QStringLiteral("Ctx%1").arg(i),
            QStringLiteral("<message><source>Text %1</source><translation>T %1</translation>"
                           "</message>")
                .arg(i));
    // A record has two fields for translations, so of the twenty forms only f0 and f1 show in the
    // table. The export still has to write all twenty, which it can do only from the kept message.
    QString forms;
    for (int i = 0; i < 20; ++i)
        forms += QStringLiteral("<numerusform>f%1</numerusform>").arg(i);
    body += context(QStringLiteral("Odd"),
        "<message numerus=\"yes\"><source>%n x</source><translation>" + forms
            + "</translation></message><message><translation>no source</translation></message>");
    QVERIFY(d.import(d.write("de.ts", tsFile("de", body))));
    // 3000 contexts of one message each, plus the two messages of "Odd". On a first import even
    // the message without a source gets a row. Row 3000, counted from zero, is the numerus
    // message.
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 3002);
    QCOMPARE(textAt(d.engine, 3000, 1100).translationText2, QStringLiteral("f1"));
    QCOMPARE(d.engine->ContextsList(1100).size(), 3001);
    const QString out = d.f.doc("out.ts");
    d.files->answers << out;
    QVERIFY(d.engine->ExportTs_Language(QStringLiteral("de")));
    QCOMPARE(readText(out).count(QLatin1String("<numerusform>")), 20);
    QCOMPARE(lreleaseExitCode(out), 0);
    // Read again, the message without source finds no row: reported, and
    // the import's undo step gives the document back as it was.
    QVERIFY(!d.import(out));
    QVERIFY(d.f.messageTexts().join(' ').contains(QLatin1String("No text matching")));
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 3002);
}

void QtTsFilesIoTest::messagesFindTheirRowsByLocationFirst()
{
    Docs d;
    // Two messages have the same context and the same source and so the same key; only the
    // location tells them apart. "%4" is the file name of the third message, which moves from
    // c.cpp to z.cpp between the two imports while its source stays unique.
    const QString messages
        = QStringLiteral("<message><location filename=\"a.cpp\" line=\"1\"/><source>Same</source>"
                         "<translation>%1</translation></message>"
                         "<message><location filename=\"b.cpp\" line=\"2\"/><source>Same</source>"
                         "<translation>%2</translation></message>"
                         "<message><location filename=\"%4\" line=\"3\"/><source>Once</source>"
                         "<translation>%3</translation></message>");
    const QString path
        = d.write("de.ts", tsFile("de", context("C", messages.arg("A1", "B2", "O", "c.cpp"))));
    QVERIFY(d.import(path));
    // Read again: the first message would go to the row found first (the
    // last one) by any candidate; its location keeps it on its own row. A
    // key with one row takes it wherever the message moved.
    QVERIFY(writeTsText(path, tsFile("de", context("C", messages.arg("A9", "B9", "O9", "z.cpp")))));
    QVERIFY(d.import(path));
    QCOMPARE(textAt(d.engine, 0, 1100).translationText, QStringLiteral("A9"));
    QCOMPARE(textAt(d.engine, 1, 1100).translationText, QStringLiteral("B9"));
    QCOMPARE(textAt(d.engine, 2, 1100).translationText, QStringLiteral("O9"));
    // Found by its key alone, the row must also take over the new location, or the next import
    // would look for it at the old place.
    QCOMPARE(textAt(d.engine, 2, 1100).locationFileName, QStringLiteral("z.cpp"));
    // A new language has no locations yet: its messages take the rows from
    // the last one down.
    const QString fr
        = QStringLiteral("<message><location filename=\"a.cpp\" line=\"1\"/><source>Same</source>"
                         "<translation>fr-a</translation></message>"
                         "<message><location filename=\"b.cpp\" line=\"2\"/><source>Same</source>"
                         "<translation>fr-b</translation></message>");
    // With no French location to go by, the first message takes row 1 and the second is left with
    // row 0. The French texts thus stand crosswise to the German ones, and the two checks below
    // hold exactly this order.
    QVERIFY(d.import(d.write("fr.ts", tsFile("fr", context("C", fr)))));
    QCOMPARE(textAt(d.engine, 1, 1150).translationText, QStringLiteral("fr-a"));
    QCOMPARE(textAt(d.engine, 0, 1150).translationText, QStringLiteral("fr-b"));
}

void QtTsFilesIoTest::unmatchedMessagesAreReported()
{
    Docs d;
    QVERIFY(d.import(d.write("de.ts",
        tsFile("de",
            context("C",
                "<message><source>Known</source><translation>K</translation></message>"
                "<message><source>Other</source><translation>O</translation></message>")))));
    const QString longSource(200, QLatin1Char('x'));
    // Five messages, of which only "Known" has a row. The one with the long source and the one
    // without a context are reported one by one; "Old" and "Gone", obsolete and vanished, are only
    // counted together.
    const QString fr = tsFile("fr",
        context("C",
            "<message><source>Known</source><translation>k</translation></message>"
            "<message><source>"
                + longSource
                + "</source><translation>l</translation></message>"
                  "<message><source>Old</source><translation "
                  "type=\"obsolete\">o</translation></message>"
                  "<message><source>Gone</source><translation "
                  "type=\"vanished\">g</translation></message>")
            + context("", "<message><source>No context</source></message>"));
    // False does not mean refused here, as it does for a file that cannot be read: what could be
    // placed stays in the document, and the caller learns that something was left over.
    QVERIFY(!d.import(d.write("fr.ts", fr)));
    const QStringList testi = d.f.messageTexts();
    QStringList mancanti;
    for (const QString& t : testi) {
        if (t.startsWith(QLatin1String("No text matching")))
            mancanti << t;
    }
    QCOMPARE(mancanti.size(), 2);
    // The source alone has 200 characters, so the text must have been cut to its limit of 120.
    QCOMPARE(mancanti.first().size(), 120);
    QVERIFY(
        mancanti.first().startsWith(QLatin1String("No text matching for Language: fr Type:''")));
    QVERIFY(
        testi.contains(QStringLiteral("Total count for obsolete not matching 2 : language: fr")));
    QVERIFY(d.f.prompt->Domande().size() >= 1);
    QCOMPARE(d.f.prompt->Domande().last().tipo, ScriptedUserPrompt::TipoCritical);
    // The placed message stays, and the import's undo step takes it back.
    QCOMPARE(textAt(d.engine, 0, 1150).translationText, QStringLiteral("k"));
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.engine->LanguageMap().size(), 1);
    // The undo has to reach the views as well as the language map: 17 fields are listed when the
    // document has one language.
    QCOMPARE(d.engine->TabTexts()->GetVisteList().GetListaCampi().length(), 17);
}

void QtTsFilesIoTest::editedTranslationsAreNotLostUnasked()
{
    Docs d;
    const QString path = d.write("de.ts", programFile("de", "Auf", "Ab", ""));
    QVERIFY(d.import(path));
    // Nothing edited: no question.
    QVERIFY(d.engine->Import_CheckModifiche(QString()));
    QVERIFY(d.f.prompt->Domande().isEmpty());
    QVERIFY(d.engine->Import_CheckModifiche(QStringLiteral("xx")));
    QString valore = QStringLiteral("Öffnen");
    // A column is the start of the language block plus an offset: 16 is the translation and 14 its
    // type. So 1116 is the German translation, 1114 its type, and 1216 the translation of a third
    // language.
    d.engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    valore = QStringLiteral("Nein");
    d.engine->TabTexts()->CampoDatiSet(6, 1116, valore);
    // Cancel leaves the edits.
    QVERIFY(!d.import(path));
    QCOMPARE(d.f.prompt->Domande().last().tipo, ScriptedUserPrompt::TipoContinue);
    QCOMPARE(textAt(d.engine, 0, 1100).translationText, QStringLiteral("Öffnen"));
    ScriptedUserPrompt::Risposta ok;
    ok.pulsante = IUserPrompt::RispostaOk;
    d.f.prompt->Aggiungi(ok);
    QVERIFY(d.import(path));
    QCOMPARE(textAt(d.engine, 0, 1100).translationText, QStringLiteral("Auf"));
    // This field holds the text from before the edit. Once the file has been read again the row no
    // longer counts as edited, so the old text must be gone too.
    QVERIFY(textAt(d.engine, 0, 1100).translationText1ChangedFrom.isEmpty());
}

void QtTsFilesIoTest::reloadOfAllFiles()
{
    Docs d;
    // With no files to read, the reload leaves no row at all, not even the blank one of a new
    // document. The imports that follow must cope with this and still arrive at 8 rows.
    d.engine->ImportAllFiles();
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 0);
    const QString de = d.write("de.ts", programFile("de", "Auf", "Ab", ""));
    const QString fr = d.write("fr.ts", programFile("fr", "Ouvrir", "Annuler", "obsolete"));
    QVERIFY(d.import(de));
    QVERIFY(d.import(fr));
    // The French file changes on disk only. The reload must fetch the new text, give 8 rows again
    // and not 16, and keep both languages in their blocks.
    QVERIFY(writeTsText(fr, programFile("fr", "Ouvrir!", "Annuler", "obsolete")));
    d.engine->ImportAllFiles();
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 8);
    QCOMPARE(textAt(d.engine, 0, 1150).translationText, QStringLiteral("Ouvrir!"));
    QCOMPARE(textAt(d.engine, 0, 1100).translationText, QStringLiteral("Auf"));
    // A file that vanished is skipped with its message; the others load.
    QVERIFY(QFile::remove(fr));
    d.engine->ImportAllFiles();
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 8);
    QVERIFY(d.f.messageTexts().join(' ').contains(QLatin1String("Invalid file format")));
}

void QtTsFilesIoTest::exportWritesEditsBackIntoTheKeptMessage()
{
    Docs d;
    const QString de = d.write("de.ts", programFile("de", "Auf", "Ab", ""));
    QVERIFY(d.import(de));
    KDTabDati* testi = d.engine->TabTexts();
    QString valore = QStringLiteral("Erste\\nZweite");
    // Three kinds of edit on three rows: a new text with a typed backslash and n, a text emptied,
    // and a type changed while its text stays.
    testi->CampoDatiSet(0, 1116, valore); // "&Open..."
    valore.clear();
    testi->CampoDatiSet(6, 1116, valore); // "Cancel", cleared
    valore = QStringLiteral("obsolete");
    testi->CampoDatiSet(7, 1114, valore); // "Quit", type alone
    const QString out = d.f.doc("out.ts");
    d.files->answers << out;
    QVERIFY(d.engine->ExportTs_Language(QStringLiteral("de")));
    // The export suggests the file the language was imported from; the answer given here sends it
    // elsewhere, so de.ts is not touched.
    QCOMPARE(d.files->proposed.value(0), de);
    const QString text = readText(out);
    // The head is checked on the raw text, because a parsed document would no longer show how the
    // declaration was written or whether a byte order mark came before it.
    QVERIFY(text.startsWith(
        QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>")));
    QVERIFY(!readText(out).startsWith(QChar(0xfeff)));
    // The source file has three context elements, two of them named MainWindow. They come out as
    // one with 4 + 1 = 5 messages, which are counted below.
    QCOMPARE(text.count(QLatin1String("<context>")), 2);
    QDomDocument doc;
    QVERIFY(doc.setContent(text));
    const QDomElement first = doc.documentElement().firstChildElement("context");
    const QDomElement open = first.firstChildElement("message");
    // The edited translation is the last child, with a real line feed.
    QCOMPARE(open.lastChildElement().tagName(), QStringLiteral("translation"));
    QCOMPARE(open.lastChildElement().text(), QStringLiteral("Erste\nZweite"));
    QCOMPARE(first.elementsByTagName("message").count(), 5);
    const QMap<QString, TipoRigaText> messaggi = messagesOf(text);
    const TipoRigaText cancel = messaggi.value("Dialog&_%_$Cancel");
    QVERIFY(cancel.translationText.isEmpty());
    // Emptying a translation leaves its type as it was: "Cancel" had none and does not become
    // unfinished.
    QVERIFY(cancel.translationType.isEmpty());
    QCOMPARE(cancel.translatorComment, QStringLiteral("short"));
    QCOMPARE(messaggi.value("MainWindow&_%_$Quit").translationType, QStringLiteral("obsolete"));
    // Untouched messages come back as they were, locations and comments too.
    const TipoRigaText save = messaggi.value("MainWindow&_%_$Save &As...");
    QCOMPARE(save.translationType, QStringLiteral("unfinished"));
    QCOMPARE(save.comment, QStringLiteral("menu"));
    // The record names a single location, so the second one can be seen only in the XML of the
    // message.
    QCOMPARE(save.messageXml.count(QLatin1String("<location")), 2);
    QCOMPARE(messaggi.value("MainWindow&_%_$Line one\\nLine two").translationText,
        QStringLiteral("de one\\nde two"));
    QCOMPARE(lreleaseExitCode(out), 0);
    // No language block or no file row: nothing is asked.
    QVERIFY(!d.engine->ExportTs_Language(QStringLiteral("xx")));
    QCOMPARE(d.files->proposed.size(), 1);
}

void QtTsFilesIoTest::exportOfNumerusMessages()
{
    Docs d;
    // The message has one form more than the record has translation fields. The edit replaces the
    // first form, and the third must still come back from the kept message.
    const QString three = tsFile("de",
        context("C",
            "<message numerus=\"yes\"><source>%n item</source><translation type=\"unfinished\">"
            "<numerusform>a</numerusform><numerusform>b</numerusform>"
            "<numerusform>c</numerusform></translation></message>"));
    QVERIFY(d.import(d.write("de.ts", three)));
    QString valore = QStringLiteral("eins");
    d.engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    // An emptied type must take the attribute away altogether, not leave it there with an empty
    // value.
    valore.clear();
    d.engine->TabTexts()->CampoDatiSet(0, 1114, valore);
    const QString out = d.f.doc("out.ts");
    d.files->answers << out;
    QVERIFY(d.engine->ExportTs_Language(QStringLiteral("de")));
    QDomDocument doc;
    QVERIFY(doc.setContent(readText(out)));
    const QDomElement t = doc.elementsByTagName("translation").at(0).toElement();
    QVERIFY(!t.hasAttribute("type"));
    const QDomNodeList forms = t.elementsByTagName("numerusform");
    QCOMPARE(forms.count(), 3);
    QCOMPARE(forms.at(0).toElement().text(), QStringLiteral("eins"));
    QCOMPARE(forms.at(2).toElement().text(), QStringLiteral("c"));
    QVERIFY(d.f.messageTexts().contains(
        QStringLiteral("Numerusform found (program has not been tested for this case)")));
}

void QtTsFilesIoTest::failedWriteIsReported()
{
    Docs d;
    const QString de = d.write("de.ts", programFile("de", "Auf", "Ab", ""));
    QVERIFY(d.import(de));
    const QString missing = d.f.doc("no/such/folder/out.ts");
    // The path is queued twice because each of the two exports opens its own dialog.
    d.files->answers << missing << missing;
    QVERIFY(!d.engine->ExportTs_Language(QStringLiteral("de")));
    QVERIFY(d.f.messageTexts().contains(QStringLiteral("Error: saving to disk not possible")));
    d.engine->ExportGlossary();
    QVERIFY(d.f.messageTexts().contains(QStringLiteral("Error: saving to disk not possible")));
    QVERIFY(!QFileInfo::exists(missing));
    // A written file replaces the old one whole.
    const QString old = d.f.doc("old.csv");
    // The old content is far longer than the glossary, so a file overwritten without being cut
    // would still show a tail of x.
    QVERIFY(writeTsText(old, QString(5000, QLatin1Char('x'))));
    d.files->answers << old;
    d.engine->ExportGlossary();
    QVERIFY(readText(old).startsWith(QLatin1String("\"en\",\"de\"\r\n")));
    QVERIFY(!readText(old).contains(QLatin1String("xxxxx")));
}

void QtTsFilesIoTest::exportsOverAnOpenBookWriteNothing()
{
    Docs d;
    QVERIFY(d.import(d.write("de.ts", programFile("de", "Auf", "Ab", ""))));
    const QString book = d.f.doc("book.ac2");
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    KivCartella* open = d.f.mgr->LeggiDaFile(book, QString(), false);
    QVERIFY(open);
    const QByteArray before = cartmgrtest::readBytes(book);
    // The book is open in the manager and so must not be written over. ExportGlossary returns
    // nothing here, which is why its refusal is read from the count of messages, one for each
    // export, and from the unchanged bytes.
    d.files->answers << book << book;
    QVERIFY(!d.engine->ExportTs_Language(QStringLiteral("de")));
    d.engine->ExportGlossary();
    QCOMPARE(cartmgrtest::readBytes(book), before);
    QCOMPARE(d.f.messageTexts().count(QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1))), 2);
    d.f.mgr->RilasciaKivCartella(open, false);
}

void QtTsFilesIoTest::glossaryTextPreparation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prepared");
    // The rules the rows fix: the first "&" goes if a letter follows, whatever the alphabet, and
    // so do the closing dots. Of a text in two or three parts split by ";" the last part counts,
    // but one in four parts stays whole. Quotes are doubled as CSV wants them; the quotes around
    // the field are not added here.
    QTest::newRow("accelerator and dots") << "Save &As..."
                                          << "Save As";
    QTest::newRow("catalogue text") << "Texts;Texts;Translations text"
                                    << "Translations text";
    QTest::newRow("one separator") << "a;b"
                                   << "b";
    QTest::newRow("three separators") << "a;b;c;d"
                                      << "a;b;c;d";
    QTest::newRow("ampersand before a blank") << "Salt & pepper"
                                              << "Salt & pepper";
    QTest::newRow("letter outside ascii") << "&Ödland"
                                          << "Ödland";
    QTest::newRow("only the first") << "&a &b"
                                    << "a &b";
    QTest::newRow("quotes doubled") << "Say \"hi\""
                                    << "Say \"\"hi\"\"";
}

void QtTsFilesIoTest::glossaryTextPreparation()
{
    QFETCH(QString, text);
    // QTEST fetches the expected value from the "prepared" column itself, so only the input needs
    // a QFETCH.
    QTEST(QtTsFiles::ExportGlossary_ReplaceText(text), "prepared");
}

void QtTsFilesIoTest::glossaryOfAllLanguages()
{
    Docs d;
    // Of the five messages two reach the glossary. "Save &As..." becomes "Save As", so the later
    // "Save As" with "dup" is a repetition and the first one wins. The obsolete message and the
    // single letter "X" are left out.
    const auto file = [](const QString& lang, const QString& a, const QString& b) {
        return tsFile(lang,
            context("C",
                "<message><source>Save &amp;As...</source><translation>" + a
                    + "</translation></message>"
                      "<message><source>&amp;X</source><translation>x</translation></message>"
                      "<message><source>Old</source><translation "
                      "type=\"obsolete\">o</translation></message>"
                      "<message><source>Save As</source><translation>dup</translation></message>"
                      "<message><source>Say \"hi\"\nnow</source><translation>"
                    + b + "</translation></message>"));
    };
    QVERIFY(d.import(d.write("de.ts", file("de", "Speichern unter", "Sag"))));
    QVERIFY(d.import(d.write("nl.ts", file("nl", "Opslaan als", ""))));
    // French is imported last and is named fr_CH inside its file. In the glossary it stands
    // between de and nl, as the columns are sorted by language, and its heading is written with a
    // hyphen.
    QVERIFY(d.import(d.write("fr.ts", file("fr_CH", "Enregistrer", "Dis"))));
    const QString out = d.f.doc("glossary.csv");
    d.files->answers << out;
    d.engine->ExportGlossary();
    QCOMPARE(d.files->filters.value(0).contains(QLatin1String("*.csv")), true);
    // The empty Dutch text gives an empty last field without quotes. The line break in the source
    // stays a backslash and n, so each entry keeps to one line of the file.
    QCOMPARE(readText(out),
        QStringLiteral("\"en\",\"de\",\"fr-CH\",\"nl\"\r\n"
                       "\"Save As\",\"Speichern unter\",\"Enregistrer\",\"Opslaan als\"\r\n"
                       "\"Say \"\"hi\"\"\\nnow\",\"Sag\",\"Dis\",\r\n"));
}

void QtTsFilesIoTest::newLanguageFromTheBaseBlock()
{
    Docs d;
    // The four messages cover the types a new language can start from, and version 2.0 differs
    // from the 2.1 of the other files here, to show that the new file takes its version from the
    // document.
    const QString de = d.write("de.ts",
        tsFile("de",
            context("C",
                "<message><location filename=\"a.cpp\" line=\"1\"/><source>A</source>"
                "<translation type=\"unfinished\">a</translation></message>"
                "<message><source>B</source><translation>b</translation></message>"
                "<message><source>O</source><translation "
                "type=\"obsolete\">o</translation></message>"
                "<message><source>V</source><translation "
                "type=\"vanished\">v</translation></message>"),
            "2.0"));
    QVERIFY(d.import(de));
    ScriptedUserPrompt::Risposta risposta;
    risposta.tipo = ScriptedUserPrompt::TipoText;
    risposta.pulsante = IUserPrompt::RispostaOk;
    // A language already present is turned down with a message. The answer is used again below
    // with only the text changed.
    risposta.testo = QStringLiteral("de");
    d.f.prompt->Aggiungi(risposta);
    d.engine->CreateNewLanguage();
    QVERIFY(d.f.messageTexts().contains(QStringLiteral("Language exist already")));
    QCOMPARE(d.engine->LanguageMap().size(), 1);

    risposta.testo = QStringLiteral("it");
    d.f.prompt->Aggiungi(risposta);
    const QString out = d.f.doc("kiv8000_it.ts");
    d.files->answers << out;
    d.engine->CreateNewLanguage();
    QCOMPARE(d.engine->LanguageMap().value("it"), 1150);
    QStringList tipi;
    for (int i = 0; i < 4; ++i) {
        const TipoRigaText t = textAt(d.engine, i, 1150);
        tipi << t.translationType;
        QVERIFY(t.translationText.isEmpty());
        QVERIFY(t.locationFileName.isEmpty());
        QCOMPARE(t.sourceText, textAt(d.engine, i, 1100).sourceText);
    }
    // "B" was finished in German, but its new translation is empty and so it becomes unfinished.
    // Obsolete and vanished are carried over, because they speak of the source and not of the
    // translation.
    QCOMPARE(tipi, QStringList({ "unfinished", "unfinished", "obsolete", "vanished" }));
    // The closing export proposes a file beside the first one.
    QCOMPARE(d.files->proposed.value(0), d.f.doc("kiv8000_it.ts"));
    const QString text = readText(out);
    QVERIFY(text.contains(QLatin1String("language=\"it\"")));
    QVERIFY(text.contains(QLatin1String("version=\"2.0\"")));
    QCOMPARE(messagesOf(text).value("C&_%_$B").translationType, QStringLiteral("unfinished"));
    QCOMPARE(lreleaseExitCode(out), 0);
    // One undo step takes the language back.
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.engine->LanguageMap().size(), 1);
}

void QtTsFilesIoTest::roundTripOfThreeFiles()
{
    Docs d;
    const QStringList langs { "de", "fr", "it" };
    const QStringList sources { programFile("de", "&amp;Öffnen...", "Abbrechen", "obsolete"),
        programFile("fr", "&amp;Ouvrir...", "Annuler", "obsolete"),
        programFile("it", "&amp;Apri...", "Annulla", "") };
    for (int i = 0; i < 3; ++i)
        QVERIFY(d.import(d.write("kiv_" + langs[i] + ".ts", sources[i])));
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 8);
    // Edits in two languages, typed as a user would.
    QMap<QString, QString> edits { { "de", "MainWindow&_%_$Quit" }, { "it", "Dialog&_%_$Cancel" } };
    const int quit = rowOf(d.engine, "MainWindow", "Quit");
    const int cancel = rowOf(d.engine, "Dialog", "Cancel");
    QString valore = QStringLiteral("&Beenden\\njetzt");
    d.engine->TabTexts()->CampoDatiSet(quit, 1116, valore);
    valore = QStringLiteral("Basta");
    d.engine->TabTexts()->CampoDatiSet(cancel, 1216, valore);
    QCOMPARE(textAt(d.engine, cancel, 1200).translationText1ChangedFrom, QStringLiteral("Annulla"));
    ScriptedUserPrompt::Risposta nuova;
    nuova.tipo = ScriptedUserPrompt::TipoText;
    nuova.pulsante = IUserPrompt::RispostaOk;
    nuova.testo = QStringLiteral("nl");
    d.f.prompt->Aggiungi(nuova);
    d.files->answers << d.f.doc("out_nl.ts");
    d.engine->CreateNewLanguage();
    // "Gone %1" is vanished everywhere, "Old text" lives on in Italian.
    d.engine->DeleteObsolete();
    QCOMPARE(d.engine->TabTexts()->GetNrRighe(), 7);
    QCOMPARE(rowOf(d.engine, "Dialog", "Gone %1"), -1);

    for (const QString& lang : langs) {
        const QString out = d.f.doc("out_" + lang + ".ts");
        d.files->answers << out;
        QVERIFY(d.engine->ExportTs_Language(lang));
        QString log;
        QVERIFY2(lreleaseExitCode(out, &log) == 0, qPrintable(log));
        // Message by message: only the edited translation differs.
        const QMap<QString, TipoRigaText> before = messagesOf(sources[langs.indexOf(lang)]);
        const QMap<QString, TipoRigaText> after = messagesOf(readText(out));
        QCOMPARE(after.size(), before.size() - 1);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == QLatin1String("Dialog&_%_$Gone %1")) {
                QVERIFY(!after.contains(it.key()));
                continue;
            }
            QVERIFY2(after.contains(it.key()), qPrintable(it.key()));
            const TipoRigaText& a = after[it.key()];
            const TipoRigaText& b = it.value();
            QCOMPARE(a.sourceText, b.sourceText);
            QCOMPARE(a.translationType, b.translationType);
            QCOMPARE(a.translationText2, b.translationText2);
            QCOMPARE(a.comment, b.comment);
            QCOMPARE(a.extraComment, b.extraComment);
            QCOMPARE(a.translatorComment, b.translatorComment);
            QCOMPARE(a.locationFileName, b.locationFileName);
            QCOMPARE(a.locationLine, b.locationLine);
            if (edits.value(lang) == it.key())
                QVERIFY(a.translationText != b.translationText);
            else
                QCOMPARE(a.translationText, b.translationText);
        }
    }
    QCOMPARE(lreleaseExitCode(d.f.doc("out_nl.ts")), 0);

    // The exports read into a new document give the same rows.
    auto second = newTsDocument();
    QtTsFiles* engine2 = engineOf(second.get());
    // The order of the files decides the blocks, so de, fr, it, nl must be read as they were added
    // before. out_nl.ts was written by CreateNewLanguage, before DeleteObsolete ran; a vanished
    // message still in it finds no row and must not make the import fail.
    for (const QString& lang : QStringList({ "de", "fr", "it", "nl" }))
        QVERIFY2(engine2->ImportFile(d.f.doc("out_" + lang + ".ts")), qPrintable(lang));
    QCOMPARE(engine2->LanguageMap(), d.engine->LanguageMap());
    // The first file gives the rows in its own order: compared as a set.
    const auto summaries = [](const QtTsFiles* engine) {
        QStringList lista;
        for (int i = 0; i < engine->TabTexts()->GetNrRighe(); ++i)
            lista << rowSummary(engine, i);
        lista.sort();
        return lista;
    };
    QCOMPARE(summaries(engine2), summaries(d.engine));
}

void QtTsFilesIoTest::tsFileOpensAsNewDocument()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc("kiv8000_de.ts");
    QVERIFY(writeTsText(path, programFile("de", "Auf", "Ab", "")));
    // Here the manager, not the engine, is given the file: it has to recognise a TS file and make
    // a document of the right type. The file name stays empty, so the document is not tied to the
    // .ts file it was read from.
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(doc);
    QtTsFiles* engine = engineOf(doc);
    QVERIFY(engine);
    QVERIFY(doc->GetDatiBase().GetTipo() == CartellaAppDes(410, 100, 100));
    QVERIFY(doc->GetNomeFile().isEmpty());
    QCOMPARE(engine->TabTexts()->GetNrRighe(), 8);
    // Saved, it opens again from its own file.
    const QString saved = f.doc("translations.ac2");
    QVERIFY(writeDocumentFile(*doc, saved));
    // From here on doc and engine may no longer be used; the document read next has its own
    // engine, fetched anew with engineOf.
    f.mgr->RilasciaKivCartella(doc, false);
    KivCartella* again = f.mgr->LeggiDaFile(saved, QString(), false);
    QVERIFY(again);
    QCOMPARE(engineOf(again)->TabTexts()->GetNrRighe(), 8);
    QCOMPARE(engineOf(again)->LanguageMap().keys(), QStringList({ "de" }));
    f.mgr->RilasciaKivCartella(again, false);
    // Another foreign file still goes to the reader behind.
    QVERIFY(writeTsText(f.doc("bad.ts"), "not xml"));
    QVERIFY(!f.mgr->LeggiDaFile(f.doc("bad.ts"), QString(), false));
}

// The class has its Q_OBJECT in a .cpp file, so the moc output has to be included after it;
// without that the program would not link.
KIVARA_REGISTER_TEST(QtTsFilesIoTest)
#include "tst_qttsfilesio.moc"
