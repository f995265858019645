#include "widgets/DecimalField.h"

#include "widgets/DecimalValidator.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

namespace DecimalField {

namespace {

/// The flash and the tip of one field; a child of the field, gone with it.
class RefusalSignal : public QObject
{
public:
    RefusalSignal(QLineEdit *field, const QString &hint)
        : QObject(field), m_field(field), m_hint(hint)
    {
        m_flash.setSingleShot(true);
        m_flash.setInterval(kFlashMs);
        connect(&m_flash, &QTimer::timeout, this, [this] { endFlash(); });
        // The field tells of a refused text before it undoes it, and also of a text the program
        // sets that the validator would refuse, which it keeps: a refusal is a text the field no
        // longer holds once the edit is over.
        connect(field, &QLineEdit::inputRejected, this, [this] {
            const QString refused = m_field->text();
            QTimer::singleShot(0, this, [this, refused] {
                if (m_field->text() != refused)
                    show();
            });
        });
    }

private:
    void show()
    {
        QPalette p = m_field->palette();
        if (!m_flash.isActive())
            m_base = p.color(QPalette::Base);
        p.setColor(QPalette::Base, kFlashColour);
        m_field->setPalette(p);
        m_flash.start();
        QToolTip::showText(m_field->mapToGlobal(QPoint(0, m_field->height())), m_hint, m_field);
    }

    void endFlash()
    {
        // A window that coloured the field meanwhile keeps its colour.
        QPalette p = m_field->palette();
        if (p.color(QPalette::Base) != kFlashColour)
            return;
        p.setColor(QPalette::Base, m_base);
        m_field->setPalette(p);
    }

    QLineEdit *m_field;
    QString m_hint;
    QColor m_base;
    QTimer m_flash;
};

/// The default editing of a view's cells, with the commas of a committed text made points.
class DecimalCommaDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            model->setData(index, QString(edit->text()).replace(QLatin1Char(','), QLatin1Char('.')), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

DecimalValidator *bound(QLineEdit *field, double bottom, double top, int decimals)
{
    auto *validator = new DecimalValidator(bottom, top, decimals, field);
    field->setValidator(validator);
    showRefusals(field, validator->refusalHint());
    return validator;
}

void showRefusals(QLineEdit *field, const QString &hint)
{
    new RefusalSignal(field, hint);
}

void takeDecimalCommas(QAbstractItemView *view)
{
    view->setItemDelegate(new DecimalCommaDelegate(view));
}

} // namespace DecimalField
