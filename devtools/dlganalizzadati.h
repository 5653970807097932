#pragma once

#include "devtools/dlganalizzadatiform.h"
#include "devtools/operazionefiltrodati.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStandardItemModel>
#include <QTimer>

class AnalizzaDatiProxyModel;
class QAbstractItemModel;
class QMenu;

// Shows the rows of any item model and lets a developer narrow them down
// step by step from the selected cells (show or hide equal, starting,
// containing), by a live search over all columns and by predefined step
// lists; groups the shown rows by column values and copies the filtered
// table to the clipboard as text, HTML and RTF. The model is not owned and
// must outlive the dialog. GUI thread.
class DlgAnalizzaDati : public QDialog, public Ui::DlgAnalizzaDati
{
    Q_OBJECT

public:
    DlgAnalizzaDati(QAbstractItemModel& model, QWidget* parent);
    ~DlgAnalizzaDati() override;

    void AddFiltroPredefinito(const QString& nome, const QList<OperazioneFiltroDati>& filtro);
    void SetFiltro(const QList<OperazioneFiltroDati>& filtro);
    // Gives the steps to the filter model and rebuilds the list of steps.
    void ApplicaFiltro();

    // The longest common substring, taken from `b`; the first found of
    // equal length wins.
    static QString TrovaMassimaStringaComune(const QString& a, const QString& b);
    static QString TrovaMassimaStringaInizio(const QString& a, const QString& b);

    // Fills the grouped table: one row per value new to a grouped column,
    // "*" in the columns not grouped.
    void RaggruppaDati(QAbstractItemModel* model, QList<int> colonne);

protected slots:
    void on_contextMenu_copy();
    void on_textFilterInputTimer_timeout();

private slots:
    void on_btnCopyToClipboard_clicked();
    void on_btnRaggruppa_clicked();
    void on_btnEspandi_clicked();
    void on_btnEspandiTutti_clicked();
    void on_btnVisualizza_clicked();
    void on_btnVisualizzaInizianoPer_clicked();
    void on_btnVisualizzaContengono_clicked();
    void on_btnNascondi_clicked();
    void on_btnNascondiInizianoPer_clicked();
    void on_btnNascondiContengono_clicked();
    void on_btnAnnulla_clicked();
    void on_btnRipristina_clicked();
    void on_lineEditTestoFiltro_textChanged(QString text);
    void on_tableView_customContextMenuRequested(QPoint pos);
    void on_listViewFiltriPredefiniti_doubleClicked(QModelIndex index);

private:
    void addMenuEntries(QMenu* menu, bool withCopy);
    bool hasCurrentCell() const;
    QStringList selectedTexts() const;
    void addEqualsStep(qint32 tipo);
    void addTextStep(qint32 tipo, qint32 confronto, const QString& prompt);
    void showFiltered();

    bool raggruppato = false;
    QList<int> colonneRaggruppate;
    QList<OperazioneFiltroDati> filtri;
    QList<QList<OperazioneFiltroDati>> filtriPredefiniti;
    QList<QPair<int, int>> posizioni;
    QAbstractItemModel& modelloDati;
    AnalizzaDatiProxyModel* proxyModel = nullptr;
    QStandardItemModel modelloRaggruppato;
    QStandardItemModel modelloFiltri;
    QStandardItemModel modelloFiltriPredefiniti;
    QTimer textFilterInputTimer;
};
