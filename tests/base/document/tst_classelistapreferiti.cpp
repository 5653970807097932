/*
 * Tests a list of named parameter records that is read from and written to one XML text, here
 * without any document. The helpers build a list of three favourites, put XML into the stored form
 * and take it out again, so a test can look at the list's answers as well as at the elements it
 * writes. Beside the favourites the list keeps three special names: the one in use, the system one
 * and the predefined one. Much of the testing follows what saving, deleting, renaming and
 * importing do to these names, to the count and to the order of the favourites.
 */
#include "base/document/classelistapreferiti.h"
#include "base/document/parametridlgxml.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QTest>

namespace {

// The stored form: UTF-8 bytes, one character each.
QString storedForm(const QString& xml)
{
    // fromLatin1 turns each byte into the character with the same number. The letter à is C3 A0 in
    // UTF-8 and so becomes two characters, and no character of the result lies above FF.
    return QString::fromLatin1(xml.toUtf8());
}

QString decoded(const QString& stored)
{
    // Reverses storedForm. This works as long as each character fits in one byte, since toLatin1
    // cannot keep a larger one.
    return QString::fromUtf8(stored.toLatin1());
}

ParametriDlgXML recordWith(const QString& descrizione, bool inMenu = true)
{
    ParametriDlgXML record;
    record.csDescrizioneParametri = descrizione;
    record.visualizzaNelMenu = inMenu;
    return record;
}

// Favourites A, B and C with descriptions "a", "b" and "c".
ClasseListaPreferiti threeFavourites()
{
    // Saving sets none of the special names, so a test that needs one sets it itself.
    ClasseListaPreferiti lista;
    for (const QString& nome : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") })
        lista.SalvaFavorito(nome, recordWith(nome.toLower()));
    return lista;
}

QStringList rootChildren(const QString& stored)
{
    QDomDocument doc;
    // The text is decoded first, since the parser has to see à and not its two stored bytes.
    doc.setContent(decoded(stored));
    QStringList out;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        out << e.tagName();
    return out;
}

} // namespace

class ClasseListaPreferitiTest : public QObject
{
    Q_OBJECT

private slots:
    void unreadableTextsGiveAnEmptyListAndSayWhy_data();
    void unreadableTextsGiveAnEmptyListAndSayWhy();
    void readsNamesCountAndPage();
    void storedFormRoundTrip();
    void controlCharactersNeverStopTheListReadingAgain();
    void newNames();
    void saveTrimsAndReplacesOnlyParameters();
    void savingAnotherFavouritesRecordCopiesIt();
    void deleteMovesTheSpecialNames_data();
    void deleteMovesTheSpecialNames();
    void renameFavourite();
    void renameReferencesEverywhereBelowTheRoot();
    void importFavourite();
    void useCreatesMissingFavourites();
    void choiceListSortedByName();
};

void ClasseListaPreferitiTest::unreadableTextsGiveAnEmptyListAndSayWhy_data()
{
    // The column names are how the test fetches the values, so they must match the variables of
    // its QFETCH lines.
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("danneggiato");

    // The ampersand in F&2 starts no valid entity, which spoils the whole text. The favourite x
    // before it is complete and must still not appear in the list.
    QTest::newRow("bare ampersand in a name") << storedForm(
        QStringLiteral("<?xml version=\"1.0\"?><listaPreferiti><preferito>"
                       "<nomePreferito>x</nomePreferito></preferito>"
                       "<ultimoSelezionato>F&2</ultimoSelezionato>"
                       "</listaPreferiti>")) << true;
    QTest::newRow("mismatched tags under another root")
        << storedForm(QStringLiteral("<?xml version=\"1.0\"?><listaPreferiti1><preferit>"
                                     "</preferito></listaPreferiti1>"))
        << true;
    // This text parses and even holds a preferito; it counts as damaged because of its root
    // element alone.
    QTest::newRow("well formed, another root")
        << storedForm(QStringLiteral("<lista><preferito/></lista>")) << true;
    QTest::newRow("cut short") << storedForm(
        QStringLiteral("<listaPreferiti><preferito><nomePreferito>x"))
                               << true;
    // All 40000 elements are closed again, so the text is refused for its depth and not for its
    // syntax. A reader that recursed this far could run out of stack.
    QTest::newRow("nested past the depth limit") << storedForm(QStringLiteral("<listaPreferiti>")
        + QStringLiteral("<a>").repeated(40000) + QStringLiteral("</a>").repeated(40000)
        + QStringLiteral("</listaPreferiti>")) << true;
    // An empty text means that no list was stored yet: the list is just as empty as after damage,
    // but there is no error to report.
    QTest::newRow("nothing stored") << QString() << false;
}

void ClasseListaPreferitiTest::unreadableTextsGiveAnEmptyListAndSayWhy()
{
    QFETCH(QString, testo);
    QFETCH(bool, danneggiato);

    // The list starts out with favourites and special names, so the checks after FromString show
    // that reading clears them and not merely that they were absent.
    ClasseListaPreferiti lista = threeFavourites();
    lista.SetUltimoSelezionato(QStringLiteral("A"));
    lista.SetPredefinito(QStringLiteral("B"));
    lista.FromString(testo);

    QCOMPARE(int(lista.NumeroDiPreferiti), 0);
    QVERIFY(lista.csNomeFavoritoInUso.isEmpty());
    QVERIFY(lista.csNomePredefinito.isEmpty());
    QVERIFY(!lista.EsistePreferito(QStringLiteral("x")));
    QVERIFY(lista.GetListaPreferitiContenuti().isEmpty());
    // The error text is compared with the row's flag in both directions: damaged texts must give
    // one, and the empty text must not.
    QCOMPARE(!lista.GetErroreLettura().isEmpty(), danneggiato);

    // The list is usable again and writes a clean root.
    QCOMPARE(lista.SalvaFavorito(QStringLiteral("n"), ParametriDlgXML()), QStringLiteral("n"));
    QCOMPARE(rootChildren(lista.ToString()), QStringList { QStringLiteral("preferito") });

    // An empty root element is a valid list, and reading it leaves no error behind from the
    // damaged text read earlier.
    lista.FromString(storedForm(QStringLiteral("<listaPreferiti/>")));
    QVERIFY(lista.GetErroreLettura().isEmpty());
}

void ClasseListaPreferitiTest::readsNamesCountAndPage()
{
    ClasseListaPreferiti lista;
    lista.FromString(storedForm(
        QStringLiteral("<?xml version=\"1.0\"?><listaPreferiti><preferito></preferito><preferito/>"
                       "<preferito><nomePreferito/></preferito>"
                       "<ultimoSelezionato>Favorito&amp;amp;</ultimoSelezionato>"
                       "<nomePredefinito>P</nomePredefinito><lastPageIndex>4</lastPageIndex>"
                       "</listaPreferiti>")));
    // Favourites without a name still count and are listed with empty names, but a lookup by an
    // empty or blank name finds none of them.
    QCOMPARE(int(lista.NumeroDiPreferiti), 3);
    QCOMPARE(lista.GetListaPreferitiContenuti(), (QStringList { QString(), QString(), QString() }));
    QVERIFY(!lista.EsistePreferito(QString()));
    QVERIFY(!lista.EsistePreferito(QStringLiteral("  ")));
    // The parser turns &amp;amp; into &amp; and the list decodes that once more, so a name that
    // was escaped twice reads as Favorito&.
    QCOMPARE(lista.csNomeFavoritoInUso, QStringLiteral("Favorito&"));
    QCOMPARE(lista.csNomePredefinito, QStringLiteral("P"));
    QVERIFY(lista.csNomeDiSistema.isEmpty());
    QCOMPARE(int(lista.lastPageIndex), 4);

    // A list without favourites keeps its names but starts a new root.
    lista.FromString(storedForm(
        QStringLiteral("<listaPreferiti><x/><nomeDiSistema>S</nomeDiSistema></listaPreferiti>")));
    // The name S comes from this text, while page 4 still stems from the previous one. The element
    // x does not reach the text written below, because the old root is dropped.
    QCOMPARE(lista.csNomeDiSistema, QStringLiteral("S"));
    // The page index is not part of what a text resets.
    QCOMPARE(rootChildren(lista.ToString()),
        (QStringList { QStringLiteral("nomeDiSistema"), QStringLiteral("lastPageIndex") }));
}

void ClasseListaPreferitiTest::storedFormRoundTrip()
{
    // The name mixes characters that XML must escape, such as &, with others that take two bytes
    // in UTF-8, such as à and £, so escaping and byte form are tested together.
    const QString nome = QStringLiteral("Cittàü 2 (Favorito&/+\"*ç=')$£");
    ClasseListaPreferiti lista;
    // B comes with an empty parametri element, which gives the save below a place for its record.
    // The element extra means nothing to the list and has to survive the round trip.
    lista.FromString(storedForm(QStringLiteral(
        "<listaPreferiti><extra>keep</extra><preferito><nomePreferito>B</nomePreferito>"
        "<parametri/></preferito><lastPageIndex>9</lastPageIndex></listaPreferiti>")));
    QCOMPARE(int(lista.lastPageIndex), 9);
    lista.SalvaFavorito(nome, recordWith(QStringLiteral("più righe")));
    lista.SalvaFavorito(QStringLiteral("B"), recordWith(QStringLiteral("b")));
    lista.SetUltimoSelezionato(nome);
    lista.SetDiSistema(QStringLiteral("B"));
    lista.SetPredefinito(nome);
    // The page is a plain field, so the change has no effect on the text until ToString runs and
    // writes 2 in place of the 9 that was read.
    lista.lastPageIndex = 2;

    const QString stored = lista.ToString();
    // A character above FF would break the stored form: FromString would then take the text as
    // plain XML instead of decoding its bytes.
    for (const QChar c : stored)
        QVERIFY(c.unicode() <= 0xFF);
    QVERIFY(stored.startsWith(QStringLiteral("<?xml version=\"1.0\" ?>")));
    // The names and page follow the favourites; unknown elements stay.
    QCOMPARE(rootChildren(stored),
        (QStringList { QStringLiteral("extra"), QStringLiteral("preferito"),
            QStringLiteral("preferito"), QStringLiteral("ultimoSelezionato"),
            QStringLiteral("nomeDiSistema"), QStringLiteral("nomePredefinito"),
            QStringLiteral("lastPageIndex") }));
    // Writing again changes nothing.
    QCOMPARE(lista.ToString(), stored);

    // A second list does the reading, so nothing that the first one keeps in memory can hide a
    // value missing from the text.
    ClasseListaPreferiti reread;
    reread.FromString(stored);
    QVERIFY(reread.GetErroreLettura().isEmpty());
    QCOMPARE(int(reread.NumeroDiPreferiti), 2);
    QCOMPARE(reread.csNomeFavoritoInUso, nome);
    QCOMPARE(reread.csNomeDiSistema, QStringLiteral("B"));
    QCOMPARE(reread.csNomePredefinito, nome);
    QCOMPARE(int(reread.lastPageIndex), 2);
    QCOMPARE(reread.GetDescrizionePreferito(nome), QStringLiteral("più righe"));

    // Cleared names and page leave no element behind.
    reread.csNomeDiSistema.clear();
    reread.csNomeFavoritoInUso.clear();
    // Page 0 counts as no page. The predefined name is not cleared, so its element is the one that
    // remains after the favourites.
    reread.lastPageIndex = 0;
    QCOMPARE(rootChildren(reread.ToString()),
        (QStringList { QStringLiteral("extra"), QStringLiteral("preferito"),
            QStringLiteral("preferito"), QStringLiteral("nomePredefinito") }));

    // A list that never had a favourite writes an empty list, not a bare
    // declaration that would read back as damaged.
    ClasseListaPreferiti vuota;
    vuota.FromString(ClasseListaPreferiti().ToString());
    QVERIFY(vuota.GetErroreLettura().isEmpty());

    // A text with characters beyond one byte is read as the XML itself.
    ClasseListaPreferiti wide;
    wide.FromString(QStringLiteral("<listaPreferiti><preferito><nomePreferito>Ω€"
                                   "</nomePreferito></preferito></listaPreferiti>"));
    QVERIFY(wide.EsistePreferito(QStringLiteral("Ω€")));
}

// A list read from a text with a character beyond one byte and raw control
// characters (a NUL among them) writes a text that reads with all its
// favourites.
void ClasseListaPreferitiTest::controlCharactersNeverStopTheListReadingAgain()
{
    QString testo = QStringLiteral("<listaPreferiti>");
    // XML 1.0 allows none of these four characters in a document, so writing one out as it stands
    // would make the text unreadable.
    const QList<QChar> controlli { QChar(0), QChar(1), QChar(0x0b), QChar(0x1f) };
    // The control character goes into both the name and the parameters through %1, while %2
    // numbers the favourite. The letter Ω makes FromString take the text as XML and not as bytes.
    for (int i = 0; i < controlli.size(); ++i)
        testo += QStringLiteral("<preferito><nomePreferito>Ω%1%2</nomePreferito>"
                                "<parametri><d>x%1</d></parametri></preferito>")
                     .arg(controlli.at(i))
                     .arg(i);
    testo += QStringLiteral("</listaPreferiti>");
    ClasseListaPreferiti lista;
    lista.FromString(testo);
    QVERIFY2(lista.GetErroreLettura().isEmpty(), qPrintable(lista.GetErroreLettura()));
    QCOMPARE(lista.GetListaPreferitiContenuti().size(), controlli.size());

    ClasseListaPreferiti riletta;
    riletta.FromString(lista.ToString());
    QVERIFY2(riletta.GetErroreLettura().isEmpty(), qPrintable(riletta.GetErroreLettura()));
    QCOMPARE(riletta.GetListaPreferitiContenuti().size(), controlli.size());
    // The control characters are gone and the rest of the name is kept: the favourite that was
    // read with character 1 between Ω and its number is now found as Ω1.
    for (int i = 0; i < controlli.size(); ++i)
        QVERIFY(riletta.EsistePreferito(QStringLiteral("Ω%1").arg(i)));
}

void ClasseListaPreferitiTest::newNames()
{
    ClasseListaPreferiti lista;
    QCOMPARE(lista.GetNomeNuovoPreferito(QString()), QStringLiteral("Composition"));
    lista.SalvaFavorito(QStringLiteral("Composition"), ParametriDlgXML());
    lista.SalvaFavorito(QStringLiteral("Composition 2"), ParametriDlgXML());
    // Composition and Composition 2 are taken, so the first free number is 3. Proposing a name
    // that is already taken leads to the same result as proposing none.
    QCOMPARE(lista.GetNomeNuovoPreferito(QString()), QStringLiteral("Composition 3"));
    QCOMPARE(lista.GetNomeNuovoPreferito(QStringLiteral("Composition")),
        QStringLiteral("Composition 3"));
    // The constants ask for a kind of name. The first two give fixed texts of their own, while the
    // standard one goes through the same numbering as an empty proposal.
    QCOMPARE(lista.GetNomeNuovoPreferito(ClasseListaPreferiti::nuovoNomeUltimoUsato),
        QStringLiteral("Last used"));
    QCOMPARE(lista.GetNomeNuovoPreferito(ClasseListaPreferiti::nuovoNomeDiSistema),
        QStringLiteral("System's composition"));
    QCOMPARE(lista.GetNomeNuovoPreferito(ClasseListaPreferiti::nuovoNomeStandard),
        QStringLiteral("Composition 3"));
    // A free name comes back as it is. These 240 characters are neither shortened nor trimmed of
    // the blank at the end, and the percent sign is not taken for a placeholder.
    const QString lungo = QStringLiteral("Prova üà12â|%& ").repeated(16);
    QCOMPARE(lista.GetNomeNuovoPreferito(lungo), lungo);
}

void ClasseListaPreferitiTest::saveTrimsAndReplacesOnlyParameters()
{
    ClasseListaPreferiti lista = threeFavourites();
    // A name that is blank after trimming is refused with an empty result, and no favourite is
    // added: the count is still 3 below.
    QCOMPARE(lista.SalvaFavorito(QStringLiteral("   "), ParametriDlgXML()), QString());
    // The blanks are cut before the lookup, so this replaces the record of B where it stands
    // instead of adding a fourth favourite at the end.
    QCOMPARE(lista.SalvaFavorito(QStringLiteral("  B "), recordWith(QStringLiteral("new b"))),
        QStringLiteral("B"));
    QCOMPARE(int(lista.NumeroDiPreferiti), 3);
    QCOMPARE(lista.GetListaPreferitiContenuti(),
        (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("B")), QStringLiteral("new b"));
    // Lookups trim the name too, but they tell upper case from lower case.
    QVERIFY(lista.EsistePreferito(QStringLiteral(" C ")));
    QVERIFY(!lista.EsistePreferito(QStringLiteral("c")));

    // A favourite without its parameters element takes nothing.
    lista.FromString(storedForm(
        QStringLiteral("<listaPreferiti><preferito><nomePreferito>N</nomePreferito></preferito>"
                       "</listaPreferiti>")));
    // The returned name says that the favourite exists, not that the record was stored: N has no
    // parametri element to hold it.
    QCOMPARE(lista.SalvaFavorito(QStringLiteral("N"), recordWith(QStringLiteral("d"))),
        QStringLiteral("N"));
    QVERIFY(lista.GetParametriDelPreferito(QStringLiteral("N")).isNull());

    // Missing favourites load the defaults.
    ParametriDlgXML record = recordWith(QStringLiteral("changed"), false);
    // The call answers false and still rewrites the record: the description becomes empty and the
    // menu flag goes from false to true. A caller must not count on finding its own values there
    // afterwards.
    QVERIFY(!lista.ImpostaFavorito(QStringLiteral("missing"), record));
    QVERIFY(record.csDescrizioneParametri.isEmpty());
    QVERIFY(record.visualizzaNelMenu);
    QVERIFY(lista.GetApriDialogoPreferito(QStringLiteral("missing")));
    QVERIFY(!lista.GetSoloLetturaPreferito(QStringLiteral("missing")));
}

void ClasseListaPreferitiTest::savingAnotherFavouritesRecordCopiesIt()
{
    ClasseListaPreferiti lista = threeFavourites();
    const QDomNode diA = lista.GetParametriDelPreferito(QStringLiteral("A"));
    // A QDomNode is a handle on shared data, and inserting a node that already has a parent moves
    // it. Putting the node of A under D as it is would therefore empty A, so the list has to
    // insert a copy.
    lista.SalvaFavorito(QStringLiteral("D"), diA);
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("A")), QStringLiteral("a"));
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("D")), QStringLiteral("a"));

    // Storing a favourite's own record again keeps it in place.
    lista.SalvaFavorito(QStringLiteral("A"), lista.GetParametriDelPreferito(QStringLiteral("A")));
    // Source and target are the same node here, so a replacement that removed the old record
    // before copying it could lose the description.
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("A")), QStringLiteral("a"));
}

void ClasseListaPreferitiTest::deleteMovesTheSpecialNames_data()
{
    QTest::addColumn<QString>("inUso");
    QTest::addColumn<QString>("predefinito");
    QTest::addColumn<QString>("elimina");
    QTest::addColumn<QString>("inUsoDopo");
    QTest::addColumn<QString>("predefinitoDopo");

    // The values follow the order of the columns, so a row reads: in use, predefined, deleted, in
    // use afterwards, predefined afterwards.
    const auto row = [](const char* nome, const QStringList& v) {
        QTest::newRow(nome) << v.at(0) << v.at(1) << v.at(2) << v.at(3) << v.at(4);
    };
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString c = QStringLiteral("C");
    row("predefined, another in use", { b, a, a, b, b });
    // The predefined name passes to the first favourite left, here B. As A was also the one in
    // use, B takes over that role too.
    row("predefined and in use", { a, a, a, b, b });
    // Deleting B makes A the predefined one and also puts it in use, although no favourite was in
    // use before.
    row("predefined, none in use", { QString(), b, b, a, a });
    // C is in use but not predefined: no other favourite takes its place, and the name in use
    // becomes empty.
    row("in use only", { c, a, c, QString(), a });
    row("missing", { c, a, QStringLiteral("Z"), c, a });
}

void ClasseListaPreferitiTest::deleteMovesTheSpecialNames()
{
    QFETCH(QString, inUso);
    QFETCH(QString, predefinito);
    QFETCH(QString, elimina);

    ClasseListaPreferiti lista = threeFavourites();
    lista.SetUltimoSelezionato(inUso);
    lista.SetPredefinito(predefinito);
    // Z is the one name in the rows that the list does not hold, so it is the one deletion that
    // must answer false.
    QCOMPARE(lista.EliminaPreferito(elimina), elimina != QLatin1String("Z"));
    QTEST(lista.csNomeFavoritoInUso, "inUsoDopo");
    QTEST(lista.csNomePredefinito, "predefinitoDopo");
    // The count is a member of its own beside the list of names, so the two are compared: both are
    // 2 after a deletion and 3 for Z.
    QCOMPARE(int(lista.NumeroDiPreferiti), lista.GetListaPreferitiContenuti().size());

    // The stored text follows.
    QDomDocument doc;
    doc.setContent(decoded(lista.ToString()));
    // An empty name is written as no element at all. The text of a null element is empty, so the
    // same comparison covers that case.
    QTEST(doc.documentElement().firstChildElement(QStringLiteral("ultimoSelezionato")).text(),
        "inUsoDopo");
}

void ClasseListaPreferitiTest::renameFavourite()
{
    ClasseListaPreferiti lista = threeFavourites();
    // A bears two special names and B the third, so the renames below show that all three follow
    // their favourite.
    lista.SetUltimoSelezionato(QStringLiteral("A"));
    lista.SetDiSistema(QStringLiteral("A"));
    lista.SetPredefinito(QStringLiteral("B"));

    // Renaming A to its own name gives A 2: the name counts as taken even though its bearer is the
    // favourite being renamed.
    QCOMPARE(
        lista.RinominaFavorito(QStringLiteral("A"), QStringLiteral("A")), QStringLiteral("A 2"));
    QCOMPARE(lista.csNomeFavoritoInUso, QStringLiteral("A 2"));
    QCOMPARE(lista.csNomeDiSistema, QStringLiteral("A 2"));
    QCOMPARE(
        lista.RinominaFavorito(QStringLiteral("B"), QStringLiteral("C")), QStringLiteral("C 2"));
    QCOMPARE(lista.csNomePredefinito, QStringLiteral("C 2"));
    QCOMPARE(lista.RinominaFavorito(QStringLiteral("C"), QString()), QStringLiteral("Composition"));
    // A missing favourite gives back the old name and changes nothing, as the three names in the
    // next check show. The renamed favourites also keep their places.
    QCOMPARE(lista.RinominaFavorito(QStringLiteral("missing"), QStringLiteral("x")),
        QStringLiteral("missing"));
    QCOMPARE(lista.GetListaPreferitiContenuti(),
        (QStringList {
            QStringLiteral("A 2"), QStringLiteral("C 2"), QStringLiteral("Composition") }));
    // The record moved along with the name: it was saved under B.
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("C 2")), QStringLiteral("b"));
}

void ClasseListaPreferitiTest::renameReferencesEverywhereBelowTheRoot()
{
    ClasseListaPreferiti lista;
    // The value 1000 stands in parametro1, parametro2 and sezione, and parametro1 occurs both
    // inside a favourite and right below the root. This shows which elements a kind of rename
    // reaches. The value 10000 shows that the whole text is compared and not just its start.
    lista.FromString(storedForm(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>          <listaPreferiti><preferito>"
        "<nomePreferito>Favorite</nomePreferito><parametri><ReportBilancioOpzioni2>"
        "<customRigaList><customRiga><opzioni>DES=cassaxx;</opzioni>"
        "<parametro1>1000</parametro1><parametro2>1000</parametro2><sezione>1000</sezione>"
        "<descrizione>Cassa</descrizione></customRiga></customRigaList>"
        "</ReportBilancioOpzioni2></parametri></preferito>"
        "<ultimoSelezionato>Favorite</ultimoSelezionato>"
        "<parametro1>1000</parametro1><parametro1>10000</parametro1></listaPreferiti>")));

    // Searches at any depth and keeps document order, so the parametro1 inside the favourite comes
    // before the two below the root.
    const auto texts = [](const QString& stored, const QString& tag) {
        QDomDocument doc;
        doc.setContent(decoded(stored));
        QStringList out;
        const QDomNodeList nodes = doc.elementsByTagName(tag);
        for (int i = 0; i < nodes.size(); ++i)
            out << nodes.at(i).toElement().text();
        return out;
    };

    // This kind of rename reaches parametro1 at both depths and leaves parametro2 alone, although
    // it holds 1000 as well.
    QVERIFY(lista.RinominaElemento(
        QStringLiteral("1000"), QStringLiteral("1000-C"), ClasseListaPreferiti::rinominaConto));
    QString stored = lista.ToString();
    QCOMPARE(texts(stored, QStringLiteral("parametro1")),
        (QStringList {
            QStringLiteral("1000-C"), QStringLiteral("1000-C"), QStringLiteral("10000") }));
    QCOMPARE(texts(stored, QStringLiteral("parametro2")), QStringList { QStringLiteral("1000") });

    // The new name has characters of two bytes and signs such as $ and * that are special in
    // patterns; it must be stored letter for letter.
    const QString accented = QStringLiteral("Ü$aü!è*ç");
    QVERIFY(lista.RinominaElemento(
        QStringLiteral("1000-C"), accented, ClasseListaPreferiti::rinominaConto));
    QCOMPARE(texts(lista.ToString(), QStringLiteral("parametro1")),
        (QStringList { accented, accented, QStringLiteral("10000") }));

    // Both calls look for 1000. If the first one touched sezione as well, the second would find
    // nothing left and sezione would read G instead of S.
    QVERIFY(lista.RinominaElemento(
        QStringLiteral("1000"), QStringLiteral("G"), ClasseListaPreferiti::rinominaGruppo));
    QVERIFY(lista.RinominaElemento(
        QStringLiteral("1000"), QStringLiteral("S"), ClasseListaPreferiti::rinominaSezione));
    stored = lista.ToString();
    QCOMPARE(texts(stored, QStringLiteral("parametro2")), QStringList { QStringLiteral("G") });
    QCOMPARE(texts(stored, QStringLiteral("sezione")), QStringList { QStringLiteral("S") });
    QVERIFY(!lista.RinominaElemento(
        QStringLiteral("nowhere"), QStringLiteral("x"), ClasseListaPreferiti::rinominaConto));
}

void ClasseListaPreferitiTest::importFavourite()
{
    ClasseListaPreferiti sorgente = threeFavourites();
    ClasseListaPreferiti lista;
    lista.SalvaFavorito(QStringLiteral("X"), recordWith(QStringLiteral("old x")));
    lista.SetDiSistema(QStringLiteral("X"));

    QVERIFY(!lista.ImportaFavorito(sorgente, QStringLiteral("missing"), QString()));
    // The third argument names the favourite to replace: X keeps its name and takes the record of
    // A, but it stops being the system favourite.
    QVERIFY(lista.ImportaFavorito(sorgente, QStringLiteral("A"), QStringLiteral("X")));
    QCOMPARE(lista.GetListaPreferitiContenuti(), QStringList { QStringLiteral("X") });
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("X")), QStringLiteral("a"));
    QVERIFY(lista.csNomeDiSistema.isEmpty());
    // Without a favourite to replace, B is added under its own name.
    QVERIFY(lista.ImportaFavorito(sorgente, QStringLiteral("B"), QString()));
    QCOMPARE(int(lista.NumeroDiPreferiti), 2);

    // The copy is the list's own: changing the source leaves it.
    sorgente.SalvaFavorito(QStringLiteral("B"), recordWith(QStringLiteral("changed")));
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("B")), QStringLiteral("b"));
    // The source still has its three favourites, so importing copies them and does not move them.
    QCOMPARE(sorgente.GetListaPreferitiContenuti().size(), 3);
}

void ClasseListaPreferitiTest::useCreatesMissingFavourites()
{
    ClasseListaPreferiti lista;
    ParametriDlgXML record = recordWith(QStringLiteral("from the dialog"));
    // The list is empty, so the record is saved under a new name, which becomes both the
    // predefined one and the one in use.
    QCOMPARE(lista.UtilizzaPredefinito(record), QStringLiteral("Composition"));
    QCOMPARE(lista.csNomePredefinito, QStringLiteral("Composition"));
    QCOMPARE(lista.csNomeFavoritoInUso, QStringLiteral("Composition"));
    QCOMPARE(lista.GetDescrizionePreferito(QStringLiteral("Composition")),
        QStringLiteral("from the dialog"));

    record = recordWith(QStringLiteral("system"));
    // The system favourite is created under its own fixed name and does not fall back on the
    // existing Composition, which makes two.
    QCOMPARE(lista.UtilizzaDiSistema(record), QStringLiteral("System's composition"));
    QCOMPARE(lista.csNomeDiSistema, QStringLiteral("System's composition"));
    QCOMPARE(int(lista.NumeroDiPreferiti), 2);

    // An existing favourite is loaded into the record, not overwritten.
    record = recordWith(QStringLiteral("unsaved edit"));
    QString nome = QStringLiteral(" Composition ");
    QCOMPARE(lista.UtilizzaPreferito(nome, record), QStringLiteral("Composition"));
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("from the dialog"));
    QCOMPARE(lista.csNomeFavoritoInUso, QStringLiteral("Composition"));

    lista.csNomeFavoritoInUso.clear();
    lista.csNomePredefinito = QStringLiteral("System's composition");
    // With no favourite in use the predefined one takes its place. It was set to the system's
    // composition just above, so the record must read system.
    QCOMPARE(lista.UtilizzaUltimoUsato(record), QStringLiteral("System's composition"));
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("system"));
}

void ClasseListaPreferitiTest::choiceListSortedByName()
{
    ClasseListaPreferiti lista;
    for (const QString& nome : { QStringLiteral("Città 3"), QStringLiteral("Città 10"),
             QStringLiteral("Città 1 (Favorito&)") })
        lista.SalvaFavorito(nome, ParametriDlgXML());
    ListaContCampo scelte;
    lista.ConvertToContCampoList(scelte, true);
    QCOMPARE(scelte.count(), 3);
    // Plain text order would put Città 10 before Città 3. The expected order compares the digits
    // as numbers, so 3 comes before 10.
    const QStringList attesi { QStringLiteral("Città 1 (Favorito&)"), QStringLiteral("Città 3"),
        QStringLiteral("Città 10") };
    for (int i = 0; i < 3; ++i) {
        ContCampo campi;
        QVERIFY(scelte.GetContCampoAtIndex(i, campi));
        // The name has to appear in fields 1, 3 and 4 of a choice alike.
        for (const int ncd : { 1, 3, 4 })
            QCOMPARE(campi.CampoDatiGetString(ncd), attesi.at(i));
    }

    ListaContCampo vuota;
    ClasseListaPreferiti().ConvertToContCampoList(vuota, true);
    QCOMPARE(vuota.count(), 0);
}

KIVARA_REGISTER_TEST(ClasseListaPreferitiTest)

#include "tst_classelistapreferiti.moc"
