// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/design_widgets.h"

#include "ui/common/window_design.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionSlider>
#include <QResizeEvent>

#include <algorithm>
#include <limits>

namespace tavo::ui {
inline namespace common {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent)
{
    // The game's text fields and Save's check take texts of any length.
    setMaxLength(std::numeric_limits<int>::max());
    setAlignment(Qt::AlignCenter);
    setFrame(true);
}

bool ValueBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            tabbing_ = true;
            const bool handled = QLineEdit::event(event);
            tabbing_ = false;
            return handled;
        }
    }
    // The box takes the keys of undo and redo itself, so that they never reach
    // the line edit's own history: they undo and redo the document's steps.
    if (event->type() == QEvent::ShortcutOverride && HistoryKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

std::optional<bool> ValueBox::HistoryKey(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Undo))
        return false;
    if (key.matches(QKeySequence::Redo) || (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier))
        return true;
    return std::nullopt;
}

void ValueBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit left();
}

void ValueBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit gotFocus();
}

void ValueBox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        emit escapePressed();
        event->accept();
        return;
    }
    if (const std::optional<bool> redo = HistoryKey(*event)) {
        emit historyRequested(*redo);
        event->accept();
        return;
    }
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const int key = event->key();
    if (plain && key == Qt::Key_F1) {
        emit helpRequested();
        event->accept();
        return;
    }
    if ((plain && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) ||
        (control && (key == Qt::Key_Home || key == Qt::Key_End))) {
        bool handled = false;
        emit navigationKey(key, handled);
        if (handled) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ValueBox::SetUnusual(const QString& note)
{
    if (note == unusualNote_)
        return;
    unusualNote_ = note;
    setToolTip(note);
    update();
}

void ValueBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (unusualNote_.isEmpty())
        return;
    // A small orange corner at the top right, clear of the centred text.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(FromColorref(colours::UnusualMark)));
    const qreal side = std::max<qreal>(6, height() / 3.0);
    const QPointF corner(width() - 1, 1);
    painter.drawPolygon(QPolygonF({corner, corner - QPointF(side, 0), corner + QPointF(0, side)}));
}

bool ValueBox::focusNextPrevChild(bool next)
{
    if (!tabbing_)
        return QLineEdit::focusNextPrevChild(next);
    bool handled = false;
    emit navigationKey(next ? Qt::Key_Tab : Qt::Key_Backtab, handled);
    return handled || QLineEdit::focusNextPrevChild(next);
}

void DesignButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ValueBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The box's own menu, not the line edit's: that one has an undo and redo
    // of single keys, a history the document does not know. The page puts the
    // document's undo and redo at its top.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this, menu](const QString& text, QKeySequence::StandardKey keys, bool enabled, auto slot,
                                  const char* name) {
        const QKeySequence sequence(keys);
        QAction* action = menu->addAction(text, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(sequence);  // shown in the menu; the box itself takes the keys
        action->setEnabled(enabled);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    add(tr("Вы&резать"), QKeySequence::Cut, editable && selected, &QLineEdit::cut, "cut");
    add(tr("&Копировать"), QKeySequence::Copy, selected, &QLineEdit::copy, "copy");
    add(tr("Вст&авить"), QKeySequence::Paste, editable && clipboard != nullptr && clipboard->hasText(),
        &QLineEdit::paste, "paste");
    add(tr("&Удалить"), QKeySequence::Delete, editable && selected, &QLineEdit::del, "delete");
    menu->addSeparator();
    add(tr("Выделить &всё"), QKeySequence::SelectAll, !text().isEmpty(), &QLineEdit::selectAll,
        "selectAll");
    emit contextMenuAboutToShow(menu);
    menu->popup(event->globalPos());
}

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    connect(this, &QAbstractButton::pressed, this, [this] { checkedAtPress_ = isChecked(); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (checkedAtPress_)
            emit clickedWhileChecked();
    });
}

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);  // a path, whatever characters it holds
}

void StatusLine::SetPath(const QString& path)
{
    path_ = path;
    Relayout();
}

void StatusLine::SetNote(const QString& note)
{
    note_ = note;
    Relayout();
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Relayout();
}

void StatusLine::Relayout()
{
    const QString separator = path_.isEmpty() || note_.isEmpty() ? QString() : QStringLiteral(" — ");
    const QString whole = path_ + separator + note_;
    const QFontMetrics metrics = fontMetrics();
    const int available = contentsRect().width() - 2 * margin() - 4;
    setToolTip(metrics.horizontalAdvance(whole) > available ? whole : QString());
    if (metrics.horizontalAdvance(whole) <= available) {
        setText(whole);
        return;
    }
    // The note says what matters now; the path gives way first, in its middle,
    // where its folders are least telling, down to its "…" (the tooltip has it).
    const QString tail = separator + note_;
    const int forPath = available - metrics.horizontalAdvance(tail);
    if (forPath >= metrics.horizontalAdvance(QStringLiteral("…")) || note_.isEmpty()) {
        setText(metrics.elidedText(path_, Qt::ElideMiddle, std::max(forPath, 0)) + tail);
        return;
    }
    setText(metrics.elidedText(note_, Qt::ElideRight, available));
}

void OptionButton::nextCheckState()
{
    if (!isChecked() && mayCheck && !mayCheck())
        return;
    QRadioButton::nextCheckState();
}

void DesignButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(Qt::black, 2, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

void GrooveStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->fillRect(subControlRect(control, bar, SC_ScrollBarGroove, widget), bar->palette.color(QPalette::Window));
    QStyleOptionSlider withoutGroove(*bar);
    withoutGroove.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &withoutGroove, painter, widget);
}

Shape::Shape(QWidget* parent, std::optional<std::uint32_t> fill, std::optional<std::uint32_t> border)
    : QWidget(parent), fill_(fill), border_(border)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fill_)
        painter.fillRect(rect(), QColor(FromColorref(*fill_)));
    if (border_) {
        painter.setPen(QColor(FromColorref(*border_)));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PaintButton(QPushButton& button, std::uint32_t back)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(FromColorref(back)));
    palette.setColor(QPalette::ButtonText, QColor(FromColorref(colours::Black)));
    // A disabled button must look disabled, not merely ignore its clicks.
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(FromColorref(colours::DisabledButton)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(FromColorref(colours::DisabledText)));
    button.setPalette(palette);
}

QLabel* DesignHeader(QWidget* panel, const char* name, const QString& caption, int widthTwips)
{
    auto* header = Placed(new QLabel(caption, panel), name, TwipsRect(0, 0, widthTwips, design::HeaderHeight));
    header->setFont(VerdanaBold());
    SetBackAndText(*header, colours::Header, colours::HeaderText);
    return header;
}

} // namespace common
} // namespace tavo::ui
