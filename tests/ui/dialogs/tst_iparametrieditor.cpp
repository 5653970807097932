/*
 * Checks how an IParametriEditor moves its parameter record to and from named favourites.
 * GetParametriDlg() is the link: an editor that supplies a record can clear, describe, store and
 * load it, while one that keeps the base behaviour must refuse or ignore the same calls. Both
 * tests build a document first, because the favourites are constructed on one.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/services/apptext.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "ui/dialogs/iparametrieditor.h"

#include <QTest>

#include <memory>

namespace {

// Owns the record by value and leaves it public, so a test can change and read it behind the
// editor's back.
class RecordEditor : public IParametriEditor
{
public:
    ParametriDlgXML* GetParametriDlg() override { return &record; }
    ParametriDlgXML record;
};

class NoRecordEditor : public IParametriEditor
{
};

} // namespace

class IParametriEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void favouritesRoundTrip()
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        IPreferiti preferiti(libro.get(), QStringLiteral("EditorTest"), QStringLiteral("Editor test"));

        RecordEditor editor;
        editor.record.csDescrizioneParametri = QStringLiteral("changed");
        // Clearing does two things: it empties the record and sets the name in use back to the
        // catalogue text for a composition.
        editor.ClearParametri();
        QCOMPARE(editor.PreferitoInUso(), AppText(AppText::PREFERITI_COMPOSIZIONE, -1));
        QVERIFY(editor.record.csDescrizioneParametri.isEmpty());

        editor.SetParametriDescription(QStringLiteral("Quarter"));
        // The direction is easy to mistake: GetParametri() puts the editor's record into the
        // favourites under the name, and SetParametri() loads it from there.
        QVERIFY(editor.GetParametri(preferiti, QStringLiteral("q1")));
        // Cleared in between, so that "Quarter" can only come back from the stored favourite.
        editor.ClearParametri();
        QVERIFY(editor.SetParametri(preferiti, QStringLiteral("q1")));
        QCOMPARE(editor.PreferitoInUso(), QStringLiteral("q1"));
        QCOMPARE(editor.record.csDescrizioneParametri, QStringLiteral("Quarter"));

        // An unknown favourite leaves the one in use as it was.
        QVERIFY(!editor.SetParametri(preferiti, QStringLiteral("missing")));
        QCOMPARE(editor.PreferitoInUso(), QStringLiteral("q1"));
    }

    void withoutRecordNothingHappens()
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        IPreferiti preferiti(libro.get(), QStringLiteral("EditorTest"), QStringLiteral("Editor test"));
        NoRecordEditor editor;
        editor.ClearParametri();
        editor.SetParametriDescription(QStringLiteral("x"));
        // Without a record the name in use is empty, not the composition text that a cleared
        // editor with a record shows.
        QVERIFY(editor.PreferitoInUso().isEmpty());
        QVERIFY(!editor.GetParametri(preferiti, QStringLiteral("q1")));
        QVERIFY(!editor.SetParametri(preferiti, QStringLiteral("q1")));
        // No answer to a dialog is prepared here, so both editing calls must return false without
        // opening one.
        QVERIFY(!editor.ModificaParametri(nullptr));
        QString nome = QStringLiteral("q1");
        QVERIFY(!editor.ModificaPreferito(preferiti, nome, nullptr));
    }
};

KIVARA_REGISTER_TEST(IParametriEditorTest)
#include "tst_iparametrieditor.moc"
