/*
 * Helps UI tests find clipped text and moved controls at several font sizes. whyTextIsCut chooses
 * a check by widget type: line edits by where the field draws its cursor at each end of the text,
 * wrapping labels by heightForWidth, other widgets with text against their size hint, and group
 * boxes against their minimum width. cutTexts runs that check over each visible widget of a
 * window. geometries and movedWidgets compare positions between two layouts. addFontSizeRows and
 * ApplicationFontSize set each row's font size and restore the earlier font and style sheet.
 */
#include "tests/support/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace zibtest {

namespace {

/// Where the line edit draws the middle of its cursor at position pos, in its own coordinates; the field is
/// painted first, since it scrolls its text while painting.
int cursorX(QLineEdit *edit, int pos)
{
    edit->setCursorPosition(pos);
    edit->grab();
    // The cursor rectangle is in the field's own coordinates, so its centre can be compared with
    // the field's width.
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

QString lineEditCut(QLineEdit *edit)
{
    const QString text = edit->displayText();
    if (text.isEmpty())
        return QString();
    // The cursor is restored afterwards so that measuring does not change the field.
    const int keep = edit->cursorPosition();
    const int start = cursorX(edit, 0);
    const int end = cursorX(edit, text.size());
    // The start is measured again after the end has been shown: if the field scrolled to show the
    // end, the start has moved.
    const int again = cursorX(edit, 0);
    edit->setCursorPosition(keep);
    // For example, text needing 120 px with the cursor at 4 px and 100 px shows 96 px and is
    // reported as cut.
    const int width = edit->fontMetrics().horizontalAdvance(text);
    // Whole: the text spans its full width between the two ends, both inside the field, and
    // showing its end did not scroll its start away.
    if (end - start < width || start < 0 || end > edit->width() || again != start)
        return QStringLiteral("\"%1\" needs %2 px, %3 px shown").arg(text).arg(width).arg(end - start);
    return QString();
}

QString tooSmall(QWidget *w, const QSize &needed, const QString &text)
{
    // Both width and height must reach the needed size.
    if (w->width() >= needed.width() && w->height() >= needed.height())
        return QString();
    return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(w->width())
        .arg(w->height());
}

} // namespace

QString whyTextIsCut(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return lineEditCut(edit);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty())
            return QString();
        if (label->wordWrap()) {
            // The height the label needs to wrap its text at its current width.
            const int height = label->heightForWidth(label->width());
            return height <= label->height() ? QString()
                                             : QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                                   .arg(label->text())
                                                   .arg(height)
                                                   .arg(label->height());
        }
        return tooSmall(label, label->sizeHint(), label->text());
    }
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text().isEmpty() ? QString() : tooSmall(button, button->sizeHint(), button->text());
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return tooSmall(combo, combo->sizeHint(), combo->currentText());
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return tooSmall(spin, spin->sizeHint(), spin->text());
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title().isEmpty() ? QString()
                                        : tooSmall(group, QSize(group->minimumSizeHint().width(), 0), group->title());
    return QString();
}

QStringList cutTexts(QWidget *root)
{
    QStringList cut;
    // findChildren searches the whole tree; root is prepended so that its own text is checked too.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        // isVisible is false when the widget or any ancestor is hidden, so hidden parts of a
        // window are skipped.
        if (!w->isVisible())
            continue;
        const QString why = whyTextIsCut(w);
        if (!why.isEmpty())
            cut << QStringLiteral("%1 (%2): %3").arg(w->objectName(), QLatin1String(w->metaObject()->className()), why);
    }
    return cut;
}

QHash<const QWidget *, QRect> geometries(QWidget *root)
{
    QHash<const QWidget *, QRect> all;
    for (QWidget *w : root->findChildren<QWidget *>())
        all.insert(w, QRect(w->mapTo(root, QPoint(0, 0)), w->size()));
    return all;
}

QStringList movedWidgets(const QHash<const QWidget *, QRect> &before, const QHash<const QWidget *, QRect> &after)
{
    QStringList moved;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // A widget missing from after gives a null rectangle and counts as moved; widgets found
        // only in after are not listed.
        const QRect now = after.value(it.key());
        if (now != it.value())
            moved << QStringLiteral("%1 (%2)").arg(it.key()->objectName(), QLatin1String(it.key()->metaObject()->className()));
    }
    return moved;
}

void addFontSizeRows()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("styleSheet");
    // Four application-font rows and three style-sheet rows, seven in all.
    for (const int points : {9, 11, 12, 14})
        QTest::addRow("%d pt", points) << points << false;
    for (const int points : {9, 12, 14})
        QTest::addRow("%d pt style sheet", points) << points << true;
}

ApplicationFontSize::ApplicationFontSize(int points, bool styleSheet)
    : m_before(QApplication::font()), m_styleSheetBefore(qApp->styleSheet())
{
    if (styleSheet) {
        // In the style-sheet case the application font is left as it was.
        qApp->setStyleSheet(QStringLiteral("* { font-size: %1pt; }").arg(points));
        return;
    }
    // Starting from the earlier font keeps its family and other attributes; only the size changes.
    QFont font = m_before;
    font.setPointSize(points);
    QApplication::setFont(font);
}

ApplicationFontSize::~ApplicationFontSize()
{
    // Both are restored, since either one may have been changed.
    qApp->setStyleSheet(m_styleSheetBefore);
    QApplication::setFont(m_before);
}

} // namespace zibtest
