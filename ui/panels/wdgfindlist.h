#pragma once

#include <QListWidget>
#include <QTimer>

class KivCartella;
class QAction;
class TipoMessaggio;

// The find-results panel: the find manager's results of the active
// document, or of all documents. Rows keep only the result's id and fetch
// the result when they act on it. GUI thread only.
class WdgFindList : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole;

    explicit WdgFindList(QWidget* parent = nullptr);

    // Moves to the table cell of a result, opening its document's window.
    void goToRow(const TipoMessaggio& result);

    QAction* goToRowAction() const { return goToRowAct; }
    QAction* searchAgainAction() const { return searchAgainAct; }
    QAction* copyAction() const { return copyAct; }
    QAction* clearAction() const { return clearAct; }
    KivCartella* filtroCartella() const { return filtro; }

signals:
    void messageCountChanged();

public slots:
    void aggiorna();
    // Only that document's results; all for null.
    void setFiltroCartella(KivCartella* bc);

protected:
    void keyPressEvent(QKeyEvent* event) override;

protected slots:
    void addMessage(qulonglong msgId);
    void copyMessages();
    void deleteMessage(qulonglong msgId);
    void clearClicked();
    void goToRowClicked();
    void searchAgainClicked();
    void itemDoubleClicked(QListWidgetItem* item);
    void itemSelectionChanged();

private:
    void appendRow(qulonglong id, const TipoMessaggio& result);

    KivCartella* filtro = nullptr;
    QTimer countTimer;
    QAction* goToRowAct = nullptr;
    QAction* searchAgainAct = nullptr;
    QAction* copyAct = nullptr;
    QAction* clearAct = nullptr;
};
