// The model editor's "Créer" for a 100-mode bar, the table filled; "Ouvrir" on a file of 10000
// modes, the table filled; and the loop a "synthèse" tone plays for a 100-mode model of the
// editor, 120 s at 48000 Hz, as a multiple of real time.

#include "Figures.h"

#include "modal/DampingLaw.h"
#include "modal/MMod_Dom.h"
#include "modal/ModelDocument.h"
#include "modal/PhysicalModel.h"
#include "synth/Generator.h"
#include "synth/Modmod.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// The loop is 120 × 48000 = 5,760,000 samples, which the synthesis benchmark's check expects as
// 11,520,000 bytes.
constexpr float kDuration = 120.0f;
constexpr int kRate = 48000;
constexpr float kFundamental = 110.0f; // the 100th harmonic, 11 kHz, still sounds

// One QApplication for the whole binary, built on first call, with static argc and argv that
// outlive it.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_modal";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    // The damping law writes one debug line per mode and synthesis.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return app;
}

// Drives the editor through its widgets, found by object name; the structure combo takes the enum
// value BarFreeFree as its index, so the combo's order must follow PhysicalModel's values.
void BM_CreateBar100(benchmark::State &state)
{
    application();
    MMod_Dom editor(nullptr);
    editor.show();
    editor.findChild<QComboBox *>(QStringLiteral("structureCombo"))->setCurrentIndex(PhysicalModel::BarFreeFree);
    editor.findChild<QLineEdit *>(QStringLiteral("modesEdit"))->setText(QStringLiteral("100"));
    editor.findChild<QLineEdit *>(QStringLiteral("hysteresisEdit"))->setText(QStringLiteral("0.05"));
    auto *create = editor.findChild<QPushButton *>(QStringLiteral("creerButton"));
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("table"));
    for (auto _ : state) {
        // Each click rebuilds the 100 modes; the check after it skips the run if the table or the
        // document lacks them, so a failing Créer is not timed as a fast one.
        create->click();
        if (table->rowCount() != 100 || !table->item(99, 2) || editor.document()->nbmod() != 100) {
            state.SkipWithError("the table was not filled");
            return;
        }
    }
}
// MinTime(1.0) yields the run name "BM_CreateBar100/min_time:1.000" that the figure below reads.
BENCHMARK(BM_CreateBar100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A model file of 10000 inharmonic modes, opened into the editor: each cell goes through the
// editor's validation and back into the document.
void BM_OpenModel10000(benchmark::State &state)
{
    application();
    constexpr int kModes = 10000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dix_mille.par"));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<modele><entete titre=\"t\" auteur=\"a\">"
                     "<desc>d</desc></entete><modes nbmod=\"" + QByteArray::number(kModes) + "\">";
    // Mode i has frequency 1 + 0.37i, damping 2 + 0.01i and weight 1/(1 + i): the last, i = 9999,
    // has 3700.63, 101.99 and 0.0001.
    for (int i = 0; i < kModes; ++i)
        xml += "<partiel freq=\"" + QByteArray::number(1 + 0.37 * i) + "\" amort=\"" + QByteArray::number(2 + 0.01 * i) +
               "\" poids=\"" + QByteArray::number(1.0 / (1 + i)) + "\"/>";
    xml += "</modes></modele>\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size()) {
        state.SkipWithError("the model file could not be written");
        return;
    }
    file.close();
    MMod_Dom editor(nullptr);
    // The open prompt returns path instead of asking, so each click opens the same file; path is
    // declared before editor and so outlives the lambda that refers to it.
    editor.setOpenPrompt([&path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    editor.show();
    auto *open = editor.findChild<QPushButton *>(QStringLiteral("ouvrirButton"));
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("table"));
    for (auto _ : state) {
        open->click();
        // The last row's column 2 must hold an item and the document must count all 10000
        // partials, or the run is skipped.
        if (table->rowCount() != kModes || !table->item(kModes - 1, 2) || editor.document()->partielCount() != kModes) {
            state.SkipWithError("the table was not filled");
            return;
        }
    }
}
// Each open is long, so each repetition runs one iteration, and the figure takes the median of
// five.
BENCHMARK(BM_OpenModel10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The generation alone, without the table.
void BM_PhysicalModelBar100(benchmark::State &state)
{
    for (auto _ : state) {
        // The model alone; DoNotOptimize on its modes' data keeps the construction from being
        // dropped.
        const PhysicalModel model(PhysicalModel::BarFreeFree, QStringLiteral("100"), QStringLiteral("0.3"),
                                  DampingLaw(0, 0.05f, 0));
        benchmark::DoNotOptimize(model.modes().constData());
    }
}
BENCHMARK(BM_PhysicalModelBar100)->Unit(benchmark::kMicrosecond);

/// A 100-mode plucked string as the editor selects it with "Coeff. Amort" checked.
std::unique_ptr<Modmod> string100()
{
    const DampingLaw law(0.8f, 0.002f, 0.0f);
    // The modes come from a law whose second coefficient is 0.002 × 110 = 0.22, while createModmod
    // below is given law, with 0.002 itself.
    const PhysicalModel model(PhysicalModel::StringFixedFixed, QStringLiteral("100"), QStringLiteral("0.12"),
                              DampingLaw(0.8f, 0.002f * kFundamental, 0.0f));
    ModelDocument document;
    // Each mode's frequency, damping and weight enter the document as text through setValue, as
    // the table's cells would.
    for (int r = 0; r < model.modes().size(); ++r) {
        document.setValue(r, ModelDocument::Frequency, Mode::text(model.modes()[r].freq));
        document.setValue(r, ModelDocument::Damping, Mode::text(model.modes()[r].amort));
        document.setValue(r, ModelDocument::Weight, Mode::text(model.modes()[r].poids));
    }
    // createModmod returns a raw pointer, which the unique_ptr owns from here on.
    return std::unique_ptr<Modmod>(document.createModmod(&law));
}

void BM_SynthesisLoop100Modes120s(benchmark::State &state)
{
    application();
    // The bank is built once, outside the timing; each iteration times only Generator's
    // construction, after which the loop's length is checked.
    auto bank = string100();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Generator generator(nullptr, kFundamental, kRate, kDuration, 1.0f, bank.get());
        seconds = timer.nsecsElapsed() * 1e-9;
        // Two bytes per sample gives 2 × 5,760,000 = 11,520,000 bytes, and all 100 modes must
        // still sound.
        if (generator.loopBytes() != 2 * int(kDuration * kRate) || bank->nbActif != 100) {
            state.SkipWithError("the loop is not 120 s long with every mode sounding");
            return;
        }
        benchmark::DoNotOptimize(generator.tampon.get());
    }
    // The real-time multiple comes from the last iteration's seconds, the only iteration with
    // Iterations(1): 0.5 s gives 120 / 0.5 = 240.
    state.counters["realtime"] = kDuration / seconds;
}
BENCHMARK(BM_SynthesisLoop100Modes120s)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

ZIB_FIGURE("Créer: 100-mode free-free bar, table filled", "BM_CreateBar100/min_time:1.000", "ms");
ZIB_FIGURE("100-mode bar generated, without the table", "BM_PhysicalModelBar100", "us");
ZIB_FIGURE("Ouvrir: a 10000-mode model file, table filled (median of 5)",
           "BM_OpenModel10000/iterations:1/repeats:5_median", "ms");
ZIB_FIGURE("synthèse loop 120 s at 48000 Hz, 100-mode string from the editor (median of 7)",
           "BM_SynthesisLoop100Modes120s/iterations:1/repeats:7_median", "x real time", "realtime");
