/*
 * Checks the completion-list helpers of SmartFillBase against fixed data. Some tests feed codes to
 * the functions that split a code or work out its successor, from the code alone or from a column
 * of existing codes. The others build one chart of rows, pass its address to a search request, let
 * TrovaRighe fill a list model and compare the row count, and sometimes the first keys and
 * descriptions, with the known answer. One model serves a whole search test, so a search has to
 * replace what the previous one left.
 */
#include "devtools/testunit/base/smartfill_test.h"

#include "base/commands/smartfillbase.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Number of rows in the table of TrovaRighe_CreaRighe. A row added there changes this constant and
// may also change the literal counts in the search tests, such as 6 plain accounts or 12 rows
// without a colon.
constexpr int T_MAX = 21;
// Rows of the same table that carry the flag in column 3. Only 1200 does, so a search that honours
// the flag expects 21 - 1 = 20 rows.
constexpr int T_DISABLE = 1;

} // namespace

// Column 1 holds the code, column 2 the description and column 3 the disabled flag. This is why
// the requests in the search tests are made with 1 and 2 and set ncdDisabilitato to 3.
RigaList TestSmartFillBase::TrovaRighe_CreaRighe()
{
    // 1001 stands before 1000, so table order and key order give different rows. The leading
    // characters form the groups: 6 plain numbers, 2 codes each behind a full stop, a comma and a
    // semicolon, and 3 each behind one, two and three colons, which makes 6 + 6 + 9 = 21. The
    // codes made of colons alone are titles with no key behind the level characters.
    static const char* const righe[][2] = { { "1001", "Banca Reiffeisen" }, { "1000", "Cassa" },
        { "1002", "Banca UBS" }, { "1101", "Clienti" }, { "1200", "Disable account" },
        { "2000", "Creditori" }, { ".CC1", "Conto cc1" }, { ".CC1-2", "Conto cc1-2" },
        { ",CC2", "Conto cc2" }, { ",CC2-2", "Conto cc2-2" }, { ";CC3", "Conto cc2" },
        { ";CC3-2", "Conto cc3-2" }, { ":", "Titolo segmento 1" }, { ":S11", "Segmento 1-1" },
        { ":S12", "Segmento 1-2" }, { "::", "Titolo segmento 2" }, { "::S21", "Segmento 2-1 " },
        { "::S22", "Segmento 2-2" }, { ":::", "Titolo segmento 3" }, { ":::S31", "Segmento 3-1" },
        { ":::S32", "Segmento 3-2" } };
    RigaList rigalist;
    TipoRiga riga;
    for (const auto& r : righe) {
        riga.CampoDatiSet(1, QString::fromUtf8(r[0]));
        riga.CampoDatiSet(2, QString::fromUtf8(r[1]));
        const bool disabled = qstrcmp(r[0], "1200") == 0;
        if (disabled)
            riga.CampoDatiSet(3, QStringLiteral("1"));
        rigalist.AddRiga(riga, true);
        // The row object is reused, and the loop overwrites columns 1 and 2 on each pass but not
        // column 3. The fresh row keeps the flag of 1200 from being carried into 2000 and the rows
        // after it, which would break the counts based on T_DISABLE.
        if (disabled)
            riga = TipoRiga();
    }
    return rigalist;
}

void TestSmartFillBase::testGetNextValoreAlphaNum()
{
    // Only the digits at the end are counted up: N0.003 gives N0.004 and the first 0 stays.
    // Leading zeros keep the width, 009 to 010, but the number grows when it must, 99 to 100. A
    // code without digits gets a 1, ZZZ to ZZZ1. The hyphen of -1 is a prefix and not a sign, so
    // the next code is -2 and not 0.
    const QPair<QString, QString> cases[] = { { "", "" }, { "ZZZ", "ZZZ1" }, { "2", "3" },
        { "99", "100" }, { "009", "010" }, { "B8", "B9" }, { "N0.003", "N0.004" }, { "-1", "-2" } };
    for (const auto& c : cases)
        QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(c.first), c.second);
}

void TestSmartFillBase::testGetNextValoreAlphaNum_RigaList()
{
    // The codes fall into groups by prefix: 12 and 15 have none, the others have V, B- and c. with
    // its full stop.
    RigaList rigalist;
    TipoRiga riga;
    for (const char* valore : { "12", "15", "V01", "B-2", "c.01", "c.02" }) {
        riga.CampoDatiSet(1, QString::fromUtf8(valore));
        rigalist.AddRiga(riga, false);
    }
    // The typed text picks the group, and the highest number in it is raised: no text gives 15 + 1
    // = 16, and V gives V02 in the width of V01. Typed digits do not count, so V3 also gives V02.
    // The prefix must match in full: c is not the same as c. and finds no code, so both c and c000
    // start at c1, without the typed zeros.
    const QPair<QString, QString> cases[] = { { QString(), "16" }, { "V", "V02" }, { "V3", "V02" },
        { "B-", "B-3" }, { "c.", "c.03" }, { "c000", "c1" }, { "c", "c1" } };
    for (const auto& c : cases)
        QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(rigalist, 1, c.first), c.second);
}

// Every search gets a fresh request: a request keeps the keys its searches
// have seen, so reusing one would hide rows from the next search.
void TestSmartFillBase::testKeysExclude()
{
    const RigaList rigalist = TrovaRighe_CreaRighe();
    KivPairModel listaCc;

    auto param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    // A key put into chiaviEscluse before the search is left out like one already seen, so 20 of
    // the 21 rows remain.
    param->chiaviEscluse.insert(QStringLiteral("1001"));
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX - 1);
}

void TestSmartFillBase::testTrovaRighe_Generale()
{
    const RigaList rigalist = TrovaRighe_CreaRighe();
    KivPairModel listaCc;

    // With no text and no filter the whole chart comes back, including the titles and the disabled
    // 1200.
    auto param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX);

    // Rows come sorted by key. The comma has a lower character code than the full stop, the
    // digits, the colon and the semicolon, so the two comma codes lead, the shorter one first.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->tutteLeRighe = true;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral(",CC2"));
    QCOMPARE(listaCc.kivGetValue(0), QStringLiteral("Conto cc2"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral(",CC2-2"));
    QCOMPARE(listaCc.kivGetValue(1), QStringLiteral("Conto cc2-2"));

    // Without key order the rows come as they were added, so 1001 stands before 1000.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->tutteLeRighe = true;
    param->ordinaSuChiave = false;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("1001"));
    QCOMPARE(listaCc.kivGetValue(0), QStringLiteral("Banca Reiffeisen"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral("1000"));
    QCOMPARE(listaCc.kivGetValue(1), QStringLiteral("Cassa"));

    // Setting ordinaSuChiave to true gives the same first rows as the search that left it alone,
    // which pins key order as the default.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral(""), 1, 2);
    param->tutteLeRighe = true;
    param->ordinaSuChiave = true;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral(",CC2"));
    QCOMPARE(listaCc.kivGetValue(0), QStringLiteral("Conto cc2"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral(",CC2-2"));
    QCOMPARE(listaCc.kivGetValue(1), QStringLiteral("Conto cc2-2"));

    // Once column 3 is named as the flag, 1200 drops out even though tutteLeRighe is set.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->tutteLeRighe = true;
    param->ncdDisabilitato = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX - T_DISABLE);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->tutteLeRighe = true;
    param->maxElementi = 10;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 10);

    // With tutteLeRighe the typed text does not narrow the list: 1 matches 5 rows further down,
    // yet 21 are expected here.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("1"), 1, 2);
    param->tutteLeRighe = true;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("2"), 1, 2);
    param->tutteLeRighe = true;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("2"), 1, 2);
    param->tutteLeRighe = true;
    param->ncdDisabilitato = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX - T_DISABLE);

    // A limit below the size of the chart changes what tutteLeRighe does: the text filters again
    // and only 2000 is found, not the first 10 rows. The same text without a limit gave 21.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("2"), 1, 2);
    param->tutteLeRighe = true;
    param->maxElementi = 10;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->ncdDisabilitato = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), T_MAX - T_DISABLE);

    // The 20 rows left by the flag exceed the limit, so the list stops at 10.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->ncdDisabilitato = 3;
    param->maxElementi = 10;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 10);

    // Without tutteLeRighe the text filters by the start of the key: 1000, 1001, 1002, 1101 and
    // 1200. Descriptions that contain a 1, such as Conto cc1, do not add to the count.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("1"), 1, 2);
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 5);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("1"), 1, 2);
    param->ncdDisabilitato = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 5 - T_DISABLE);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("1"), 1, 2);
    param->maxElementi = 4;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 4);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("2"), 1, 2);
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);
}

void TestSmartFillBase::testTrovaRighe_CentroCosto()
{
    const RigaList rigalist = TrovaRighe_CreaRighe();
    KivPairModel listaCc;

    // caratteriLivello limits the search to codes behind that character, here .CC1 and .CC1-2.
    auto param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    // The text is compared with the key behind the level character, and the key is listed without
    // it, so .CC1 appears as CC1. CC1-2 starts with the same text and comes along.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("CC1"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("CC1"));
    QCOMPARE(listaCc.kivGetValue(0), QStringLiteral("Conto cc1"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral("CC1-2"));
    QCOMPARE(listaCc.kivGetValue(1), QStringLiteral("Conto cc1-2"));

    // Case is ignored for keys, and the longer text leaves CC1 out.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("cc1-2"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("CC1-2"));
    QCOMPARE(listaCc.kivGetValue(0), QStringLiteral("Conto cc1-2"));

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 0);

    // prefissoChiave is put in front of the listed keys but does not take part in the search. The
    // single hit for a hyphen fits the description Conto cc1-2; if the prefix were searched, both
    // keys would match.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("-"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    param->prefissoChiave = QStringLiteral("-");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    // Nothing is found for the same reason: the bare keys start with CC1, and neither description
    // contains -CC1.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("-CC1"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    param->prefissoChiave = QStringLiteral("-");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 0);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral(""), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    param->prefissoChiave = QStringLiteral("-");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("-CC1"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral("-CC1-2"));

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("CC1"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    param->prefissoChiave = QStringLiteral("-");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("-CC1"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral("-CC1-2"));

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("cc1-2"), 1, 2);
    param->caratteriLivello = QStringLiteral(".");
    param->prefissoChiave = QStringLiteral("-");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("-CC1-2"));
    // Index 1 is one past the only row. The model is expected to answer with an empty key there.
    QCOMPARE(listaCc.kivGetKey(1), QString());
}

void TestSmartFillBase::testTrovaRighe_ContiNormali()
{
    const RigaList rigalist = TrovaRighe_CreaRighe();
    KivPairModel listaCc;

    // Each character of the string excludes codes by itself. That removes the 15 rows with a
    // leading sign and leaves the 6 plain accounts.
    auto param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 6);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("1"), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    param->maxElementi = 4;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 4);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("2"), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    // 1000 and 2000 contain 000, but a key has to match from its start, so nothing is found.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("000"), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 0);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("00"), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 0);

    // Descriptions, unlike keys, also match in the middle of a word: anca finds the two Banca
    // rows.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("anca"), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("reif"), 1, 2);
    param->primiCaratteriEsclusi = QStringLiteral(".,;:");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);
}

void TestSmartFillBase::testTrovaRighe_Segmenti()
{
    const RigaList rigalist = TrovaRighe_CreaRighe();
    KivPairModel listaCc;

    // With livello left alone the result is that of level 1. The title, a bare colon, has no key
    // left behind the level character and is not listed.
    auto param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);
    QCOMPARE(listaCc.kivGetKey(0), QStringLiteral("S11"));
    QCOMPARE(listaCc.kivGetValue(0), QStringLiteral("Segmento 1-1"));
    QCOMPARE(listaCc.kivGetKey(1), QStringLiteral("S12"));
    QCOMPARE(listaCc.kivGetValue(1), QStringLiteral("Segmento 1-2"));

    // Level 0 turns the choice round and gives the rows that do not start with a colon: 21 - 9 =
    // 12.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 0;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 12);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 1;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S1"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 1;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S11"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 1;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    // The number of leading colons must equal the level. The level 3 codes also begin with two
    // colons but are not counted, nor is the title of level 2.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 2;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S2"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 2;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S21"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 2;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S3"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("S32"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    // The keys of this level are S31 and S32, so the hits come from the descriptions, whatever
    // their case. The title contains the word too and still stays out.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("segm"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("egm"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("segmento 3"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 2);

    // The hyphen is in the description Segmento 3-2 and not in the key S32, so the row is found by
    // its description.
    param = std::make_unique<ParamAddToListBox>(&rigalist, QStringLiteral("3-2"), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 3;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 1);

    param = std::make_unique<ParamAddToListBox>(&rigalist, QString(), 1, 2);
    param->caratteriLivello = QStringLiteral(":");
    param->livello = 4;
    SmartFillBase::TrovaRighe(*param, listaCc);
    QCOMPARE(listaCc.rowCount(), 0);
}

void TestSmartFillBase::testScomponiValoreAlphaNum()
{
    // The expected number is a qint64 like the second half of the returned pair, because QCOMPARE
    // wants the same type on both sides.
    struct Case
    {
        const char* valore;
        const char* prefix;
        qint64 number;
    };
    // The number is the run of digits at the end and the prefix is what stands before it: 9000-001
    // gives 9000- and 1, and 0041.23 gives 0041. and 23. Leading zeros are lost, so 004123 gives
    // 4123. A number of -1 means that the text does not end in digits, as with KIVARA.
    const Case cases[]
        = { { "", "", -1 }, { "KIVARA", "KIVARA", -1 }, { "1", "", 1 }, { "004123", "", 4123 },
              { "B90", "B", 90 }, { "9000-001", "9000-", 1 }, { "0041.23", "0041.", 23 } };
    for (const Case& c : cases) {
        const QPair<QString, qint64> parti
            = SmartFillBase::ScomponiValoreAlphaNum(QString::fromUtf8(c.valore));
        QCOMPARE(parti.first, QString::fromUtf8(c.prefix));
        QCOMPARE(parti.second, c.number);
    }
}

KIVARA_REGISTER_SELFTEST(TestSmartFillBase)
