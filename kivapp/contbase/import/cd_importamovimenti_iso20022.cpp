// Bank statements in the ISO 20022 camt.052, camt.053 and camt.054 XML
// messages read into statement rows. The file is streamed: only the
// elements of one account, balance or entry are held at a time.
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include "base/import/tipofileimporta.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/systemmsg.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <vector>

namespace {

using Import = CD_ImportaMovimenti;

// Field numbers of a statement row. They must follow the order of the names in
// GetCC_FieldHeader_EntrateUscite, which heads the same list; number 5, DescrOriginal, is left out
// because this reader does not fill it.
enum Position : int {
    PosDate = 1,
    PosDescription = 2,
    PosIncome = 3,
    PosExpenses = 4,
    PosDateValue = 6,
    PosExternalReference = 7,
    PosIsDetail = 8,
};

// Caps of what one file may make the reader hold or walk.
constexpr int MaxDepth = 64;
// Counted in characters for the text of one element. MaxDepth above also bounds the recursion of
// CamtStream::read.
constexpr int MaxValueLength = 4096;

// Gives the helpers here, which are not members, the translation context of the import class.
QString tr(const char* text)
{
    return QCoreApplication::translate("CD_ImportaMovimenti", text);
}

// One element as far as the reader keeps it: its text, the currency
// attribute of amounts and its child elements.
struct Node
{
    // The local name, without the namespace prefix, so a file that writes its elements with a
    // prefix is matched just the same.
    QString name;
    QString text;
    QString ccy;
    std::vector<Node> children;

    // The first direct child of that name; an empty name, the first child.
    const Node* child(const QString& path) const
    {
        // Walks the path one level at a time and never goes back to try a second match. "Id/"
        // splits into "Id" and an empty part, so it gives the first child of Id whatever its name,
        // or null if Id has none.
        const Node* node = this;
        for (const QStringRef& part : path.splitRef(QLatin1Char('/'))) {
            const Node* found = nullptr;
            for (const Node& c : node->children) {
                if (part.isEmpty() || c.name == part) {
                    found = &c;
                    break;
                }
            }
            if (!found)
                return nullptr;
            node = found;
        }
        return node;
    }
    QString textOf(const QString& path) const
    {
        // A missing element and an empty one both give an empty text; has() tells them apart.
        const Node* node = child(path);
        return node ? node->text : QString();
    }
    bool has(const QString& path) const { return child(path) != nullptr; }
    std::vector<const Node*> all(const QString& name) const
    {
        // The pointers lead into children, so they hold only while this node lives and its
        // children are not changed.
        std::vector<const Node*> out;
        for (const Node& c : children) {
            if (c.name == name)
                out.push_back(&c);
        }
        return out;
    }
};

// The reader over the bytes, with the caps; a cap exceeded or malformed XML
// stops it with an error.
class CamtStream
{
public:
    explicit CamtStream(const QByteArray& bytes)
        : xml(bytes)
    {
    }

    // The next start element among the children of the current element;
    // false at its end (or on an error).
    bool nextChild()
    {
        // After true the caller has to consume the element with read(), skip() or its own loop of
        // nextChild(); otherwise the next call descends into it. False means the end of the parent
        // as well as an error, which failed() tells apart.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            // A document type declaration ends the reading, so the file cannot define entities of
            // its own.
            if (token == QXmlStreamReader::DTD)
                return fail();
            if (token == QXmlStreamReader::StartElement) {
                if (++depth > MaxDepth)
                    return fail();
                return true;
            }
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                return false;
            }
        }
        return false;
    }

    // At a start element: reads it whole into the node. Texts stand as
    // written; only those of elements without children are kept, so the
    // blanks between the children of a large batch count against no cap.
    bool read(Node& node)
    {
        // Consumes everything up to the matching end element, so the stream then stands where
        // nextChild() can go on with the next sibling.
        node.name = xml.name().toString();
        node.ccy = xml.attributes().value(QStringLiteral("Ccy")).toString();
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++depth > MaxDepth)
                    return fail();
                node.text.clear();
                // The child is built in place and read completely before another is appended, so
                // the reference from back() stays valid during the recursion.
                node.children.emplace_back();
                if (!read(node.children.back()))
                    return false;
            } else if (token == QXmlStreamReader::Characters) {
                if (!node.children.empty())
                    continue;
                // One text may arrive in several pieces, so the cap is tested against the sum and
                // before the piece is added.
                if (node.text.size() + xml.text().size() > MaxValueLength)
                    return fail();
                node.text += xml.text();
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
                return true;
            } else if (token == QXmlStreamReader::DTD) {
                return fail();
            }
        }
        // The input ended before the element was closed.
        return fail();
    }

    // At a start element: passes over it.
    bool skip()
    {
        // depth already counts the element itself. Entered at depth 3, the loop ends when the
        // closing tag brings it to 2, and the result is true. Input that breaks off leaves depth
        // at 3 or more and gives false.
        const int level = depth;
        while (depth >= level && !xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth)
                return fail();
            if (token == QXmlStreamReader::EndElement)
                --depth;
            if (token == QXmlStreamReader::DTD)
                return fail();
        }
        return depth < level;
    }

    // Joins the reader's own refusals with the XML errors found by Qt; it has to be asked after a
    // loop over nextChild(), whose false alone does not show a failure.
    bool failed() const { return error || xml.hasError(); }

    // Open to the caller for the name and namespace of the current element. Moving it on directly
    // would put depth out of step.
    QXmlStreamReader xml;
    int depth = 0;

private:
    bool fail()
    {
        error = true;
        return false;
    }

    bool error = false;
};

// Digits with a point and no sign: "1250.5" passes, while "-5", "1,250.00" and an empty text do
// not. The direction comes from the credit/debit indicator, never from the amount.
bool validAmount(const QString& text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,18}(\\.\\d{1,5})?")));
    return form.match(text).hasMatch();
}

// Just the four characters XML counts as white space; QChar::isSpace would also take others, such
// as the no-break space.
bool xmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r');
}

// A number's or a date's text without the XML white space around it, which
// is no part of it; any other character stays and makes it no value.
QString xmlToken(const QString& text)
{
    int first = 0;
    int last = text.size();
    while (first < last && xmlSpace(text.at(first)))
        ++first;
    while (last > first && xmlSpace(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// An ISO date, or a date-time whose time and offset are valid, read whole
// as the internal date of the day written; empty for an empty text, false
// for any other text.
bool isoDate(const QString& source, QString& date)
{
    // Cleared first, so that a refused text never leaves an earlier value behind.
    date.clear();
    const QString text = xmlToken(source);
    if (text.isEmpty())
        return true;
    // A time such as 23:30:00+02:00 is accepted and the day stays as written: the offset is
    // checked but not applied. The offset may also follow a date without a time.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})"
                       "(?:T([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\\.[0-9]+)?)?"
                       "(?:Z|[+-]([0-9]{2}):([0-9]{2}))?")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const auto number = [&](int group) { return match.capturedRef(group).toInt(); };
    // The pattern looks only at digits; QDate turns down a month 13 or a 30 February.
    const QDate day(number(1), number(2), number(3));
    if (!day.isValid())
        return false;
    // QTime allows hours up to 23 and seconds up to 59, so 24:00:00 makes the whole text invalid.
    if (match.capturedLength(4) > 0 && !QTime(number(4), number(5), number(6)).isValid())
        return false;
    // Offsets run from -14:00 to +14:00.
    if (match.capturedLength(7) > 0 && (number(7) * 60 + number(8) > 14 * 60 || number(8) > 59))
        return false;
    date = CStringNumero::ConvFromQDate(day);
    return true;
}

// What the reading of one file gathers beside the rows.
struct CamtReader
{
    // References to objects of the caller, Iso20022_LeggiDati; the reader must not outlive that
    // call.
    Import& import;
    ListaContCampo& list;
    bool showMessages;
    // Runs on through all items of the file and numbers the entries that have no reference of
    // their own in messages.
    int entries = 0;

    void read(const Node& node);
    // An amount the statement's account books as written: in the account's
    // currency; otherwise named and false.
    bool bookable(const QString& amount, const QString& currency, const QString& named) const
    {
        // StessaDivisa accepts an empty currency, so an amount without one is booked as being in
        // the account's currency.
        const QString& account = import.params.currency;
        if (!Import::StessaDivisa(currency, account)) {
            warn(tr("Entry in %1 on an account in %2: its amount is left empty")
                     .arg(currency, account),
                named + QStringLiteral(": ") + amount);
            return false;
        }
        return true;
    }
    // Only tells; clearing the value that cannot be used is up to each caller.
    void warn(const QString& text, const QString& value) const
    {
        import.NameLeftOut(text, value, showMessages);
    }
};

} // namespace

// showMessages concerns the reading alone; the registration that follows asks through its dialog
// in either case.
bool CD_ImportaMovimenti::Iso20022_Importa(bool showMessages)
{
    if (!Iso20022_LeggiDatiDaFile(showMessages))
        return false;
    return RigaListEntrateUscite_ConvertiRegistra(true);
}

// Leaves a reason in importStatus: 2 when there is no such file, 4 when it cannot be read or is
// not valid. The parsing itself is shared with the clipboard path through Iso20022_LeggiDati.
bool CD_ImportaMovimenti::Iso20022_LeggiDatiDaFile(bool showMessages)
{
    MsgMgr* messages = ToolMgr::msgMgr;
    if (!QFileInfo(fileName).isFile()) {
        params.importStatus = 2;
        if (showMessages && messages) {
            messages->SetMsgDisplay(true);
            messages->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), fileName, nullptr);
        }
        return false;
    }
    params.ClearImportValue();
    QByteArray bytes;
    if (!TipoFileImporta::ReadBytes(fileName, bytes, showMessages)) {
        params.importStatus = 4;
        if (showMessages && messages)
            messages->SetMsgDisplay(true);
        return false;
    }
    return Iso20022_LeggiDati(bytes, showMessages);
}

// Walks three nested levels: the messages in the document, the items in a message and the elements
// of an item. The rows gather in a local list and are converted only after the whole stream was
// read without error, so a file broken halfway adds none. params, by contrast, are filled along
// the way.
bool CD_ImportaMovimenti::Iso20022_LeggiDati(const QByteArray& bytes, bool showMessages)
{
    MsgMgr* messages = ToolMgr::msgMgr;
    // Returns false, so that each refusal can be written as one return statement.
    const auto invalid = [&]() {
        params.importStatus = 4;
        if (showMessages && messages) {
            messages->SetMsgDisplay(true);
            messages->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), fileName, nullptr);
        }
        return false;
    };
    CamtStream stream(bytes);
    if (!stream.nextChild())
        return invalid();
    const QString ns = stream.xml.namespaceUri().toString();
    // The broad "camt.05" test turns away foreign XML as an invalid file; a related message
    // outside the three supported kinds passes it and gets its own message below.
    if (stream.xml.name().toString().toLower() != QLatin1String("document")
        || !ns.contains(QLatin1String("camt.05")))
        return invalid();
    QString messageName;
    QString itemName;
    // The namespace decides the element names to look for and the kind: 2, 4 or 8 for camt.052,
    // camt.053 and camt.054.
    if (ns.contains(QLatin1String("camt.052"))) {
        messageName = QStringLiteral("BkToCstmrAcctRpt");
        itemName = QStringLiteral("Rpt");
        params.statementKind = 2;
    } else if (ns.contains(QLatin1String("camt.053"))) {
        messageName = QStringLiteral("BkToCstmrStmt");
        itemName = QStringLiteral("Stmt");
        params.statementKind = 4;
    } else if (ns.contains(QLatin1String("camt.054"))) {
        messageName = QStringLiteral("BkToCstmrDbtCdtNtfctn");
        itemName = QStringLiteral("Ntfctn");
        params.statementKind = 8;
    } else {
        if (messages) {
            messages->SetMsgDisplay(true);
            messages->Aggiungi(ContaMsg(ContaMsg::ISO20022_NOTCAMT053, -1), fileName, nullptr);
        }
        return false;
    }

    // Index 0 is the header that the conversion expects; rowsRead leaves it out of its count.
    ListaContCampo list;
    list.AddContCampo(GetCC_FieldHeader_EntrateUscite());
    CamtReader iso { *this, list, showMessages };
    bool firstMessage = true;
    bool wrong = false;
    // wrong is set when read() or skip() fails and ends all three loops at once.
    while (!wrong && stream.nextChild()) {
        if (stream.xml.name() != messageName) {
            wrong = !stream.skip();
            continue;
        }
        // Without a group header the message has no id and no creation date.
        if (firstMessage) {
            // Only the first message sets the id and the creation date; the header of a later one
            // is skipped.
            params.statementId.clear();
            params.creationDateTime = QStringLiteral("00000000");
        }
        while (!wrong && stream.nextChild()) {
            if (firstMessage && stream.xml.name() == QLatin1String("GrpHdr")) {
                Node header;
                wrong = !stream.read(header);
                params.statementId = header.textOf(QStringLiteral("MsgId"));
                const QString created = header.textOf(QStringLiteral("CreDtTm"));
                QString date;
                if (!isoDate(created, date))
                    iso.warn(tr("Message with a creation date that is no date"), created);
                params.creationDateTime = date.isEmpty() ? QStringLiteral("00000000") : date;
            } else if (stream.xml.name() == itemName) {
                // Only these four elements are held in memory, one at a time, and each is handed
                // on before the next is read; the rest is passed over.
                while (!wrong && stream.nextChild()) {
                    const QString name = stream.xml.name().toString();
                    if (name == QLatin1String("Acct") || name == QLatin1String("Bal")
                        || name == QLatin1String("Ntry") || name == QLatin1String("ElctrncSeqNb")) {
                        Node node;
                        wrong = !stream.read(node);
                        if (!wrong)
                            iso.read(node);
                    } else {
                        wrong = !stream.skip();
                    }
                }
            } else {
                wrong = !stream.skip();
            }
        }
        firstMessage = false;
    }
    // The loops end in the same way at the end of the input and on an error, so the stream is
    // asked here which it was.
    if (wrong || stream.failed())
        return invalid();
    // Only now are all balances known and movementTotal complete.
    VerificaSaldoEstratto();
    params.rowsRead = list.count() - 1;
    return ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(list);
}

// Takes one element of an item: account, sequence number and balances go into params, an entry
// becomes one or more rows of the list. The order in the file counts, since the account's currency
// has to be known before entries are compared with it.
void CamtReader::read(const Node& node)
{
    ImportaMov_Parametri& params = import.params;
    if (node.name == QLatin1String("Acct")) {
        // The first child of Id serves as the account id, be it an IBAN or another kind of
        // identification. Each has() test keeps the earlier value when an element is absent.
        if (node.has(QStringLiteral("Id")))
            params.accountId = node.textOf(QStringLiteral("Id/"));
        if (node.has(QStringLiteral("Id/IBAN")))
            params.iban = node.textOf(QStringLiteral("Id/IBAN"));
        if (node.has(QStringLiteral("Ownr/Nm")))
            params.accountOwner = node.textOf(QStringLiteral("Ownr/Nm"));
        if (node.has(QStringLiteral("Ccy")))
            params.currency = node.textOf(QStringLiteral("Ccy"));
        return;
    }
    if (node.name == QLatin1String("ElctrncSeqNb")) {
        // Replaces the message id taken from the group header.
        params.statementId = node.text;
        return;
    }
    if (node.name == QLatin1String("Bal")) {
        // The first child is read whatever its name, so a standard code and a proprietary one
        // arrive the same way.
        const QString code = node.textOf(QStringLiteral("Tp/CdOrPrtry/"));
        QString amount = xmlToken(node.textOf(QStringLiteral("Amt")));
        if (!validAmount(amount)) {
            warn(tr("Balance with an amount that is no number"), amount);
            amount.clear();
        }
        // Without its side a balance would be guessed a credit.
        const QString indicator = node.textOf(QStringLiteral("CdtDbtInd"));
        const bool debit = indicator == QLatin1String("DBIT");
        if (!amount.isEmpty() && !debit && indicator != QLatin1String("CRDT")) {
            warn(tr("Balance that is neither a credit nor a debit: its amount is left empty"),
                code + QStringLiteral(": ") + indicator);
            amount.clear();
        }
        // The file writes amounts without a sign, so a debit balance of 200.00 is kept as -200.00.
        if (debit)
            amount = CStringNumero::ImportoSetSegnoNegativo(amount);
        QString date;
        const bool dated = node.has(QStringLiteral("Dt/"));
        if (!isoDate(node.textOf(QStringLiteral("Dt/")), date))
            warn(tr("Balance with a date that is no date"), node.textOf(QStringLiteral("Dt/")));
        // A later balance of a kind replaces an earlier one, of this item or
        // an earlier one; the available balance stands in for a closing one
        // only while there is none.
        QString* value = nullptr;
        QString* valueDate = nullptr;
        if (code == QLatin1String("OPBD")) {
            value = &params.initialBalance;
            valueDate = &params.initialBalanceDate;
            // Set even if the amount was emptied above, so a balance that was present but unusable
            // can be told from one that was absent.
            params.initialBalanceGiven = true;
        } else if (code == QLatin1String("CLBD")
            || (code == QLatin1String("CLAV") && params.finalBalance.isEmpty())) {
            value = &params.finalBalance;
            valueDate = &params.finalBalanceDate;
        }
        // Stays null for the other balance codes, which are left aside.
        if (value) {
            *value = amount;
            // An earlier date survives only if this balance has no date at all; one that cannot be
            // read empties it.
            if (dated)
                *valueDate = date;
        }
        return;
    }
    if (node.name != QLatin1String("Ntry"))
        return;

    QString amount = xmlToken(node.textOf(QStringLiteral("Amt")));
    const QString indicator = node.textOf(QStringLiteral("CdtDbtInd"));
    const bool debit = indicator == QLatin1String("DBIT");
    const Node* amountNode = node.child(QStringLiteral("Amt"));
    const QString entryCurrency = amountNode ? amountNode->ccy : QString();
    // An account without a currency takes that of the first entry that has one. This has to
    // precede bookable(), which compares against it, and the sums, whose rounding depends on it.
    if (params.currency.isEmpty())
        params.currency = entryCurrency;
    const QString reference = node.textOf(QStringLiteral("AcctSvcrRef"));
    ++entries;
    // Serves only to point out the entry in messages; it never gets into a row.
    const QString named = reference.isEmpty() ? tr("entry %1").arg(entries) : reference;
    if (!validAmount(amount)) {
        warn(tr("Entry with an amount that is no number"), named + QStringLiteral(": ") + amount);
        amount.clear();
    } else if (!bookable(amount, entryCurrency, named)) {
        amount.clear();
    }
    // Without its direction an amount would be guessed a credit: the entry
    // comes without amounts.
    const bool directed = debit || indicator == QLatin1String("CRDT");
    if (!directed) {
        warn(tr("Entry that is neither a credit nor a debit: its amount is left empty"),
            named + QStringLiteral(": ") + indicator);
        amount.clear();
    }
    QString date;
    QString valueDate;
    // The empty last part of the path accepts a plain date as well as a date-time element. A date
    // that cannot be read stays empty, but the entry is still imported.
    const bool booked = isoDate(node.textOf(QStringLiteral("BookgDt/")), date);
    const bool valued = isoDate(node.textOf(QStringLiteral("ValDt/")), valueDate);
    if (!booked)
        warn(tr("Entry with a date that is no date"),
            named + QStringLiteral(": ") + node.textOf(QStringLiteral("BookgDt/")));
    if (!valued)
        warn(tr("Entry with a date that is no date"),
            named + QStringLiteral(": ") + node.textOf(QStringLiteral("ValDt/")));
    QString information = node.textOf(QStringLiteral("AddtlNtryInf"));
    QString entryReference = reference;
    const Node* details = node.child(QStringLiteral("NtryDtls"));
    const QString batchId = details ? details->textOf(QStringLiteral("Btch/MsgId")) : QString();
    const std::vector<const Node*> transactions
        = details ? details->all(QStringLiteral("TxDtls")) : std::vector<const Node*>();
    const size_t n = transactions.size();
    // With several transactions a summary row with the whole amount goes first, and the loop below
    // adds a detail row for each. With one transaction entry and transaction merge into a single
    // row without a flag.
    if (n > 1) {
        import.Iso20022_LeggiDatiDaFile_AddRow(date, valueDate, Import::FLAG_TRANSACTION_SUMMARY,
            entryReference, information, amount, debit, list);
        entryReference.clear();
        information.clear();
    }
    // The details of a batch against their entry, each on its own side: a
    // fee taken from payments received is no income.
    CDecimal detailsTotal;
    // The totals can be compared only if the entry and each of its details have a usable amount; a
    // single missing one turns the check off.
    bool detailsComplete = directed && !amount.isEmpty();
    for (const Node* tx : transactions) {
        const QString detailReference = tx->textOf(QStringLiteral("Refs/AcctSvcrRef"));
        // If AmtDtls is present the amount is sought in its TxAmt, otherwise directly in the
        // transaction.
        const Node* detailNode = tx->has(QStringLiteral("AmtDtls"))
            ? tx->child(QStringLiteral("AmtDtls/TxAmt/Amt"))
            : tx->child(QStringLiteral("Amt"));
        QString detailAmount = detailNode ? xmlToken(detailNode->text) : QString();
        const QString detailIndicator = tx->textOf(QStringLiteral("CdtDbtInd"));
        // Among several transactions each may name its own side and falls back on that of the
        // entry. A single one always follows the entry, whose amount is the one written.
        const bool detailDebit = n > 1
                && (detailIndicator == QLatin1String("DBIT")
                    || detailIndicator == QLatin1String("CRDT"))
            ? detailIndicator == QLatin1String("DBIT")
            : debit;
        // The amount of a single transaction is not checked, because its row takes the amount of
        // the entry.
        if (!directed) {
            detailAmount.clear();
        } else if (n > 1 && !validAmount(detailAmount)) {
            warn(tr("Entry with an amount that is no number"),
                named + QStringLiteral(": ") + detailAmount);
            detailAmount.clear();
        } else if (n > 1
            && !bookable(detailAmount, detailNode ? detailNode->ccy : QString(), named)) {
            detailAmount.clear();
        }
        if (n > 1) {
            // A credit entry of 95 with a credit of 100 and a debit of 5 gives 100 - 5 = 95 and so
            // agrees with its entry.
            if (detailAmount.isEmpty())
                detailsComplete = false;
            else
                detailsTotal = detailDebit ? detailsTotal - CDecimal(detailAmount)
                                           : detailsTotal + CDecimal(detailAmount);
        }
        // The other side of the payment, the ultimate party first.
        QString counterparty;
        if (const Node* parties = tx->child(QStringLiteral("RltdPties"))) {
            // On a debit the money went to the creditor, so creditors are tried first; the own
            // side is a last resort when the other is not named.
            const QStringList order = debit
                ? QStringList { "UltmtCdtr", "Cdtr", "UltmtDbtr", "Dbtr" }
                : QStringList { "UltmtDbtr", "Dbtr", "UltmtCdtr", "Cdtr" };
            const Node* party = nullptr;
            for (const QString& name : order) {
                party = parties->child(name);
                if (party)
                    break;
            }
            if (party) {
                // Gives a text such as "Name, Town, CH. "; the closing point and blank come only
                // with an address.
                counterparty = party->textOf(QStringLiteral("Nm"));
                if (const Node* address = party->child(QStringLiteral("PstlAdr"))) {
                    if (address->has(QStringLiteral("TwnNm")))
                        counterparty
                            += QStringLiteral(", ") + address->textOf(QStringLiteral("TwnNm"));
                    if (address->has(QStringLiteral("Ctry")))
                        counterparty
                            += QStringLiteral(", ") + address->textOf(QStringLiteral("Ctry"));
                    counterparty += QStringLiteral(". ");
                }
            }
        }
        QString number;
        if (const Node* refs = tx->child(QStringLiteral("Refs"))) {
            // The first of these elements that exists wins, even with an empty text; the
            // structured reference further down can then still supply the number.
            for (const char* name : { "TxId", "InstrId", "ChqNb", "MndtId", "MsgId" }) {
                if (const Node* found = refs->child(QLatin1String(name))) {
                    number = found->text;
                    break;
                }
            }
        }
        if (const Node* remittance = tx->child(QStringLiteral("RmtInf"))) {
            const std::vector<const Node*> texts = remittance->all(QStringLiteral("Ustrd"));
            for (const Node* ustrd : texts) {
                // Only the first text is trimmed; the others stand as written.
                QString s = ustrd == texts.front() ? ustrd->text.trimmed() : ustrd->text;
                // An empty text ends the loop and later ones are not read. The test comes before
                // the marker below is cleared, so the marker itself does not stop it.
                if (s.isEmpty())
                    break;
                if (s == QLatin1String("?REJECT?0"))
                    s.clear();
                if (!counterparty.isEmpty() && !s.isEmpty())
                    counterparty += QStringLiteral(" / ");
                // After a separator this leaves two blanks in a row, which the adding of the row
                // reduces to one.
                counterparty += QLatin1Char(' ') + s;
            }
            for (const Node* strd : remittance->all(QStringLiteral("Strd"))) {
                // A structured reference is used only when the transaction has no number yet, and
                // the first one that is not empty is kept.
                if (!number.isEmpty())
                    break;
                number = strd->textOf(QStringLiteral("CdtrRefInf/Ref"));
            }
        }
        QString description;
        QString rowAmount;
        QString external;
        QString isDetail;
        // A lone transaction takes amount and reference from the entry and joins both texts.
        // Otherwise the row stands for the transaction alone and is flagged as a detail of the
        // summary before it.
        if (n == 1) {
            description = information;
            if (!information.isEmpty())
                description += QStringLiteral(" / ");
            description += counterparty;
            rowAmount = amount;
            external = entryReference;
        } else {
            description = counterparty;
            rowAmount = detailAmount;
            external = detailReference;
            isDetail = Import::FLAG_TRANSACTION_DETAIL;
        }
        // The batch id is repeated on each row of the entry, so each detail can be traced to its
        // batch.
        if (!batchId.isEmpty()) {
            if (!description.isEmpty())
                description += QStringLiteral(" / ");
            description += QStringLiteral("MsgId: ") + batchId;
        }
        if (!number.isEmpty()) {
            if (!description.isEmpty())
                description += QStringLiteral(" / ");
            description += QStringLiteral("Ref: ") + number;
        }
        import.Iso20022_LeggiDatiDaFile_AddRow(date, valueDate, isDetail, external, description,
            rowAmount, n > 1 ? detailDebit : debit, list);
    }
    // Compares signed totals: a debit entry of 100 becomes -100 and its details must sum to the
    // same. A difference is only reported; the rows already added stay.
    if (n > 1 && detailsComplete) {
        const CDecimal entryTotal = debit ? CDecimal() - CDecimal(amount) : CDecimal(amount);
        if (entryTotal != detailsTotal)
            warn(tr("Entry whose details (%1) do not add up to its amount (%2)")
                     .arg(detailsTotal.GetAsQString(true), entryTotal.GetAsQString(true)),
                named);
    }
    // An entry without details, or with details but no transaction, is one
    // row of its own values.
    if (n == 0)
        import.Iso20022_LeggiDatiDaFile_AddRow(
            date, valueDate, QString(), entryReference, information, amount, debit, list);
}

// Writes one row and keeps the running total that is later compared with the balances. Details
// stay out of the total because their summary was already counted: 100 split into 60 and 40 adds
// 100, not 200.
void CD_ImportaMovimenti::Iso20022_LeggiDatiDaFile_AddRow(const QString& date,
    const QString& valueDate, const QString& isDetail, const QString& externalReference,
    const QString& description, const QString& amount, bool debit, ListaContCampo& list)
{
    ContCampo row;
    row.CampoDatiSet(PosDate, date);
    row.CampoDatiSet(PosDateValue, valueDate);
    row.CampoDatiSet(PosExternalReference, externalReference);
    row.CampoDatiSet(PosIsDetail, isDetail);
    QString text = description;
    // One pass turns four blanks into two, so the replacement repeats until no pair is left.
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    row.CampoDatiSet(PosDescription, CStringTesto::GetCamelCasedString(text, true));
    // The amount has no sign; its direction lies only in the field it is written to.
    row.CampoDatiSet(debit ? PosExpenses : PosIncome, amount);
    if (isDetail != FLAG_TRANSACTION_DETAIL)
        params.movementTotal = debit
            ? CStringNumero::ImportoSottrae(params.movementTotal, amount, statementRounding())
            : CStringNumero::ImportoAddiziona(params.movementTotal, amount, statementRounding());
    list.AddContCampo(row);
}
