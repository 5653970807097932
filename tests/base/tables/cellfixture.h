/*
 * Fills one in-memory table with known cells, so that tests can compare results against fixed
 * values. The constructor first appends four columns to those the table already has, then hands
 * lists of field number and text pairs to addRow, which turns them into rows of the chosen list.
 * Attachment cells are prepared by the two static helpers, which return the JSON text that goes
 * into the cell.
 */
#pragma once

#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "tests/support/tablefixture.h"

#include <QColor>
#include <QImage>

// The table of TableFixture with a column of every value type the exchange
// form treats apart, one row of each kind of value, and three row lists:
// the main rows, an archive longer than them and a list 7 of its own.
struct CellFixture
{
    static constexpr int Ora = 14;
    static constexpr int Vero = 15;
    static constexpr int Allegato = 16;
    static constexpr int DataOra = 17;
    static constexpr int Archivio = KDTabDati::ListaArchivio;
    static constexpr int Lista7 = 7;

    static QString textAttachment(const QString& text)
    {
        CampoMimeType mime;
        mime.SetAttachment(text, QString());
        mime.SetAttachmentType(CampoMimeType::ContentTypeText, QString());
        return mime.ToJson();
    }

    static QString imageAttachment()
    {
        // A new QImage has uninitialised pixels, so without the fill the encoded picture could
        // differ from run to run.
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(QColor(Qt::red));
        CampoMimeType mime;
        mime.SetAttachment(image, QString());
        mime.SetAttachmentType(CampoMimeType::ContentTypePng, QString());
        return mime.ToJson();
    }

    CellFixture()
        : f(0)
    {
        table = f.table;
        table->AppendColonna(TipoColonna(QStringLiteral("Time"), Ora, TipoDefCampo(TVC_ORA), 100));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Flag"), Vero, TipoDefCampo(TVC_BOOL), 100));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Attachment"), Allegato, TipoDefCampo(TVC_MIME), 100));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Stamp"), DataOra, TipoDefCampo(TVC_DATAORA), 100));
        // Sets all eight columns named in this fixture. The text holds <, > and &, which markup
        // has to escape.
        addRow(KDTabDati::ListaBase,
            { { TableFixture::Testo, QStringLiteral("Rent <flat> & more") },
                { TableFixture::Numero, QStringLiteral("12.5") },
                { TableFixture::Data, QStringLiteral("20240131") },
                { TableFixture::Importo, QStringLiteral("-1234.50") },
                { Ora, QStringLiteral("101500250") }, { Vero, QStringLiteral("1") },
                { Allegato, textAttachment(QStringLiteral("Plain note")) },
                { DataOra, QStringLiteral("20240131101500") } });
        // The date has seven digits, one short of the row above, so this row carries a malformed
        // value. Number, amount, flag and stamp stay unset.
        addRow(KDTabDati::ListaBase,
            { { TableFixture::Testo, QStringLiteral("Image") },
                { TableFixture::Data, QStringLiteral("2024013") },
                { Ora, QStringLiteral("080000000") }, { Allegato, imageAttachment() } });
        // A row with no cells at all still takes its place in the list.
        addRow(KDTabDati::ListaBase, {});
        // i = 0 gives "old 0", 0.05 and 20231201; i = 4 gives "old 4", 4.05 and 20231205. The date
        // pattern has room for one digit, so i must stay below 9.
        for (int i = 0; i < 5; ++i)
            addRow(Archivio,
                { { TableFixture::Testo, QStringLiteral("old %1").arg(i) },
                    { TableFixture::Importo, QStringLiteral("%1.05").arg(i) },
                    { TableFixture::Data, QStringLiteral("2023120%1").arg(i + 1) } });
        addRow(Lista7, { { TableFixture::Testo, QStringLiteral("seven") } });
    }

    // Fields missing from cells are left unset, not stored as empty text. A field number listed
    // twice is set twice, in list order.
    void addRow(int list, const QList<QPair<int, QString>>& cells)
    {
        TipoRiga riga;
        for (const auto& cell : cells)
            riga.CampoDatiSet(cell.first, cell.second);
        table->GetRigheMap(list)->AddRiga(riga, true);
    }

    TableFixture f;
    // Taken from the TableFixture member in the constructor, so use it only while this fixture
    // lives.
    KDTabDati* table = nullptr;
};
