#pragma once

#include <QListWidget>

class KivCartella;
class TipoMessaggio;

// The messages panel: the message manager's messages, newest last, of one
// document or of all. GUI thread only.
class WdgMessageList : public QListWidget
{
    Q_OBJECT

public:
    explicit WdgMessageList(QWidget* parent = nullptr);

    // Only that document's messages; all for null.
    void setFiltroCartella(KivCartella* cartella);
    // Asks for the help of the selected message; false when it has none.
    bool openHelp();

signals:
    void messageCountChanged();

private slots:
    void append(qulonglong id);
    void reload();

private:
    void addMessage(const TipoMessaggio& message);

    KivCartella* m_filtro = nullptr;
};
