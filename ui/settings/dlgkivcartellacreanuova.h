#pragma once

#include "base/files/cartellaappdes.h"
#include "base/values/listacontcampo.h"
#include "ui/dialogs/dlgbase.h"

#include <QLocale>
#include <QModelIndex>

class KivPairModel;
class QComboBox;
class QDialogButtonBox;
class QListView;
class QPushButton;

// "Create new file": a group, a document type of it, a country and one of
// the catalogue's examples for that type and country, or the blank file.
// The last country chosen is kept in the setting "CountryExamples", also
// when the dialog is cancelled. GUI thread only.
class DlgKivCartellaCreaNuova : public DlgBase
{
    Q_OBJECT

public:
    DlgKivCartellaCreaNuova(const ListaContCampo& catalogo, QWidget* parent);

    CartellaAppDes GetCartellaAppDes() const { return tipoScelto; }
    // The first five-character code of the country, else its first
    // two-character one, else the active language's locale.
    QLocale GetLocaleEsempi() const;
    // The chosen example file; empty for the blank file.
    QString GetEsempio() const { return esempioScelto; }
    QString GetChiaveNazione() const { return chiaveNazione; }

protected slots:
    void AggiornaListBoxNazioni();
    void AggiornaListBoxGruppi();
    void AggiornaListBoxApp();
    void AggiornaListBoxEsempi();
    void CmSelChangeListaGruppi(QModelIndex index);
    void CmSelChangeListaApp(QModelIndex index);
    void CmSelChangeListaNazioni(int index);
    void CmSelChangeListaEsempi(QModelIndex index);
    void CmDblClickListaEsempi(QModelIndex index);

private:
    void salvaNazione() const;

    ListaContCampo catalogo;
    int gruppoCorrente = 0;
    CartellaAppDes tipoScelto { 0, 0, 0 };
    QString chiaveNazione;
    QString esempioScelto;

    KivPairModel* modelloGruppi;
    KivPairModel* modelloApp;
    KivPairModel* modelloNazioni;
    KivPairModel* modelloEsempi;
    QListView* groupsListView;
    QListView* fileListView;
    QComboBox* landsComboBox;
    QListView* examplesListView;
    QPushButton* buttonOnlineTemplates;
    QDialogButtonBox* buttonBox;
};
