#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <Qt>

#include "app/form/Controls.hpp"
#include "app/form/MainForm.hpp"

// How each control of the window looks: font, text colour, alignment and border. The
// window's design names Windows fonts; each comes with installed substitutes of the same
// kind, and the pixel sizes are chosen so that the Cyrillic captions fit their boxes.
namespace tessara::qt {

enum class Border {
  None,
  Sunken,  // a lowered bevel, as static texts have
  Raised,  // a raised bevel, as panels have
  Single,  // a plain one-pixel line
};

struct Look {
  QStringList families;  // the first one installed is used
  int pixelSize = 11;
  bool bold = false;
  QColor text;  // invalid for the palette's own colour
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  Border frame = Border::None;

  [[nodiscard]] QFont Font() const;
};

// The window's own look, which every control without a look of its own takes.
[[nodiscard]] Look WindowLook();

[[nodiscard]] Look LookOf(const form::MainForm& form, const form::Control& control);

// The digit box's green, and the navy of its digit.
[[nodiscard]] QColor ColourOf(form::Colour colour);
[[nodiscard]] QColor DigitColour();
// The red of a value shown as a warning.
[[nodiscard]] QColor AlertColour();
// The colour of a key that a patch would change: a vermilion that colour-blind eyes tell from
// the navy digits and the green of the selected key, shown with a sign as well.
[[nodiscard]] QColor MarkColour();

}  // namespace tessara::qt
