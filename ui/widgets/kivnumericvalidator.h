#pragma once

#include <QValidator>

// Turns a typed full stop in a Number or Amount editor into the system
// decimal point. It refuses no character: a key dropped without a word would
// make the typed text another figure ("1O00.00" stored as 100.00), where the
// whole text reaches the cell's check and a value that is no number is
// refused there with its message.
class KivNumericValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
