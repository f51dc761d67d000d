#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace tavo::ui {

// A label that reports a click of the left button (press and release on it).
// Disabled labels receive no mouse events and so never report one.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A value box of the parameter page. It reports getting the focus when the user
// or the program moves the focus into it; the focus coming back with its window
// (after a message box, or from another program) is no new visit of the box.
class ValueBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueBox(QWidget* parent);

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// An option button of a group. A click on the button that is already checked
// changes nothing, so Qt raises no toggled(); it is a click all the same and is
// reported by clickedWhileChecked() (mouse or space bar).
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& text, QWidget* parent);

signals:
    void clickedWhileChecked();

private:
    bool checkedAtPress_ = false;
};

// A decoration of the window design: a filled bar, or a thin outline whose
// inside is transparent. It never takes the mouse.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, std::optional<std::uint32_t> fill, std::optional<std::uint32_t> border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::uint32_t> fill_;
    std::optional<std::uint32_t> border_;
};

} // namespace tavo::ui
