// The "Partiels" window on WAV files written here: a stiff string whose every partial is known,
// a file that is not a sound, the part dragged out on the envelope, the target series, the CSV
// copied and saved (a full disk too), its texts at 9 to 14 points and its growth.

#include "TestSounds.h"

#include "analysis/PartialsDlg.h"
#include "analysis/SpectrumView.h"
#include "analysis/WaveformView.h"
#include "pitch/Pitch.h"
#include "synth/Modmod.h"
#include "synth/WavFile.h"
#include "tuner/SampleHistory.h"
#include "tests/intervals/ModalBoxes.h"
#include "tests/support/Child.h"
#include "tests/support/FailedWrite.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace analysis;

namespace {

/// samples written as a 16-bit WAV file at rate, their peak at 0.9 of full scale.
void writeWav(const QString &path, const std::vector<double> &samples, int rate)
{
    double peak = 1e-12;
    for (double x : samples)
        peak = std::max(peak, std::abs(x));
    std::vector<short> data(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        data[i] = short(std::lround(samples[i] / peak * 0.9 * 32767));
    QString comment;
    QVERIFY(WavFile::write(path, int(data.size()), float(rate), data.data(), &comment).ok());
}

struct Window
{
    FakeMainWindow main;
    PartialsDlg d{&main};
    QString openAnswer;
    QString saveAnswer;
    QPushButton *open = child<QPushButton>(&d, "ouvrirButton");
    QLabel *file = child<QLabel>(&d, "fichierLabel");
    QLabel *fundamental = child<QLabel>(&d, "fondamentaleLabel");
    QLabel *b = child<QLabel>(&d, "inharmoniciteLabel");
    QLabel *part = child<QLabel>(&d, "partieLabel");
    QComboBox *tracking = child<QComboBox>(&d, "suiviBox");
    QComboBox *target = child<QComboBox>(&d, "cibleBox");
    QTableWidget *table = child<QTableWidget>(&d, "tableau");
    WaveformView *waveform = child<WaveformView>(&d, "enveloppe");
    SpectrumView *spectrum = child<SpectrumView>(&d, "spectre");
    QPushButton *copy = child<QPushButton>(&d, "copierButton");
    QPushButton *csv = child<QPushButton>(&d, "csvButton");
    QCheckBox *microphone = child<QCheckBox>(&d, "microCheck");

    Window()
    {
        d.setOpenPrompt([this](QWidget *, const QString &, const QString &, const QString &) { return openAnswer; });
        d.setSavePrompt([this](QWidget *, const QString &, const QString &, const QString &) { return saveAnswer; });
        d.show();
    }

    /// Opens path with "Ouvrir un son…" and waits for its analysis.
    bool openAndWait(const QString &path)
    {
        QSignalSpy analysed(&d, &PartialsDlg::analysed);
        openAnswer = path;
        open->click();
        return (!analysed.isEmpty() || analysed.wait(60000)) && !d.analysing();
    }

    QString text(int row, int column) const
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << text(r, c);
        return texts;
    }
};

constexpr double kF0 = 110.0;
constexpr double kB = 4e-4;

} // namespace

class TestPartialsDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensAndShowsThePartials();
    void targetSeries_data();
    void targetSeries();
    void badFileKeepsWhatWasShown_data();
    void badFileKeepsWhatWasShown();
    void dragChoosesThePart();
    void trackingAnalysesAgain();
    void microphone();
    void microphoneStrike();
    void copyAndSave();
    void failedWrites_data();
    void failedWrites();
    void textsWhole_data();
    void textsWhole();
    void growsWithTheWindow();

private:
    QTemporaryDir m_dir;
    QString m_string; ///< a stiff string of kF0, kB
    zibtest::TestSound m_sound;
};

void TestPartialsDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Silence, then the strike, 2 s: the default part starts at the strike.
    m_sound = zibtest::stiffString(kF0, kB, 44100, 2.0, 40.0, 5);
    std::vector<double> samples(std::size_t(0.25 * 44100), 0.0);
    samples.insert(samples.end(), m_sound.samples.begin(), m_sound.samples.end());
    m_string = m_dir.filePath(QStringLiteral("corde.wav"));
    writeWav(m_string, samples, 44100);
}

// The file's name, the default part, the fundamental, B with its deviation, a row per partial
// with its number and frequency, the spectrum with a mark per partial.
void TestPartialsDlg::opensAndShowsThePartials()
{
    Window w;
    QVERIFY(!w.copy->isEnabled());
    QVERIFY(w.openAndWait(m_string));
    QCOMPARE(w.file->text(), QStringLiteral("corde.wav"));
    const MonoSound sound = MonoSound::read(m_string).value();
    const SoundPart part = PartialAnalysis::defaultPart(sound.samples.data(), long(sound.samples.size()), 44100);
    QCOMPARE(w.d.part().begin, part.begin);
    QCOMPARE(w.d.part().end, part.end);
    // From the strike, within 50 ms.
    QVERIFY2(part.begin >= 11025 - Envelope::kFrame && part.begin <= 11025 + 2205 + Envelope::kFrame,
             qPrintable(QString::number(part.begin)));
    QCOMPARE(w.waveform->part().begin, w.d.part().begin);
    QCOMPARE(w.waveform->part().end, w.d.part().end);
    QCOMPARE(w.part->text(), utf8("Partie analysée : %1 – %2 s").arg(part.begin / 44100.0, 0, 'f', 3).arg(part.end / 44100.0, 0, 'f', 3));

    const PartialReport &r = w.d.report();
    QVERIFY2(std::abs(pitch::centsBetween(kF0 * std::sqrt(1 + kB), r.fundamental)) < 0.5,
             qPrintable(QString::number(r.fundamental)));
    QCOMPARE(w.fundamental->text(), utf8("Fondamentale : %1 Hz").arg(r.fundamental, 0, 'f', 2));
    QVERIFY2(std::abs(r.b / kB - 1) < 0.05, qPrintable(QString::number(r.b)));
    QCOMPARE(w.b->text(), utf8("B = %1 ± %2").arg(QString::number(r.b, 'e', 2), QString::number(r.bDeviation, 'e', 1)));

    QVERIFY2(w.table->rowCount() >= 10, qPrintable(QString::number(w.table->rowCount())));
    QCOMPARE(w.table->rowCount(), int(r.partials.size()));
    for (int row = 0; row < w.table->rowCount(); ++row) {
        const int k = w.text(row, PartialsDlgUi::NumberColumn).toInt();
        QCOMPARE(k, r.partials[std::size_t(row)].number);
        const double truth = m_sound.components[std::size_t(k - 1)].frequency;
        const double shown = w.text(row, PartialsDlgUi::FrequencyColumn).toDouble();
        QVERIFY2(std::abs(shown - truth) < 0.02 + truth * 1e-4, qPrintable(QString("k %1: %2").arg(k).arg(shown)));
        // The stiff string fits the partials; the harmonic series does not, above the first.
        if (k >= 6)
            QVERIFY(w.text(row, PartialsDlgUi::HarmonicColumn).toDouble() > 5);
        QVERIFY(std::abs(w.text(row, PartialsDlgUi::StiffColumn).toDouble()) < 1);
        // Decays measured on the string's strong partials: 0.5 + 0.002·f s⁻¹.
        if (k <= 3) {
            const double decay = (0.5 + 0.002 * truth) * 20 / std::log(10.0);
            QVERIFY(std::abs(w.text(row, PartialsDlgUi::DecayColumn).toDouble() / decay - 1) < 0.1);
            QVERIFY(std::abs(w.text(row, PartialsDlgUi::T60Column).toDouble() * decay / 60 - 1) < 0.1);
        }
        // One component each.
        QCOMPARE(w.text(row, PartialsDlgUi::SecondColumn), QString());
        QCOMPARE(w.text(row, PartialsDlgUi::BeatColumn), QString());
    }
    QCOMPARE(int(w.spectrum->partials().size()), w.table->rowCount());
    QCOMPARE(w.spectrum->partials().front(), r.partials.front().frequency);
    QVERIFY(w.spectrum->topHz() >= r.partials.back().frequency);
    QVERIFY(w.copy->isEnabled() && w.csv->isEnabled());
}

void TestPartialsDlg::targetSeries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("sameAs");  // the column the target column equals, up to rows; −1: none
    QTest::addColumn<QVector<int>>("rows"); // the partials with a target; empty: every one
    QTest::addColumn<int>("marks");   // the target's marks on the spectrum; −1: one per row
    QTest::addColumn<QVector<double>>("model"); // the main window's model, ratios; empty: none

    QTest::newRow("harmonic") << utf8("Harmonique") << int(PartialsDlgUi::HarmonicColumn) << QVector<int>{} << -1
                              << QVector<double>{};
    QTest::newRow("stiff string") << utf8("Corde raide (B mesuré)") << int(PartialsDlgUi::StiffColumn) << QVector<int>{}
                                  << -1 << QVector<double>{};
    // A list's ratios hold the strongest partial near each (halfway to the next ratio, in log
    // frequency, half an octave at most): on a string whose partials fall as 1/k, ratio 4 holds
    // partial 3 and ratio 10 partial 8 (the 7th lies more than half an octave below it).
    QTest::newRow("marimba") << utf8("Marimba 1 : 4 : 10") << -1 << QVector<int>{1, 3, 8} << 3 << QVector<double>{};
    QTest::newRow("xylophone") << utf8("Xylophone 1 : 3 : 6") << -1 << QVector<int>{1, 3, 5} << 3 << QVector<double>{};
    QTest::newRow("free bar") << utf8("Barre libre 1 : 2,756 : 5,404") << -1 << QVector<int>{1, 2, 4} << 3
                              << QVector<double>{};
    // The model's modes in any order, from their lowest: 2, 4, 6 are the harmonic 1 : 2 : 3.
    QTest::newRow("current model") << utf8("Modèle courant") << int(PartialsDlgUi::HarmonicColumn) << QVector<int>{1, 2, 3}
                                   << 3 << QVector<double>{6, 2, 4};
    QTest::newRow("current model, none") << utf8("Modèle courant") << -1 << QVector<int>{0} << 0 << QVector<double>{};
}

// The target column follows the combo without a new analysis; the marks follow it too.
void TestPartialsDlg::targetSeries()
{
    QFETCH(QString, entry);
    QFETCH(int, sameAs);
    QFETCH(QVector<int>, rows);
    QFETCH(int, marks);
    QFETCH(QVector<double>, model);
    Window w;
    std::unique_ptr<Modmod> modmod;
    if (!model.isEmpty()) {
        auto *freq = new float[3];
        auto *amort = new float[3];
        auto *poids = new float[3];
        for (int i = 0; i < 3; ++i) {
            freq[i] = float(model[i]);
            amort[i] = 1;
            poids[i] = 1;
        }
        modmod = std::make_unique<Modmod>(3, freq, amort, poids);
        w.main.model = modmod.get();
    }
    QVERIFY(w.openAndWait(m_string));
    QCOMPARE(w.column(PartialsDlgUi::TargetColumn), w.column(PartialsDlgUi::HarmonicColumn));
    QSignalSpy analysed(&w.d, &PartialsDlg::analysed);
    w.target->setCurrentText(entry);
    QCOMPARE(w.target->currentText(), entry);
    QVERIFY(!w.d.analysing());
    QVERIFY(analysed.isEmpty());

    const int n = w.table->rowCount();
    const QStringList target = w.column(PartialsDlgUi::TargetColumn);
    const QStringList numbers = w.column(PartialsDlgUi::NumberColumn);
    for (int row = 0; row < n; ++row) {
        const bool held = rows.isEmpty() || rows.contains(numbers[row].toInt());
        QVERIFY2(target[row].isEmpty() != held, qPrintable(QString("partial %1: \"%2\"").arg(numbers[row], target[row])));
        if (held && sameAs >= 0)
            QCOMPARE(target[row], w.text(row, sameAs));
    }
    // The marimba's 4 holds partial 3: its cents from 4·f0 are its cents from 3·f0 less a fourth's.
    if (entry.startsWith(QLatin1String("Marimba")))
        QVERIFY2(std::abs(target[2].toDouble() + 498.04 - w.text(2, PartialsDlgUi::HarmonicColumn).toDouble()) < 0.15,
                 qPrintable(target[2]));
    QCOMPARE(int(w.spectrum->targets().size()), marks < 0 ? w.d.report().partials.back().number : marks);
}

void TestPartialsDlg::badFileKeepsWhatWasShown_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("reason");     // a part of the box's text

    QTest::newRow("missing") << QByteArray() << utf8("absent.wav");
    QTest::newRow("text") << QByteArray("ceci n'est pas un son\n") << utf8("texte.wav");
    QTest::newRow("cut RIFF header") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << utf8("texte.wav");
}

// The box names the file and gives MonoSound's reason; the table, the labels, the part and the
// report stay those of the sound shown.
void TestPartialsDlg::badFileKeepsWhatWasShown()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    Window w;
    QVERIFY(w.openAndWait(m_string));
    const QStringList frequencies = w.column(PartialsDlgUi::FrequencyColumn);
    const QString fundamental = w.fundamental->text();
    const QString b = w.b->text();
    const SoundPart part = w.d.part();

    QString path = m_dir.filePath(QStringLiteral("absent.wav"));
    if (!content.isEmpty()) {
        path = m_dir.filePath(QStringLiteral("texte.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString expectedReason = MonoSound::read(path).reason();
    QVERIFY(!expectedReason.isEmpty());
    ModalBoxes boxes;
    w.openAnswer = path;
    w.open->click();
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].name, QStringLiteral("erreurLecture"));
    QVERIFY2(boxes.seen[0].text.contains(reason), qPrintable(boxes.seen[0].text));
    QVERIFY2(boxes.seen[0].text.contains(expectedReason.toHtmlEscaped()), qPrintable(boxes.seen[0].text));
    QVERIFY(!w.d.analysing());
    QCOMPARE(w.column(PartialsDlgUi::FrequencyColumn), frequencies);
    QCOMPARE(w.fundamental->text(), fundamental);
    QCOMPARE(w.b->text(), b);
    QCOMPARE(w.file->text(), QStringLiteral("corde.wav"));
    QCOMPARE(w.d.part().begin, part.begin);
    QCOMPARE(w.d.part().end, part.end);
}

// A drag from a quarter to three quarters of the envelope's width analyses that part; a click
// keeps the part.
void TestPartialsDlg::dragChoosesThePart()
{
    Window w;
    QVERIFY(w.openAndWait(m_string));
    const SoundPart before = w.d.part();
    const long n = long(m_sound.samples.size()) + long(0.25 * 44100);
    const int width = w.waveform->width();
    const int y = w.waveform->height() / 2;

    QTest::mouseClick(w.waveform, Qt::LeftButton, {}, QPoint(width / 2, y));
    QCOMPARE(w.d.part().begin, before.begin);
    QCOMPARE(w.waveform->part().end, before.end);
    QVERIFY(!w.d.analysing());

    QSignalSpy analysed(&w.d, &PartialsDlg::analysed);
    QTest::mousePress(w.waveform, Qt::LeftButton, {}, QPoint(3 * width / 4, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(width / 2, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.waveform, &move);
    QTest::mouseRelease(w.waveform, Qt::LeftButton, {}, QPoint(width / 4, y));
    const double pixel = double(n) / width;
    QVERIFY2(std::abs(w.d.part().begin - n / 4.0) <= pixel, qPrintable(QString::number(w.d.part().begin)));
    QVERIFY2(std::abs(w.d.part().end - 3 * n / 4.0) <= pixel, qPrintable(QString::number(w.d.part().end)));
    QVERIFY(w.d.analysing());
    QVERIFY(analysed.wait(60000));
    QCOMPARE(w.part->text(), utf8("Partie analysée : %1 – %2 s")
                                 .arg(w.d.part().begin / 44100.0, 0, 'f', 3)
                                 .arg(w.d.part().end / 44100.0, 0, 'f', 3));
    // Later in the decay, the string is the same string.
    QVERIFY(std::abs(pitch::centsBetween(kF0 * std::sqrt(1 + kB), w.d.report().fundamental)) < 1);
}

// The bars' tracking analyses again; a second change while it runs is analysed once it ends, so
// that what is shown is the last choice's.
void TestPartialsDlg::trackingAnalysesAgain()
{
    Window w;
    QVERIFY(w.openAndWait(m_string));
    QSignalSpy analysed(&w.d, &PartialsDlg::analysed);
    w.tracking->setCurrentIndex(1);
    QVERIFY(w.d.analysing());
    w.tracking->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(!w.d.analysing(), 60000);
    QCOMPARE(analysed.size(), 1);
    QVERIFY(std::abs(w.d.report().b / kB - 1) < 0.05);
}

// "Entrée du micro" analyses the last 1.5 s of the tuner's capture as new samples come, an
// analysis at a time, at least five a second while they keep coming; not at all while none come;
// a file opened stops it; it is disabled without a capture, and once the tuner is gone.
void TestPartialsDlg::microphone()
{
    Window w;
    QVERIFY(!w.microphone->isEnabled());
    auto capture = std::make_shared<SampleHistory>(2.0);
    capture->setRate(44100);
    w.d.setMicrophone(capture);
    QVERIFY(w.microphone->isEnabled());

    // Nothing heard yet: it waits.
    QSignalSpy analysed(&w.d, &PartialsDlg::analysed);
    w.microphone->setChecked(true);
    QTest::qWait(3 * PartialsDlg::kLiveIntervalMs);
    QVERIFY(analysed.isEmpty());
    QCOMPARE(w.d.findChild<QLabel *>(QStringLiteral("etatLabel"))->text(), PartialsDlgUi::waitingText());

    // The string as the tuner hears it, 20 ms at a time.
    const std::vector<float> heard(m_sound.samples.begin(), m_sound.samples.end());
    long fed = 0;
    const auto feed = [&](long n) {
        n = std::min(n, long(heard.size()) - fed);
        capture->append(heard.data() + fed, n);
        fed += n;
    };
    QElapsedTimer clock;
    clock.start();
    while (fed < long(heard.size())) {
        feed(882);
        QTest::qWait(20);
    }
    const qint64 elapsed = clock.elapsed();
    // The last samples analysed once the analysis running when they came has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!w.d.analysing(), 60000);
    QTest::qWait(2 * PartialsDlg::kLiveIntervalMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w.d.analysing(), 60000);
    QVERIFY2(analysed.size() >= 2, qPrintable(QString::number(analysed.size())));
    // Five a second, or as fast as the analyses go.
    QVERIFY2(analysed.size() >= std::min<qint64>(elapsed / 1000 * 5, 1 + elapsed / 2000),
             qPrintable(QString("%1 analyses in %2 ms").arg(analysed.size()).arg(elapsed)));
    QCOMPARE(w.file->text(), utf8("Entrée du micro"));
    QCOMPARE(w.d.part().begin, 0L);
    QCOMPARE(w.d.part().end, long(1.5 * 44100));
    QVERIFY2(std::abs(pitch::centsBetween(kF0 * std::sqrt(1 + kB), w.d.report().fundamental)) < 1,
             qPrintable(QString::number(w.d.report().fundamental)));
    QVERIFY(std::abs(w.d.report().b / kB - 1) < 0.1);

    // Nothing new: no new analysis.
    const int before = analysed.size();
    QTest::qWait(3 * PartialsDlg::kLiveIntervalMs);
    QCOMPARE(analysed.size(), before);

    // A file stops it.
    w.openAndWait(m_string);
    QVERIFY(!w.microphone->isChecked());
    QCOMPARE(w.file->text(), QStringLiteral("corde.wav"));
    fed = 0;
    feed(4410);
    QTest::qWait(3 * PartialsDlg::kLiveIntervalMs);
    QCOMPARE(w.file->text(), QStringLiteral("corde.wav"));

    // The tuner closed: its capture is gone.
    w.microphone->setChecked(true);
    capture.reset();
    QTRY_VERIFY(!w.microphone->isEnabled());
    QVERIFY(!w.microphone->isChecked());
}

// A bar struck before the tuner's microphone, with "Barres, cloches, plaques": the live analysis
// takes the strike from its attack, as it takes a file's, not the hum that came before it (it
// took the whole last 1.5 s).
void TestPartialsDlg::microphoneStrike()
{
    Window w;
    auto capture = std::make_shared<SampleHistory>(2.0);
    capture->setRate(44100);
    w.d.setMicrophone(capture);
    w.d.findChild<QComboBox *>(QStringLiteral("suiviBox"))->setCurrentIndex(1);
    const long before = long(0.4 * 44100);
    const zibtest::TestSound hum = zibtest::renderSound({{50, 0, 0.02, 0}}, 44100, 0.4, 60, 3);
    const zibtest::TestSound bar = zibtest::renderSound({{400, 3, 0.5, 0}, {1102.6, 8, 0.2, 0}}, 44100, 1.1, 60, 4);
    std::vector<float> heard(hum.samples.begin(), hum.samples.end());
    heard.insert(heard.end(), bar.samples.begin(), bar.samples.end());
    capture->append(heard.data(), long(heard.size()));
    QSignalSpy analysed(&w.d, &PartialsDlg::analysed);
    w.microphone->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(!analysed.isEmpty() && !w.d.analysing(), 60000);
    QVERIFY2(std::abs(w.d.part().begin - before) < 0.02 * 44100, qPrintable(QString::number(w.d.part().begin)));
    QVERIFY2(std::abs(w.d.report().fundamental - 400) < 0.1, qPrintable(QString::number(w.d.report().fundamental)));
}

// "Copier" puts the table's CSV on the clipboard; "Enregistrer CSV…" writes it, ".csv" added.
void TestPartialsDlg::copyAndSave()
{
    Window w;
    QVERIFY(w.openAndWait(m_string));
    QApplication::clipboard()->clear();
    w.copy->click();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QString::fromUtf8(PartialAnalysis::csv(w.d.report())));
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), w.table->rowCount() + 1);
    QVERIFY(lines[1].startsWith(QStringLiteral("1,") + w.text(0, PartialsDlgUi::FrequencyColumn)));

    w.saveAnswer = m_dir.filePath(QStringLiteral("partiels"));
    QVERIFY(w.d.saveCsv());
    QFile saved(w.saveAnswer + QStringLiteral(".csv"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), copied);
    w.saveAnswer.clear();
    QVERIFY(!w.d.saveCsv());
}

void TestPartialsDlg::failedWrites_data()
{
    zibtest::addFailedWriteRows();
}

void TestPartialsDlg::failedWrites()
{
    Window w;
    QVERIFY(w.openAndWait(m_string));
    ModalBoxes boxes;
    zibtest::checkFailedWrite(QStringLiteral("partiels.csv"), [&](const QString &path) {
        w.saveAnswer = path;
        const int before = boxes.seen.size();
        const bool saved = w.d.saveCsv();
        QApplication::processEvents();
        return saved && boxes.seen.size() == before;
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!boxes.seen.isEmpty());
    QCOMPARE(boxes.seen.last().text, utf8("Le tableau des partiels n'a pas été enregistré"));
    QCOMPARE(boxes.seen.last().buttons.size(), 1);
    zibtest::checkSystemReason(boxes.seen.last().buttons[0]);
}

void TestPartialsDlg::textsWhole_data()
{
    zibtest::addFontSizeRows();
}

// Every text whole with a sound shown and with the widest of the changing labels, at the size
// the window opens at and at its least size.
void TestPartialsDlg::textsWhole()
{
    QFETCH(int, points);
    QFETCH(bool, styleSheet);
    const zibtest::ApplicationFontSize fontSize(points, styleSheet);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.d));
    QVERIFY(w.openAndWait(m_string));
    for (QSize size : {w.d.size(), w.d.minimumSizeHint()}) {
        w.d.resize(size);
        QApplication::processEvents();
        QStringList cut = zibtest::cutTexts(&w.d);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        // The controls stay where they are (the table's columns follow their texts, inside it).
        const QList<QWidget *> controls = {w.open, w.file, w.waveform, w.part, w.tracking, w.target, w.fundamental,
                                           w.b, w.table, w.spectrum, w.copy, w.csv};
        QList<QRect> places;
        for (QWidget *c : controls)
            places << c->geometry();
        w.fundamental->setText(PartialsDlgUi::fundamentalText(14999.99));
        w.b->setText(PartialsDlgUi::bText(-1.23e-10, 4.5e-11));
        w.part->setText(PartialsDlgUi::partText(759.999, 760.123));
        // Each keeps the room of its widest text, whatever room the window gives it.
        for (QLabel *label : {w.fundamental, w.b, w.part})
            QVERIFY2(label->minimumWidth() >= label->sizeHint().width(), qPrintable(label->text()));
        for (int i = 0; i < w.target->count(); ++i) {
            w.target->setCurrentIndex(i);
            QApplication::processEvents();
            cut = zibtest::cutTexts(&w.d);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        }
        for (int i = 0; i < controls.size(); ++i)
            QVERIFY2(controls[i]->geometry() == places[i], qPrintable(controls[i]->objectName()));
    }
}

// 300 × 200 pixels more: the envelope, the table and the spectrum take them.
void TestPartialsDlg::growsWithTheWindow()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.d));
    QCOMPARE(w.d.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!w.d.isModal());
    const QSize waveform = w.waveform->size();
    const QSize table = w.table->size();
    const QSize spectrum = w.spectrum->size();
    w.d.resize(w.d.size() + QSize(300, 200));
    QTRY_VERIFY(w.waveform->width() >= waveform.width() + 250);
    QVERIFY(w.table->width() >= table.width() + 250);
    QVERIFY(w.spectrum->width() >= spectrum.width() + 250);
    QVERIFY(w.waveform->height() + w.table->height() + w.spectrum->height() >=
            waveform.height() + table.height() + spectrum.height() + 150);
}

QTEST_MAIN(TestPartialsDlg)
#include "tst_partialsdlg.moc"
