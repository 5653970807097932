#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the date up to which the transactions are locked and an optional
// password, typed twice. The values are read after acceptance; OK keeps the
// dialog open while the date is not valid or the two passwords differ. GUI
// thread only.
class DlgBloccoConta : public QDialog
{
    Q_OBJECT

public:
    // `data` is the internal date the dialog starts from.
    DlgBloccoConta(const QString& data, QWidget* parent);

    // The chosen internal date, empty when the typed text is not a date.
    QString Data() const;
    QString Password() const;
    void SetData(const QString& data);
    void SetPassword(const QString& password, const QString& conferma);
    // Why OK did not close the dialog; empty when it did.
    QString Errore() const;

public slots:
    void accept() override;

private:
    QLineEdit* dataEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QLineEdit* confermaEdit = nullptr;
    QLabel* erroreLabel = nullptr;
};
