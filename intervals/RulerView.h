#ifndef RULERVIEW_H
#define RULERVIEW_H

#include <QWidget>

class QPainter;
class QStandardItemModel;

class ListInterv;

/// The interval list on a ruler of one octave, across the top of the list dialog: a black bar
/// from 0 to 1200 cents with a white tick at each semitone (named above, its cents below) and a
/// shorter one at each quarter tone. The checked intervals are red lines, the dialog's current
/// interval is framed in yellow with a mark above and below the bar.
///
/// It takes the whole width it is given: the bar grows with the window. Its least length leaves
/// 46 pixels a semitone, or more when its labels need them; its labels are a little smaller than
/// the window's text (7 points beside the usual 9), so that they follow the font the user chose.
class RulerView : public QWidget
{
    Q_OBJECT

public:
    explicit RulerView(QWidget *parent = nullptr);

    /// What the ruler draws: the list, and the category tree whose check boxes say which of its
    /// intervals are shown (both owned by the dialog, which calls this again when it replaces
    /// the tree). Null draws the ruler without marks.
    void setSource(const ListInterv *liste, const QStandardItemModel *modele);

    /// The list position of the dialog's current interval, framed on the bar; −1 (or a position
    /// the list does not hold) for none, as when the tree's current row is a category.
    void setCurrent(int position);
    int current() const { return m_current; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The abscissa of cents on the bar, within an int for any finite size.
    int xOf(float cents) const;
    /// Two vertical marks at abscissa x, below and above the bar, in the painter's pen.
    void fleche(int x, QPainter *painter) const;
    QFont labelFont() const;
    /// Where the bar starts, and the pixels it leaves on its right, so that the labels fit.
    int left() const;
    int barTop() const;
    /// The least room of a semitone: 46 pixels, or the widest label and a little air.
    int leastSemitone() const;

    const ListInterv *m_liste = nullptr;
    const QStandardItemModel *m_modele = nullptr;
    int m_current = -1;
};

#endif
