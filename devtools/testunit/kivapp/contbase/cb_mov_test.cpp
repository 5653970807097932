#include "devtools/testunit/kivapp/contbase/cb_mov_test.h"

#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipocampoconpartiinfo.h"
#include "devtools/testregistry.h"

#include <QTest>

void TestTipoConPartiInfo::testGetRemark()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QCOMPARE(defCampo.GetRemark(""), QString());
    QCOMPARE(defCampo.GetRemark("xxx"), QString());
    QCOMPARE(defCampo.GetRemark("/"), QString());
    QCOMPARE(defCampo.GetRemark("/a"), QString());
    QCOMPARE(defCampo.GetRemark("bbb:9ooo/aaa"), QString());
    TipoCampoConParti defCampoConCommento(QLatin1Char(':'), QLatin1Char('/'));
    QCOMPARE(defCampoConCommento.GetRemark(""), QString());
    QCOMPARE(defCampoConCommento.GetRemark("xxx"), QString());
    QCOMPARE(defCampoConCommento.GetRemark("/"), QString());
    QCOMPARE(defCampoConCommento.GetRemark("/a"), QString("a"));
    QCOMPARE(defCampoConCommento.GetRemark("bbb:9ooo/aaa"), QString("aaa"));
}

void TestTipoConPartiInfo::testSetRemark()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QString text;
    defCampo.SetRemark(text, QString("xxx"));
    QCOMPARE(text, QString());
    text = QString("xxx::zzz");
    defCampo.SetRemark(text, QString("mmm"));
    QCOMPARE(text, QString("xxx::zzz"));
    text = QString("xxx::zzz/eee");
    defCampo.SetRemark(text, QString());
    QCOMPARE(text, QString("xxx::zzz/eee"));

    TipoCampoConParti defCampoConCommento(QLatin1Char(':'), QLatin1Char('/'));
    text.clear();
    defCampoConCommento.SetRemark(text, QString("xxx"));
    QCOMPARE(text, QString("/xxx"));
    text = QString("xxx::zzz");
    defCampoConCommento.SetRemark(text, QString("mmm"));
    QCOMPARE(text, QString("xxx::zzz/mmm"));
    text = QString("xxx::zzz/eee");
    defCampoConCommento.SetRemark(text, QString());
    QCOMPARE(text, QString("xxx::zzz"));
}

void TestTipoConPartiInfo::testRemoveRemark()
{
    TipoCampoConParti defCampoConCommento(QLatin1Char(':'), QLatin1Char('/'));
    QString text;
    defCampoConCommento.RemoveRemark(text);
    QCOMPARE(text, QString());
    text = QString("xxx::zzz/eee");
    defCampoConCommento.RemoveRemark(text);
    QCOMPARE(text, QString("xxx::zzz"));
}

void TestTipoConPartiInfo::testConstructId()
{
    QCOMPARE(TipoCampoConParti::ConstructId( QString(), 0), QString());
    QCOMPARE(TipoCampoConParti::ConstructId( QString(), 1), QString(":"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString(), 2), QString("::"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString(), 6), QString("::::::"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString("A"), 0), QString("A"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString("A"), 1), QString(":A"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString("A"), 2), QString("::A"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString("A"), 6), QString("::::::A"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString("ZZZZ"), 1), QString(":ZZZZ"));
    QCOMPARE(TipoCampoConParti::ConstructId( QString("AJUIMKNSHTZUJHZIMNSWLO"), 3),
        QString(":::AJUIMKNSHTZUJHZIMNSWLO"));
}

void TestTipoConPartiInfo::testConstructIdNotAssigned()
{
    QCOMPARE(TipoCampoConParti::ConstructIdEmpty( 0), QString("{}"));
    QCOMPARE(TipoCampoConParti::ConstructIdEmpty( 1), QString(":{}"));
    QCOMPARE(TipoCampoConParti::ConstructIdEmpty( 2), QString("::{}"));
    QCOMPARE(TipoCampoConParti::ConstructIdEmpty( 6), QString("::::::{}"));
}

void TestTipoConPartiInfo::testGetSegmentNotAssigned()
{
    QCOMPARE(TipoCampoConParti::EmptyAccountSymbol, QString("{}"));
}

void TestTipoConPartiInfo::testGetPartCount()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QCOMPARE(defCampo.GetPartCount(""), (uint)0);
    QCOMPARE(defCampo.GetPartCount("xxx"), (uint)1);
    QCOMPARE(defCampo.GetPartCount(":"), (uint)2);
    QCOMPARE(defCampo.GetPartCount("xxx:yyy"), (uint)2);
    QCOMPARE(defCampo.GetPartCount("xxx:yyy/rrr"), (uint)2);
    QCOMPARE(defCampo.GetPartCount("::zzz"), (uint)3);
}

void TestTipoConPartiInfo::testGetPartAtPos()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QCOMPARE(defCampo.GetPartAtPos("",0), QString());
    QCOMPARE(defCampo.GetPartAtPos("xxx",0), QString("xxx"));
    QCOMPARE(defCampo.GetPartAtPos("xxx",3), QString("xxx"));
    QCOMPARE(defCampo.GetPartAtPos("xxx:yyy",3), QString("xxx"));
    QCOMPARE(defCampo.GetPartAtPos("xxx::zzz",4), QString());
    QCOMPARE(defCampo.GetPartAtPos("xxx::zzz",5), QString("zzz"));
}

void TestTipoConPartiInfo::testGetPartId()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QCOMPARE(defCampo.GetPartId("",0), QString());
    QCOMPARE(defCampo.GetPartId("xxx",0), QString("xxx"));
    QCOMPARE(defCampo.GetPartId("xxx",3), QString(":::"));
    QCOMPARE(defCampo.GetPartId("xxx:yyy",1), QString(":yyy"));
    QCOMPARE(defCampo.GetPartId("xxx::zzz",5), QString(":::::"));
    QCOMPARE(defCampo.GetPartId("xxx::zzz",2), QString("::zzz"));
}

void TestTipoConPartiInfo::testGetPartById()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QCOMPARE(defCampo.GetPartByIndex("",0), QString());
    QCOMPARE(defCampo.GetPartByIndex("xxx",0), QString("xxx"));
    QCOMPARE(defCampo.GetPartByIndex("xxx",1), QString());
    QCOMPARE(defCampo.GetPartByIndex("xxx:yyy",1), QString("yyy"));
    QCOMPARE(defCampo.GetPartByIndex("xxx::zzz",1), QString());
    QCOMPARE(defCampo.GetPartByIndex("xxx::zzz",2), QString("zzz"));
    QCOMPARE(defCampo.GetPartByIndex("xxx::zzz",3), QString());
}

void TestTipoConPartiInfo::testSetPartAtPos()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    TipoCampoConParti defCampoConCommento(QLatin1Char(':'), QLatin1Char('/'));
    TipoCampoConPartiInfo defPartInfo;
    QString text;

    defCampo.SetPartAtPos(text, 0, QString("xxx"));
    QCOMPARE(text, QString("xxx"));
    defCampo.SetPartAtPos(text, 0, QString("zzz"));
    QCOMPARE(text, QString("zzz"));
    defCampo.SetPartAtPos(text, 3, QString("nnn"));
    QCOMPARE(text, QString("nnn"));
    text.clear();
    defCampoConCommento.SetPartAtPos(text, 0, QString("xxx"));
    QCOMPARE(text, QString("xxx"));
    defCampoConCommento.SetPartAtPos(text, 0, QString("zzz"));
    QCOMPARE(text, QString("zzz"));
    defCampoConCommento.SetPartAtPos(text, 3, QString("nnn"));
    QCOMPARE(text, QString("nnn"));

    text = QString("xxx::zzz");
    defCampo.SetPartAtPos(text, 5, QString("xxx"));
    QCOMPARE(text, QString("xxx::xxx"));
    defCampo.SetPartAtPos(text, 10, QString("xxx"));
    QCOMPARE(text, QString("xxx::xxx"));
    defCampo.SetPartAtPos(text, 8, QString("nnn"));
    QCOMPARE(text, QString("xxx::nnn"));
    defCampo.SetRemark(text, QString("ss"));
    defCampo.SetPartAtPos(text, 4, QString("b"), &defPartInfo);
    QCOMPARE(text, QString("xxx:b:nnn"));
    QCOMPARE(defPartInfo.id, 1);
    QCOMPARE(defPartInfo.start, 4);
    QCOMPARE(defPartInfo.end, 5);
    defCampo.SetPartAtPos(text, 0, QString("a"));
    QCOMPARE(text, QString("a:b:nnn"));

    text = QString("xxx::zzz");
    defCampoConCommento.SetPartAtPos(text, 5, QString("xxx"));
    QCOMPARE(text, QString("xxx::xxx"));
    defCampoConCommento.SetPartAtPos(text, 10, QString("xxx"));
    QCOMPARE(text, QString("xxx::xxx"));
    defCampoConCommento.SetPartAtPos(text, 8, QString("nnn"));
    QCOMPARE(text, QString("xxx::nnn"));
    defCampoConCommento.SetRemark(text, QString("ss"));
    defCampoConCommento.SetPartAtPos(text, 4, QString("b"), &defPartInfo);
    QCOMPARE(text, QString("xxx:b:nnn/ss"));
    QCOMPARE(defPartInfo.id, 1);
    QCOMPARE(defPartInfo.start, 4);
    QCOMPARE(defPartInfo.end, 5);
    defCampoConCommento.SetPartAtPos(text, 0, QString("a"));
    QCOMPARE(text, QString("a:b:nnn/ss"));
}

void TestTipoConPartiInfo::testSetPartById()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    TipoCampoConPartiInfo defPartInfo;
    QString text;

    defCampo.SetPartByIndex(text, 0, QString("xxx"));
    QCOMPARE(text, QString("xxx"));
    defCampo.SetPartByIndex(text, 0, QString("zzz"));
    QCOMPARE(text, QString("zzz"));
    defCampo.SetPartByIndex(text, 1, QString("nnn"));
    QCOMPARE(text, QString("zzz:nnn"));
    defCampo.SetPartByIndex(text, 0, QString("x"));
    QCOMPARE(text, QString("x:nnn"));
    defCampo.SetRemark(text, QString("ss"));
    defCampo.SetPartByIndex(text, 4, QString("z"), &defPartInfo);
    QCOMPARE(text, QString("x:nnn:::z"));
    QCOMPARE(defPartInfo.id, 4);
    QCOMPARE(defPartInfo.start, 8);
    QCOMPARE(defPartInfo.end, 9);
    text.clear();
    defCampo.SetPartByIndex(text, 3, QString("xxx"));
    QCOMPARE(text, QString(":::xxx"));

    TipoCampoConParti defCampoConCommento(QLatin1Char(':'), QLatin1Char('/'));
    text.clear();
    defCampoConCommento.SetPartByIndex(text, 0, QString("xxx"));
    QCOMPARE(text, QString("xxx"));
    defCampoConCommento.SetPartByIndex(text, 0, QString("zzz"));
    QCOMPARE(text, QString("zzz"));
    defCampoConCommento.SetPartByIndex(text, 1, QString("nnn"));
    QCOMPARE(text, QString("zzz:nnn"));
    defCampoConCommento.SetPartByIndex(text, 0, QString("x"));
    QCOMPARE(text, QString("x:nnn"));
    defCampoConCommento.SetRemark(text, QString("ss"));
    defCampoConCommento.SetPartByIndex(text, 4, QString("z"), &defPartInfo);
    QCOMPARE(text, QString("x:nnn:::z/ss"));
    QCOMPARE(defPartInfo.id, 4);
    QCOMPARE(defPartInfo.start, 8);
    QCOMPARE(defPartInfo.end, 9);
    text.clear();
    defCampoConCommento.SetPartByIndex(text, 3, QString("xxx"));
    QCOMPARE(text, QString(":::xxx"));
}

void TestTipoConPartiInfo::testDeletePartAtPos()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QString text;
    defCampo.DeletePartAtPos(text, 0);
    QCOMPARE(text, QString());
    defCampo.DeletePartAtPos(text, 6);
    QCOMPARE(text, QString());
    text = QString("xxx::zzz");
    defCampo.DeletePartAtPos(text, 1);
    QCOMPARE(text, QString("::zzz"));
    defCampo.DeletePartAtPos(text, 0);
    QCOMPARE(text, QString("::zzz"));
    defCampo.DeletePartAtPos(text, 1);
    QCOMPARE(text, QString("::zzz"));
    defCampo.DeletePartAtPos(text, 2);
    QCOMPARE(text, QString());
}

void TestTipoConPartiInfo::testDeletePartById()
{
    TipoCampoConParti defCampo(QLatin1Char(':'));
    QString text;
    defCampo.DeletePartById(text, 0);
    QCOMPARE(text, QString());
    defCampo.DeletePartById(text, 6);
    QCOMPARE(text, QString());
    text = QString("xxx::zzz");
    defCampo.DeletePartById(text, 1);
    QCOMPARE(text, QString("xxx::zzz"));
    defCampo.DeletePartById(text, 0);
    QCOMPARE(text, QString("::zzz"));
    defCampo.DeletePartById(text, 0);
    QCOMPARE(text, QString("::zzz"));
    defCampo.DeletePartById(text, 2);
    QCOMPARE(text, QString());
}

KIVARA_REGISTER_SELFTEST(TestTipoConPartiInfo)
