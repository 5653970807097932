// The spacing of the checks is part of their failure messages.
// clang-format off
#include "devtools/testunit/base/strurigheestrai_test.h"

#include "base/tables/strurigheestrai.h"
#include "devtools/testregistry.h"

#include <QTest>

// The class declaration from the header is enough for the registration, so it can stand above the
// method bodies.
KIVARA_REGISTER_SELFTEST(TestStruRigheEstrai)

void TestStruRigheEstrai::testConfrontoBase()
{
    // The four modes in this method look at the text alone, so testoConfronto stays unset. One
    // object serves the whole method and only tipoConfronto changes between the groups. A failing
    // QCOMPARE returns from the method at once, so the groups after it are not run.
    StruRigheEstrai estraiTesto;
    // No comparison means that no row is taken: the answer is false whatever the text, not true as
    // one might expect of a condition that is switched off.
    estraiTesto.tipoConfronto = StruRigheEstrai::nessunConfronto;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);

    // The same five texts as above, now all accepted, so neither case nor content has a say in
    // this mode.
    estraiTesto.tipoConfronto = StruRigheEstrai::sempre;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);

    // Only a text without characters is empty. A single blank already counts as content, so the
    // text is not trimmed before the test.
    estraiTesto.tipoConfronto = StruRigheEstrai::vuoto;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( " "), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), false);

    // The exact opposite of vuoto for the same three texts, including the single blank, which
    // passes here.
    estraiTesto.tipoConfronto = StruRigheEstrai::nonVuoto;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( " "), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), true);
}

// Repeats the comparisons on texts that are read as amounts. The references are a zero, a positive
// and a negative amount, because a text without an amount counts as 0 and changes sides with them:
// it equals 0.0, lies below 12 and lies above -12.50.
void TestStruRigheEstrai::testConfrontoNumerico()
{
    StruRigheEstrai estraiTestoNumerico;
    // Stays set for the whole method. The groups change only the mode and, from time to time, the
    // reference, so a group placed elsewhere would be checked against a different testoConfronto.
    estraiTestoNumerico.confrontoNumerico = true;

    // For amounts, empty means zero and not a lack of characters: 0 and 0.00 pass although they
    // have digits. 0.01 fails, so the value is not cut down to a whole number first.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::vuoto;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), false);

    // Turns the six results of vuoto round. A negative amount counts as filled just like a
    // positive one, and a written zero does not.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::nonVuoto;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), true);

    // The reference 0.0 is spelt like none of the texts below, so the hits for 0 and 0.00 must
    // come from comparing values and not characters.
    estraiTestoNumerico.testoConfronto = QStringLiteral("0.0");
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), false);
    // The opposite of uguale for the same six texts: -12, 0.01 and 10 differ from zero, and the
    // three forms of zero do not.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), true);
    // The comparison is strict, so the three forms of zero fail, while one hundredth above the
    // reference is enough to pass.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), true);
    // Of the six texts only -12 lies below zero. It passes only if the minus is read as a sign.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), false);
    // Compared with maggiore, the three forms of zero change to true and the other three texts
    // keep their result.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), true);
    // The zeros join -12, while 0.01 already lies above the reference. These six results are the
    // opposite of those for maggiore.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.00"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "0.01"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "10"), false);

    // -12 must not equal 12, which a comparison that lost the sign would get wrong.
    estraiTestoNumerico.testoConfronto = QStringLiteral("12");
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "14"), false);
    // A text without an amount has the value 0 and so differs from 12: this mode takes such rows
    // as well.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "14"), true);
    // 12 is not greater than itself, so 14 is the only one of the four texts to pass.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "14"), true);
    // 0 < 12, so a row without an amount passes a less than comparison with a positive reference,
    // next to the negative -12.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "14"), false);
    // The equal amount 12 joins 14. The empty amount stays out because 0 is below 12.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "14"), true);
    // -12, the empty amount and 12 itself all pass, and only 14 lies above the limit.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "14"), false);

    // -14 is smaller than -12.50 although its digits are larger, and an empty amount, being 0, now
    // lies above the reference. Its results in the four ordering modes are therefore the reverse
    // of those for 12.
    estraiTestoNumerico.testoConfronto = QStringLiteral("-12.50");
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-14"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12.50"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), false);
    // Three of the four texts differ. 12 is among them, so neither the sign nor the decimals of
    // the reference may be dropped.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-14"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12.50"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), true);
    // 0 and 12 both lie above -12.50, so the empty amount passes where it failed against 12.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-14"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12.50"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), true);
    // Only -14 lies below the reference. The empty amount, which passed this mode against 12,
    // fails.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-14"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12.50"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), false);
    // The reference itself is added to the two texts that maggiore accepted, and -14 remains the
    // only one below it.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-14"), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12.50"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), true);
    // -14 and the reference pass. The empty amount and 12 are above it and fail, the opposite of
    // maggiore for all four texts.
    estraiTestoNumerico.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-14"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "-12.50"), true);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( ""), false);
    QCOMPARE(estraiTestoNumerico.CondizioneVera( "12"), false);
}

// Equality of texts in six rounds: an unset reference, Kiv and kiv, first with case distinguished
// and then ignored. Reference, case flag and mode are set anew in each round, so no round depends
// on what the one before it left in the object. The tests for text that follow are built in the
// same way.
void TestStruRigheEstrai::testConfrontoTestoUguale()
{
    StruRigheEstrai estraiTesto;

    // An unset reference equals an empty text and nothing else in this round. A blank is a
    // character like any other and is not trimmed away.
    estraiTesto.testoConfronto = QString();
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( " "), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv "), false);

    // Ignoring case changes nothing when the reference has no letters, so the three results stay
    // as they were.
    estraiTesto.testoConfronto = QString();
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( " "), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv "), false);

    // The whole text has to be equal. Ki is too short, Kiva too long and xxKivxx only contains the
    // reference, so Kiv alone passes.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);

    // kiv is now accepted as well. The other five texts still fail, because the flag relaxes case
    // and not length or position.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);

    // With a lower-case reference and case distinguished, the two spellings swap their results:
    // kiv passes and Kiv fails.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);

    // The same results as for Kiv with case ignored, so it does not matter whether the capital is
    // in the reference or in the text.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::uguale;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
}

// Goes through the rounds of testConfrontoTestoUguale with the mode turned round. For the texts
// that both methods use, the expected values are exact opposites, so a change to the rules of
// equality has to be made in both.
void TestStruRigheEstrai::testConfrontoTestoDiverso()
{
    StruRigheEstrai estraiTesto;

    // An empty text does not differ from an unset reference, so such a row is not taken, while a
    // row with a single blank is.
    estraiTesto.testoConfronto = QString();
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( " "), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv "), true);

    estraiTesto.testoConfronto = QString();
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( " "), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv "), true);

    // A text that only contains or extends the reference counts as different, as xxKivxx and Kiva
    // show. So does kiv, as long as case is distinguished.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);

    // Both spellings of the reference now count as equal and are rejected. The shorter and longer
    // texts remain different, and so does xxx, which has no letter in common with it.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), true);

    // The capital alone makes Kiv different from this reference, so of the seven texts only kiv is
    // rejected.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);

    // Kiv is rejected along with kiv. The texts that merely contain one of them still pass, since
    // the mode compares whole texts.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::diverso;
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
}

// The expected order is that of a dictionary and not that of character codes. Letters decide
// first, and a text that is the beginning of another one comes before it. Case matters only
// between texts that are otherwise the same, and then lower case comes first: kiv, Kiv, kiva. The
// three tests after this one rest on the same order.
void TestStruRigheEstrai::testConfrontoTestoMinore()
{
    StruRigheEstrai estraiTesto;

    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    // By character code k is 107 and K is 75, which would put kiv after Kiv. It is expected before
    // it, so a plain comparison of codes would fail this check.
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    // aa comes before Kiv because a comes before k in the alphabet. By code, the small a would lie
    // after the capital K.
    QCOMPARE(estraiTesto.CondizioneVera( "aa"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "AA"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "mm"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "MM"), false);
    // kiva and Kiva have the reference as their beginning and one more letter, so they come after
    // it. The small k of kiva does not help, because case is looked at only when the letters are
    // the same.
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);

    // With case ignored kiv equals Kiv and is no longer smaller. For the texts that both rounds
    // use, this is the one result that changes from the round above.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "aa"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), false);

    // Kiv is not smaller than kiv, the counterpart of kiv being smaller than Kiv in the first
    // round. Together the two rounds fix which spelling comes first.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    // Ki is smaller in spite of its capital: the missing letter decides before case is looked at.
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "AA"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    // By character code the capital would put Kiva before kiv. In dictionary order the additional
    // letter puts it after.
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);

    // Neither spelling is smaller than the other, so only the shorter texts ki and Ki and the
    // empty one pass.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::minore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
}

// Repeats the rounds of testConfrontoTestoMinore with equality added. Only a text that equals the
// reference under the case rule of its round may change from false to true; the other shared texts
// must keep the result of the strict mode.
void TestStruRigheEstrai::testConfrontoTestoMinoreU()
{
    StruRigheEstrai estraiTesto;

    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    // kiv passes as the smaller text and not as an equal one, since testConfrontoTestoUguale
    // rejects it when case is distinguished.
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "aa"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "AA"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "mm"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "MM"), false);
    // The longer texts come after the reference, so this mode does not accept a text for merely
    // beginning with it.
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);

    // Both spellings pass because they are equal to the reference. The strict mode rejects both of
    // them in this round.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), false);

    // Kiv is neither equal to kiv nor before it while case is distinguished, so it fails. Against
    // the reference Kiv, both spellings passed: an upper limit written in small letters shuts out
    // the capitalised form of the same word.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);

    // Once case is ignored Kiv counts as equal and is let in again, while kiva and Kiva stay above
    // the limit.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::minoreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
}

// A text is either greater than the reference or else smaller or equal. For the same reference,
// case rule and text, the expected values are therefore the exact opposite of those in
// testConfrontoTestoMinoreU.
void TestStruRigheEstrai::testConfrontoTestoMaggiore()
{
    StruRigheEstrai estraiTesto;

    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    // kiv comes before Kiv in dictionary order and is not greater. By character code it would be,
    // because the small k has the higher code.
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "aa"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "AA"), false);
    // mm and MM pass by their first letter, whatever its case, whereas kiva and Kiva pass because
    // they are longer than the reference.
    QCOMPARE(estraiTesto.CondizioneVera( "mm"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "MM"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);

    // Neither spelling is greater than the other when case is ignored. The longer texts still
    // pass, and so does xxx by its first letter.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), true);

    // Kiv is greater than kiv, since the capital comes second between two equal words. The first
    // round has the two swapped and expects false, which is the same order seen from the other
    // side.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "AA"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);

    // Ignoring case takes Kiv out again. What remains greater are the two texts with an additional
    // letter.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggiore;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
}

// The counterpart of testConfrontoTestoMinore: a text that is not smaller is greater or equal, so
// the expected values are opposite for the same reference, case rule and text. Compared with
// testConfrontoTestoMaggiore, only texts equal to the reference may turn true.
void TestStruRigheEstrai::testConfrontoTestoMaggioreU()
{
    StruRigheEstrai estraiTesto;

    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    // kiv lies just before Kiv and fails, so a lower limit with a capital shuts out the small
    // spelling of the same word while case is distinguished.
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "aa"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "AA"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "mm"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "MM"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);

    // kiv now passes as an equal text. ki and Ki remain below the limit, because the flag does not
    // make up for a missing letter.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxx"), true);

    // Both spellings pass, but for different reasons: kiv is equal to the reference and Kiv is
    // greater.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);

    // The results are those of the round above, although Kiv passes here by being equal. The
    // difference between the two rounds shows up in the tests for uguale and maggiore.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::maggioreUguale;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Kiva"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
}

// findWord is left at its default, and the texts with xx directly beside the reference show that
// this default also finds it inside a longer word. testConfrontoTestoContieneParola sets the flag
// and rejects such a text.
void TestStruRigheEstrai::testConfrontoTestoContiene()
{
    StruRigheEstrai estraiTesto;

    // The reference is found as the whole text, at the end and in the middle. The same three
    // places with a small k fail, because case is distinguished.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::contiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
    // The text has to contain the reference and not the reverse. ki and Ki are shorter than Kiv,
    // so they cannot contain it.
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), false);
    // Unlike xx, this text is long enough to hold the reference, so it has to be rejected by its
    // letters and not by its length.
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), false);

    // All six texts with kiv in either spelling pass at all three places. The fragments and the
    // texts made of x still fail.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::contiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), false);

    // The hits move to the three texts with a small k, so the reference is taken as written and
    // not brought to one case.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::contiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), false);

    // The capital is now in the text and not in the reference, and the results are the same as for
    // Kiv with case ignored.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::contiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), false);
    QCOMPARE(estraiTesto.CondizioneVera( ""), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), false);
}

// Expects the opposite of testConfrontoTestoContiene for the same reference, case rule and text.
// Rows that have nothing to do with the reference are the ones taken here.
void TestStruRigheEstrai::testConfrontoTestoNonContiene()
{
    StruRigheEstrai estraiTesto;

    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::nonContiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), true);
    // The capital in the middle is a third spelling. It does not count as Kiv while case is
    // distinguished, so the row is taken, and the same holds when the word stands between or after
    // other letters.
    QCOMPARE(estraiTesto.CondizioneVera( "kIv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkIvxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkIv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    // An empty text contains nothing and therefore passes, so this mode also takes rows whose text
    // is empty.
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), true);

    // Ignoring case makes all six texts with the word in them fail, while the fragments ki and Ki,
    // which lack a letter, still pass.
    estraiTesto.testoConfronto = QStringLiteral("Kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::nonContiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), true);

    // Only the texts with the small spelling are rejected. Kiv, xxKiv and xxKivxx pass, because
    // their capital makes them a different text.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = false;
    estraiTesto.tipoConfronto = StruRigheEstrai::nonContiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), true);

    // With case ignored it does not matter which side has the capital: the results equal those for
    // the reference Kiv.
    estraiTesto.testoConfronto = QStringLiteral("kiv");
    estraiTesto.findCaseInsensitive = true;
    estraiTesto.tipoConfronto = StruRigheEstrai::nonContiene;
    QCOMPARE(estraiTesto.CondizioneVera( "Kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "kiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkivxx"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxKiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "xxkiv"), false);
    QCOMPARE(estraiTesto.CondizioneVera( "ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "Ki"), true);
    QCOMPARE(estraiTesto.CondizioneVera( ""), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xx"), true);
    QCOMPARE(estraiTesto.CondizioneVera( "xxxxx"), true);
}

// With findWord set, contiene accepts the reference only where it stands as a word of its own.
// Both rounds use the same seven texts, so the case flag is the only thing that differs between
// them.
void TestStruRigheEstrai::testConfrontoTestoContieneParola()
{
    StruRigheEstrai estraiTestoParola;

    estraiTestoParola.testoConfronto = QStringLiteral("kIv");
    estraiTestoParola.findCaseInsensitive = false;
    estraiTestoParola.findWord = true;
    estraiTestoParola.tipoConfronto = StruRigheEstrai::contiene;
    // The letters are there, but other letters touch them on both sides, so this is not a word of
    // its own.
    QCOMPARE(estraiTestoParola.CondizioneVera( "xxkIvxx"), false);
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx kIv xx"), true);
    // A tab separates words just as a blank does, so splitting at blanks alone would miss this
    // one.
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx\tkIv\txx"), true);
    // The beginning and the end of the text also bound a word. This check and the two after it
    // have the reference first, last and alone.
    QCOMPARE(estraiTestoParola.CondizioneVera( "kIv xx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx kIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "kIv"), true);
    // The word stands by itself, but its spelling differs in case, so both conditions have to hold
    // at the same time.
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx kiv xx"), false);

    // Only the last text changes its result: kiv is accepted as a whole word. The first text still
    // fails, so ignoring case does not loosen the word rule.
    estraiTestoParola.testoConfronto = QStringLiteral("kIv");
    estraiTestoParola.findCaseInsensitive = true;
    estraiTestoParola.findWord = true;
    estraiTestoParola.tipoConfronto = StruRigheEstrai::contiene;
    QCOMPARE(estraiTestoParola.CondizioneVera( "xxkIvxx"), false);
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx kIv xx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx\tkIv\txx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "kIv xx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx kIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "kIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera( "xx kiv xx"), true);
}

// Only the beginning of the text counts for iniziaCon, and findWord is left at its default. What
// follows the reference is of no interest, be it a blank, a letter or nothing.
void TestStruRigheEstrai::testConfrontoTestoIniziaCon()
{
    StruRigheEstrai estraiTestoParola;

    estraiTestoParola.testoConfronto = QStringLiteral("kIv");
    estraiTestoParola.findCaseInsensitive = false;
    estraiTestoParola.tipoConfronto = StruRigheEstrai::iniziaCon;
    // contiene would accept this text by the default rule. Here the two letters in front of the
    // reference are enough to reject it.
    QCOMPARE(estraiTestoParola.CondizioneVera("xxkIvxx"), false);
    QCOMPARE(estraiTestoParola.CondizioneVera("kIv xx"), true);
    // The next letter follows directly, so the reference does not have to end at a word boundary.
    QCOMPARE(estraiTestoParola.CondizioneVera("kIvx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("kIv"), true);

    // KIv differs from the reference in its first letter only and is accepted with and without
    // more text behind it. The position still matters, as the first check of the round shows.
    estraiTestoParola.testoConfronto = QStringLiteral("kIv");
    estraiTestoParola.findCaseInsensitive = true;
    estraiTestoParola.tipoConfronto = StruRigheEstrai::iniziaCon;
    QCOMPARE(estraiTestoParola.CondizioneVera("xxkIvxx"), false);
    QCOMPARE(estraiTestoParola.CondizioneVera("kIv xx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("KIv xx"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("kIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("KIv"), true);
}

// The mirror image of testConfrontoTestoIniziaCon: the reference has to stand at the very end of
// the text, and what comes before it does not matter.
void TestStruRigheEstrai::testConfrontoTestoFinisceCon()
{
    StruRigheEstrai estraiTestoParola;

    estraiTestoParola.testoConfronto = QStringLiteral("kIv");
    estraiTestoParola.findCaseInsensitive = false;
    estraiTestoParola.tipoConfronto = StruRigheEstrai::finisceCon;
    // The reference is in the text, but two more letters follow, so the text does not end with it.
    QCOMPARE(estraiTestoParola.CondizioneVera("xxkIvxx"), false);
    // Letters directly in front are allowed, so the ending need not be a word of its own. The
    // check after it shows that a text equal to the reference also ends with it.
    QCOMPARE(estraiTestoParola.CondizioneVera("xxkIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("kIv"), true);

    // KIv is accepted at the end of a longer text and alone. The first text fails as before, since
    // ignoring case does not change where the match has to be.
    estraiTestoParola.testoConfronto = QStringLiteral("kIv");
    estraiTestoParola.findCaseInsensitive = true;
    estraiTestoParola.tipoConfronto = StruRigheEstrai::finisceCon;
    QCOMPARE(estraiTestoParola.CondizioneVera("xxkIvxx"), false);
    QCOMPARE(estraiTestoParola.CondizioneVera("xxkIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("xxKIv"), true);
    QCOMPARE(estraiTestoParola.CondizioneVera("KIv"), true);
}
