/*
 * Checks how address rows become label texts. The test reads a document from the test directory,
 * takes its contacts action and one of its tables, and runs CreaListaEtichette over that table
 * with changing settings in one StruStampaEtichette. It covers the default template with empty
 * lines removed and kept, then templates with unknown placeholders, and last a template that has
 * an empty line of its own. Each run starts from a new list, while the settings and the messages
 * of the document carry on from one run to the next.
 */
#include "devtools/testunit/kivapp/rubrica/stampae_test.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/listacontcampo.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/flex/fcontacts.h"
#include "kivapp/flex/strustampaetichette.h"

#include <QTest>

// The lines of a label stand in fields 10, 11, ...; field 1 (absent for the
// first row) holds the index of its source row, so the counts include it.
void TestStruStampaEtichette::testTrasformaRigaInCCTestoEtichetta()
{
    ScopedCartella scopedCartella;
    KivCartella* kivCartella = scopedCartella.LeggiDaFile(TestSuite::getInstance()->getTestBaseDir()
            + QStringLiteral("unittest/test_etichette_indirizzi.ac2"),
        QString(), false);
    // A failed QVERIFY returns from the method, so the pointer is not used when the file could not
    // be read.
    QVERIFY(kivCartella);
    // The cast gives null when the document's action is of another type, and the next check then
    // ends the test.
    FContacts* fcontacts = dynamic_cast<FContacts*>(kivCartella->GetKivAction());
    QVERIFY(fcontacts);
    // The table is dereferenced in every CreaListaEtichette call below, so the test document has
    // to contain it.
    KDTabDati* tabDati = kivCartella->GetTabDati(100);
    StruStampaEtichette struStampaEtichette;
    ListaContCampo listaEtichette;
    // A line that is kept although it has no text comes out as a single space, not as an empty
    // string.
    const QString emptyRow = QStringLiteral(" ");
    int nrMessaggi = 0;

    // The default template, empty lines removed.
    fcontacts->CreateEtichetteCampiInd(struStampaEtichette);
    // Set after the template call, so the value given here is the one in force whatever that call
    // leaves in the structure.
    struStampaEtichette.preservaLineFeeds = false;
    // A new list before each run keeps the rows of an earlier run out of the counts.
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    // Compared before any row is indexed: a failure returns here, so the indexes 0 to 7 used below
    // exist.
    QCOMPARE(listaEtichette.count(), 8);
    QCOMPARE(listaEtichette[0].count(), 5);
    QCOMPARE(listaEtichette[1].count(), 4);
    QCOMPARE(listaEtichette[2].count(), 7);
    QCOMPARE(listaEtichette[3].count(), 6);
    QCOMPARE(listaEtichette[4].count(), 8);
    QCOMPARE(listaEtichette[5].count(), 5);
    QCOMPARE(listaEtichette[6].count(), 5);
    QCOMPARE(listaEtichette[7].count(), 3);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(10), QString("Signor"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(11), QString("Ottavio Serlani"));
    // The lines close up when empty ones are removed. The street that follows here in field 12
    // stands in field 13 when empty lines are kept, so a field number does not identify a kind of
    // line in this mode.
    QCOMPARE(listaEtichette[0].CampoDatiGetString(12), QString("Via Salvetti"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(13), QString("6930 Corvalle"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(14), QString("CH"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(10), QString("Signora"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(11), QString("Livia Montardi"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(12), QString("6520 Valdora"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(10), QString("Signor"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(11), QString("Tullio Vezza"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(12), QString("Villa Brunella"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(13), QString("Via Guido Ferlani"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(14), QString("c/o Marta Vescovini"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(15), QString("6520 Valdora"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(16), QString("CH"));
    // Spaces at the ends of a line are removed in this mode: the same text has a leading space in
    // the run that keeps empty lines.
    QCOMPARE(listaEtichette[5].CampoDatiGetString(10), QString("Fam. Orlandez"));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(11), QString("Via Carlo Bestini 17"));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(12), QString("C.P."));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(13), QString("6520 Valdora"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(10), QString("Signor"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(11), QString("Elio Castri"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(12), QString("Viale Fontile"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(13), QString("6947 Pedrina"));
    // The angle brackets belong to the text of the row. They must come through unchanged, so text
    // put in for a placeholder is not searched for placeholders again.
    QCOMPARE(listaEtichette[7].CampoDatiGetString(10), QString("Agenzia <1012>"));
    QCOMPARE(listaEtichette[7].CampoDatiGetString(11), QString("6812 Castelvio"));

    // The default template, empty lines kept.
    fcontacts->CreateEtichetteCampiInd(struStampaEtichette);
    struStampaEtichette.preservaLineFeeds = true;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QCOMPARE(listaEtichette.count(), 8);
    // Every label now has the same eight lines, fields 10 to 17, whatever the row contains. Label
    // 0 again lacks the index, hence 8 against 8+1.
    QCOMPARE(listaEtichette[0].count(), 8);
    QCOMPARE(listaEtichette[1].count(), 8+1);
    QCOMPARE(listaEtichette[2].count(), 8+1);
    QCOMPARE(listaEtichette[3].count(), 8+1);
    QCOMPARE(listaEtichette[4].count(), 8+1);
    QCOMPARE(listaEtichette[5].count(), 8+1);
    QCOMPARE(listaEtichette[6].count(), 8+1);
    QCOMPARE(listaEtichette[7].count(), 8+1);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(10), QString("Signor"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(11), QString("Ottavio Serlani"));
    // The line without text keeps its place, so the street is in field 13 and the town in field 16
    // for each label checked here.
    QCOMPARE(listaEtichette[0].CampoDatiGetString(12), emptyRow);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(13), QString("Via Salvetti"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(14), emptyRow);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(15), emptyRow);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(16), QString("6930 Corvalle"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(17), QString("CH"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(10), QString("Signora"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(11), QString("Livia Montardi"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(12), emptyRow);
    QCOMPARE(listaEtichette[1].CampoDatiGetString(13), emptyRow);
    QCOMPARE(listaEtichette[1].CampoDatiGetString(14), emptyRow);
    QCOMPARE(listaEtichette[1].CampoDatiGetString(15), emptyRow);
    QCOMPARE(listaEtichette[1].CampoDatiGetString(16), QString("6520 Valdora"));
    QCOMPARE(listaEtichette[1].CampoDatiGetString(17), emptyRow);
    QCOMPARE(listaEtichette[4].CampoDatiGetString(10), QString("Signor"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(11), QString("Tullio Vezza"));
    // With empty lines kept the text is not trimmed either: the trailing space stays here and in
    // field 11 of label 6, as does the leading one in field 11 of label 5.
    QCOMPARE(listaEtichette[4].CampoDatiGetString(12), QString("Villa Brunella "));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(13), QString("Via Guido Ferlani"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(14), emptyRow);
    QCOMPARE(listaEtichette[4].CampoDatiGetString(15), QString("c/o Marta Vescovini"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(16), QString("6520 Valdora"));
    QCOMPARE(listaEtichette[4].CampoDatiGetString(17), QString("CH"));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(10), emptyRow);
    QCOMPARE(listaEtichette[5].CampoDatiGetString(11), QString(" Fam. Orlandez"));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(12), emptyRow);
    QCOMPARE(listaEtichette[5].CampoDatiGetString(13), QString("Via Carlo Bestini 17"));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(14), QString("C.P."));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(15), emptyRow);
    QCOMPARE(listaEtichette[5].CampoDatiGetString(16), QString("6520 Valdora"));
    QCOMPARE(listaEtichette[5].CampoDatiGetString(17), emptyRow);
    QCOMPARE(listaEtichette[6].CampoDatiGetString(10), QString("Signor"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(11), QString("Elio Castri "));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(12), emptyRow);
    QCOMPARE(listaEtichette[6].CampoDatiGetString(13), QString("Viale Fontile"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(14), emptyRow);
    QCOMPARE(listaEtichette[6].CampoDatiGetString(15), emptyRow);
    QCOMPARE(listaEtichette[6].CampoDatiGetString(16), QString("6947 Pedrina"));
    QCOMPARE(listaEtichette[6].CampoDatiGetString(17), emptyRow);
    QCOMPARE(listaEtichette[7].CampoDatiGetString(10), emptyRow);
    QCOMPARE(listaEtichette[7].CampoDatiGetString(11), QString(" "));
    QCOMPARE(listaEtichette[7].CampoDatiGetString(12), QString("Agenzia <1012>"));
    QCOMPARE(listaEtichette[7].CampoDatiGetString(13), emptyRow);
    QCOMPARE(listaEtichette[7].CampoDatiGetString(14), emptyRow);
    QCOMPARE(listaEtichette[7].CampoDatiGetString(15), emptyRow);
    QCOMPARE(listaEtichette[7].CampoDatiGetString(16), QString("6812 Castelvio"));
    QCOMPARE(listaEtichette[7].CampoDatiGetString(17), emptyRow);

    // Placeholders that name no column: the call succeeds, with a message.
    nrMessaggi = ToolMgr::GetMsgMgr()->GetListaMessaggi(kivCartella).count();
    // The unknown placeholder stands between two others. It must not make the call fail: the
    // result is still true and the problem is reported through a message.
    struStampaEtichette.testoLabel = QStringLiteral("<1011>\n<XXXXX>\n<1009>");
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QVERIFY(ToolMgr::GetMsgMgr()->GetListaMessaggi( kivCartella).count() > nrMessaggi);

    // Counted again so that this case has to add a message of its own and cannot pass on the one
    // from the case before.
    nrMessaggi = ToolMgr::GetMsgMgr()->GetListaMessaggi(kivCartella).count();
    // A placeholder in numeric form that matches no column is reported just like one made of
    // letters.
    struStampaEtichette.testoLabel = QStringLiteral("<1011>\n<25033>\n<1009>");
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QVERIFY(ToolMgr::GetMsgMgr()->GetListaMessaggi( kivCartella).count() > nrMessaggi);

    nrMessaggi = ToolMgr::GetMsgMgr()->GetListaMessaggi(kivCartella).count();
    // A pair of brackets around a space still counts as a placeholder and is reported, not printed
    // as plain text.
    struStampaEtichette.testoLabel = QStringLiteral("<1011>\n< >\n<1009>");
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QVERIFY(ToolMgr::GetMsgMgr()->GetListaMessaggi( kivCartella).count() > nrMessaggi);

    nrMessaggi = ToolMgr::GetMsgMgr()->GetListaMessaggi(kivCartella).count();
    // The same goes for brackets with nothing between them.
    struStampaEtichette.testoLabel = QStringLiteral("<1011>\n<>\n<1009>");
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QVERIFY(ToolMgr::GetMsgMgr()->GetListaMessaggi( kivCartella).count() > nrMessaggi);

    // A template with an empty line.
    struStampaEtichette.testoLabel = QStringLiteral("Nome: <3101>\n\nCognome: <3103>");
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QVERIFY(ToolMgr::GetMsgMgr()->GetListaMessaggi( kivCartella).count() > nrMessaggi);
    // Label 0 has no index field, so the count is just the two lines with text, and the second one
    // moves up to field 11.
    QCOMPARE(listaEtichette[0].count(), 2);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(10), QString("Nome: Ottavio"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(11), QString("Cognome: Serlani"));

    // Only the flag changes here; the template is still the one set above.
    struStampaEtichette.preservaLineFeeds = true;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette( *tabDati, listaEtichette));
    QVERIFY(ToolMgr::GetMsgMgr()->GetListaMessaggi( kivCartella).count() > nrMessaggi);
    // The empty line of the template now takes field 11 as a single space and pushes the last line
    // to field 12, which makes three fields.
    QCOMPARE(listaEtichette[0].count(), 3);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(10), QString("Nome: Ottavio"));
    QCOMPARE(listaEtichette[0].CampoDatiGetString(11), emptyRow);
    QCOMPARE(listaEtichette[0].CampoDatiGetString(12), QString("Cognome: Serlani"));
}

KIVARA_REGISTER_SELFTEST(TestStruStampaEtichette)
