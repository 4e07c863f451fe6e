/*
 * Builds the Qt widgets of the main window from the form's controls and keeps them in step with
 * the form. Build creates one widget per control in the form's order and records the map in both
 * directions. A View pairs each widget with a refresh function that copies the control's caption,
 * state or text into it. Every user input goes through User, which activates the form, runs the
 * form's handler and then calls Sync unless the form's afterEvent callback already did. Sync
 * applies the enabled state, place, visibility, refresh and tooltip to each view with its signals
 * blocked, so refreshing is not echoed back as input.
 */
#include "app/qt/MainWindow.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>

#include "app/form/FileKinds.hpp"
#include "app/form/MessageCatalogue.hpp"
#include "app/form/Texts.hpp"
#include "app/qt/Look.hpp"
#include "app/qt/Text.hpp"
#include "app/qt/Translations.hpp"
#include "app/qt/Widgets.hpp"

namespace tessara::qt {

namespace {

using form::ControlKind;

// Only a title, system menu, minimise and close button: CustomizeWindowHint without a maximise
// hint leaves no maximise button, which suits the fixed size set in the constructor.
constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

QRect RectOf(const form::Bounds& b) {
  return {b.left, b.top, b.width, b.height};
}

// None returns before the line width is set; every other border gets a one-pixel line.
void SetBorder(QFrame* frame, Border border) {
  switch (border) {
    case Border::None:
      frame->setFrameStyle(QFrame::NoFrame);
      return;
    case Border::Sunken:
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case Border::Raised:
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case Border::Single:
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      break;
  }
  frame->setLineWidth(1);
}

// The font is always set. The colour is set only when the look has a valid one, and then for
// window text, text and button text, so labels, edits and buttons all take it.
void SetLook(QWidget* widget, const Look& look) {
  widget->setFont(look.Font());
  if (look.text.isValid()) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::Text, look.text);
    palette.setColor(QPalette::ButtonText, look.text);
    widget->setPalette(palette);
  }
}

// A background that the form changes at run time. Button face is the parent's own colour,
// which a widget that does not fill its background shows through.
void SetBackground(QWidget* widget, form::Colour colour) {
  // Example: Green is valid, so fill is true, and nothing changes if the widget already fills with
  // green. ButtonFace is invalid: a widget that never filled is left alone, and one that did gets
  // its parent's colour with filling turned off. This needs a parent widget.
  QColor wanted = ColourOf(colour);
  const bool fill = wanted.isValid();
  if (!fill) {
    if (!widget->autoFillBackground()) {
      return;
    }
    wanted = widget->parentWidget()->palette().color(QPalette::Window);
  } else if (widget->autoFillBackground() && widget->palette().color(QPalette::Window) == wanted) {
    return;
  }
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, wanted);
  widget->setPalette(palette);
  widget->setAutoFillBackground(fill);
}

// Compared first, so each Sync leaves an unchanged label alone.
void SetText(QLabel* label, const QString& text) {
  if (label->text() != text) {
    label->setText(text);
  }
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  if (widget->palette().color(QPalette::WindowText) != colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
  }
}

// The sign of a marked label: a dot in its top right corner, so that the mark does not rest on
// the colour alone. Made when the label is first marked.
void ShowMarkSign(QLabel* label, bool marked) {
  // Looked up by object name among direct children, so at most one dot is made per label, and a
  // label never marked gets none.
  auto* sign = label->findChild<MarkDot*>(QStringLiteral("MarkSign"), Qt::FindDirectChildrenOnly);
  if (sign == nullptr) {
    if (!marked) {
      return;
    }
    constexpr int Size = 11;
    sign = new MarkDot(label, MarkColour());
    sign->setObjectName(QStringLiteral("MarkSign"));
    // Placed from the label's width when the label is first marked, one pixel in from the top
    // right: for a 100-pixel label the 11-pixel dot spans x 88 to 98.
    sign->setGeometry(label->width() - Size - 1, 1, Size, Size);
  }
  sign->setVisible(marked);
}

// A label too narrow for its text.
bool Clipped(const QLabel* label) {
  // Measured with the label's own font against its contents rect, which leaves out the frame. An
  // empty label is never clipped.
  return !label->text().isEmpty() && QFontMetrics(label->font()).horizontalAdvance(label->text()) >
                                         label->contentsRect().width();
}

QString ObjectName(const form::Control& control) {
  return QString::fromStdString(control.Name());
}

}  // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr, WindowFlags),
      dialogs_(this, &settings_),
      form_(dialogs_),
      recent_(settings_.RecentFiles()) {
  // After each form event the widgets are refreshed, and this sets synced_, so User skips its own
  // Sync.
  form_.afterEvent = [this] { Sync(); };
  form_.onFileOpened = [this](const std::filesystem::path& file) { FileOpened(file); };
  // Build must come before SetTabOrder and BuildMenu, because both use the widgets it makes.
  Build();
  SetTabOrder();
  BuildMenu();
  // The window is as large as the designed area and the menu bar above it, no larger.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Applied now, so the window takes its fixed size before it is first shown.
  layout()->activate();
  setAcceptDrops(true);
  // The first Sync fills every caption and text, which Create leaves to the refresh functions.
  Sync();
  NameForScreenReaders();
}

MainWindow::~MainWindow() {
  // Cleared so the form no longer calls back into this window once it is being destroyed.
  form_.afterEvent = nullptr;
  form_.onFileOpened = nullptr;
}

// Returns nullptr for a control that has no widget.
QWidget* MainWindow::WidgetOf(const form::Control& control) const {
  const auto found = widgets_.find(&control);
  return found == widgets_.end() ? nullptr : found->second;
}

void MainWindow::Build() {
  // Relies on the form listing each parent before its children: the parent's widget must already
  // be in widgets_, or WidgetOf gives null and the child is made without a parent.
  for (const auto& owned : form_.Controls()) {
    form::Control& control = *owned;
    QWidget* parent = control.Parent() != nullptr ? WidgetOf(*control.Parent()) : nullptr;
    View view = Create(control, parent);
    view.widget->setObjectName(ObjectName(control));
    widgets_[&control] = view.widget;
    // controls_ maps a widget back to its control for the event filter; Create adds the radio
    // buttons and the combo line edits to it as well.
    controls_[view.widget] = &control;
    views_.emplace_back(&control, std::move(view));
  }
}

MainWindow::View MainWindow::Create(form::Control& control, QWidget* parent) {
  const Look look = LookOf(form_, control);
  switch (control.Kind()) {
    case ControlKind::Panel: {
      if (parent == nullptr) {  // the window: its designed area below the menu bar
        const form::Bounds& place = control.Place();
        clientArea_ = new QWidget(this);
        clientArea_->setFont(look.Font());
        clientArea_->setFixedSize(place.width, place.height);
        setCentralWidget(clientArea_);
        // The window's refresh only sets the title from the panel's caption.
        return {clientArea_, [this, &control] { setWindowTitle(FromCore(control.Caption())); }};
      }
      auto* frame = new QFrame(parent);
      SetBorder(frame, look.frame);
      SetLook(frame, look);
      // Only panels that are ClickablePanels get the pointer cursor and the click watcher.
      if (auto* tile = dynamic_cast<form::ClickablePanel*>(&control)) {
        // A click anywhere on a key tile picks the key.
        frame->setCursor(Qt::PointingHandCursor);
        // The click goes through User like any other input, so the form is activated and the
        // window synced afterwards.
        new ClickWatcher(frame, [this, tile] { User([tile] { tile->UserClick(); }); });
      }
      if (&control == &form_.keySelectorFrame) {
        // The key selector takes the focus and answers Up, Down and the digits; its frame
        // shows the focus.
        frame->setFocusPolicy(Qt::StrongFocus);
        // The window's eventFilter then sees this frame's key presses and its focus changes.
        frame->installEventFilter(this);
      }
      return {frame, {}};
    }
    case ControlKind::StaticText:
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(look.alignment);
      label->setIndent(0);
      SetBorder(label, look.frame);
      SetLook(label, look);
      // Only a Label has its caption fitted to its box by FitCaption; static texts keep their
      // font.
      const bool fixedCaption = control.Kind() == ControlKind::Label;
      // The text colour the look left in the palette, taken once and restored whenever the control
      // is neither alert nor marked.
      const QColor normal = label->palette().color(QPalette::WindowText);
      if (control.DataCaption()) {
        label->installEventFilter(this);  // a text too long for the box shows in its tooltip
      }
      const auto focusOrder = form_.FocusOrder();
      // A label in the form's focus order becomes reachable with Tab and selectable by keyboard.
      if (std::find(focusOrder.begin(), focusOrder.end(), &control) != focusOrder.end()) {
        // A figure the keyboard reaches, to be read out or copied.
        label->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::TabFocus);
      }
      return {label, [label, fixedCaption, normal, &control] {
                SetText(label, CaptionOf(control));
                if (fixedCaption) {
                  FitCaption(label);
                }
                SetBackground(label, control.Background());
                // A free figure below zero is shown in red, a key a patch would change in the
                // mark's colour and with its sign.
                SetTextColour(label, control.Alert()    ? AlertColour()
                                     : control.Marked() ? MarkColour()
                                                        : normal);
                ShowMarkSign(label, control.Marked());
              }};
    }
    case ControlKind::CheckBox: {
      auto& box = static_cast<form::CheckBox&>(control);
      auto* check = new QCheckBox(parent);
      SetLook(check, look);
      // Filtered so that Enter on the box can reach the form's Enter button.
      check->installEventFilter(this);
      QObject::connect(check, &QCheckBox::clicked, this,
                       [this, &box] { User([&box] { box.UserClick(); }); });
      return {check, [check, &box] {
                check->setText(CaptionOf(box));
                check->setChecked(box.Checked());
              }};
    }
    case ControlKind::RadioGroup: {
      auto& radioGroup = static_cast<form::RadioGroup&>(control);
      auto* group = new GroupFrame(parent);
      SetLook(group, look);
      // The items lie in one column below the caption, on the left.
      const int count = static_cast<int>(radioGroup.Items().size());
      const int top = 13;
      // Example: a group 60 pixels high with 3 items gets rows of (60 - 13 - 2) / 3 = 15 pixels at
      // tops 13, 28 and 43. A group with no items gets a row of 0 and no buttons.
      const int row = count > 0 ? (control.Place().height - top - 2) / count : 0;
      // Shared so that the refresh function, copied into the View, keeps the list of buttons.
      auto radios = std::make_shared<std::vector<QRadioButton*>>();
      for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(group);
        radio->setObjectName(ObjectName(control) + QStringLiteral("_") + QString::number(i));
        radio->setGeometry(8, top + row * i, 95, row);
        radio->installEventFilter(this);
        // Each radio button maps to its group's control, so Enter on any of them finds the group.
        controls_[radio] = &control;
        QObject::connect(radio, &QRadioButton::clicked, this, [this, &radioGroup, i] {
          User([&radioGroup, i] { radioGroup.UserSelect(i); });
        });
        radios->push_back(radio);
      }
      return {group, [group, radios, &radioGroup] {
                group->setTitle(CaptionOf(radioGroup));
                const int selected = radioGroup.ItemIndex();
                for (std::size_t i = 0; i < radios->size(); ++i) {
                  QRadioButton* radio = (*radios)[i];
                  const QSignalBlocker blocker(radio);
                  radio->setText(WindowTextOf(radioGroup.Items()[i]));
                  // Exclusivity is off while a button is checked or unchecked, because Qt will not
                  // uncheck the checked button of an exclusive group; an index that matches no
                  // button can then leave all of them unchecked.
                  radio->setAutoExclusive(false);
                  radio->setChecked(static_cast<int>(i) == selected);
                  radio->setAutoExclusive(true);
                }
              }};
    }
    case ControlKind::GroupBox: {
      auto* group = new GroupFrame(parent);
      SetLook(group, look);
      return {group, [group, &control] { group->setTitle(CaptionOf(control)); }};
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<form::Edit&>(control);
      auto* line = new QLineEdit(parent);
      SetLook(line, look);
      // Text that ToCore cannot convert is never passed to the form, and the Sync that User then
      // runs puts the form's text back into the line.
      line->setValidator(new Win1251Validator(line));
      line->setAcceptDrops(false);  // a file dropped there opens, as anywhere on the window
      line->installEventFilter(this);
      // An edit without a tab stop takes focus only by a click.
      if (!edit.TabStop()) {
        line->setFocusPolicy(Qt::ClickFocus);
      }
      QObject::connect(line, &QLineEdit::textEdited, this, [this, &edit](const QString& text) {
        User([&edit, &text] {
          if (auto bytes = ToCore(text)) {
            edit.UserType(std::move(*bytes));
          }
        });
      });
      // Clicks are reported to the form as well as typing.
      new ClickWatcher(line, [this, &edit] { User([&edit] { edit.UserClick(); }); });
      return {line, [line, &edit] {
                // A box the user cannot type into shows a window text (the Caps Lock
                // placeholder) or figures; one that can be typed into shows the key's text.
                const QString text =
                    edit.Enabled() ? FromCore(edit.Text()) : WindowTextOf(edit.Text());
                if (line->text() != text) {
                  // The caret stays where it was, or at the end of a text that grew.
                  const bool grew = text.startsWith(line->text());
                  const int caret = line->cursorPosition();
                  line->setText(text);
                  line->setCursorPosition(grew ? static_cast<int>(text.size())
                                               : std::min(caret, static_cast<int>(text.size())));
                }
              }};
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<form::ComboBox&>(control);
      auto* box = new QComboBox(parent);
      SetLook(box, look);
      // Editable, with no insertion and no completer: typed text stays in the edit field and
      // reaches the form through textEdited, and is never added as an item.
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setCompleter(nullptr);
      box->setValidator(new Win1251Validator(box));
      for (const std::string& item : combo.Items()) {
        box->addItem(FromCore(item));
      }
      box->setCurrentIndex(-1);  // adding the first item chose it
      box->lineEdit()->setAcceptDrops(false);
      box->lineEdit()->installEventFilter(this);
      // The line edit gets the key presses and the filter, so it too maps to the combo control.
      controls_[box->lineEdit()] = &control;
      QObject::connect(box, &QComboBox::activated, this, [this, &combo](int index) {
        User([&combo, index] { combo.UserPick(index); });
      });
      QObject::connect(box->lineEdit(), &QLineEdit::textEdited, this,
                       [this, &combo](const QString& text) {
                         User([&combo, &text] {
                           if (auto bytes = ToCore(text)) {
                             combo.UserType(std::move(*bytes));
                           }
                         });
                       });
      return {box, [box, &combo] {
                const QSignalBlocker blocker(box->lineEdit());
                const int index = combo.ItemIndex();
                // A negative index leaves the box's current item as it is; only the edit text
                // below follows the form then.
                if (index >= 0 && box->currentIndex() != index) {
                  box->setCurrentIndex(index);
                }
                // An item is the phone's own text; the field without one shows a window text
                // (the build list's "Тип прошивки") or what the user typed.
                const QString text =
                    index >= 0 ? FromCore(combo.Text()) : WindowTextOf(combo.Text());
                if (box->currentText() != text) {
                  box->setEditText(text);
                }
              }};
    }
    case ControlKind::Button: {
      auto& button = static_cast<form::Button&>(control);
      auto* push = new QPushButton(parent);
      SetLook(push, look);
      push->setAutoDefault(false);
      // Filtered so that Enter on the button goes through KeyPressed to the form's Enter button.
      push->installEventFilter(this);
      QObject::connect(push, &QPushButton::clicked, this,
                       [this, &button] { User([&button] { button.UserClick(); }); });
      return {push, [push, &button] { push->setText(CaptionOf(button)); }};
    }
    case ControlKind::UpDown: {
      auto& upDown = static_cast<form::UpDown&>(control);
      auto* spinner = new UpDownWidget(parent);
      spinner->onClick = [this, &upDown](form::Direction direction) {
        User([&upDown, direction] { upDown.UserClick(direction); });
      };
      // No refresh: only Common's enabled state, place and visibility apply to the spinner.
      return {spinner, {}};
    }
    case ControlKind::PageControl: {
      auto& pages = static_cast<form::PageControl&>(control);
      auto* tabs = new QTabWidget(parent);
      SetLook(tabs, look);
      // Fires for tabs the user picks. The refresh sets the index under Sync's signal blocker, so
      // it does not come back here.
      QObject::connect(tabs, &QTabWidget::currentChanged, this, [this, &pages](int index) {
        User([&pages, index] { pages.UserSelectTab(index); });
      });
      return {tabs, [tabs, &pages] {
                if (tabs->currentIndex() != pages.TabIndex()) {
                  tabs->setCurrentIndex(pages.TabIndex());
                }
              }};
    }
    case ControlKind::TabSheet: {
      // Relies on a tab sheet's parent being the page control's QTabWidget; addTab gives the page
      // its parent.
      auto* tabs = static_cast<QTabWidget*>(parent);
      auto* page = new QWidget;
      const QSignalBlocker blocker(tabs);  // the first page added becomes the current one
      tabs->addTab(page, CaptionOf(control));
      return {page, [tabs, page, &control] {
                tabs->setTabText(tabs->indexOf(page), CaptionOf(control));
              }};
    }
  }
  // Reached only for a kind not handled above: a plain widget with no refresh.
  return {new QWidget(parent), {}};
}

void MainWindow::SetTabOrder() {
  std::vector<QWidget*> chain;
  // Follows the form's focus order. A radio group adds its buttons instead of its frame, in the
  // order they were created.
  for (const form::Control* control : form_.FocusOrder()) {
    QWidget* widget = WidgetOf(*control);
    if (control->Kind() == ControlKind::RadioGroup) {
      for (QRadioButton* radio : widget->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        chain.push_back(radio);
      }
    } else {
      chain.push_back(widget);
    }
  }
  // Chained in pairs: widgets A, B and C give A→B and B→C.
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(chain[i - 1], chain[i]);
  }
}

void MainWindow::Common(const form::Control& control, QWidget* widget) const {
  widget->setEnabled(control.Enabled());
  // The client area's size is fixed in Create, and a tab sheet's place and visibility belong to
  // its tab widget, so both take only the enabled state.
  if (widget == clientArea_ || control.Kind() == ControlKind::TabSheet) {
    return;
  }
  const QRect place = RectOf(control.Place());
  if (widget->geometry() != place) {
    widget->setGeometry(place);
  }
  // isHidden equal to Visible means the two disagree, for example hidden while the control is
  // visible; only then is visibility changed.
  if (widget->isHidden() == control.Visible()) {
    widget->setVisible(control.Visible());
  }
}

QString MainWindow::TipOf(const form::Control& control) const {
  // In order of priority: why the control is disabled, then its shown hint, then the changed-key
  // hint for a marked control, otherwise no tip.
  if (!control.Enabled()) {
    const std::string why = form::ReasonText(control.WhyDisabled(), MessageTranslation());
    // An empty reason text falls through to the hint.
    if (!why.empty()) {
      return QString::fromStdString(why);
    }
  }
  if (control.HintShown()) {
    return WindowTextOf(control.Hint());
  }
  if (control.Marked()) {
    return WindowText(form::text::ChangedKeyHint);
  }
  return {};
}

void MainWindow::Sync() {
  // Set before any refresh, so User can tell that a Sync already ran during its action.
  synced_ = true;
  for (const auto& [control, view] : views_) {
    // Blocked so that setting a widget's state is not reported back as user input; radio and combo
    // line edits are blocked in their own refresh functions.
    const QSignalBlocker blocker(view.widget);
    Common(*control, view.widget);
    if (view.refresh) {
      view.refresh();
    }
    const QString tip = TipOf(*control);
    if (view.widget->toolTip() != tip) {
      view.widget->setToolTip(tip);
    }
  }
  SyncMenu();
}

void MainWindow::NameForScreenReaders() {
  for (const auto& [control, view] : views_) {
    view.widget->setAccessibleName(AccessibleNameOf(*control));
    view.widget->setAccessibleDescription(WindowTextOf(control->Hint()));
  }
}

void MainWindow::User(const std::function<void()>& action) {
  // Activation comes first so the form handles the input as the active window. If afterEvent syncs
  // during the action, the second Sync is skipped.
  form_.Activate();
  synced_ = false;
  action();
  if (!synced_) {
    Sync();
  }
}

void MainWindow::OpenLater(const std::filesystem::path& file) {
  // Deferred to the event loop; the path is copied into the lambda, so it outlives the caller's.
  QTimer::singleShot(0, this, [this, file] { User([this, &file] { form_.UserOpenFile(file); }); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  form_.Activate();
  // The form decides; ignoring the event keeps the window open.
  if (form_.MayClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    form_.Activate();
  }
  return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event) {
  // The menu, every text and tooltip, and the accessible names are redone, in that order.
  if (event->type() == QEvent::LanguageChange) {
    RetranslateMenu();
    Sync();
    NameForScreenReaders();
  }
  QMainWindow::changeEvent(event);
}

std::optional<std::filesystem::path> MainWindow::DroppedFile(const QMimeData* mime) const {
  // Accepts exactly one local file of a kind the form knows. Several files, remote URLs or other
  // kinds are refused, in drag enter, drag move and drop alike.
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 ||
      !mime->urls().constFirst().isLocalFile()) {
    return std::nullopt;
  }
  std::filesystem::path file = ToPath(mime->urls().constFirst().toLocalFile());
  if (form::KindOfFile(file) == form::FileKind::Other) {
    return std::nullopt;
  }
  return file;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const auto file = DroppedFile(event->mimeData());
  if (!file) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Opened once the drop is over: the source of the drag does not wait for the messages.
  OpenLater(*file);
}

const form::Control* MainWindow::ControlOf(QObject* widget) const {
  const auto found = controls_.find(widget);
  return found == controls_.end() ? nullptr : found->second;
}

bool MainWindow::KeyPressed(QObject* watched, QKeyEvent* key) {
  const form::Control* control = ControlOf(watched);
  if (control == nullptr) {
    return false;
  }
  // The keypad modifier is dropped, so keypad digits and the keypad Enter count as plain keys.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (control == &form_.keySelectorFrame && modifiers == Qt::NoModifier) {
    form::UpDown& spinner = form_.keySpinner;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      const auto direction = key->key() == Qt::Key_Up ? form::Direction::Up : form::Direction::Down;
      User([&spinner, direction] { spinner.UserClick(direction); });
      return true;
    }
    if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
      // Example: Qt::Key_7 minus Qt::Key_0 gives 7, since Qt's digit keys are consecutive.
      const int digit = key->key() - Qt::Key_0;
      User([&spinner, digit] { spinner.UserPick(digit); });
      return true;
    }
  }
  // Enter without modifiers clicks the form's Enter button for this control, if it has one.
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      modifiers == Qt::NoModifier) {
    if (form::Button* button = form_.EnterButton(*control)) {
      User([button] { button->UserClick(); });
      return true;
    }
  }
  // An unhandled key, or a widget with no control, lets the widget handle the key as usual.
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (KeyPressed(watched, static_cast<QKeyEvent*>(event))) {
        return true;
      }
      break;
    case QEvent::ToolTip: {
      // A key's text wider than its box, whole, where the box has no tooltip of its own; it is
      // measured only when asked for.
      auto* label = qobject_cast<QLabel*>(watched);
      // Only a label without a tooltip of its own gets its clipped text, so a tip from TipOf
      // always wins.
      if (label != nullptr && label->toolTip().isEmpty() && Clipped(label)) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), label->text(), label);
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (watched == WidgetOf(form_.keySelectorFrame)) {
        auto* frame = static_cast<QFrame*>(watched);
        // The selector's frame shows focus in the palette's highlight colour and goes back to the
        // client area's text colour when focus leaves.
        SetTextColour(frame, event->type() == QEvent::FocusIn
                                 ? frame->palette().color(QPalette::Highlight)
                                 : clientArea_->palette().color(QPalette::WindowText));
      }
      break;
    default:
      break;
  }
  // Events not consumed above go on to their widget.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tessara::qt
