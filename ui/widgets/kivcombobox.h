#pragma once

#include <QComboBox>
#include <QVariant>

class KivPairModel;

// A combo box over key and value pairs: it shows the values, and code reads
// and sets the current item by key or by value.
class KivComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit KivComboBox(QWidget* parent = nullptr);

    // Not owned; the combo shows the model's value column.
    void setKivPairModel(KivPairModel* model);
    // Creates its own pair model on first use.
    void addPair(const QString& key, const QString& value);
    // Without a pair model the strings are left as they are.
    void getCurrentPair(QString& key, QString& value) const;
    QString getCurrentKey() const;
    QString getCurrentValue() const;
    // Exact, case-sensitive; nothing when no row has the text.
    void setCurrentPairByKey(const QString& key);
    void setCurrentPairByValue(const QString& value);

    // The user data of the first item whose text starts with the edited text
    // (case-insensitive), else of the current item.
    QVariant GetCurrentItem() const;
    // The first item whose user data matches exactly.
    void SetCurrentItem(const QVariant& data);

private:
    KivPairModel* pairModel = nullptr;
};
