/*
 * Builds the temperament chart of a list of intervals and writes it out as delimited text or a CSV
 * file. compute() folds every interval into [0, 1200) cents, sorts them and merges near-equal ones
 * into rows. For each row and each of the six pure intervals, it binary-searches the rising sizes
 * to the other degrees for the nearest one, keeping its deviation and beat rate. toDelimited()
 * reads each cell's upper degree back as a row index, and writeCsv() hands that text to SafeFile.
 */
#include "intervals/TemperamentChart.h"

#include "base/SafeFile.h"
#include "pitch/Pitch.h"

#include <algorithm>
#include <cmath>

namespace {

// Two degrees this near (cents) are one.
constexpr double kSameDegree = 0.0005;

// Example: with separator ',' the text a"b becomes "a""b", and plain text comes back as it was.
QString field(const QString &text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

const std::array<TemperamentChart::PureInterval, TemperamentChart::kPureCount> TemperamentChart::kPure = {{
    {3, 2, QT_TRANSLATE_NOOP("TemperamentChart", "Quinte 3/2")},
    {4, 3, QT_TRANSLATE_NOOP("TemperamentChart", "Quarte 4/3")},
    {5, 4, QT_TRANSLATE_NOOP("TemperamentChart", "Tierce majeure 5/4")},
    {6, 5, QT_TRANSLATE_NOOP("TemperamentChart", "Tierce mineure 6/5")},
    {5, 3, QT_TRANSLATE_NOOP("TemperamentChart", "Sixte majeure 5/3")},
    {8, 5, QT_TRANSLATE_NOOP("TemperamentChart", "Sixte mineure 8/5")},
}};

double TemperamentChart::pureCents(int p, int q)
{
    return pitch::centsOfRatio(double(p) / double(q));
}

double TemperamentChart::beatRate(double f, double ratio, int p, int q)
{
    // Example: f = 261.63 Hz, an equal fifth of 700 c (ratio ≈ 1.498307), p/q = 3/2: |2·392.002 −
    // 784.89| ≈ 0.89 Hz.
    return std::fabs(q * f * ratio - p * f);
}

double TemperamentChart::farness(double deviation)
{
    // Example: −12.5 c gives 0.5; 30 c is capped at 1.
    return std::min(1.0, std::fabs(deviation) / kFarCents);
}

QString TemperamentChart::twoDecimals(double value)
{
    QString text = QString::number(value, 'f', 2);
    // A small negative value such as −0.001 rounds to "-0.00", which is shown as zero.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

QString TemperamentChart::pureName(int k)
{
    return tr(kPure.at(k).name);
}

TemperamentChart TemperamentChart::compute(const QList<Interval> &liste, double frequency1)
{
    TemperamentChart chart;
    chart.frequency1 = frequency1;

    QVector<std::pair<double, int>> folded;
    folded.reserve(liste.size());
    for (int k = 0; k < liste.size(); ++k) {
        // fmod keeps the sign, so −100 c stays −100 and becomes 1100 after the next step.
        double c = std::fmod(double(liste.at(k).cent), 1200.0);
        if (c < 0)
            c += 1200;
        // A value just below 1200, such as 1199.9999, is the octave, so it is taken as the unison.
        if (c > 1200 - kSameDegree)
            c = 0;
        folded.append({c, k});
    }
    // The sort is stable, so among equal degrees the earliest list entry comes first and gives the
    // row its description.
    std::stable_sort(folded.begin(), folded.end(),
                     [](const std::pair<double, int> &a, const std::pair<double, int> &b) { return a.first < b.first; });
    for (const auto &[cents, k] : folded) {
        // Each degree is compared only with the last row kept. So 0, 0.0004 and 0.0008 give two
        // rows: 0.0004 merges with 0, but 0.0008 is 0.0008 from 0.
        if (!chart.rows.isEmpty() && cents - chart.rows.last().cents < kSameDegree)
            continue;
        Row row;
        row.desc = liste.at(k).desc;
        row.cents = cents;
        row.frequency = frequency1 * pitch::ratioOfCents(cents);
        chart.rows.append(row);
    }

    const int n = chart.rows.size();
    for (int a = 0; a < n; ++a) {
        Row &row = chart.rows[a];
        // The sizes from this degree to the others, k = 0 … n − 1 degrees up, ascend.
        const auto size = [&](int k) {
            // Example: rows at 0, 400 and 700 seen from a = 1 give sizes 0, 300 and 800 for k = 0,
            // 1, 2.
            const double d = chart.rows.at((a + k) % n).cents - row.cents;
            return d < 0 ? d + 1200 : d;
        };
        for (int j = 0; j < kPureCount; ++j) {
            const double pure = pureCents(kPure[j].p, kPure[j].q);
            int lo = 0;
            int hi = n;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (size(mid) < pure)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            // lo is the first size at or above the pure one; the one below may be nearer. Of two
            // as near, the smaller.
            int k = lo;
            // k == n means every size falls below the pure interval, so the largest is taken. A
            // lone row (n = 1) always gets k = 0 and size 0.
            if (k == n || (k > 0 && pure - size(k - 1) <= size(k) - pure))
                k -= 1;
            Cell &cell = row.cells[j];
            // upper is a row index, wrapped by n, and toDelimited() reads it back as one.
            cell.upper = (a + k) % n;
            cell.size = size(k);
            cell.deviation = cell.size - pure;
            // The beat rate uses the tempered size just found, raised from the row's own
            // frequency.
            cell.beats = beatRate(row.frequency, pitch::ratioOfCents(cell.size), kPure[j].p, kPure[j].q);
        }
    }
    return chart;
}

QString TemperamentChart::toDelimited(QChar separator) const
{
    QStringList heading = {tr("Degré"), tr("Cents"), tr("Fréquence (Hz)")};
    for (int j = 0; j < kPureCount; ++j) {
        heading << tr("%1 : degré").arg(pureName(j)) << tr("%1 : écart (c)").arg(pureName(j))
                << tr("%1 : battements (Hz)").arg(pureName(j));
    }
    QStringList lines;
    QStringList fields;
    for (const QString &h : heading)
        fields << field(h, separator);
    lines << fields.join(separator);
    for (const Row &row : rows) {
        fields = QStringList{field(row.desc, separator), QString::number(row.cents, 'f', 3),
                             QString::number(row.frequency, 'f', 3)};
        for (const Cell &cell : row.cells) {
            fields << field(rows.at(cell.upper).desc, separator) << twoDecimals(cell.deviation)
                   << twoDecimals(cell.beats);
        }
        lines << fields.join(separator);
    }
    // The last line also ends with "\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool TemperamentChart::writeCsv(const QString &path, QString *error) const
{
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + toDelimited(QLatin1Char(',')).toUtf8();
    const FileResult<> written = SafeFile::writeFile(path, bytes);
    // error is written without a null check, so callers must pass a valid pointer; it is left
    // untouched on success.
    if (!written)
        *error = written.reason();
    return written.ok();
}
