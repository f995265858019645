/*
 * Paints the piano roll from the fields the editor sets and from its table. leastDrawing measures
 * the pitch labels in the view's font and gives the least geometry, and drawing stretches its
 * height to the view. paintEvent draws the grid, then the note bars read row by row from the
 * table, then the label bands over them. The bands are painted last at the scroll positions
 * debutDate and debutInterv, so they cover whatever scrolled under them. The size hints come from
 * leastDrawing alone, not from the view's current height.
 */
#include "melody/ScoreView.h"

#include "melody/MelodyRules.h"

#include <QPainter>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace {

const QColor kGrey(106, 104, 100);

int spinValue(QTableWidget *table, int row, int column)
{
    const auto *spin = qobject_cast<const QSpinBox *>(table->cellWidget(row, column));
    // A missing or different cell widget reads as 0, so degree 0 or octave 0.
    return spin ? spin->value() : 0;
}

} // namespace

ScoreView::ScoreView(QWidget *parent)
    : QWidget(parent)
{
}

ScoreGeometry ScoreView::leastDrawing() const
{
    ScoreGeometry g;
    g.duree = duree;
    g.echelle = echelle;
    g.octMin = octMin;
    g.octMax = octMax;
    const QFontMetrics metrics = fontMetrics();
    // Every label is measured because the widest depends on sign and digit count, for example
    // -2400 against 1200.
    for (int j = 0; j < 6 * g.octaves(); ++j)
        g.labelWidth = std::max(g.labelWidth, metrics.horizontalAdvance(QString::number(g.pitchLabel(j))));
    g.labelHeight = metrics.height();
    g.hauteur = std::max(hauteur, g.leastHeight());
    return g;
}

ScoreGeometry ScoreView::drawing() const
{
    ScoreGeometry g = leastDrawing();
    // Fills the view's height when it is taller than the least drawing, keeping room for top and
    // bottom.
    g.hauteur = std::max(g.hauteur, height() - g.top() - g.bottom());
    return g;
}

QSize ScoreView::minimumSizeHint() const
{
    return leastDrawing().leastSize();
}

QSize ScoreView::sizeHint() const
{
    return minimumSizeHint();
}

void ScoreView::paintEvent(QPaintEvent *)
{
    if (!(duree > 0.0f))
        return;
    const ScoreGeometry g = drawing();
    const int w = g.left() + g.width();
    const int top = g.top();
    const int bottom = top + g.hauteur;

    QPainter p(this);
    p.fillRect(rect(), kGrey);
    const QPen white(Qt::white, 1, Qt::DashLine);

    // The grid.
    const QVector<int> xs = g.timeLines();
    p.setPen(white);
    for (const int x : xs)
        p.drawLine(x, bottom, x, top);
    const QVector<int> ys = g.pitchLines();
    for (int j = 0; j < ys.size(); ++j) {
        p.setPen(QPen(j % 6 == 0 ? Qt::green : Qt::white, 1, Qt::DashLine));
        p.drawLine(g.left(), ys[j], w, ys[j]);
    }

    // The notes.
    if (tabl) {
        const int current = tabl->currentRow();
        for (int r = 0; r < nbNotes && r < tabl->rowCount(); ++r) {
            const QTableWidgetItem *date = tabl->item(r, 0);
            if (!date)
                continue;
            const QTableWidgetItem *dur = tabl->item(r, 3);
            const int d = spinValue(tabl, r, 1);
            // A degree outside degres draws at 0 cents.
            const float cents = degres && d >= 0 && d < degres->size() ? degres->at(d).cent : 0.0f;
            const QRect bar = g.noteBar(cellValue(date->text()), dur ? cellValue(dur->text()) : 0.0f,
                                        spinValue(tabl, r, 2), cents);
            // Rows whose duration is missing or rounds to zero pixels or less draw nothing.
            if (bar.width() <= 0)
                continue;
            p.fillRect(bar, Qt::red);
            p.setPen(QPen(r == current ? Qt::yellow : Qt::black, 1, Qt::SolidLine));
            p.setBrush(Qt::NoBrush);
            // Shrunk by one pixel so the outline lies inside the 4-pixel bar.
            p.drawRect(bar.adjusted(0, 0, -1, -1));
        }
    }

    // The labels, on bands of their own at the visible edges: no line runs through them.
    p.fillRect(g.timeBand(debutInterv, width()), kGrey);
    p.setPen(Qt::green);
    for (int k = 0; k < xs.size(); ++k)
        p.drawText(g.timeLabelRect(xs[k], debutInterv), Qt::AlignCenter, ScoreGeometry::timeLabel(k + 1));
    p.fillRect(g.pitchBand(debutDate, height()), kGrey);
    for (int j = 0; j < ys.size(); ++j)
        p.drawText(g.pitchLabelRect(ys[j], debutDate), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(g.pitchLabel(j)));
}
