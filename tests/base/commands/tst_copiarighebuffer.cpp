#include "base/commands/copiarighebuffer.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"

#include <QTest>

namespace {

void addColumn(KDTabDati* table, const QString& xml, int ncd, TipoValoreCampo type)
{
    TipoColonna column(xml, ncd, TipoDefCampo(type), 100);
    column.SetNomeCampoXML(xml);
    table->AppendColonna(column);
}

void setView(KDTabDati* table)
{
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
}

} // namespace

class CopiaRigheBufferTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreCarriedByXmlNameWhenTheTypeAcceptsThem();
};

void CopiaRigheBufferTest::rowsAreCarriedByXmlNameWhenTheTypeAcceptsThem()
{
    DocumentBuilder builder;
    builder.table(100, QStringLiteral("Source"))
        .row({ { 10, QStringLiteral("abc") }, { 11, QStringLiteral("kept") } })
        .row({ { 10, QStringLiteral("12.5") }, { 12, QStringLiteral("only here") } });
    builder.table(101, QStringLiteral("Destination"));
    std::unique_ptr<KivCartella> doc = builder.build();
    KDTabDati* source = doc->GetTabDati(100);
    KDTabDati* destination = doc->GetTabDati(101);
    setView(source);
    addColumn(source, QStringLiteral("Amount"), 10, TVC_TESTO);
    addColumn(source, QStringLiteral("Text"), 11, TVC_TESTO);
    addColumn(source, QStringLiteral("Extra"), 12, TVC_TESTO);
    setView(destination);
    // Same XML names under other field numbers; no "Extra".
    addColumn(destination, QStringLiteral("Amount"), 20, TVC_NUMERO);
    addColumn(destination, QStringLiteral("Text"), 21, TVC_TESTO);

    TipoRiga styled;
    source->RigaGet(0, styled);
    styled.stileNr = 3;
    source->GetRigheMap(KDTabDati::ListaBase)->RigaSet(0, styled);

    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(source, 0, 5);
    QCOMPARE(buffer.count(), 2);

    TipoRiga riga;
    QVERIFY(buffer.RigaGet(0, riga, destination));
    // A text the number column does not take stays behind.
    QCOMPARE(riga.CampoDatiGetString(20), QString());
    QCOMPARE(riga.CampoDatiGetString(21), QStringLiteral("kept"));
    QCOMPARE(riga.CampoDatiGetString(11), QString());
    QCOMPARE(riga.stileNr, 3);

    QVERIFY(buffer.RigaGet(1, riga, destination));
    QCOMPARE(riga.CampoDatiGetString(20), QStringLiteral("12.5"));
    QCOMPARE(riga.CampoDatiGetString(12), QString());
    QCOMPARE(riga.stileNr, 0);

    QVERIFY(!buffer.RigaGet(2, riga, destination));
    QVERIFY(!buffer.RigaGet(-1, riga, destination));
    QVERIFY(!buffer.RigaGet(0, riga, nullptr));
}

KIVARA_REGISTER_TEST(CopiaRigheBufferTest)
#include "tst_copiarighebuffer.moc"
