#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The editor of the favourite files: add, remove and reorder, at most
// MaxFiles entries.
class DlgFilesList : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 16;

    explicit DlgFilesList(QStringList files, QWidget* parent = nullptr);

    QStringList GetFilesList() const;
    // The selected path; empty when none is selected.
    QString GetCurrentFile() const;

private slots:
    void addFiles();
    void removeFile();
    void moveUp();
    void moveDown();
    void updateButtons();

private:
    void moveCurrent(int by);

    QListWidget* m_list;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_upButton;
    QPushButton* m_downButton;
};
