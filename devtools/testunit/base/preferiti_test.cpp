/*
 * Takes a document's list of favourites through its life: load, save, list, delete, rename, add
 * and read from XML text. Qt Test calls the functions in the order the header declares them, and
 * most of them share listaPreferiti, so the expected counts and names hold only in that order. The
 * list starts with three favourites, drops to two in eliminaPreferito, is back at three after
 * salvaFavorito and is finally overwritten by fromString. rinominaElemento and daKivara6 work on
 * lists of their own and leave the shared one alone.
 */
#include "devtools/testunit/base/preferiti_test.h"

#include "base/document/kivcartella.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

namespace {

QString uText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString idArchiviaExcel()
{
    return QStringLiteral("ArchiviaExcel");
}

QString nomeF1()
{
    return uText("Città 1 (Favorito&)");
}

// The ampersand and the quotation mark make this name a test of escaping too: put into XML text as
// it stands, it makes the text malformed, which fromString relies on.
QString nomeF2()
{
    return uText("Cittàü 2 (Favorito&/+\"*ç=')$£");
}

QString nomeF3()
{
    return uText("Città 3");
}

} // namespace

void TestPreferiti::initTestCase()
{
    const QString path = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/test_preferiti.ac2");
    // Without the program's document manager nothing opens and the check fails.
    if (ToolMgr::cartMgr)
        kivCartella = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
    // When a check fails here, Qt Test skips the test functions but still calls cleanupTestCase,
    // which therefore has to cope with a null document.
    QVERIFY(kivCartella);

    ConvertTo_Parametri_ContaBase parametri(ConvertTo_Parametri::Excel, kivCartella, nullptr);
    listaPreferiti.Inizializza_ConPredefinito(kivCartella, parametri, idArchiviaExcel());
    // The three are the ones named by nomeF1, nomeF2 and nomeF3; the later functions count from
    // this number.
    QCOMPARE(listaPreferiti.NumeroDiPreferiti, 3);
}

void TestPreferiti::cleanupTestCase()
{
    // The document came from the document manager and is given back to it. Nothing is released if
    // opening it failed.
    if (kivCartella && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(kivCartella, false);
    kivCartella = nullptr;
}

void TestPreferiti::salvaInSyskey()
{
    // Saves under the same id that initTestCase loaded the list with.
    listaPreferiti.SalvaInSyskey(kivCartella, idArchiviaExcel());
}

void TestPreferiti::convertToContCampoList()
{
    ListaContCampo listaContCampo;
    listaPreferiti.ConvertToContCampoList(listaContCampo, true);
    // The expected order is that of the list, with "Città 3" before the name that starts with
    // "Cittàü 2".
    const QString attesi[] = { nomeF1(), nomeF3(), nomeF2() };
    // A missing row reads as empty fields and fails the comparison.
    for (int i = 0; i < qMax(3, listaContCampo.count()); ++i) {
        ContCampo riga;
        listaContCampo.GetContCampoAtIndex(i, riga);
        QString csReturnValue;
        QString csDisplayValue;
        QString csSortValue;
        riga.CampoDatiGet(1, csReturnValue);
        riga.CampoDatiGet(3, csDisplayValue);
        riga.CampoDatiGet(4, csSortValue);
        // There are only three expected names, so a further row must not reach the comparisons,
        // where it would index past the end of the array.
        if (i > 2)
            continue;
        QCOMPARE(csReturnValue, attesi[i]);
        QCOMPARE(csDisplayValue, attesi[i]);
        QCOMPARE(csSortValue, attesi[i]);
    }
}

void TestPreferiti::getDescrizionePreferiti()
{
    const QString csDescrizioneFavorito1 = listaPreferiti.GetDescrizionePreferito(nomeF1());
    const QString csDescrizioneFavorito2 = listaPreferiti.GetDescrizionePreferito(nomeF3());
    const QString csDescrizioneFavorito3 = listaPreferiti.GetDescrizionePreferito(nomeF2());
    // The spelling of the compared expressions is what a failure prints.
    // clang-format off
    QCOMPARE(QString( csDescrizioneFavorito1), uText("commento su più righe sul favorito Città 1:::"));
    // Here the expected description is the same text as the favourite's name, while the other two
    // have a text of their own.
    QCOMPARE(QString( csDescrizioneFavorito2), uText("Città 3"));
    QCOMPARE(QString( csDescrizioneFavorito3), uText("xxx Città 2"));
    // clang-format on
}

void TestPreferiti::getListaPreferitiContenuti()
{
    const int nElementi = listaPreferiti.GetListaPreferitiContenuti().count();
    QCOMPARE(nElementi, 3);
}

void TestPreferiti::getNomeDiSistema()
{
    const QString csNomeDiSistema = listaPreferiti.csNomeDiSistema;
    // clang-format off
    QCOMPARE(QString( csNomeDiSistema), QString());
    // clang-format on
}

void TestPreferiti::getNomeFavoritoInUso() { }

void TestPreferiti::getNomeNuovoPreferito()
{
    const QString csProposta = uText("Prova con caratteri speciali üà12â|%&");
    const QString csPropostaLunga = uText(
        "Prova con caratteri speciali üà12â|%& dfasf sdlfas flsf aslfl slf sfl asfllsjf0348503u5 "
        "34é5é ésaf 3405^23'5^435 34534 534l5j345'3452345^345 34j5o345l325l45l234lo5 3452345345 "
        "3452345345 345^534^503405'34533453455 345^3245'349534^~ à$${}[]");
    // Without a proposal the list has to come up with a name itself, and the test only asks that
    // it isn't empty. A proposal must come back unchanged, special characters included, and the
    // long one must not be shortened.
    const QString csNuovoNome = listaPreferiti.GetNomeNuovoPreferito(QString());
    const QString csPropostaNome = listaPreferiti.GetNomeNuovoPreferito(csProposta);
    const QString csPropostaNomeLungo = listaPreferiti.GetNomeNuovoPreferito(csPropostaLunga);
    QVERIFY(!csNuovoNome.isEmpty());
    QCOMPARE(csPropostaNome, csProposta);
    QCOMPARE(csPropostaNomeLungo, csPropostaLunga);
}

void TestPreferiti::getNomeNuovoPreferitoConParametri()
{
    // The enum values are cast from plain numbers, so renumbering eNuovoNome would silently change
    // which cases are reached here.
    const QString csTestoNuovo
        = listaPreferiti.GetNomeNuovoPreferito(ClasseListaPreferiti::eNuovoNome(0));
    const QString csTestoSystem
        = listaPreferiti.GetNomeNuovoPreferito(ClasseListaPreferiti::eNuovoNome(2));
    const QString csTestoUltimoUsato
        = listaPreferiti.GetNomeNuovoPreferito(ClasseListaPreferiti::eNuovoNome(1));
    QVERIFY(!csTestoNuovo.isEmpty());
    QVERIFY(!csTestoSystem.isEmpty());
    QVERIFY(!csTestoUltimoUsato.isEmpty());
}

void TestPreferiti::getNomePredefinito() { }

void TestPreferiti::getParametriDelPreferito() { }

void TestPreferiti::eliminaPreferito()
{
    // The first favourite is gone for the rest of the run; esistePreferito and rinominaFavorito
    // both count on its absence.
    listaPreferiti.EliminaPreferito(nomeF1());
    QCOMPARE(listaPreferiti.NumeroDiPreferiti, 2);
}

void TestPreferiti::esistePreferito()
{
    const bool lbEsiste1 = listaPreferiti.EsistePreferito(nomeF1());
    const bool lbEsiste2 = listaPreferiti.EsistePreferito(nomeF2());
    const bool lbEsiste3 = listaPreferiti.EsistePreferito(nomeF3());
    // A text that was never a name and the empty string must both be reported as absent, not
    // matched to some entry.
    const bool lbEsiste4 = listaPreferiti.EsistePreferito(QStringLiteral("*&\\**"));
    const bool lbEsiste5 = listaPreferiti.EsistePreferito(QString());
    QCOMPARE(lbEsiste1, false);
    QCOMPARE(lbEsiste2, true);
    QCOMPARE(lbEsiste3, true);
    QCOMPARE(lbEsiste4, false);
    QCOMPARE(lbEsiste5, false);
}

void TestPreferiti::rinominaElemento()
{
    // The element parametro1 occurs twice with the value 1000: deep inside the favourite's
    // parameters and directly under the root.
    const QString testoX = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n          "
        "<listaPreferiti><preferito><nomePreferito>Favorite</nomePreferito><parametri>"
        "         <ReportBilancioOpzioni2><customRigaList><customRiga>"
        "<opzioni>DES=cassaxx;</opzioni><parametro1>1000</parametro1><parametro2/>"
        "         <sezione/><descrizione>Cassa</descrizione></customRiga></customRigaList>"
        "</ReportBilancioOpzioni2></parametri></preferito>"
        "         <ultimoSelezionato>Favorite</ultimoSelezionato>"
        "<nomePredefinito>Favorite</nomePredefinito><parametro1>1000</parametro1>"
        "</listaPreferiti>");
    ClasseListaPreferiti listaRinomina;
    listaRinomina.FromString(testoX);

    // The steps form a chain. The second looks for "1000-C", which exists only if the first step
    // has really renamed "1000".
    const struct
    {
        QString vecchio;
        QString nuovo;
    } passi[] = {
        { QStringLiteral("1000"), QStringLiteral("1000-C") },
        { QStringLiteral("1000-C"), uText("Ü$aü!è*ç") },
    };
    for (const auto& passo : passi) {
        listaRinomina.RinominaElemento(
            passo.vecchio, passo.nuovo, ClasseListaPreferiti::eOggettoRinomina(2));
        QDomDocument doc;
        // toLatin1 turns each character into one byte and fromUtf8 decodes those bytes, so the
        // text from ToString is taken to hold UTF-8 bytes, one per character.
        doc.setContent(QString::fromUtf8(listaRinomina.ToString().toLatin1()));
        const QDomElement radice = doc.firstChildElement(QStringLiteral("listaPreferiti"));
        if (!radice.isNull())
            checkNode(radice, QStringLiteral("parametro1"), passo.nuovo);
    }
}

// Walks the tree depth first and compares the text of each element with the given tag, at whatever
// depth. From the root it reaches the inner parametro1 through preferito, parametri,
// ReportBilancioOpzioni2, customRigaList and customRiga. Text nodes convert to a null element and
// have no children, so the recursion ends there. A failed comparison leaves only the current call,
// but Qt Test has recorded the failure by then.
void TestPreferiti::checkNode(const QDomNode& node, QString name, QString text)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (!element.isNull() && element.tagName() == name) {
            const QString csValue = element.text();
            QCOMPARE(csValue, text);
        }
        checkNode(child, name, text);
    }
}

void TestPreferiti::rinominaFavorito()
{
    // This favourite was deleted by eliminaPreferito. Renaming a missing one gives the old name
    // back and must not create "nuovo nome", which the checks below confirm.
    QString csNome = listaPreferiti.RinominaFavorito(nomeF1(), QStringLiteral("nuovo nome"));
    QCOMPARE(csNome, nomeF1());
    // The wanted name is already taken by another favourite, so " 2" is appended to keep the names
    // distinct.
    csNome = listaPreferiti.RinominaFavorito(nomeF3(), nomeF2());
    QCOMPARE(csNome, nomeF2() + QStringLiteral(" 2"));
    csNome = listaPreferiti.RinominaFavorito(nomeF2() + QStringLiteral(" 2"), uText("&/()üäE!"));
    QCOMPARE(csNome, uText("&/()üäE!"));
    // An empty new name must not be stored: the call returns some non-empty name, and the
    // favourite has to exist under it.
    csNome = listaPreferiti.RinominaFavorito(uText("&/()üäE!"), QString());
    QVERIFY(!csNome.isEmpty());

    const bool lbEsiste1 = listaPreferiti.EsistePreferito(nomeF1());
    const bool lbEsiste2 = listaPreferiti.EsistePreferito(nomeF2());
    const bool lbEsiste3 = listaPreferiti.EsistePreferito(nomeF2() + QStringLiteral(" 2"));
    const bool lbEsiste4 = listaPreferiti.EsistePreferito(nomeF3());
    const bool lbEsiste5 = listaPreferiti.EsistePreferito(QStringLiteral("nuovo nome"));
    const bool lbEsiste6 = listaPreferiti.EsistePreferito(csNome);
    // Names are case-sensitive, so the same name in capitals must not be found.
    const bool lbEsiste7 = listaPreferiti.EsistePreferito(csNome.toUpper());
    const bool lbEsiste8 = listaPreferiti.EsistePreferito(QString());
    QCOMPARE(lbEsiste1, false);
    QCOMPARE(lbEsiste2, true);
    QCOMPARE(lbEsiste3, false);
    QCOMPARE(lbEsiste4, false);
    QCOMPARE(lbEsiste5, false);
    QCOMPARE(lbEsiste6, true);
    QCOMPARE(lbEsiste7, false);
    QCOMPARE(lbEsiste8, false);
}

void TestPreferiti::salvaFavorito()
{
    const ConvertTo_Parametri_ContaBase parametri(ConvertTo_Parametri::Excel, kivCartella, nullptr);
    const QString nuovoNome = uText("myFavoritéeÜ 12*ç");
    // Two favourites are left at this point, since renaming does not change their number, and the
    // new name makes three.
    listaPreferiti.SalvaFavorito(nuovoNome, parametri);
    // The last selected name is read back through csNomeFavoritoInUso and the default through
    // csNomePredefinito.
    listaPreferiti.SetUltimoSelezionato(nuovoNome);
    listaPreferiti.SetPredefinito(nuovoNome);

    QCOMPARE(listaPreferiti.NumeroDiPreferiti, 3);
    const QString nomeFavoritoInUso = listaPreferiti.csNomeFavoritoInUso;
    QCOMPARE(nomeFavoritoInUso, nuovoNome);
    const QString nomePredefinito = listaPreferiti.csNomePredefinito;
    QCOMPARE(nomePredefinito, nuovoNome);
}

void TestPreferiti::fromString()
{
    // A: an unescaped ampersand; C: mismatched tags under another root.
    const QString testi[] = {
        QStringLiteral("<?xml version=\"1.0\"?>\n<listaPreferiti><ultimoSelezionato>") + nomeF2()
            + uText("2</ultimoSelezionato><nomePredefinito>CittÃ  1 (Favorito&amp;amp;)"
                    "</nomePredefinito></listaPreferiti>"),
        QStringLiteral("<?xml version=\"1.0\"?>\n<listaPreferiti><preferito></preferito>"
                       "<preferito></preferito><preferito></preferito></listaPreferiti>"),
        QStringLiteral("<?xml version=\"1.0\"?>\n<listaPreferiti1><preferit></preferito>"
                       "<preferito></preferito><preferito></preferito></listaPreferiti1>"),
    };
    // Text that can't be read leaves an empty list, not the previous content: the three favourites
    // from salvaFavorito are gone after the first text, and the three from the second text are
    // gone after the third. In the second text each empty preferito element counts as a favourite,
    // although it has no name.
    const int attesi[] = { 0, 3, 0 };
    for (int i = 0; i < 3; ++i) {
        listaPreferiti.FromString(testi[i]);
        const int nPreferiti = listaPreferiti.NumeroDiPreferiti;
        const QString csNomeFavoritoInUso = listaPreferiti.csNomeFavoritoInUso;
        const QString csNomePredefinito = listaPreferiti.csNomePredefinito;
        QCOMPARE(nPreferiti, attesi[i]);
        // Both names were set by salvaFavorito, so the first round also shows that FromString
        // clears them.
        QCOMPARE(csNomeFavoritoInUso, QString());
        QCOMPARE(csNomePredefinito, QString());
        const bool lbEsiste1 = listaPreferiti.EsistePreferito(QStringLiteral("xx"));
        // The nameless favourites of the second text must not make the empty name count as
        // existing.
        const bool lbEsiste2 = listaPreferiti.EsistePreferito(QString());
        QCOMPARE(lbEsiste1, false);
        QCOMPARE(lbEsiste2, false);
    }
}

void TestPreferiti::daKivara6()
{
    ListaContCampo rows;
    ClasseListaPreferiti listaDaKivara6;
    ScopedCartella scopedCartella;
    scopedCartella.LeggiDaFile(TestSuite::getInstance()->getTestBaseDir()
            + QStringLiteral("unittest/test_preferiti_da_kivara6.ac2"),
        QString(), false);
    QVERIFY(scopedCartella);
    // The pointer is borrowed from scopedCartella, which stays in scope for the whole function.
    KivCartella* cartella = scopedCartella.Cartella();
    // The test needs a file last saved by a version before 7.0.0. Saving the test file again with
    // a newer program would make this check fail.
    QVERIFY(CProgrVersionNum(cartella->GetVersioneUltimoSalvataggio())
        < CProgrVersionNum(QStringLiteral("7.0.0")));

    const struct
    {
        const char* id;
        ConvertTo_Parametri::ConvertToTipo tipo;
        const char* nome;
    } esportazioni[] = {
        { "ArchiviaExcel", ConvertTo_Parametri::Excel, "Favorit excel éàè" },
        { "ArchiviaXml", ConvertTo_Parametri::Xml, "Favorit xml éàè" },
        { "ArchiviaHtml", ConvertTo_Parametri::Html, "Favorit html éàè" },
        { "ArchiviaPdf", ConvertTo_Parametri::Pdf, "Favorit pdf éàè" },
    };
    for (const auto& e : esportazioni) {
        ConvertTo_Parametri_ContaBase parametri(e.tipo, cartella, nullptr);
        // The same list is loaded four times. Each load has to replace the previous export's
        // favourite, or the count would be 2 in the second round instead of 1.
        listaDaKivara6.Inizializza_ConPredefinito(cartella, parametri, QString::fromLatin1(e.id));
        // Starts each round with an empty result, so that row 0 can only be the favourite of this
        // export.
        rows = ListaContCampo();
        listaDaKivara6.ConvertToContCampoList(rows, true);
        QCOMPARE(listaDaKivara6.NumeroDiPreferiti, 1);
        ContCampo riga;
        rows.GetContCampoAtIndex(0, riga);
        QString csReturnValue;
        riga.CampoDatiGet(1, csReturnValue);
        // clang-format off
        QCOMPARE(QString( csReturnValue), uText(e.nome));
        // clang-format on
    }
}

KIVARA_REGISTER_SELFTEST(TestPreferiti)
