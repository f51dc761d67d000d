#include "design_widgets.h"

#include "window_design.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace tavo::ui {

// Adapts Qt's widgets to the window by overriding single event handlers and handing what they
// don't treat to the base class. In a value box, Tab passes through event(), which raises a flag
// so that focusNextPrevChild can tell the user's key from a focus change by Qt; the other
// navigation keys go through keyPressEvent. Both offer the key by the navigationKey signal and
// read the answer from its reference argument at once, so a slot must be connected directly. The
// status line rebuilds its text from path and note whenever either of them or its size changes.
// The rest paint decorations, buttons and scroll bars in the design's colours.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press even if the pointer has left it, so
    // the position decides whether this was a click.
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

void ValueBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The same two reasons as in focusOutEvent: if the lists differed, gotFocus() and left() would
    // no longer pair up.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit gotFocus();
}

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // The state has to be noted at the press: by the time clicked() arrives, the button may have
    // just been checked by this very click.
    connect(this, &QAbstractButton::pressed, this, [this] { checkedAtPress_ = isChecked(); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (checkedAtPress_)
            emit clickedWhileChecked();
    });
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
        // A rectangle 100 wide has its right line at 99 this way; unadjusted, it would fall at
        // 100, outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tavo::ui
