/*
 * Gives tests an English library register and a books service that stays under their control.
 * FakeBooks records a request when Execute is called and emits the response only when the test
 * calls answer, so late and reordered replies can be played through. ScopedBooks installs a
 * factory for such services and puts the former one back at its end.
 */
#pragma once

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fbiblio.h"
#include "kivapp/flex/ibookslookup.h"

#include <QLocale>
#include <QMap>
#include <QVariantMap>

#include <memory>
#include <vector>

// A new library register as the document-type catalogue makes it, in English.
inline std::unique_ptr<KivCartella> newLibrary()
{
    OpzioniCreaCartella o(CartellaAppDes(400, 140, 100));
    o.lingua = QLocale(QLocale::English);
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    if (!cartella->GetKivAction() || !cartella->CreateAllDataUnits(o))
        return nullptr;
    return cartella;
}

inline FBiblio* libraryOf(KivCartella* cartella)
{
    return cartella ? qobject_cast<FBiblio*>(cartella->GetKivAction()) : nullptr;
}

// Replaces the table's main rows by these, field number to text.
inline void setLibraryRows(KDTabDati* table, const QList<QMap<int, QString>>& rows)
{
    RigaList* list = table->GetRigheMap(RigaList::ListaBase);
    list->clear();
    for (const auto& values : rows) {
        TipoRiga row;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.CampoDatiSet(it.key(), it.value());
        list->AddRiga(row, true);
    }
    // The rows went straight into the list, so the table's keys are put in order afterwards.
    table->RiordinaChiavi(true);
}

// A books service that keeps each request, with the properties it carried,
// until the test answers it, in any order.
class FakeBooks : public IBooksLookup
{
public:
    struct Request
    {
        QString query;
        QVariantMap properties;
    };

    explicit FakeBooks(QObject* parent, QString host = QStringLiteral("books.example"))
        : IBooksLookup(parent)
        , host(std::move(host))
    {
    }

    void ClearQuery() override { query.clear(); }
    void AddQuery(requestType kind, const QString& value) override
    {
        query += (kind == Isbn ? QStringLiteral("isbn:") : QString()) + value;
    }
    void Execute() override
    {
        // Without a query nothing is recorded, so the size of requests tells how many searches
        // were really sent.
        if (query.isEmpty())
            return;
        Request r { query, {} };
        // The dynamic properties are copied now, because the caller may set others before this
        // request is answered.
        for (const QByteArray& name : dynamicPropertyNames())
            r.properties.insert(QString::fromLatin1(name), property(name.constData()));
        r.properties.insert(
            QStringLiteral("url"), QStringLiteral("https://%1/v?q=%2").arg(host, query));
        requests.push_back(r);
    }
    QString ServiceHost() const override { return host; }

    void answer(int index, int error, const QString& body)
    {
        // An index outside the recorded requests makes at throw. The reference points into the
        // vector, so it must not be read after the emit: a receiver may call Execute, which can
        // move the elements.
        const Request& r = requests.at(size_t(index));
        // The properties of this very request are put back first, so the receiver reads those and
        // not the ones of a later request.
        for (auto it = r.properties.cbegin(); it != r.properties.cend(); ++it)
            setProperty(it.key().toLatin1().constData(), it.value());
        setProperty("error", error);
        emit sigResponse(body);
    }

    QString query;
    QString host;
    std::vector<Request> requests;
};

// Puts a factory of fake books services in place for the holder's life;
// the last one made is kept.
class ScopedBooks
{
public:
    explicit ScopedBooks(QString host = QStringLiteral("books.example"))
        : before(IBooksLookup::GetFactory())
    {
        // The factory captures this, so the holder must not be copied and must outlive the use of
        // its factory.
        IBooksLookup::SetFactory([this, host](QObject* parent) -> IBooksLookup* {
            last = new FakeBooks(parent, host);
            return last;
        });
    }
    // Nested holders must end in reverse order, as each puts back the factory it found.
    ~ScopedBooks() { IBooksLookup::SetFactory(before); }
    ScopedBooks(const ScopedBooks&) = delete;
    ScopedBooks& operator=(const ScopedBooks&) = delete;

    // The holder does not delete the service; the pointer is null until the factory is first
    // called.
    FakeBooks* last = nullptr;

private:
    IBooksLookup::Factory before;
};
