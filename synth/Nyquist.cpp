/*
 * Tests a tone against half the sample rate and words the refusal in French.
 */
#include "synth/Nyquist.h"

#include <QCoreApplication>

bool belowNyquist(double hz, int rate)
{
    // Halving in double keeps odd rates exact: 22051 gives a limit of 11025.5.
    return hz < rate / 2.0;
}

QString tooHighForRate(double hz, int rate)
{
    return QCoreApplication::translate("Nyquist", "Fréquence de %1 Hz trop haute pour une fréquence "
                                                  "d'échantillonnage de %2 Hz : elle doit rester sous %3 Hz")
        .arg(QString::number(hz, 'g', 6), QString::number(rate), QString::number(rate / 2.0, 'g', 6));
}
