#pragma once

#include "base/tables/campomimetype.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class ContDoppia;
class QListView;
class QPushButton;
class QStandardItemModel;
class TipoRiga;

// The "Attachments" page of the enhanced balance sheets: the HTML and text
// attachments of the document's Documents table, which of them the report
// prints (ticked) and in which order (dragged). The report's list of keys
// changes at once on Add and Remove; the table only when the dialog is
// accepted, as one undo step. GUI thread only.
class TabDoppiabaseStampaAllegati : public TabWidgetBase
{
    Q_OBJECT

public:
    // Item data of the list.
    enum Ruolo {
        RuoloChiave = Qt::UserRole,
        RuoloTesto = Qt::UserRole + 1,
        RuoloTipo = Qt::UserRole + 2,
        RuoloNome = Qt::UserRole + 3,
    };

    TabDoppiabaseStampaAllegati(
        ContDoppia* contDoppia, QList<QString>& chiaviIncluse, QWidget* parent);

    QListView* listView() const { return attachmentsListView; }
    QStandardItemModel* model() const { return modello; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    virtual void AggiornaControls();
    void CmDocumentoAggiungi();
    void CmDocumentoModifica();
    void CmDocumentoElimina();
    QPair<QString, QString> GetNuovaChiave();
    int TabDocumentEsisteRiga(
        QString rowId, CampoMimeType::ContentType contentType, TipoRiga& riga);
    bool TabDocumentEliminaRiga(
        QString rowId, CampoMimeType::ContentType contentType, TipoRiga& rigaEliminata);
    void ListaAllegatiChanged();
    void CaricaListaAllegati();
    void SalvaListaAllegati();

signals:
    void listaAllegatiChanged();

private:
    ContDoppia* contDoppia;
    QList<QString>& chiaviIncluse;
    QStandardItemModel* modello;
    QMap<QString, int> eliminati;
    QListView* attachmentsListView;
    QPushButton* removeButton;
    QPushButton* editButton;
    QPushButton* addButton;
};
