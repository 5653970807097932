#include "devtools/testunit/kivapp/rubrica/stampae_test.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/listacontcampo.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/flex/fcontacts.h"
#include "kivapp/flex/strustampaetichette.h"

#include <QTest>

namespace {

ContCampo etichetta(const ListaContCampo& lista, int indice)
{
    ContCampo campi;
    lista.GetContCampoAtIndex(indice, campi);
    return campi;
}

int nrMessaggiDi(KivCartella* cartella)
{
    return ToolMgr::msgMgr ? ToolMgr::msgMgr->GetListaMessaggi(cartella).count() : 0;
}

} // namespace

void TestStruStampaEtichette::testTrasformaRigaInCCTestoEtichetta()
{
    ScopedCartella documento;
    KivCartella* kivCartella = documento.LeggiDaFile(TestSuite::getInstance()->getTestBaseDir()
            + QStringLiteral("unittest/test_etichette_indirizzi.ac2"),
        QString(), false);
    QVERIFY(kivCartella);
    auto* fcontacts = qobject_cast<FContacts*>(kivCartella->GetKivAction());
    QVERIFY(fcontacts);
    KDTabDati* tabDati = kivCartella->GetTabDati(100);
    QVERIFY(ToolMgr::msgMgr);
    StruStampaEtichette struStampaEtichette;
    ListaContCampo listaEtichette;
    const QString emptyRow = QStringLiteral(" ");
    constexpr int T = StruStampaEtichette::NCD_BEGIN_TEXT;

    // Pass A: the default template, empty lines removed.
    fcontacts->CreateEtichetteCampiInd(struStampaEtichette);
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette(*tabDati, listaEtichette));
    QCOMPARE(listaEtichette.count(), 8);
    const int contiA[] = { 5, 4, 7, 6, 8, 5, 5, 3 };
    for (int i = 0; i < 8; ++i)
        QCOMPARE(etichetta(listaEtichette, i).count(), contiA[i]);
    const QList<QPair<int, QStringList>> righeA {
        { 0, { "Signor", "Ottavio Serlani", "Via Salvetti", "6930 Corvalle", "CH" } },
        { 1, { "Signora", "Livia Montardi", "6520 Valdora" } },
        { 4,
            { "Signor", "Tullio Vezza", "Villa Brunella", "Via Guido Ferlani",
                "c/o Marta Vescovini", "6520 Valdora", "CH" } },
        { 5, { "Fam. Orlandez", "Via Carlo Bestini 17", "C.P.", "6520 Valdora" } },
        { 6, { "Signor", "Elio Castri", "Viale Fontile", "6947 Pedrina" } },
        { 7, { "Agenzia <1012>", "6812 Castelvio" } },
    };
    for (const auto& riga : righeA) {
        const ContCampo campi = etichetta(listaEtichette, riga.first);
        for (int k = 0; k < riga.second.size(); ++k)
            QCOMPARE(campi.CampoDatiGetString(T + k), riga.second.at(k));
    }

    // Pass B: the default template, empty lines kept.
    fcontacts->CreateEtichetteCampiInd(struStampaEtichette);
    struStampaEtichette.preservaLineFeeds = true;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette(*tabDati, listaEtichette));
    QCOMPARE(listaEtichette.count(), 8);
    QCOMPARE(etichetta(listaEtichette, 0).count(), 8);
    for (int i = 1; i < 8; ++i)
        QCOMPARE(etichetta(listaEtichette, i).count(), 8 + 1);
    const QString e = emptyRow;
    const QList<QPair<int, QStringList>> righeB {
        { 0, { "Signor", "Ottavio Serlani", e, "Via Salvetti", e, e, "6930 Corvalle", "CH" } },
        { 1, { "Signora", "Livia Montardi", e, e, e, e, "6520 Valdora", e } },
        { 4,
            { "Signor", "Tullio Vezza", "Villa Brunella ", "Via Guido Ferlani", e,
                "c/o Marta Vescovini", "6520 Valdora", "CH" } },
        { 5, { e, " Fam. Orlandez", e, "Via Carlo Bestini 17", "C.P.", e, "6520 Valdora", e } },
        { 6, { "Signor", "Elio Castri ", e, "Viale Fontile", e, e, "6947 Pedrina", e } },
        { 7, { e, " ", "Agenzia <1012>", e, e, e, "6812 Castelvio", e } },
    };
    for (const auto& riga : righeB) {
        const ContCampo campi = etichetta(listaEtichette, riga.first);
        for (int k = 0; k < riga.second.size(); ++k)
            QCOMPARE(campi.CampoDatiGetString(T + k), riga.second.at(k));
    }

    // Placeholders that name no column: the call succeeds, with a message.
    int nrMessaggi = 0;
    for (const char* testo : { "<1011>\n<XXXXX>\n<1009>", "<1011>\n<25033>\n<1009>",
             "<1011>\n< >\n<1009>", "<1011>\n<>\n<1009>" }) {
        nrMessaggi = nrMessaggiDi(kivCartella);
        struStampaEtichette.testoLabel = QString::fromLatin1(testo);
        struStampaEtichette.preservaLineFeeds = false;
        listaEtichette = ListaContCampo();
        QVERIFY(struStampaEtichette.CreaListaEtichette(*tabDati, listaEtichette));
        QVERIFY(ToolMgr::msgMgr->GetListaMessaggi(kivCartella).count() > nrMessaggi);
    }

    // A template with an empty line.
    struStampaEtichette.testoLabel = QStringLiteral("Nome: <3101>\n\nCognome: <3103>");
    struStampaEtichette.preservaLineFeeds = false;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette(*tabDati, listaEtichette));
    QVERIFY(ToolMgr::msgMgr->GetListaMessaggi(kivCartella).count() > nrMessaggi);
    QCOMPARE(etichetta(listaEtichette, 0).count(), 2);
    QCOMPARE(etichetta(listaEtichette, 0).CampoDatiGetString(T), QStringLiteral("Nome: Ottavio"));
    QCOMPARE(
        etichetta(listaEtichette, 0).CampoDatiGetString(T + 1), QStringLiteral("Cognome: Serlani"));

    struStampaEtichette.preservaLineFeeds = true;
    listaEtichette = ListaContCampo();
    QVERIFY(struStampaEtichette.CreaListaEtichette(*tabDati, listaEtichette));
    QVERIFY(ToolMgr::msgMgr->GetListaMessaggi(kivCartella).count() > nrMessaggi);
    QCOMPARE(etichetta(listaEtichette, 0).count(), 3);
    QCOMPARE(etichetta(listaEtichette, 0).CampoDatiGetString(T), QStringLiteral("Nome: Ottavio"));
    QCOMPARE(etichetta(listaEtichette, 0).CampoDatiGetString(T + 1), emptyRow);
    QCOMPARE(
        etichetta(listaEtichette, 0).CampoDatiGetString(T + 2), QStringLiteral("Cognome: Serlani"));
}

KIVARA_REGISTER_SELFTEST(TestStruStampaEtichette)
