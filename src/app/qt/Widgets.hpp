#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QToolButton>
#include <QValidator>
#include <QWidget>

#include <functional>

#include "app/form/Controls.hpp"

// Small widgets and helpers the window needs beyond the stock ones.
namespace tessara::qt {

// A vertical spinner: two arrow buttons stacked, the upper one reporting Up and the lower one
// Down. It has no value of its own; holding a button down repeats the click.
class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget(QWidget* parent);
  std::function<void(form::Direction)> onClick;
  [[nodiscard]] QToolButton* Button(form::Direction direction) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// A group box drawn as the window's design has it: an etched frame whose top line runs
// through the middle of the caption, the caption on the left over it, and the box's area
// from its top edge on for its children.
class GroupFrame : public QGroupBox {
 public:
  explicit GroupFrame(QWidget* parent) : QGroupBox(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The sign of a marked key: a dot in `colour` with a white ring, so that it stands out on a
// grey face and on the green of the selected key alike, whatever colours the eye tells apart.
class MarkDot : public QWidget {
 public:
  MarkDot(QWidget* parent, QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// Makes the font of a label with a fixed caption smaller, a pixel at a time, until the
// caption fits the label's width; a caption that fits keeps its size.
void FitCaption(QLabel* label, int smallestPixelSize = 8);

// Accepts a text only when Windows-1251 holds every one of its characters.
class Win1251Validator : public QValidator {
 public:
  explicit Win1251Validator(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& position) const override;
};

// Reports a left-button click released inside the watched widget.
class ClickWatcher : public QObject {
 public:
  ClickWatcher(QWidget* watched, std::function<void()> onClick);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onClick_;
};

}  // namespace tessara::qt
