// A letter typed on a cell through a Chinese or Japanese input method opens
// the cell editor and goes on to the input method, which composes for the
// editor; a letter the input method does not take reaches the editor.
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>
#include <private/qinputmethod_p.h>
#include <qpa/qplatforminputcontext.h>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int Testo = 10;

// A Japanese input method that, when it composes, starts a composition of
// every letter it is given.
class ComposingInputContext : public QPlatformInputContext
{
public:
    bool isValid() const override { return true; }
    QLocale locale() const override { return QLocale(QLocale::Japanese, QLocale::Japan); }
    bool filterEvent(const QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString letter = static_cast<const QKeyEvent*>(event)->text();
        offered << letter;
        composingFor = QGuiApplication::focusObject();
        if (!composes)
            return false;
        QInputMethodEvent composition(letter, {});
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &composition);
        return true;
    }
    void commit(const QString& text) const
    {
        QInputMethodEvent done;
        done.setCommitString(text);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &done);
    }

    bool composes = true;
    QStringList offered;
    QObject* composingFor = nullptr;
};

// The grid of a table with one text cell "first", typed through the input
// method above.
struct ImeGrid
{
    ImeGrid()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        doc = DocumentBuilder()
                  .systemKeys()
                  .table(TableId, QStringLiteral("Items"))
                  .row({ { Testo, QStringLiteral("first") } })
                  .build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 300));
        view = new TabDatiView(table, &window);
        (new QVBoxLayout(&window))->addWidget(view);
        window.resize(600, 300);
        QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = &context;
    }
    ~ImeGrid() { QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = nullptr; }

    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid()->setFocus();
        grid()->setCurrentIndex(view->GetKivTableModel()->index(0, 0));
        return QTest::qWaitFor([this] { return grid()->hasFocus(); });
    }
    KivTableView* grid() const { return view->GetTableView(); }
    KivLineEdit* editor() const { return grid()->findChild<KivLineEdit*>(); }
    QString cell() const
    {
        QString out;
        table->CampoDatiGet(0, Testo, out);
        return out;
    }

    ComposingInputContext context;
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    // Goes before the document; an editor still open stores into a view
    // that is still whole.
    QWidget window;
    TabDatiView* view = nullptr;
};

} // namespace

class KivDelegateImeTest : public QObject
{
    Q_OBJECT

private slots:
    void letterOpeningTheEditorStartsAComposition();
    void letterTheInputMethodLeavesReachesTheEditor();
};

void KivDelegateImeTest::letterOpeningTheEditorStartsAComposition()
{
    ImeGrid g;
    QVERIFY(g.show());
    QTest::keyClick(g.grid(), Qt::Key_K);
    QVERIFY(g.editor());
    QTRY_VERIFY(g.editor()->hasFocus());
    QCOMPARE(g.context.offered, QStringList { QStringLiteral("k") });
    QCOMPARE(g.context.composingFor, g.editor());
    // The letter is being composed, it is no text of the editor; the
    // composed character is.
    QVERIFY2(!g.editor()->text().contains(QLatin1Char('k')), qPrintable(g.editor()->text()));
    g.context.commit(QStringLiteral("\u304b"));
    QVERIFY2(g.editor()->text().endsWith(QStringLiteral("\u304b")), qPrintable(g.editor()->text()));
    QTest::keyClick(g.editor(), Qt::Key_Return);
    QTRY_VERIFY(!g.editor());
    QVERIFY2(g.cell().endsWith(QStringLiteral("\u304b")) && !g.cell().contains(QLatin1Char('k')),
        qPrintable(g.cell()));
}

void KivDelegateImeTest::letterTheInputMethodLeavesReachesTheEditor()
{
    ImeGrid g;
    g.context.composes = false;
    QVERIFY(g.show());
    QTest::keyClick(g.grid(), Qt::Key_K);
    QVERIFY(g.editor());
    QCOMPARE(g.context.offered, QStringList { QStringLiteral("k") });
    QCOMPARE(g.context.composingFor, g.editor());
    QVERIFY2(g.editor()->text().endsWith(QLatin1Char('k')), qPrintable(g.editor()->text()));
    QTest::keyClick(g.editor(), Qt::Key_Return);
    QTRY_VERIFY(!g.editor());
    QVERIFY2(g.cell().endsWith(QLatin1Char('k')), qPrintable(g.cell()));
}

KIVARA_REGISTER_TEST(KivDelegateImeTest)
#include "tst_kivdelegateime.moc"
