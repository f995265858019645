/*
 * Checks typed text against a decimal shape and a range as the user types, and words the hint
 * shown when a keystroke is refused; commas become points in the field's own text.
 */
#include "widgets/DecimalValidator.h"

DecimalValidator::DecimalValidator(double bottom, double top, int decimals, QObject *parent)
    : QValidator(parent), m_bottom(bottom), m_top(top), m_decimals(decimals)
{
}

QValidator::State DecimalValidator::validate(QString &input, int &) const
{
    // The change is made in place, so the field keeps the text in its point form.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    if (input.isEmpty())
        return Intermediate;

    // Shape: an optional minus (only where the range has negative numbers), digits, at most one
    // point, at most m_decimals digits after it.
    int start = 0;
    const bool negative = input.at(0) == QLatin1Char('-');
    if (negative) {
        if (m_bottom >= 0)
            return Invalid;
        start = 1;
    }
    int point = -1;
    for (int i = start; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c == QLatin1Char('.')) {
            if (point >= 0)
                return Invalid;
            point = i;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return Invalid;
        }
    }
    // This rejects too many decimals: "1.234" with 2 places allowed has 3 digits after the point.
    if (point >= 0 && input.size() - point - 1 > m_decimals)
        return Invalid;
    if (input.size() - start - (point >= 0 ? 1 : 0) == 0)
        return Intermediate; // "-", "." or "-."

    const double value = input.toDouble();
    if (value >= m_bottom && value <= m_top)
        return Acceptable;
    // More digits only take a value further from zero.
    if (value > m_top && m_top >= 0)
        return Invalid;
    if (value < m_bottom && m_bottom <= 0)
        return Invalid;
    // The value is still short of a positive bottom, as "3" is for a range of 20 to 2000 that "30"
    // would reach, so typing may go on.
    return Intermediate;
}

QString DecimalValidator::plainText(double v, int decimals)
{
    QString text = QString::number(v, 'f', decimals);
    // Only a fixed text with a point is trimmed, so 100 with 0 decimals keeps its zeros while
    // 20.50 becomes "20.5" and 2000.00 becomes "2000".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString DecimalValidator::refusalHint() const
{
    const QString bottom = plainText(m_bottom, m_decimals);
    const QString top = plainText(m_top, m_decimals);
    // The wording follows the places allowed: whole numbers, one decimal, or several.
    if (m_decimals <= 0)
        return tr("Saisie refusée : ce champ prend un nombre entier de %1 à %2").arg(bottom, top);
    if (m_decimals == 1)
        return tr("Saisie refusée : ce champ prend un nombre de %1 à %2 avec une décimale au plus "
                  "(point ou virgule pour la décimale)")
            .arg(bottom, top);
    return tr("Saisie refusée : ce champ prend un nombre de %1 à %2 avec %3 décimales au plus "
              "(point ou virgule pour les décimales)")
        .arg(bottom, top)
        .arg(m_decimals);
}
