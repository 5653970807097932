#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QColor>

class DatiStileReport;
class IStyleBuilder;
class KivPairModel;
class ParamStyle;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The "Style" page of report dialogs: which style of the record's builders
// the report uses, and the colours, fonts, borders and alignments of that
// style. "Change..." and "Default" write into the builders at once; the
// chosen style, the row-formatting flag and the options and inline style
// are written on LeggiDatiDialog. Never refuses OK. GUI thread only.
class TabStile : public TabWidgetBase
{
    Q_OBJECT

public:
    TabStile(DatiStileReport& dati, const QString& baseName, QWidget* parent);
    ~TabStile() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void CreaListaParametri();
    void CreaListaStili();
    void CreaListaProprieta();
    void EvSelChange_ListaStili();
    void EvSelChange_ListaProprieta();
    void ReloadDopoCambioStile();
    void ReloadDopoCambioProprieta();
    void AggiornaDatiStile();
    void CmButton_CambiaProprieta();
    void CmButton_RipristinaProprieta();
    void CmButton_Sfoglia();
    void VisualizzaDialogColori();
    void VisualizzaDialogFont();
    void VisualizzaDialogBorder();
    void VisualizzaDialogAllineamento();

private:
    // The text of the list entry whose key is the current value.
    void showListValue(const ListaContCampo& lista);
    void chooseFromList(const ListaContCampo& lista);
    int currentStyleId() const;

    DatiStileReport& dati;
    QString baseName;
    IStyleBuilder* builder = nullptr;
    ParamStyle* parametro = nullptr;
    QColor colore;
    ListaContCampo listaAllineamento;
    ListaContCampo listaBordi;
    ListaContCampo listaFont;
    KivPairModel* modelloStili;
    KivPairModel* modelloProprieta;

    QComboBox* stileComboBox;
    QComboBox* proprietaComboBox;
    QLineEdit* proprietaValoreLineEdit;
    QLabel* coloreLabel;
    QPushButton* cambiaProprietaPushButton;
    QPushButton* ripristinaProprietaPushButton;
    QCheckBox* noFormattazioneLineeCheckBox;
    QLabel* stileEsternoLabel;
    QLineEdit* stileEsternoLineEdit;
    QPushButton* stileEsternoPushButton;
    QLabel* stileInlineLabel;
    QPlainTextEdit* stileInlinePlainTextEdit;
    QLabel* opzioniLabel;
    QLineEdit* opzioniLineEdit;
};
