#pragma once

#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>

class KivCartella;
class QAction;
class TipoMessaggio;

// Draws a small help link at the end of each row whose message has a help
// topic, and opens the topic when the link is clicked.
class MessageItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit MessageItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where the help link of a row is drawn.
    QRect helpRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    QIcon helpIcon;
};

// The messages panel: the message manager's messages, oldest first, of the
// active document or of all. Rows keep only the message's id and fetch the
// message when they act on it. GUI thread only.
class WdgMessageList : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int HelpIdRole = Qt::UserRole + 1;

    explicit WdgMessageList(QWidget* parent = nullptr);

    // Moves to the table cell of a message, opening its document's window.
    void goToRow(const TipoMessaggio& message);

    QAction* goToRowAction() const { return goToRowAct; }
    QAction* helpAction() const { return helpAct; }
    QAction* ricontrollaAction() const { return ricontrollaAct; }
    QAction* copyAction() const { return copyAct; }
    QAction* clearAction() const { return clearAct; }
    KivCartella* filtroCartella() const { return filtro; }
    bool updatesBlocked() const { return bloccato; }

signals:
    void messageCountChanged();

public slots:
    void aggiorna();
    // While a long operation runs the list stays as it is; it is rebuilt
    // once when the operation ends.
    void bloccaAggiornamenti();
    void riprendiAggiornamenti();
    // Only that document's messages; all for null.
    void setFiltroCartella(KivCartella* bc);
    // Opens the help of the current message; false when it has none.
    bool openHelp();

protected:
    void keyPressEvent(QKeyEvent* event) override;

protected slots:
    void addMessage(qulonglong msgId);
    void copyMessages();
    void deleteMessage(qulonglong msgId);
    void clearClicked();
    void goToRowClicked();
    void ricontrollaClicked();
    void itemDoubleClicked(QListWidgetItem* item);
    void itemSelectionChanged();
    void testModeChanged(bool testModeOn);

private:
    void connectMessages();
    void appendRow(qulonglong id, const TipoMessaggio& message);
    void countChanged();

    KivCartella* filtro = nullptr;
    // The current row each filter had when the panel last left it.
    QHash<KivCartella*, int> righe;
    bool bloccato = false;
    QTimer countTimer;
    QList<QMetaObject::Connection> messageConnections;
    QAction* goToRowAct = nullptr;
    QAction* helpAct = nullptr;
    QAction* ricontrollaAct = nullptr;
    QAction* copyAct = nullptr;
    QAction* clearAct = nullptr;
};
