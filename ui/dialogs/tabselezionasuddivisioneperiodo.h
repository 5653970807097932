#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <QString>

#include <memory>

class ContBase;
class CreaListaSerie_Parametri;
class KivPairModel;
class QStandardItem;
class QStandardItemModel;

namespace Ui {
class TabSelezionaSuddivisionePeriodo;
}

// The "Subdivision" page of accounting reports: one column, one column per
// period of a chosen length, or one column per segment of a level, with the
// totals columns and the header of segment columns. Every change goes into
// the caller's record at once and emits suddivisioneChanged(), except the
// header kind, written on LeggiDatiDialog; a caller that must be able to
// cancel passes a copy. Never refuses OK. GUI thread only.
class TabSelezionaSuddivisionePeriodo : public TabWidgetBase
{
    Q_OBJECT

public:
    // Segment list item data.
    enum Ruolo {
        RuoloLivello = Qt::UserRole,
        RuoloSegmento = Qt::UserRole + 1,
    };

    TabSelezionaSuddivisionePeriodo(
        ContBase* cont, CreaListaSerie_Parametri& parametri, QWidget* parent);
    ~TabSelezionaSuddivisionePeriodo() override;

    // For reports that cannot print a segment's alternate text.
    void CreaListaTipiIntestazioneSegmentoSenzaAltText();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

signals:
    void suddivisioneChanged();

protected slots:
    // Connected by the hosts to the period page's periodoChanged().
    void AbilitaPeriodoAnnoCompleto();
    void CmSuddivisione_Nessuna(bool checked);
    void CmSuddivisione_Periodo(bool checked);
    void CmSuddivisione_Segmenti(bool checked);
    void CmSuddivisione();
    void CmSingoloSegmento();
    void CmSegmentiTitoli();
    void CmAnnoCompleto(bool checked);
    void CmConColTotale(bool checked);
    void CmConColTotaleSegmenti(bool checked);
    void CmMaxPeriodi(const QString& text);
    void ListaSegmentiChanged(QStandardItem* item);
    void CreaListaSingoloSegmento();
    void CreaListaTitoliSegmenti();
    void CreaListaTipiIntestazioneSegmento();
    void CaricaListaSegmenti(int nrLivelloSegmento);
    void SalvaListaSegmenti();

private:
    void setTipoSuddivisione(int tipo);
    void showPeriodControls(bool show);
    void showSegmentControls(bool show);
    void selectHeaderKind();
    void showRecord();
    int currentTitleLevel() const;

    std::unique_ptr<Ui::TabSelezionaSuddivisionePeriodo> ui;
    ContBase* cont;
    CreaListaSerie_Parametri& parametri;
    const QString chiaveSelezionaTutti;
    KivPairModel* modelloPeriodi;
    KivPairModel* modelloSingoloSegmento;
    KivPairModel* modelloTitoli;
    KivPairModel* modelloIntestazioni;
    QStandardItemModel* modelloSegmenti;
    // Set once the user picks a header kind: until then a stored kind that
    // this version does not know is kept on OK.
};
