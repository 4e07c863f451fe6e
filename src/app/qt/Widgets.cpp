/*
 * Provides small Qt widgets and helpers: a two-button spinner that reports directions through a
 * callback, a group box painted with an etched frame, a round mark drawn over a key, a label font
 * shrinker, a validator that allows only code-page text, and an event filter that turns a
 * completed left click into a callback. Each piece stands alone; the widgets work through Qt's
 * resize, paint and event hooks.
 */
#include "app/qt/Widgets.hpp"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <utility>

#include "app/qt/Text.hpp"

namespace tessara::qt {

UpDownWidget::UpDownWidget(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  const auto setUp = [this](QToolButton* button, Qt::ArrowType arrow, form::Direction direction) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Because auto-repeat is on, holding a button emits clicked repeatedly. Each click is
    // forwarded only while onClick is set, so an unset callback ignores clicks.
    QObject::connect(button, &QToolButton::clicked, this, [this, direction] {
      if (onClick) {
        onClick(direction);
      }
    });
  };
  setUp(up_, Qt::UpArrow, form::Direction::Up);
  setUp(down_, Qt::DownArrow, form::Direction::Down);
}

QToolButton* UpDownWidget::Button(form::Direction direction) const {
  return direction == form::Direction::Up ? up_ : down_;
}

void UpDownWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The lower button takes the odd pixel. At height 21, the upper button gets rows 0 to 9 and the
  // lower one gets 11 rows from row 10.
  const int upper = height() / 2;
  up_->setGeometry(0, 0, width(), upper);
  down_->setGeometry(0, upper, width(), height() - upper);
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The frame starts half a text line down, so its top edge runs through the middle of the caption
  // drawn from y 0.
  const int top = metrics.height() / 2;
  qDrawShadeRect(&painter, rect().adjusted(0, top, 0, 0), palette(), true, 1, 0);
  const QString caption = title();
  if (caption.isEmpty()) {
    return;
  }
  // Filling the caption's rectangle with the background erases the frame line under the text
  // before the text is drawn.
  const QRect captionRect(8, 0, metrics.horizontalAdvance(caption), metrics.height());
  painter.fillRect(captionRect, palette().color(backgroundRole()));
  style()->drawItemText(&painter, captionRect, Qt::AlignLeft | Qt::AlignVCenter, palette(),
                        isEnabled(), caption, QPalette::WindowText);
}

MarkDot::MarkDot(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
  // Mouse events pass through the dot to the widget beneath it, so clicks land on the key.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarkDot::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(colour_);
  // Insetting by one pixel keeps the 1.5-pixel ring inside the widget so its edge is not clipped.
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void FitCaption(QLabel* label, int smallestPixelSize) {
  QFont font = label->font();
  const int room = label->contentsRect().width();
  // The loop shrinks one pixel at a time and stops at smallestPixelSize even if the text still
  // overflows. A font sized in points reports a pixel size of -1, so the loop never runs and the
  // label keeps its font.
  while (font.pixelSize() > smallestPixelSize &&
         QFontMetrics(font).horizontalAdvance(label->text()) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  // The font is set only when it changed, which avoids a needless relayout of a label that already
  // fits.
  if (font != label->font()) {
    label->setFont(font);
  }
}

QValidator::State Win1251Validator::validate(QString& input, int& /*position*/) const {
  // Invalid, not Intermediate, makes the line edit reject the keystroke or paste that would add an
  // unencodable character.
  return Representable(input) ? Acceptable : Invalid;
}

ClickWatcher::ClickWatcher(QWidget* watched, std::function<void()> onClick)
    : QObject(watched), onClick_(std::move(onClick)) {
  // The watcher is the watched widget's child, so it is destroyed with that widget and its filter
  // goes with it.
  watched->installEventFilter(this);
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = static_cast<QWidget*>(watched);
    // A release counts only inside the widget, so a press dragged out before release does not call
    // back.
    if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
      onClick_();
    }
  }
  // The base filter returns false, so the event still reaches the widget after the callback.
  return QObject::eventFilter(watched, event);
}

}  // namespace tessara::qt
