#ifndef DECIMALFIELD_H
#define DECIMALFIELD_H

// The input fields of every window: decimals typed with a point or a comma, and a refused
// keystroke that the user sees.

#include <QColor>
#include <QString>

class DecimalValidator;
class QAbstractItemView;
class QLineEdit;

namespace DecimalField {

/// How long a field flashes when it refuses a keystroke, and in what colour.
constexpr int kFlashMs = 400;
const QColor kFlashColour(255, 170, 170);

/// Gives field a DecimalValidator of [bottom, top] with at most decimals places (a comma typed
/// becomes the point) and shows each keystroke it refuses (showRefusals, with the validator's
/// hint). Returns the validator, owned by the field.
DecimalValidator *bound(QLineEdit *field, double bottom, double top, int decimals);

/// When the user types, pastes or drops into field what its validator refuses, the field flashes
/// (its base colour turns kFlashColour for kFlashMs) and a tool tip under it shows hint, so that a
/// refused key is not taken for a key missed: "1e3" leaves 13 in Frequency 1, and says why. Text
/// the program writes into the field is never flashed, even one the validator would refuse.
void showRefusals(QLineEdit *field, const QString &hint);

/// The text cells of view take a comma as the decimal point: what a cell's editor commits has its
/// commas turned into points, so that "1,5" typed in a table is the 1.5 that its checks read.
void takeDecimalCommas(QAbstractItemView *view);

} // namespace DecimalField

#endif
