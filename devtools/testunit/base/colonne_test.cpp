#include "devtools/testunit/base/colonne_test.h"

#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"

#include <QMap>
#include <QTest>

#include <memory>

namespace {

QString percorsoDocumento()
{
    return TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_colonne.ac2");
}

} // namespace

void TestColonne::testContCampoMimeType()
{
    QMap<QString, QString> mapText;
    mapText.insert(QStringLiteral("autore1"), QStringLiteral("Sample Writer"));
    mapText.insert(QStringLiteral("autore2"), QStringLiteral("dom126\u00e0\u00e9\u00e8\nllda"));
    // Compared as text: from Qt 5.10 on the version text sorts below "5.5.0".
    if (QString::fromLatin1(qVersion()) >= QLatin1String("5.5.0"))
        mapText.insert(QStringLiteral("auto1re\u00e0\u00e9\u00e8"),
            QStringLiteral("dom126\u00e0\u00e9\u00e8\nllda1"));

    CampoMimeType cMime1;
    for (auto it = mapText.cbegin(); it != mapText.cend(); ++it)
        cMime1.SetMapValue(it.key(), it.value());
    const QString text1_1 = QStringLiteral("dove\u00e0\u00e9l");
    cMime1.SetAttachmentType(CampoMimeType::ContentTypeText, QString());
    cMime1.SetAttachment(text1_1, QString());
    const QString text1_2 = QStringLiteral("doxxxve\u00e0\u00e9l");
    cMime1.SetAttachmentType(CampoMimeType::ContentTypeText, QStringLiteral("prova"));
    cMime1.SetAttachment(text1_2, QStringLiteral("prova"));

    const QString json = cMime1.ToJson();
    CampoMimeType cMime2;
    cMime2.FromJson(json);

    QString text2 = cMime2.GetAttachmentString(QString());
    QVERIFY(text1_1 == text2);
    text2 = cMime2.GetAttachmentString(QStringLiteral("prova"));
    QVERIFY(text1_2 == text2);
    for (const QString& m : mapText.keys())
        QVERIFY(cMime2.GetMapValue(m) == mapText[m]);
}

void TestColonne::testColonnaList()
{
    ScopedCartella scopedCartella;
    KivCartella* kivCartella = scopedCartella.LeggiDaFile(percorsoDocumento(), QString(), false);
    QVERIFY(kivCartella);
    KDTabDati* tabella = kivCartella->GetTabDati(103);
    QVERIFY(tabella);

    ColonnaList colonne = tabella->GetVisteList().GetListaCampi();
    const int originalLength = colonne.length();
    QVERIFY(originalLength == 38);

    int ncdDescription = 0;
    colonne.NomeCampoGetNcd(QStringLiteral("Description"), ncdDescription, true);
    QVERIFY(ncdDescription == 1012);
    TipoColonna laCol = colonne.GetColonnaByNcd(ncdDescription);
    QVERIFY(laCol.GetNomeCampo() == QString("Description"));
    int posDescription = colonne.GetPosizioneInLista(ncdDescription);
    QVERIFY(colonne.GetColonnaByNcd(ncdDescription).IsVisible());

    const int ncdNuova = colonne.GetNuovoNcd();
    QVERIFY(ncdNuova != 0);
    const QString descrizione = tr("Description");
    QString nomeNuovoCampo = descrizione;
    for (int contatore = 1; !colonne.NomeNuovoCampoValido(nomeNuovoCampo, ncdNuova); ++contatore)
        nomeNuovoCampo = descrizione + QString::number(contatore);
    QVERIFY(nomeNuovoCampo == QString("Description1"));

    const TipoColonna laColNuova(nomeNuovoCampo, ncdNuova, TipoDefCampo(TVC_TESTO), 0);
    QVERIFY(colonne.NomeNuovoCampoValido(laColNuova.GetNomeCampo(), laColNuova.GetNrCampoDati()));
    QVERIFY(
        colonne.NomeNuovoCampoXMLValido(laColNuova.GetNomeCampoXML(), laColNuova.GetNrCampoDati()));

    colonne.ColonnaInsertAt(laColNuova, posDescription);
    QVERIFY(colonne.NcdExist(ncdNuova));
    laCol = colonne.GetColonnaAtPosition(posDescription);
    QVERIFY(laCol.GetNrCampoDati() == ncdNuova);
    QVERIFY(colonne.length() == originalLength + 1);

    colonne.RemoveColonna(ncdNuova);
    QVERIFY(!colonne.NcdExist(ncdNuova));
    QVERIFY(colonne.length() == originalLength);

    posDescription = colonne.GetPosizioneInLista(ncdDescription);
    colonne.ColonnaInsertAfterNcd(laColNuova, ncdDescription);
    QVERIFY(colonne.NcdExist(ncdNuova));
    int posNuova = colonne.GetPosizioneInLista(ncdNuova);
    QVERIFY(posNuova == posDescription + 1);

    colonne.SetPosizione(ncdNuova, posDescription);
    posNuova = colonne.GetPosizioneInLista(ncdNuova);
    QVERIFY(posNuova == posDescription);

    colonne.RemoveColonna(ncdNuova);
    QVERIFY(colonne.NcdExist(ncdDescription));

    colonne.TogliColonneNonStampabili();
    QVERIFY(colonne.length() == 12);

    colonne = tabella->GetVisteList().GetListaCampi();
    colonne.TogliColonneNonVisibili();
    QVERIFY(colonne.length() == 12);

    const QString toTest = QStringLiteral("CiaoZio");
    colonne.SetColonnaParametro(ncdDescription, TipoColonna::COL_DESCRIZIONE, toTest);
    laCol = colonne.GetColonnaByNcd(ncdDescription);
    QVERIFY(laCol.GetDescrizione() == toTest);
}

void TestColonne::testViste()
{
    ScopedCartella scopedCartella;
    KivCartella* kivCartella = scopedCartella.LeggiDaFile(percorsoDocumento(), QString(), false);
    QVERIFY(kivCartella);
    KDTabDati* tabella = kivCartella->GetTabDati(103);
    QVERIFY(tabella);
    const auto copia = std::make_unique<ColonneVisteContainer>(tabella->GetVisteList());
    Q_UNUSED(copia)
}

void TestColonne::testTipoDefCampo()
{
    const TipoDefCampo defCampo(TVC_IMPORTO);
    QCOMPARE(
        defCampo.ConvertiFromInputDati(QStringLiteral("12345"), nullptr), QStringLiteral("12345"));
    QCOMPARE(defCampo.ConvertiFromInputDati(QStringLiteral("-123.45"), nullptr),
        QStringLiteral("-123.45"));
    QCOMPARE(defCampo.ConvertiFromInputDati(QStringLiteral("1.1+4*(1/5 - 3)"), nullptr),
        QStringLiteral("-10.1"));
}

KIVARA_REGISTER_SELFTEST(TestColonne)
