/*
 * Cuts a cell text into numbered parts and an optional trailing remark by searching for two
 * separator characters, and edits the text in place. FindPart, by character position, and
 * FindPartById, by index, give a part's number and its range, end excluded; the part getters,
 * deleters and setters then cut, remove or insert at that range. Deleting or setting a part ends
 * with RemoveEmptyParts, which can shorten the text further, so ranges found before an edit must
 * be looked up again.
 */
#include "base/tables/tipocampoconparti.h"

TipoCampoConParti::TipoCampoConParti(QChar separatoreParti, QChar separatoreCommento)
    : separatoreParti(separatoreParti)
    , separatoreCommento(separatoreCommento)
{
}

TipoCampoConParti::~TipoCampoConParti() = default;

// Puts one colon per index step in front, whatever part separator the object uses: index 2 with
// "1000" gives "::1000", index 0 or below gives "1000" alone.
QString TipoCampoConParti::ConstructId(const QString& text, int index)
{
    return QString(qMax(0, index), QLatin1Char(':')) + text;
}

QString TipoCampoConParti::ConstructIdEmpty(int index)
{
    return ConstructId(EmptyAccountSymbol, index);
}

// The first occurrence counts, so a remark may itself contain the remark separator.
int TipoCampoConParti::remarkPos(const QString& text) const
{
    if (separatoreCommento.isNull())
        return -1;
    return text.indexOf(separatoreCommento);
}

// The parts end where the remark begins. Part separators inside the remark
// belong to the remark text and never delimit a part.
int TipoCampoConParti::partsEnd(const QString& text) const
{
    const int remark = remarkPos(text);
    return remark >= 0 ? remark : text.length();
}

// A position touching a separator belongs to the part on its left: in "1000:A" with ':' as
// separator, position 4 is part 0 (0 to 4) and position 5 is part 1 (5 to 6). The position just
// behind the last character is accepted; beyond it the id stays -1.
TipoCampoConPartiInfo TipoCampoConParti::FindPart(const QString& text, int pos) const
{
    TipoCampoConPartiInfo info;
    if (pos > text.length())
        return info;
    const int remark = remarkPos(text);
    // Strictly before: a position on the remark separator itself still belongs to the last part.
    if (remark >= 0 && remark < pos) {
        info.id = -2;
        info.start = remark + 1;
        info.end = text.length();
        return info;
    }
    const int defaultEnd = partsEnd(text);
    info.id = 0;
    info.start = 0;
    info.end = defaultEnd;
    for (int sep = text.indexOf(separatoreParti); sep >= 0 && sep < defaultEnd;
         sep = text.indexOf(separatoreParti, sep + 1)) {
        if (sep >= pos) {
            info.end = sep;
            break;
        }
        ++info.id;
        info.start = sep + 1;
    }
    return info;
}

// Steps from separator to separator until the index is reached. In "A::C" index 1 is found but
// empty (2 to 2), while index 3 gives id -1. An empty text has a part 0 with an empty range, which
// SetPartByIndex needs to fill the first part.
TipoCampoConPartiInfo TipoCampoConParti::FindPartById(const QString& text, int index) const
{
    TipoCampoConPartiInfo info;
    if (index < 0)
        return info;
    const int defaultEnd = partsEnd(text);
    int number = 0;
    int start = 0;
    int sep = text.indexOf(separatoreParti);
    while (number < index) {
        if (sep < 0 || sep >= defaultEnd)
            return info;
        ++number;
        start = sep + 1;
        sep = text.indexOf(separatoreParti, sep + 1);
    }
    info.id = index;
    info.start = start;
    info.end = (sep >= 0 && sep < defaultEnd) ? sep : defaultEnd;
    return info;
}

int TipoCampoConParti::GetIndextAtPos(const QString& text, int pos) const
{
    if (text.isEmpty())
        return 0;
    return FindPart(text, pos).id;
}

// On an empty text `info` is left as the caller passed it. A position in the remark returns no
// text, though `info` then holds id -2 and the range of the remark.
QString TipoCampoConParti::GetPartAtPos(
    const QString& text, int pos, TipoCampoConPartiInfo* info) const
{
    if (text.isEmpty())
        return QString();
    const TipoCampoConPartiInfo found = FindPart(text, pos);
    if (info)
        *info = found;
    if (found.id < 0 || found.start >= found.end)
        return QString();
    return text.mid(found.start, found.end - found.start);
}

QString TipoCampoConParti::GetPartByIndex(
    const QString& text, int index, TipoCampoConPartiInfo* info) const
{
    if (text.isEmpty())
        return QString();
    const TipoCampoConPartiInfo found = FindPartById(text, index);
    if (info)
        *info = found;
    if (found.id < 0 || found.start >= found.end)
        return QString();
    return text.mid(found.start, found.end - found.start);
}

// An empty or absent part gives the colons alone, as "::" for index 2; the "{}" symbol comes from
// ConstructIdEmpty.
QString TipoCampoConParti::GetPartId(const QString& text, int index) const
{
    return ConstructId(GetPartByIndex(text, index), index);
}

int TipoCampoConParti::GetPartCount(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    return 1 + text.count(separatoreParti);
}

QString TipoCampoConParti::GetRemark(const QString& text) const
{
    const int remark = remarkPos(text);
    if (remark < 0)
        return QString();
    return text.mid(remark + 1);
}

// The old remark goes together with its separator, so an empty new remark leaves neither behind.
// Trailing part separators stay, unlike in RemoveRemark.
void TipoCampoConParti::SetRemark(QString& text, const QString& remark) const
{
    if (separatoreCommento.isNull())
        return;
    const int pos = remarkPos(text);
    if (pos >= 0)
        text.truncate(pos);
    if (!remark.isEmpty())
        text += separatoreCommento + remark;
}

void TipoCampoConParti::RemoveRemark(QString& text) const
{
    if (separatoreCommento.isNull() || text.isEmpty())
        return;
    const int pos = remarkPos(text);
    if (pos >= 0)
        text.truncate(pos);
    RemoveEmptyParts(text);
}

void TipoCampoConParti::RemoveEmptyParts(QString& text) const
{
    // A remark separator with nothing behind it goes first, which lets the part separators before
    // it count as trailing: with ';' for remarks, "A::;" becomes "A::" and then "A". Empty parts
    // in the middle stay, since removing them would renumber the parts that follow.
    const int remark = remarkPos(text);
    if (remark >= 0 && remark == text.length() - 1)
        text.chop(1);
    // Trailing separators of a remark are the user's text, not empty parts.
    if (remarkPos(text) >= 0)
        return;
    while (!text.isEmpty() && text.endsWith(separatoreParti))
        text.chop(1);
}

// Removes the characters of the part but not its separators, so later parts keep their index:
// "A:B:C" at position 2 becomes "A::C". A position in the remark deletes nothing.
void TipoCampoConParti::DeletePartAtPos(QString& text, int pos) const
{
    if (text.isEmpty())
        return;
    const TipoCampoConPartiInfo found = FindPart(text, pos);
    if (found.id >= 0 && found.start < found.end)
        text.remove(found.start, found.end - found.start);
    RemoveEmptyParts(text);
}

void TipoCampoConParti::DeletePartById(QString& text, int index) const
{
    if (text.isEmpty())
        return;
    const TipoCampoConPartiInfo found = FindPartById(text, index);
    if (found.id >= 0 && found.start < found.end)
        text.remove(found.start, found.end - found.start);
    RemoveEmptyParts(text);
}

void TipoCampoConParti::SetPartAtPos(
    QString& text, int pos, const QString& part, TipoCampoConPartiInfo* info) const
{
    TipoCampoConPartiInfo found = FindPart(text, pos);
    // Id -2 is accepted too: a position in the remark replaces the whole remark text. With id -1
    // nothing is inserted, but the text is still trimmed below.
    if (found.id >= 0 || found.id == -2) {
        if (found.start < found.end)
            text.remove(found.start, found.end - found.start);
        text.insert(found.start, part);
        found.end = found.start + part.length();
    }
    // Filled before the trimming, so the range refers to the untrimmed text.
    if (info)
        *info = found;
    RemoveEmptyParts(text);
}

void TipoCampoConParti::SetPartByIndex(
    QString& text, int index, const QString& part, TipoCampoConPartiInfo* info) const
{
    TipoCampoConPartiInfo found = FindPartById(text, index);
    if (found.id >= 0) {
        if (found.start < found.end)
            text.remove(found.start, found.end - found.start);
        text.insert(found.start, part);
        found.end = found.start + part.length();
    } else if (index >= 0) {
        int insertAt = partsEnd(text);
        // Separators needed so that the part gets the wanted index: one per
        // missing part, counting only separators that delimit parts.
        const int present = text.isEmpty() ? 0 : 1 + text.left(insertAt).count(separatoreParti);
        // "A" with index 3 has 1 part, so 3 separators are added and the new part starts at 4, as
        // in "A:::X". An empty text has no part to count, so index 2 needs 2 separators, "::X".
        // Both go in before a remark: "A;note" with index 1 becomes "A:X;note".
        const int missing = text.isEmpty() ? index : index + 1 - present;
        text.insert(insertAt, QString(missing, separatoreParti));
        insertAt += missing;
        text.insert(insertAt, part);
        found.id = index;
        found.start = insertAt;
        found.end = insertAt + part.length();
    }
    if (info)
        *info = found;
    RemoveEmptyParts(text);
}
