// "Analyser un son…" in the model editor: a strike whose every mode is known, written to a WAV
// file, becomes a model whose table, damping law and residuals the test checks against what was
// generated; a file the reader refuses changes nothing; the model is saved and opened again.

#include "EditorTest.h"
#include "tests/support/FakeMainWindow.h"
#include "tests/support/TextFit.h"

#include "../analysis/TestSounds.h"

#include "base/BackgroundWork.h"
#include "modal/DampingLaw.h"
#include "modal/ModelDocument.h"
#include "modal/PhysicalModel.h"
#include "modal/ModeSpectrumView.h"
#include "pitch/Pitch.h"
#include "synth/Modmod.h"
#include "synth/MonoSound.h"
#include "synth/Sample16.h"
#include "synth/WavFile.h"
#include "tuner/SampleHistory.h"

#include <QDate>
#include <QListWidget>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using zibtest::Sinusoid;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

QString utf8s(const char *s)
{
    return QString::fromUtf8(s);
}

/// Writes sound as a 16-bit WAV file at path.
void writeWav(const QString &path, const zibtest::TestSound &sound)
{
    std::vector<short> samples;
    for (double v : sound.samples)
        samples.push_back(toSample16(32767.0 * v));
    QString comment;
    QVERIFY(WavFile::write(path, int(samples.size()), float(sound.rate), samples.data(), &comment));
}

/// The damping law every generated strike follows: 1 + 0.002·f + 10⁻⁶·f² s⁻¹, f in Hz.
double generatedDamping(double f)
{
    return 1 + 0.002 * f + 1e-6 * f * f;
}

/// A strike at 440 Hz with modes at the ratios given (amplitudes 0.4, 0.25, 0.2, −0.1, …, sine
/// phase from the first sample), 1.5 s, noise 60 dB below the strike.
zibtest::TestSound strike(const std::vector<double> &ratios)
{
    const double amplitudes[] = {0.4, 0.25, 0.2, -0.1, 0.08, -0.06};
    std::vector<Sinusoid> components;
    for (size_t i = 0; i < ratios.size(); ++i) {
        const double f = 440 * ratios[i];
        components.push_back({f, generatedDamping(f), amplitudes[i % 6], 0});
    }
    return zibtest::renderSound(components, 44100, 1.5, 60, 7);
}

/// The weights the editor's bank needs to ring each component at its amplitude: ±√(|A|·ratio),
/// the largest ±1.
std::vector<double> expectedWeights(const std::vector<Sinusoid> &components)
{
    std::vector<double> weights;
    double largest = 0;
    for (const Sinusoid &c : components) {
        const double w = std::sqrt(std::fabs(c.amplitude) * c.frequency / components.front().frequency);
        weights.push_back(c.amplitude < 0 ? -w : w);
        largest = std::max(largest, w);
    }
    for (double &w : weights)
        w /= largest;
    return weights;
}

/// The numbers of a label, read as the user reads them (the minus sign U+2212 too).
std::vector<double> numbersIn(const QString &text)
{
    QString plain = text;
    plain.replace(QChar(0x2212), QLatin1Char('-'));
    std::vector<double> numbers;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("-?\\d+(\\.\\d+)?")).globalMatch(plain);
    while (it.hasNext())
        numbers.push_back(it.next().captured(0).toDouble());
    return numbers;
}

} // namespace

class TestStrikeAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controls();
    void analysedStrike_data();
    void analysedStrike();
    void refusedFiles_data();
    void refusedFiles();
    void modifiedModelAsks_data();
    void modifiedModelAsks();
    void savedAndOpenedAgain();
    void deviations_data();
    void deviations();
    void spectrum();
    void anotherModelClearsTheAnalysis_data();
    void anotherModelClearsTheAnalysis();
    void textsFit_data();
    void textsFit();
    void windowAnswersDuringAnalysis();
    void cancelled();
    void closedDuringAnalysis_data();
    void closedDuringAnalysis();
    void tunerSource_data();
    void tunerSource();
    void measuredCoefficientsEdited_data();
    void measuredCoefficientsEdited();

private:
    /// The standard strike of four modes, written once.
    QString m_strike;
    std::vector<Sinusoid> m_components;
    QTemporaryDir m_dir;
};

void TestStrikeAnalysis::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QVERIFY(m_dir.isValid());
    const zibtest::TestSound sound = strike({1, 2.5, 4, 6.25});
    m_components = sound.components;
    m_strike = m_dir.filePath(QStringLiteral("lame frappée.wav"));
    writeWav(m_strike, sound);
}

void TestStrikeAnalysis::cleanup()
{
    QTest::qWait(0);
}

// The button opens a prompt for WAV files; before an analysis nothing can be heard.
void TestStrikeAnalysis::controls()
{
    Editor e;
    QCOMPARE(e.analyseButton->text(), utf8s("Analyser un son…"));
    QCOMPARE(e.modesWanted->text(), QStringLiteral("0"));
    QVERIFY(e.startEdit->text().isEmpty() && e.endEdit->text().isEmpty());
    QVERIFY(!e.listenOriginalButton->isEnabled() && !e.listenModelButton->isEnabled());
    e.analyse(); // the prompt answers nothing: cancelled
    QCOMPARE(e.prompts.size(), 1);
    QVERIFY(e.prompts.front().startsWith(utf8s("Analyser un son|./sounds/|")));
    QVERIFY(e.prompts.front().contains(QStringLiteral("*.wav")));
    QVERIFY(!e.d.document());
}

void TestStrikeAnalysis::analysedStrike_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fromFirstSample"); // the weights then hold their generated signs

    QTest::newRow("default part, every mode") << "" << "" << "0" << 4 << false;
    QTest::newRow("from the first sample") << "0" << "" << "0" << 4 << true;
    QTest::newRow("first second, three modes") << "0" << "1" << "3" << 3 << true;
}

// Every mode comes back in the table: its ratio within 0.05 %, its damping within 5 %, its
// weight within 0.03; the damping law within 5 % of each mode's damping, and the residuals shown.
void TestStrikeAnalysis::analysedStrike()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, wanted);
    QFETCH(int, rows);
    QFETCH(bool, fromFirstSample);
    Editor e;
    e.startEdit->setText(start);
    e.endEdit->setText(end);
    e.modesWanted->setText(wanted);
    e.soundAnswer = m_strike;
    e.analyse();
    e.messages.settle();
    QVERIFY2(e.messages.shown.isEmpty(), qPrintable(e.messages.shown.join(QLatin1Char('\n'))));
    QVERIFY(e.d.document());
    QCOMPARE(e.table->rowCount(), rows);
    QCOMPARE(e.modeCount->text(), QString::number(rows));
    QCOMPARE(e.d.document()->nbmod(), rows);

    const std::vector<double> weights = expectedWeights(m_components);
    for (int i = 0; i < rows; ++i) {
        const Sinusoid &c = m_components[size_t(i)];
        const double ratio = c.frequency / m_components.front().frequency;
        QVERIFY2(std::fabs(e.cell(i, 0).toDouble() / ratio - 1) < 5e-4, qPrintable(e.cell(i, 0)));
        QVERIFY2(std::fabs(e.cell(i, 1).toDouble() / c.damping - 1) < 0.05, qPrintable(e.cell(i, 1)));
        // The weights are relative to the strongest mode: only from the first sample are the
        // amplitudes those generated.
        if (fromFirstSample)
            QVERIFY2(std::fabs(e.cell(i, 2).toDouble() - weights[size_t(i)]) < 0.03, qPrintable(e.cell(i, 2)));
        else
            QVERIFY(std::fabs(e.cell(i, 2).toDouble()) <= 1);
        const Mode mode = e.d.document()->mode(i);
        QCOMPARE(Mode::text(mode.freq), e.cell(i, 0));
    }

    QCOMPARE(e.titleEdit->text(), utf8s("lame frappée"));
    const QString description = e.description->toPlainText();
    QVERIFY2(description.contains(utf8s("« lame frappée.wav »")), qPrintable(description));
    QVERIFY(description.contains(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY2(description.contains(QStringLiteral("440.0")), qPrintable(description));
    QVERIFY(e.d.isModified());

    // The law in the fields rings each measured mode as it was generated.
    const DampingLaw law = DampingLaw::fromTexts(e.externalEdit->text(), e.hysteresisEdit->text(),
                                                 e.internalEdit->text());
    for (int i = 0; i < rows; ++i) {
        const double f = m_components[size_t(i)].frequency;
        QVERIFY2(std::fabs(law.rate(float(f)) / generatedDamping(f) - 1) < 0.05,
                 qPrintable(QStringLiteral("%1 Hz: %2 s-1 (%3, %4, %5)")
                                .arg(f)
                                .arg(law.rate(float(f)))
                                .arg(e.externalEdit->text(), e.hysteresisEdit->text(), e.internalEdit->text())));
    }
    QVERIFY2(e.dampingResidualLabel->text().startsWith(utf8s("Résidu de l'amortissement : ")),
             qPrintable(e.dampingResidualLabel->text()));
    const std::vector<double> dampingResidual = numbersIn(e.dampingResidualLabel->text());
    QCOMPARE(dampingResidual.size(), size_t(1));
    QVERIFY(dampingResidual[0] >= 0 && dampingResidual[0] < 0.5);

    // The model lies well below the sound: 20 dB at least with the modes all there.
    QVERIFY2(e.residualLabel->text().startsWith(utf8s("Résidu : ")), qPrintable(e.residualLabel->text()));
    const std::vector<double> residual = numbersIn(e.residualLabel->text());
    QCOMPARE(residual.size(), size_t(1));
    QVERIFY2(residual[0] < (rows == 4 ? -20 : -3), qPrintable(e.residualLabel->text()));
    QVERIFY(e.listenOriginalButton->isEnabled() && e.listenModelButton->isEnabled());
    const std::vector<double> part = numbersIn(e.partLabel->text());
    QCOMPARE(part.size(), size_t(2));
    if (!start.isEmpty())
        QCOMPARE(part[0], start.toDouble());
    QCOMPARE(part[1], end.isEmpty() ? part[1] : end.toDouble());
    QVERIFY(part[1] > part[0] + 0.5);
}

void TestStrikeAnalysis::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QByteArray() << "" << "" << "";
    QTest::newRow("not a WAV file") << QByteArray("<modele/>\n") << "" << "" << "";
    QTest::newRow("a header cut short") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << "" << "" << "";
    QTest::newRow("a part too short") << QByteArray("strike") << "0.2" << "0.21" << utf8s("trop courte");
    QTest::newRow("a part beyond the end") << QByteArray("strike") << "3" << "" << utf8s("trop courte");
}

// A file the reader refuses, or a part too short to measure, is named in a warning with its
// reason; the model, its table and its fields stay as they were.
void TestStrikeAnalysis::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, reason);
    QString path = m_dir.filePath(QStringLiteral("refusé.wav"));
    QFile::remove(path);
    if (content == "strike") {
        path = m_strike;
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    Editor e;
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    const QStringList before{e.cell(0, 0), e.cell(1, 0), e.cell(2, 0), e.cell(2, 1), e.cell(2, 2), e.titleEdit->text(),
                             e.externalEdit->text(), e.hysteresisEdit->text(), e.description->toPlainText()};
    e.startEdit->setText(start);
    e.endEdit->setText(end);
    e.soundAnswer = path;
    e.analyse();
    e.messages.settle();
    QCOMPARE(e.messages.shown.size(), 1);
    const QString shown = e.messages.shown.front();
    QVERIFY2(shown.startsWith(utf8s("Son non analysé|")), qPrintable(shown));
    QVERIFY2(shown.contains(QFileInfo(path).fileName().toHtmlEscaped()) || !reason.isEmpty(), qPrintable(shown));
    if (!reason.isEmpty())
        QVERIFY2(shown.contains(reason), qPrintable(shown));
    else
        QVERIFY2(shown.contains(MonoSound::read(path).reason().toHtmlEscaped()), qPrintable(shown));
    QVERIFY(e.messages.questions.isEmpty());
    const QStringList after{e.cell(0, 0), e.cell(1, 0), e.cell(2, 0), e.cell(2, 1), e.cell(2, 2), e.titleEdit->text(),
                            e.externalEdit->text(), e.hysteresisEdit->text(), e.description->toPlainText()};
    QCOMPARE(after, before);
    QCOMPARE(e.table->rowCount(), 3);
    QVERIFY(!e.d.isModified());
    QVERIFY(!e.listenOriginalButton->isEnabled());
    QVERIFY(e.residualLabel->text().isEmpty());
}

void TestStrikeAnalysis::modifiedModelAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true;
}

// As "Ouvrir": a modified model is not replaced without the Save / Discard / Cancel question.
void TestStrikeAnalysis::modifiedModelAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    Editor e;
    e.create(9, QStringLiteral("2"), QStringLiteral("0.3"));
    e.typeCell(1, 0, QStringLiteral("3.5"));
    QVERIFY(e.d.isModified());
    e.messages.questionAnswer = QMessageBox::StandardButton(answer);
    e.soundAnswer = m_strike;
    e.analyse();
    e.messages.settle();
    QCOMPARE(e.messages.questions, QStringList{utf8s("Le modèle a été modifié|Remplacer sans enregistrer ?")});
    QCOMPARE(e.table->rowCount(), replaced ? 4 : 2);
    QCOMPARE(e.cell(1, 0) == QStringLiteral("3.5"), !replaced);
}

// The measured model is a model like any other: saved, opened again, selected for the bank.
void TestStrikeAnalysis::savedAndOpenedAgain()
{
    const QString path = m_dir.filePath(QStringLiteral("mesuré.par"));
    QStringList cells;
    QStringList coefficients;
    {
        Editor e;
        e.soundAnswer = m_strike;
        e.analyse();
        QCOMPARE(e.table->rowCount(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                cells << e.cell(r, c);
        coefficients << e.externalEdit->text() << e.hysteresisEdit->text() << e.internalEdit->text();
        e.saveAnswer = path;
        Editor::click(e.saveButton);
        QVERIFY(!e.d.isModified());
    }
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.messages.settle();
    QVERIFY2(e.messages.shown.isEmpty(), qPrintable(e.messages.shown.join(QLatin1Char('\n'))));
    QStringList read;
    for (int r = 0; r < e.table->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            read << e.cell(r, c);
    QCOMPARE(read, cells);
    QCOMPARE(QStringList({e.externalEdit->text(), e.hysteresisEdit->text(), e.internalEdit->text()}), coefficients);
    QCOMPARE(e.titleEdit->text(), utf8s("lame frappée"));

    Editor::click(e.selectButton);
    const Modmod *bank = e.d.modmod();
    QVERIFY(bank);
    QCOMPARE(bank->nbMod, 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Mode::text(bank->freq[size_t(i)]), cells[i * 3]);
    // At 440 Hz the law rings the modes as they were measured, within 5 %.
    const DampingLaw law = DampingLaw::fromTexts(coefficients[0], coefficients[1], coefficients[2]);
    for (int i = 0; i < 4; ++i)
        QVERIFY(std::fabs(law.rate(440 * bank->freq[size_t(i)]) / cells[i * 3 + 1].toFloat() - 1) < 0.05);
}

void TestStrikeAnalysis::deviations_data()
{
    QTest::addColumn<int>("tuning");
    QTest::addColumn<int>("structure");
    QTest::addColumn<std::vector<double>>("target");

    const std::vector<double> marimba{1, 4, 10};
    std::vector<double> freeBar;
    const PhysicalModel bar(PhysicalModel::BarFreeFree, QStringLiteral("5"), QStringLiteral("0.5"), DampingLaw());
    for (const Mode &m : bar.modes())
        freeBar.push_back(m.freq);
    // The modes at 1 : 3.9 : 10.2, each held to the ratio nearest it (halfway between ratios, in
    // log frequency): 10.2 lies beyond a xylophone's 6 (more than half an octave above it); 3.9
    // nearer a free bar's third ratio, 5.404, than its second, 2.756, and 10.2 its fourth, 8.933.
    QTest::newRow("marimba") << 1 << 0 << marimba;
    QTest::newRow("xylophone") << 2 << 0 << std::vector<double>{1, 3, 0};
    QTest::newRow("the structure chosen: a free bar") << 0 << int(PhysicalModel::BarFreeFree)
                                                      << std::vector<double>{1, freeBar[2], freeBar[3]};
}

// Each measured mode's deviation in cents from the ratios chosen, mode by mode, within 0.2 cent;
// changing the choice shows the new deviations.
void TestStrikeAnalysis::deviations()
{
    QFETCH(int, tuning);
    QFETCH(int, structure);
    QFETCH(std::vector<double>, target);
    const std::vector<double> ratios{1, 3.9, 10.2};
    const QString path = m_dir.filePath(QStringLiteral("marimba.wav"));
    writeWav(path, strike(ratios));
    Editor e;
    e.soundAnswer = path;
    e.startEdit->setText(QStringLiteral("0"));
    e.analyse();
    QCOMPARE(e.table->rowCount(), 3);
    e.structure->setCurrentIndex(structure);
    e.tuning->setCurrentIndex(tuning);
    auto *list = child<QListWidget>(&e.d, "ecartsList");
    QCOMPARE(list->count(), 3);
    // "Mode 2 : −43.8 cents": the rank, then the deviation; "Mode 3 : — cents" where no ratio holds it.
    for (size_t i = 0; i < 3; ++i) {
        const QString text = list->item(int(i))->text();
        QVERIFY2(text.startsWith(QStringLiteral("Mode ")) && text.endsWith(QStringLiteral(" cents")), qPrintable(text));
        const std::vector<double> line = numbersIn(text);
        QCOMPARE(line.front(), double(i + 1));
        if (target[i] == 0) {
            QCOMPARE(line.size(), size_t(1));
            QVERIFY2(text.contains(QStringLiteral("—")), qPrintable(text));
            continue;
        }
        QCOMPARE(line.size(), size_t(2));
        const double expected = pitch::centsOfRatio(ratios[i] / target[i]);
        QVERIFY2(std::fabs(line[1] - expected) < 0.2,
                 qPrintable(QStringLiteral("mode %1: %2 cents, not %3").arg(i + 1).arg(line[1]).arg(expected)));
    }
}

// The spectrum of the part analysed: its strongest bin at the strongest mode, every mode marked in
// red at its frequency, the curve at the top of the drawing there and low between the modes.
void TestStrikeAnalysis::spectrum()
{
    Editor e;
    auto *view = child<ModeSpectrumView>(&e.d, "spectreView");
    QVERIFY(view->isEmpty());
    e.soundAnswer = m_strike;
    e.startEdit->setText(QStringLiteral("0"));
    e.analyse();
    QCOMPARE(e.table->rowCount(), 4);
    QVERIFY(!view->isEmpty());
    QCOMPARE(view->modes().size(), size_t(4));
    for (size_t i = 0; i < 4; ++i)
        QVERIFY(std::fabs(view->modes()[i] / m_components[i].frequency - 1) < 5e-4);

    const QImage image = view->grab().toImage();
    const auto red = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::red); };
    int top = 0;
    while (top < image.height() && !red(view->xOf(m_components[0].frequency), top))
        ++top;
    QVERIFY2(top < image.height() / 2, "no mark of the first mode");
    for (const Sinusoid &c : m_components)
        QVERIFY2(red(view->xOf(c.frequency), top + 2), qPrintable(QString::number(c.frequency)));
    // The curve's darkest pixel in a column, the highest one drawn there.
    const auto curveTop = [&](int x) {
        for (int y = top + 1; y < image.height(); ++y) { // under the frame
            const QColor colour = image.pixelColor(x, y);
            if (colour != QColor(Qt::white) && colour != QColor(Qt::red))
                return y;
        }
        return image.height();
    };
    const int x0 = view->xOf(m_components[0].frequency);
    const int atMode = std::min({curveTop(x0 - 1), curveTop(x0), curveTop(x0 + 1)});
    const int between = curveTop(view->xOf(std::sqrt(m_components[1].frequency * m_components[2].frequency)));
    QVERIFY2(atMode < top + 6, qPrintable(QStringLiteral("%1, frame at %2").arg(atMode).arg(top)));
    QVERIFY2(between > atMode + 10, qPrintable(QStringLiteral("%1 against %2").arg(between).arg(atMode)));

    // A sound refused afterwards leaves the drawing of the last one.
    e.soundAnswer = m_dir.filePath(QStringLiteral("absent.wav"));
    e.analyse();
    QVERIFY(!view->isEmpty());
}

void TestStrikeAnalysis::anotherModelClearsTheAnalysis_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("Nouveau") << "nouveauButton";
    QTest::newRow("Créer") << "creerButton";
    QTest::newRow("Ouvrir") << "ouvrirButton";
}

// What is shown of a sound (its part, residuals, deviations and spectrum, the sound and its model
// to hear) goes with its model: another model replaces both.
void TestStrikeAnalysis::anotherModelClearsTheAnalysis()
{
    QFETCH(QString, button);
    const QString path = m_dir.filePath(QStringLiteral("autre.par"));
    {
        Editor e;
        e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
        e.saveAnswer = path;
        Editor::click(e.saveButton);
    }
    Editor e;
    auto *list = child<QListWidget>(&e.d, "ecartsList");
    auto *view = child<ModeSpectrumView>(&e.d, "spectreView");
    e.soundAnswer = m_strike;
    e.analyse();
    QCOMPARE(e.table->rowCount(), 4);
    QVERIFY(e.listenModelButton->isEnabled() && list->count() == 4 && !view->isEmpty() &&
            !e.residualLabel->text().isEmpty());
    e.openAnswer = path;
    Editor::click(child<QPushButton>(&e.d, qPrintable(button)));
    e.messages.settle();
    QCOMPARE(e.messages.questions.size(), 1); // the measured model, not saved
    QVERIFY(e.table->rowCount() != 4);
    QVERIFY(!e.listenOriginalButton->isEnabled() && !e.listenModelButton->isEnabled());
    QCOMPARE(list->count(), 0);
    QVERIFY(view->isEmpty());
    for (QLabel *label : {e.residualLabel, e.dampingResidualLabel, e.partLabel})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
}

void TestStrikeAnalysis::textsFit_data()
{
    zibtest::addFontSizeRows();
}

// The analysis's fields, buttons and labels show their widest texts whole at the smallest size
// the window can be dragged to, and an analysis moves nothing: the labels kept their room.
void TestStrikeAnalysis::textsFit()
{
    QFETCH(int, points);
    QFETCH(bool, styleSheet);
    const zibtest::ApplicationFontSize fontSize(points, styleSheet);
    Editor e;
    QVERIFY(QTest::qWaitForWindowExposed(&e.d));
    e.d.resize(e.d.minimumSize());
    QTest::qWait(20);
    const QHash<const QWidget *, QRect> before = zibtest::geometries(&e.d);
    e.soundAnswer = m_strike;
    e.analyse();
    QCOMPARE(e.table->rowCount(), 4);
    QTest::qWait(20);
    const QStringList moved = zibtest::movedWidgets(before, zibtest::geometries(&e.d));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QLatin1String(", "))));

    e.startEdit->setText(QStringLiteral("9999.999"));
    e.endEdit->setText(QStringLiteral("9999.999"));
    e.modesWanted->setText(QStringLiteral("100"));
    e.residualLabel->setText(utf8s("Résidu : −99.9 dB"));
    e.dampingResidualLabel->setText(utf8s("Résidu de l'amortissement : 9999.99 s⁻¹"));
    e.partLabel->setText(utf8s("Partie : 9999.999 – 9999.999 s"));
    e.internalEdit->setText(QStringLiteral("0.0000000001234"));
    e.hysteresisEdit->setText(QStringLiteral("0.0000001234"));
    auto *list = child<QListWidget>(&e.d, "ecartsList");
    list->addItem(utf8s("Mode 100 : −9999.9 cents"));
    e.d.resize(e.d.minimumSize());
    QTest::qWait(20);
    const QStringList cut = zibtest::cutTexts(&e.d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
}

namespace {

/// What an analysis running disables: what its result replaces, and what would start another
/// analysis or replace the model meanwhile.
QList<QWidget *> disabledDuringAnalysis(const Editor &e)
{
    return {e.analyseButton, e.source,      e.openButton,     e.newButton,      e.saveButton,
            e.createButton,  e.applyButton, e.table,          e.titleEdit,      e.externalEdit,
            e.startEdit,     e.endEdit,     e.modesWanted,    e.listenOriginalButton, e.listenModelButton};
}

QStringList enabledOf(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *w : widgets)
        if (w->isEnabled())
            names << w->objectName();
    return names;
}

} // namespace

// The analysis runs aside: the window's events go on (a timer of the window ticks all along),
// it shows that it works, and what would conflict with the result is disabled until it comes;
// then everything is as before, the listening buttons enabled.
void TestStrikeAnalysis::windowAnswersDuringAnalysis()
{
    // Eight seconds, the part analysed whole: long enough to tell a window that waits.
    const QString path = m_dir.filePath(QStringLiteral("longue.wav"));
    writeWav(path, zibtest::renderSound(m_components, 44100, 8, 60, 11));
    Editor e;
    auto *busy = child<QProgressBar>(&e.d, "analyseEnCoursBar");
    QVERIFY(!busy->isVisible() && !e.cancelButton->isVisible());
    e.soundAnswer = path;
    e.startEdit->setText(QStringLiteral("0"));
    e.endEdit->setText(QStringLiteral("8"));
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    Editor::click(e.analyseButton);
    const qint64 clickMs = clock.elapsed();
    QVERIFY(e.d.analysing());
    QCOMPARE(e.table->rowCount(), 0);
    QVERIFY(busy->isVisible() && e.cancelButton->isVisible() && e.cancelButton->isEnabled());
    QCOMPARE(e.d.focusWidget(), e.cancelButton);
    QCOMPARE(e.cancelButton->text(), QStringLiteral("Annuler"));
    const QStringList enabled = enabledOf(disabledDuringAnalysis(e));
    QVERIFY2(enabled.isEmpty(), qPrintable(enabled.join(QLatin1String(", "))));
    QSignalSpy analysed(&e.d, &MMod_Dom::analysed);
    QVERIFY(analysed.wait(60000));
    const qint64 analysisMs = clock.elapsed();
    timer.stop();
    QVERIFY(!e.d.analysing());
    QVERIFY(e.table->rowCount() >= 4);
    // The click came back at once; the timer ticked through the analysis, a tick in 100 ms at
    // least on a busy machine (a window that waited ticked once, at its end).
    QVERIFY2(clickMs < 200, qPrintable(QString::number(clickMs)));
    QVERIFY2(ticks >= 3 && ticks >= analysisMs / 100,
             qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(analysisMs)));
    QVERIFY(!busy->isVisible() && !e.cancelButton->isVisible());
    QList<QWidget *> after = disabledDuringAnalysis(e);
    after.removeOne(e.applyButton); // enabled as ever, inside its group
    QCOMPARE(enabledOf(after).size(), after.size());
}

// "Annuler" abandons the analysis: the model, its table and the part shown stay as they were,
// the window is as before the click, and the result, when it comes, is dropped.
void TestStrikeAnalysis::cancelled()
{
    Editor e;
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    const QStringList before{e.cell(0, 0), e.cell(1, 0), e.cell(2, 0), e.titleEdit->text(), e.externalEdit->text()};
    e.soundAnswer = m_strike;
    Editor::click(e.analyseButton);
    QVERIFY(e.d.analysing());
    QSignalSpy analysed(&e.d, &MMod_Dom::analysed);
    Editor::click(e.cancelButton);
    QVERIFY(!e.d.analysing());
    QVERIFY(!e.cancelButton->isVisible());
    QVERIFY(e.analyseButton->isEnabled() && e.table->isEnabled() && e.openButton->isEnabled());
    QVERIFY(!e.listenModelButton->isEnabled());
    QVERIFY(e.partLabel->text().isEmpty());
    // The keys stay on the analysis: "Annuler" had them, "Analyser un son…" takes them back.
    QCOMPARE(e.d.focusWidget(), e.analyseButton);
    // The abandoned work ends unseen.
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundWork::abandonedRunning(), 0, 60000);
    QTest::qWait(20);
    QCOMPARE(analysed.count(), 0);
    QCOMPARE(e.table->rowCount(), 3);
    QCOMPARE((QStringList{e.cell(0, 0), e.cell(1, 0), e.cell(2, 0), e.titleEdit->text(), e.externalEdit->text()}),
             before);
    QVERIFY(!e.d.isModified());
    e.messages.settle();
    QVERIFY(e.messages.shown.isEmpty());

    // Another analysis then runs to its end.
    e.analyse();
    QCOMPARE(e.table->rowCount(), 4);
}

void TestStrikeAnalysis::closedDuringAnalysis_data()
{
    QTest::addColumn<bool>("deleted"); // the editor deleted, not only closed
    QTest::addColumn<int>("delayMs");  // from the click to the close

    // The strike takes some tens of milliseconds to analyse.
    for (int delay : {0, 2, 5, 10, 20}) {
        QTest::addRow("closed after %d ms", delay) << false << delay;
        QTest::addRow("deleted after %d ms", delay) << true << delay;
    }
}

// Closing the window during an analysis abandons it: no crash, nothing left once the work ends
// (the sanitized build checks the leaks), and a closed window shows no result when shown again.
void TestStrikeAnalysis::closedDuringAnalysis()
{
    QFETCH(bool, deleted);
    QFETCH(int, delayMs);
    auto e = std::make_unique<Editor>();
    e->soundAnswer = m_strike;
    Editor::click(e->analyseButton);
    QVERIFY(e->d.analysing());
    QTest::qWait(delayMs);
    // The analysis may have ended meanwhile, as it may for a user.
    const bool closedWhileRunning = e->d.analysing();
    if (deleted) {
        e.reset();
    } else {
        e->d.close();
        QVERIFY(!e->d.isVisible());
        QVERIFY(!e->d.analysing());
    }
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundWork::abandonedRunning(), 0, 60000);
    QTest::qWait(20);
    if (!deleted) {
        QCOMPARE(e->table->rowCount(), closedWhileRunning ? 0 : 4);
        QCOMPARE(e->d.document() != nullptr, !closedWhileRunning);
        e->d.show();
        QVERIFY(e->analyseButton->isEnabled() && !e->cancelButton->isVisible());
    }
}

void TestStrikeAnalysis::tunerSource_data()
{
    QTest::addColumn<int>("heard"); // -1: no tuner open; samples of the strike it heard
    QTest::addColumn<QString>("message");

    QTest::newRow("no tuner open") << -1 << utf8s("L'accordeur n'est pas ouvert");
    QTest::newRow("the tuner heard nothing") << 0 << utf8s("L'accordeur n'a encore rien entendu");
    QTest::newRow("a strike heard") << 66150 << QString();
}

// "des dernières secondes de l'accordeur" analyses what the tuner captured, without a prompt;
// without a tuner, or before it heard anything, a message says so and nothing changes.
void TestStrikeAnalysis::tunerSource()
{
    QFETCH(int, heard);
    QFETCH(QString, message);
    FakeMainWindow main;
    auto capture = std::make_shared<SampleHistory>(2.0);
    capture->setRate(44100);
    if (heard >= 0)
        main.capture = capture;
    // What the tuner's analyser appends: silence, then the strike from its first sample.
    const std::vector<float> silence(size_t(0.3 * 44100), 0.0f);
    const zibtest::TestSound sound = strike({1, 2.5, 4, 6.25});
    std::vector<float> samples(sound.samples.begin(), sound.samples.begin() + heard * (heard > 0));
    if (heard > 0)
        capture->append(silence.data(), long(silence.size()));
    capture->append(samples.data(), long(samples.size()));

    Editor e(&main);
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    e.source->setCurrentIndex(MMod_DomUi::TunerSource);
    QCOMPARE(e.source->currentText(), utf8s("des dernières secondes de l'accordeur"));
    e.analyse();
    e.messages.settle();
    QVERIFY(e.prompts.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(e.messages.shown.size(), 1);
        QVERIFY2(e.messages.shown.front().startsWith(utf8s("Son non analysé|") + message),
                 qPrintable(e.messages.shown.front()));
        QCOMPARE(e.table->rowCount(), 3);
        QVERIFY(!e.d.isModified());
        return;
    }
    QVERIFY2(e.messages.shown.isEmpty(), qPrintable(e.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(e.table->rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Sinusoid &c = sound.components[size_t(i)];
        const double ratio = c.frequency / sound.components.front().frequency;
        QVERIFY2(std::fabs(e.cell(i, 0).toDouble() / ratio - 1) < 5e-4, qPrintable(e.cell(i, 0)));
        QVERIFY2(std::fabs(e.cell(i, 1).toDouble() / c.damping - 1) < 0.05, qPrintable(e.cell(i, 1)));
    }
    QCOMPARE(e.titleEdit->text(), utf8s("Son de l'accordeur"));
    QVERIFY2(e.description->toPlainText().startsWith(utf8s("Mesuré dans les dernières secondes entendues par "
                                                           "l'accordeur")),
             qPrintable(e.description->toPlainText()));
    QVERIFY(e.description->toPlainText().contains(QStringLiteral("440.0")));
    QVERIFY(e.listenOriginalButton->isEnabled());
    QVERIFY(e.d.isModified());
}

void TestStrikeAnalysis::measuredCoefficientsEdited_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("coefficient"); // its index in the bank's law
    QTest::addColumn<bool>("fine");       // the generated law gives it more than three decimals (10⁻⁶)

    QTest::newRow("external") << "externeEdit" << 0 << false;
    QTest::newRow("hysteresis") << "hysteresisEdit" << 1 << false; // 0.002
    QTest::newRow("internal") << "interneEdit" << 2 << true;
}

// A coefficient the analysis wrote, however many its decimals (0.0000009987), is edited
// key by key: its last digit erased and another typed, or the whole of it typed again with
// another last digit, the field holds what was typed and the model selected damps with it.
void TestStrikeAnalysis::measuredCoefficientsEdited()
{
    QFETCH(QString, field);
    QFETCH(int, coefficient);
    QFETCH(bool, fine);
    Editor e;
    e.soundAnswer = m_strike;
    e.analyse();
    QCOMPARE(e.table->rowCount(), 4);
    auto *edit = child<QLineEdit>(&e.d, qPrintable(field));
    const QString measured = edit->text();
    const int point = measured.indexOf(QLatin1Char('.'));
    QCOMPARE(point >= 0 && measured.size() - point - 1 > 3, fine);
    const QChar last = measured.back() == QLatin1Char('7') ? QLatin1Char('3') : QLatin1Char('7');
    const QString typed = measured.chopped(1) + last;

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), measured.chopped(1));
    QTest::keyClick(edit, last.toLatin1());
    QCOMPARE(edit->text(), typed);
    Editor::click(e.selectButton);
    QVERIFY(e.d.modmod());
    QCOMPARE(e.d.modmod()->coeffs.value(coefficient), typed.toFloat());

    // Typed again from an empty field, through values of fewer decimals.
    Editor::type(edit, measured);
    QCOMPARE(edit->text(), measured);
    Editor::click(e.selectButton);
    QCOMPARE(e.d.modmod()->coeffs.value(coefficient), measured.toFloat());
}

QTEST_MAIN(TestStrikeAnalysis)
#include "tst_strikeanalysis.moc"
