// The clipboard of other programs as the table pastes it: plain text, HTML or
// the program's own form (chosen by the first byte) pasted into a small
// table either refuses with nothing changed, or changes it as one step that
// an undo takes back field by field.
#include "fuzz/fuzzsupport.h"

#include "base/models/kivtablemodel.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "tests/support/documentbuilder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The field numbers of the four columns, paired by position with the types in the test below: 1010
// is TVC_TESTO, 1011 TVC_DATA, 1012 TVC_IMPORTO, 1013 TVC_BOOL. The snapshot reads these fields
// and no others.
const int Fields[] = { 1010, 1011, 1012, 1013 };

// Flattens the table to four texts per row, row after row. An added or removed row changes the
// length of the list, so it shows up even when its fields are empty.
QStringList snapshot(const KDTabDati* table)
{
    QStringList out;
    for (int r = 0; r < table->GetNrRighe(); ++r) {
        for (const int ncd : Fields) {
            QString value;
            table->CampoDatiGet(r, ncd, value);
            out.append(value);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    auto* mime = new QMimeData;
    switch (data[0] % 3) {
    case 0:
        mime->setText(QString::fromUtf8(bytes));
        break;
    case 1:
        mime->setHtml(QString::fromUtf8(bytes));
        break;
    default:
        mime->setData(QStringLiteral("kivaraInternal"), bytes);
        break;
    }
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);

    DocumentBuilder builder;
    builder.systemKeys().table(100, QStringLiteral("Items"));
    for (int r = 0; r < 3; ++r)
        builder.row({ { 1010, QStringLiteral("a%1").arg(r) }, { 1012, QStringLiteral("1.5") } });
    std::unique_ptr<KivCartella> doc = builder.build();
    KDTabDati* table = doc ? doc->GetTabDati(100) : nullptr;
    if (!table)
        FuzzSupport::fail("clipboard", QStringLiteral("no test document"));
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
    const TipoValoreCampo types[] = { TVC_TESTO, TVC_DATA, TVC_IMPORTO, TVC_BOOL };
    for (int i = 0; i < 4; ++i)
        table->AppendColonna(
            TipoColonna(QStringLiteral("C%1").arg(i), Fields[i], TipoDefCampo(types[i]), 300));
    KivTableModel model(table, nullptr);

    const QStringList before = snapshot(table);
    // Counted after the document is built, so that steps left by the setup are not taken for the
    // paste's.
    const int steps = doc->GetStoriaUndo().GetUndoCount();
    QModelIndex last;
    // Dividing by 3 drops what the switch above used. Byte 10 gives 10 % 3 = 1, HTML, and 10 / 3 %
    // 4 = 3: row 3, just past the three built rows, and column 3.
    const int start = data[0] / 3 % 4;
    const int result = model.pasteFromClipboard(
        model.index(start, start % 4), QItemSelection(), last, (data[0] & 0x80) != 0);
    if (result < KivTableModel::pasteOk || result > KivTableModel::beyondTableLimits)
        FuzzSupport::fail("clipboard", QStringLiteral("result %1").arg(result));
    // A single undo must restore everything, so a paste spread over several steps fails here.
    if (doc->GetStoriaUndo().GetUndoCount() > steps) {
        doc->GetStoriaUndo().UndoOperazione();
        if (snapshot(table) != before)
            FuzzSupport::fail("clipboard", QStringLiteral("the undo left the table changed"));
    } else if (snapshot(table) != before) {
        FuzzSupport::fail("clipboard", QStringLiteral("a change without an undo step"));
    }
    return 0;
}
