#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

// Asks for the date the lock goes back to (empty: every lock is removed)
// and, for a lock with a password, the password, which the given test
// checks; OK keeps the dialog open on a wrong password or a text that is
// not a date. GUI thread only.
class DlgSbloccoConta : public QDialog
{
    Q_OBJECT

public:
    DlgSbloccoConta(const QString& data, bool chiediPassword,
        std::function<bool(const QString&)> passwordGiusta, QWidget* parent);

    // The internal date; empty for no date.
    QString Data() const;
    void SetData(const QString& data);
    void SetPassword(const QString& password);
    QString Errore() const;

public slots:
    void accept() override;

private:
    bool dataValida() const;

    std::function<bool(const QString&)> passwordGiusta;
    QLineEdit* dataEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QLabel* erroreLabel = nullptr;
};
