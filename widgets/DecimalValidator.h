#ifndef DECIMALVALIDATOR_H
#define DECIMALVALIDATOR_H

#include <QValidator>

/// Decimals in standard notation, bounded so that nothing outside [bottom, top] can be committed.
///
/// A comma is a decimal point: French writes 440,5 where the fields hold 440.5, so validate()
/// turns every comma of the text into a point before it judges it, whatever the desktop's locale.
///
/// Text that typing more digits can still bring into the range is Intermediate (an empty field,
/// "-", ".", a positive value below a positive bottom: "9" on the way to "90"), so the fields
/// still show their messages while the user types. Text that no further digit can bring back is
/// Invalid and never reaches the field: a value above top ("99999" for Frequency 1), below a
/// negative bottom, more decimals than allowed, two decimal points, an exponent, a sign the range
/// excludes.
class DecimalValidator : public QValidator
{
    Q_OBJECT

public:
    DecimalValidator(double bottom, double top, int decimals, QObject *parent = nullptr);

    /// Turns the commas of input into points, then judges it.
    State validate(QString &input, int &pos) const override;

    /// What the field takes, in French, for the tip shown when it refuses a keystroke: its range,
    /// its decimals, and that a point or a comma separates them.
    QString refusalHint() const;

    /// v with at most `decimals` decimals, a point, no trailing zeros (1e-6 with 6 decimals is
    /// 0.000001, 2.50 is 2.5): how a field writes a value it takes.
    static QString plainText(double v, int decimals);

    double bottom() const { return m_bottom; }
    double top() const { return m_top; }
    int decimals() const { return m_decimals; }

private:
    double m_bottom;
    double m_top;
    int m_decimals;
};

#endif
