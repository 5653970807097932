#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int Rows = 12;

struct RoundTripColumn
{
    const char* name;
    int ncd;
    TipoValoreCampo type;
    bool visible;
};

// Text, amount, a hidden text, date, text, true/false: five view positions.
const RoundTripColumn Columns[] = {
    { "Description", 1010, TVC_TESTO, true },
    { "Amount", 1011, TVC_IMPORTO, true },
    { "Hidden", 1012, TVC_TESTO, false },
    { "Date", 1013, TVC_DATA, true },
    { "Notes", 1014, TVC_TESTO, true },
    { "Done", 1015, TVC_BOOL, true },
};

// Every field of every row, by row and field number.
using Snapshot = QList<QMap<int, QString>>;

// A cell holds one line: a paste stores a space for a tab or a line feed.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A text cell pasted back from the copy's plain text: a cell the copy
// quoted (a line feed in it, or a quote at its start) keeps its enclosing
// quotes, and every pair of quotes in it is read as one.
QString pastedFromText(QString display)
{
    display.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (display.contains(QLatin1Char('\n')) || display.startsWith(QLatin1Char('"'))) {
        display.replace(QLatin1Char('"'), QLatin1String("\"\""));
        display = QLatin1Char('"') + display + QLatin1Char('"');
        display.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    return oneLine(display);
}

class RandomTable
{
public:
    explicit RandomTable(quint32 seed)
        : random(seed)
    {
    }

    QString text()
    {
        static const QStringList words = { QStringLiteral("Miete"), QStringLiteral("café"),
            QStringLiteral("Ölfass"), QString::fromUtf8("αβγ"), QString::fromUtf8("Жук"),
            QString::fromUtf8("漢字"), QString::fromUtf8("مرحبا"), QStringLiteral("x<y"),
            QStringLiteral("a&b"), QStringLiteral("say\"hi\""), QStringLiteral("it's"),
            QStringLiteral("1,5"), QStringLiteral("{\\rtf}"), QStringLiteral("€5") };
        static const QStringList separators = { QStringLiteral(" "), QStringLiteral("  "),
            QStringLiteral("\t"), QStringLiteral("\n") };
        const int count = random.bounded(4);
        QString out = count > 0 && random.bounded(6) == 0 ? QStringLiteral("\"") : QString();
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += separators.at(random.bounded(separators.size()));
            out += words.at(random.bounded(words.size()));
        }
        return out;
    }
    QString amount()
    {
        if (random.bounded(5) == 0)
            return QString();
        const qint64 cents = random.bounded(-200000000, 200000000);
        return QString::number(cents / 100.0, 'f', 2);
    }
    QString date()
    {
        if (random.bounded(5) == 0)
            return QString();
        // The short display form has a two-digit year, which a paste reads
        // within 2001 to 2029.
        return QDate(2001, 1, 1)
            .addDays(random.bounded(10000))
            .toString(QStringLiteral("yyyyMMdd"));
    }
    QString value(TipoValoreCampo type)
    {
        switch (type) {
        case TVC_IMPORTO:
            return amount();
        case TVC_DATA:
            return date();
        case TVC_BOOL:
            return random.bounded(2) ? QStringLiteral("1") : QString();
        default:
            return text();
        }
    }
    int bounded(int low, int high) { return random.bounded(low, high); }

private:
    QRandomGenerator random;
};

struct RoundTripDoc
{
    explicit RoundTripDoc(RandomTable& random)
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int r = 0; r < Rows; ++r) {
            DocumentBuilder::Row row;
            for (const RoundTripColumn& c : Columns)
                row.append({ c.ncd, random.value(c.type) });
            builder.row(row);
        }
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        for (const RoundTripColumn& c : Columns) {
            TipoDefCampo def(c.type);
            if (c.type == TVC_IMPORTO)
                def.arrotonda.setDecimals(2);
            TipoColonna column(QLatin1String(c.name), c.ncd, def, 300);
            column.SetNomeCampoXML(QLatin1String(c.name));
            column.SetVisible(c.visible);
            table->AppendColonna(column);
        }
        model = std::make_unique<KivTableModel>(table, nullptr);
    }

    Snapshot snapshot() const
    {
        Snapshot out;
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            QMap<int, QString> fields;
            for (const RoundTripColumn& c : Columns)
                table->CampoDatiGet(r, c.ncd, fields[c.ncd]);
            out.append(fields);
        }
        return out;
    }
    QString display(int row, int column) const
    {
        return model->index(row, column).data(Qt::DisplayRole).toString();
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
};

// The view position of a visible column, the field at a view position.
int ncdAt(const KivTableModel& model, int column)
{
    return model.retrieveColonna(column).GetNrCampoDati();
}

bool isText(int ncd)
{
    for (const RoundTripColumn& c : Columns) {
        if (c.ncd == ncd)
            return c.type == TVC_TESTO;
    }
    return false;
}

// Where two snapshots differ, for the failure message.
QString firstDifference(const Snapshot& got, const Snapshot& wanted)
{
    if (got.size() != wanted.size())
        return QStringLiteral("%1 rows, wanted %2").arg(got.size()).arg(wanted.size());
    for (int r = 0; r < got.size(); ++r) {
        for (auto it = wanted.at(r).cbegin(); it != wanted.at(r).cend(); ++it) {
            if (got.at(r).value(it.key()) != it.value())
                return QStringLiteral("row %1 field %2: '%3', wanted '%4'")
                    .arg(r)
                    .arg(it.key())
                    .arg(got.at(r).value(it.key()), it.value());
        }
    }
    return QString();
}

} // namespace

// Random blocks of random tables copied, emptied and pasted back under
// several regional settings.
class KivTableModelRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void blocksComeBackCellByCell_data();
    void blocksComeBackCellByCell();
};

void KivTableModelRoundTripTest::blocksComeBackCellByCell_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_CH") << QStringLiteral("de_CH");
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR");
    QTest::newRow("en_US") << QStringLiteral("en_US");
}

void KivTableModelRoundTripTest::blocksComeBackCellByCell()
{
    QFETCH(QString, locale);
    const RegionalSetup regional(locale, true);
    RandomTable random(20240131);
    for (int round = 0; round < 12; ++round) {
        RoundTripDoc d(random);
        KivTableModel& model = *d.model;
        const int lastColumn = model.getLastVisibleColumn();
        const int top = random.bounded(0, Rows);
        const int bottom = random.bounded(top, Rows);
        int left = random.bounded(0, lastColumn + 1);
        if (!model.retrieveColonna(left).IsVisible())
            left = model.getNextVisibleColumnIndexInVista(left);
        const int right = random.bounded(left, lastColumn + 1);
        const QString where = QStringLiteral("%1 round %2 rows %3-%4 columns %5-%6")
                                  .arg(locale)
                                  .arg(round)
                                  .arg(top)
                                  .arg(bottom)
                                  .arg(left)
                                  .arg(right);

        const Snapshot original = d.snapshot();
        QMap<QPair<int, int>, QString> displays;
        QList<QModelIndex> block;
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                if (!model.retrieveColonna(c).IsVisible())
                    continue;
                displays[{ r, c }] = d.display(r, c);
                block.append(model.index(r, c));
            }
        }
        model.copyToClipboard(top, bottom, left, right);
        const QString plain = QGuiApplication::clipboard()->text();

        model.resetCellsConUndo(block, AppText::UNDO_TAGLIA);
        const Snapshot emptied = d.snapshot();
        Snapshot expected = original;
        for (int r = top; r <= bottom; ++r) {
            for (auto it = expected[r].begin(); it != expected[r].end(); ++it) {
                if (isText(it.key()))
                    it.value() = oneLine(it.value());
            }
        }
        // Only the block's cells change; the cells outside keep their values.
        for (int r = 0; r < Rows; ++r) {
            if (r >= top && r <= bottom)
                continue;
            expected[r] = original.at(r);
        }
        for (int r = top; r <= bottom; ++r) {
            for (int c = 0; c <= lastColumn; ++c) {
                const int ncd = ncdAt(model, c);
                if (c < left || c > right || !model.retrieveColonna(c).IsVisible())
                    expected[r][ncd] = emptied.at(r).value(ncd);
            }
        }

        // Every format offered: the program's own form gives back every cell.
        QModelIndex last;
        QCOMPARE(model.pasteFromClipboard(model.index(top, left), QItemSelection(), last, false),
            int(KivTableModel::pasteOk));
        QVERIFY2(firstDifference(d.snapshot(), expected).isEmpty(),
            qPrintable(where + QStringLiteral(": ") + firstDifference(d.snapshot(), expected)));
        QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
        QVERIFY2(firstDifference(d.snapshot(), emptied).isEmpty(),
            qPrintable(where + QStringLiteral(" undo: ") + firstDifference(d.snapshot(), emptied)));

        // Only the plain text, as another program offers it: the display
        // forms come back.
        auto* mime = new QMimeData;
        mime->setText(plain);
        QGuiApplication::clipboard()->setMimeData(mime);
        QCOMPARE(model.pasteFromClipboard(model.index(top, left), QItemSelection(), last, false),
            int(KivTableModel::pasteOk));
        for (auto it = displays.cbegin(); it != displays.cend(); ++it) {
            const QString wanted
                = isText(ncdAt(model, it.key().second)) ? pastedFromText(it.value()) : it.value();
            QVERIFY2(d.display(it.key().first, it.key().second) == wanted,
                qPrintable(QStringLiteral("%1 plain text, row %2 column %3: '%4', wanted '%5'")
                               .arg(where)
                               .arg(it.key().first)
                               .arg(it.key().second)
                               .arg(d.display(it.key().first, it.key().second), wanted)));
        }
        QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
        QVERIFY2(firstDifference(d.snapshot(), emptied).isEmpty(),
            qPrintable(where + QStringLiteral(" undo of text: ")
                + firstDifference(d.snapshot(), emptied)));
    }
}

KIVARA_REGISTER_TEST(KivTableModelRoundTripTest)
#include "tst_kivtablemodel_roundtrip.moc"
