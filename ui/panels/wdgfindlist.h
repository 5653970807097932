#pragma once

#include <QListWidget>

class KivCartella;

// The find-results panel: the find manager's results of one document or of
// all. GUI thread only.
class WdgFindList : public QListWidget
{
    Q_OBJECT

public:
    explicit WdgFindList(QWidget* parent = nullptr);

    // Only that document's results; all for null.
    void setFiltroCartella(KivCartella* cartella);

private slots:
    void append(qulonglong id);
    void reload();

private:
    KivCartella* m_filtro = nullptr;
};
