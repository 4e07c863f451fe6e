/*
 * Maps each control of the main form to its Look by the control's address. LookOf checks every key
 * panel first, then the counter rows, then named members of the form in turn. It builds each
 * answer from WindowLook through Text and then changes the size, alignment, border, families,
 * weight or colour. A control matched nowhere falls back to a sunken, centred look if it is static
 * text, and to the window look otherwise. The colour functions give fixed RGB values, except that
 * ColourOf gives an invalid colour for the button face.
 */
#include "app/qt/Look.hpp"

#include <array>

namespace tessara::qt {

namespace {

// Substitutes for the fonts the design names, metric-compatible ones first.
QStringList SansSerif() {
  return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
          QStringLiteral("DejaVu Sans")};
}
QStringList Narrow() {
  return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
          QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
}
QStringList Serif() {
  return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
          QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")};
}

// Starts from the window look, so every field not set here keeps the sans-serif families, normal
// weight and invalid text colour.
Look Text(int pixelSize, Qt::Alignment alignment, Border frame) {
  Look look = WindowLook();
  look.pixelSize = pixelSize;
  look.alignment = alignment;
  look.frame = frame;
  return look;
}

constexpr Qt::Alignment Centred = Qt::AlignCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

QFont Look::Font() const {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

Look WindowLook() {
  Look look;
  look.families = SansSerif();
  look.pixelSize = 11;
  return look;
}

Look LookOf(const form::MainForm& form, const form::Control& control) {
  const form::Control* c = &control;
  // The first key panel that owns the control decides its look, before any form-wide member is
  // compared.
  for (const auto& key : form.keyPanels) {
    if (c == key.digitBox) {
      Look look = Text(27, Centred, Border::Sunken);
      look.bold = true;
      look.text = DigitColour();
      return look;
    }
    if (c == key.capsOnBox || c == key.capsOffBox || c == key.capsOnLengthBox ||
        c == key.capsOffLengthBox) {
      return Text(15, Centred, Border::Sunken);
    }
    if (c == key.frame) {
      return Text(11, Centred, Border::Raised);
    }
  }
  // The counters: captions on the left, values on the right. The first caption, 12 pixels
  // high in the design, is as high as the others so that it fits its box.
  const std::array<std::pair<const form::Control*, const form::Control*>, 4> counters{{
      {&form.allCharsCaption, &form.allCharsValue},
      {&form.englishCharsCaption, &form.englishCharsValue},
      {&form.russianCharsCaption, &form.russianCharsValue},
      {&form.keys01CharsCaption, &form.keys01CharsValue},
  }};
  // Indexed by row, in step with counters: the all-chars value in row 0 is 13 pixels, and
  // englishCharsValue in row 1 gets 15.
  const std::array<int, 4> valueSizes{13, 15, 15, 15};
  for (std::size_t row = 0; row < counters.size(); ++row) {
    if (c == counters[row].first) {
      return Text(11, Left, Border::Sunken);
    }
    if (c == counters[row].second) {
      return Text(valueSizes[row], Centred, Border::Sunken);
    }
  }
  if (c == &form.titleLine) {
    return Text(11, Centred, Border::None);
  }
  if (c == &form.creditLine) {
    Look look = Text(11, Centred, Border::None);
    look.text = QColor(255, 0, 0);
    return look;
  }
  if (c ==
      &form.creditLabel) {  // a label: the view shrinks it when the caption is wider than its box
    Look look = Text(15, Left, Border::None);
    look.families = Serif();
    return look;
  }
  if (c == &form.capsOnRowLabel || c == &form.capsOffRowLabel) {
    return Text(12, Left, Border::None);
  }
  if (c == &form.countersPanel) {
    return Text(11, Centred, Border::Raised);
  }
  if (c == &form.keySelectorFrame) {
    return Text(11, Centred, Border::Single);
  }
  if (c == &form.keyNumber) {
    Look look = Text(48, Centred, Border::None);
    look.families = Narrow();
    look.bold = true;
    return look;
  }
  if (c == &form.insertFrame) {
    return Text(11, Centred, Border::Single);
  }
  if (c == &form.charPreview) {
    return Text(16, Centred, Border::Single);
  }
  if (c == &form.capsOnEdit || c == &form.capsOffEdit) {
    return Text(13, Left, Border::None);
  }
  if (c == &form.charCodeEdit) {
    return Text(12, Left, Border::None);
  }
  // Reached only by controls that none of the comparisons above matched.
  if (control.Kind() == form::ControlKind::StaticText) {
    return Text(11, Centred, Border::Sunken);
  }
  return WindowLook();
}

QColor ColourOf(form::Colour colour) {
  switch (colour) {
    case form::Colour::Green:
      return {0, 128, 0};
    case form::Colour::ButtonFace:
      break;
  }
  // ButtonFace breaks out to an invalid QColor, which callers read as "keep the parent's or the
  // palette's colour".
  return {};
}

QColor DigitColour() {
  return {0, 0, 128};
}

QColor AlertColour() {
  return {200, 0, 0};
}

QColor MarkColour() {
  return {213, 94, 0};
}

}  // namespace tessara::qt
