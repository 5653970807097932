#include "devtools/testunit/system/ctime_test.h"

#include "devtools/testregistry.h"
#include "system/ctime.h"
#include "system/ctimecounter.h"

#include <QTest>

void TestCTime::IsIsoTime()
{
    QCOMPARE(CTime::IsIsoTime(""), false);
    QCOMPARE(CTime::IsIsoTime("01:22:30"), true);
    QCOMPARE(CTime::IsIsoTime("01:22:30.055"), true);
    QCOMPARE(CTime::IsIsoTime("01:22:30.05"), false);
    QCOMPARE(CTime::IsIsoTime("0a:22:30.05"), false);
    QCOMPARE(CTime::IsIsoTime("1:22:30.05"), false);
}

void TestCTime::toIsoTime()
{
    QCOMPARE(CTime::ToIsoTime(""), QString());
    QCOMPARE(CTime::ToIsoTime("1520"), QString());
    QCOMPARE(CTime::ToIsoTime("152000"), QString());
    QCOMPARE(CTime::ToIsoTime("152000000"), QString("15:20:00"));
    QCOMPARE(CTime::ToIsoTime("152036000"), QString("15:20:36"));
    QCOMPARE(CTime::ToIsoTime("152036001"), QString("15:20:36.001"));
    QCOMPARE(CTime::ToIsoTime("000000000"), QString("00:00:00"));
    QCOMPARE(CTime::ToIsoTime("000001000"), QString("00:00:01"));
    QCOMPARE(CTime::ToIsoTime("000000001"), QString("00:00:00.001"));
    QCOMPARE(CTime::ToIsoTime("240000000"), QString("24:00:00"));
}

void TestCTime::fromIsoTime()
{
    QCOMPARE(CTime::FromIsoTime(""), QString());

    QCOMPARE(CTime::FromIsoTime("1520"), QString("152000000"));
    QCOMPARE(CTime::FromIsoTime("15:20"), QString("152000000"));
    QCOMPARE(CTime::FromIsoTime("152000"), QString("152000000"));
    QCOMPARE(CTime::FromIsoTime("15:20:00"), QString("152000000"));
    QCOMPARE(CTime::FromIsoTime("152000000"), QString("152000000"));
    QCOMPARE(CTime::FromIsoTime("152000.000"), QString("152000000"));
    QCOMPARE(CTime::FromIsoTime("15:20:00.000"), QString("152000000"));

    QCOMPARE(CTime::FromIsoTime("152036000"), QString("152036000"));
    QCOMPARE(CTime::FromIsoTime("152036.000"), QString("152036000"));
    QCOMPARE(CTime::FromIsoTime("15:20:36.000"), QString("152036000"));

    QCOMPARE(CTime::FromIsoTime("152036001"), QString("152036001"));
    QCOMPARE(CTime::FromIsoTime("152036.001"), QString("152036001"));
    QCOMPARE(CTime::FromIsoTime("15:20:36.001"), QString("152036001"));

    QCOMPARE(CTime::FromIsoTime("0000"), QString());
    QCOMPARE(CTime::FromIsoTime("00:00"), QString());
    QCOMPARE(CTime::FromIsoTime("000000"), QString());
    QCOMPARE(CTime::FromIsoTime("00:00:00"), QString());
    QCOMPARE(CTime::FromIsoTime("000000000"), QString());
    QCOMPARE(CTime::FromIsoTime("000000.000"), QString());
    QCOMPARE(CTime::FromIsoTime("00:00:00.000"), QString());

    QCOMPARE(CTime::FromIsoTime("000001000"), QString("000001000"));
    QCOMPARE(CTime::FromIsoTime("000001.000"), QString("000001000"));
    QCOMPARE(CTime::FromIsoTime("00:00:01.000"), QString("000001000"));

    QCOMPARE(CTime::FromIsoTime("000000001"), QString("000000001"));
    QCOMPARE(CTime::FromIsoTime("000000.001"), QString("000000001"));
    QCOMPARE(CTime::FromIsoTime("00:00:00.001"), QString("000000001"));

    QCOMPARE(CTime::FromIsoTime("2400"), QString("240000000"));
    QCOMPARE(CTime::FromIsoTime("24:00"), QString("240000000"));
    QCOMPARE(CTime::FromIsoTime("240000000"), QString("240000000"));
    QCOMPARE(CTime::FromIsoTime("240000.000"), QString("240000000"));
    QCOMPARE(CTime::FromIsoTime("24:00:00.000"), QString("240000000"));
}

void TestCTime::toSeconds()
{
    QCOMPARE(CTime::toSeconds(""), 0);
    QCOMPARE(CTime::toSeconds("0100"), 3600);
    QCOMPARE(CTime::toSeconds("000100000"), 60);
    QCOMPARE(CTime::toSeconds("000001000"), 1);
    QCOMPARE(CTime::toSeconds("000000001"), 0);
    QCOMPARE(CTime::toSeconds("000000499"), 0);
    QCOMPARE(CTime::toSeconds("000000500"), 1);
}

void TestCTimeCounter::fromSeconds()
{
    QCOMPARE(CTimeCounter::fromSeconds(0), QString("0:00"));
    QCOMPARE(CTimeCounter::fromSeconds(3600), QString("1:00"));
    QCOMPARE(CTimeCounter::fromSeconds(60), QString("0:01"));
    QCOMPARE(CTimeCounter::fromSeconds(1), QString("0:00:01"));
    QCOMPARE(CTimeCounter::fromSeconds(-3600), QString("-1:00"));
    QCOMPARE(CTimeCounter::fromSeconds(-60), QString("-0:01"));
    QCOMPARE(CTimeCounter::fromSeconds(-1), QString("-0:00:01"));
}

void TestCTimeCounter::toSeconds()
{
    QCOMPARE(CTimeCounter::toSeconds(""), 0);
    QCOMPARE(CTimeCounter::toSeconds("01:00"), 3600);
    QCOMPARE(CTimeCounter::toSeconds("00:01:00.000"), 60);
    QCOMPARE(CTimeCounter::toSeconds("00:00:01.000"), 1);
    QCOMPARE(CTimeCounter::toSeconds("00:00:00.001"), 0);
    QCOMPARE(CTimeCounter::toSeconds("00:00:00.499"), 0);
    QCOMPARE(CTimeCounter::toSeconds("00:00:00.500"), 1);
    QCOMPARE(CTimeCounter::toSeconds("-01:00"), -3600);
    QCOMPARE(CTimeCounter::toSeconds("-00:01:00.000"), -60);
    QCOMPARE(CTimeCounter::toSeconds("-00:00:01.000"), -1);
    QCOMPARE(CTimeCounter::toSeconds("-00:00:00.001"), -0);
    QCOMPARE(CTimeCounter::toSeconds("-00:00:00.499"), -0);
    QCOMPARE(CTimeCounter::toSeconds("-00:00:00.500"), -1);
}

KIVARA_REGISTER_SELFTEST(TestCTime)
KIVARA_REGISTER_SELFTEST(TestCTimeCounter)
