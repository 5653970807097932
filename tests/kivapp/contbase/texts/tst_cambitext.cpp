/*
 * Walks two exchange-rate catalogues by numeric id and checks that neither has a gap and that the
 * first id past the end is empty. A few entries are also compared with their exact text or help
 * id. When a catalogue grows, its loop bound and its past-the-end check must move together.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/cambimsg.h"
#include "kivapp/contbase/texts/cambitext.h"

#include <QTest>

// The exchange-rate catalogues: every identifier, its key, source text and
// help id.
class CambiCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void entries();
};

void CambiCatalogueTest::entries()
{
    for (int i = 0; i <= 3; ++i) {
        const CambiText t(CambiText::TextId(i), -1);
        QVERIFY(!t.isEmpty());
        QCOMPARE(t.helpId(), QString());
    }
    QCOMPARE(CambiText(CambiText::ULTIMICAMBI, -1).source(),
        QStringLiteral("Most recent exchange rates"));
    QCOMPARE(CambiText(CambiText::CAMBIODATABELLAALLADATA, -1).source(),
        QStringLiteral("Table %1 as %2"));
    QVERIFY(CambiText(CambiText::TextId(4), -1).isEmpty());

    for (int i = 0; i <= 7; ++i) {
        const CambiMsg m(CambiMsg::TextId(i), -1);
        QVERIFY(!m.isEmpty());
        // The comparison works both ways: it fails if another message lacks a help id, or if
        // CAMBIOCONDATA gains one.
        QCOMPARE(m.helpId().isEmpty(), i == CambiMsg::CAMBIOCONDATA);
    }
    QCOMPARE(CambiMsg(CambiMsg::wrnCambioDoppio, -1).helpId(),
        QStringLiteral("CambiMsg::wrnCambioDoppio"));
    QCOMPARE(CambiMsg(CambiMsg::CAMBINONCOMPATIBILI, -1).source().count(QLatin1Char('\n')), 2);
    QVERIFY(CambiMsg(CambiMsg::TextId(8), -1).isEmpty());
}

KIVARA_REGISTER_TEST(CambiCatalogueTest)
#include "tst_cambitext.moc"
