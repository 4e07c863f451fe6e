#include "app/qt/MainWindow.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>

#include <memory>
#include <string>

#include "app/form/MessageCatalogue.hpp"
#include "app/qt/Look.hpp"
#include "app/qt/Text.hpp"
#include "app/qt/Widgets.hpp"

namespace tessara::qt {

namespace {

using form::ControlKind;

constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

QRect RectOf(const form::Bounds& b) {
  return {b.left, b.top, b.width, b.height};
}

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

void SetText(QLabel* label, const std::string& caption) {
  const QString text = FromCore(caption);
  if (label->text() != text) {
    label->setText(text);
  }
}

QString ObjectName(const form::Control& control) {
  return QString::fromStdString(control.Name());
}

}  // namespace

MainWindow::MainWindow() : QWidget(nullptr, WindowFlags), dialogs_(this), form_(dialogs_) {
  form_.afterEvent = [this] { Sync(); };
  Build();
  SetTabOrder();
  // Undo and redo of the layout; an edit box with the focus undoes its own typing first.
  const auto shortcut = [this](const QKeySequence& keys, void (form::MainForm::*step)()) {
    auto* action = new QShortcut(keys, this);
    QObject::connect(action, &QShortcut::activated, this,
                     [this, step] { User([this, step] { (form_.*step)(); }); });
  };
  shortcut(QKeySequence::Undo, &form::MainForm::Undo);
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &form::MainForm::Redo);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &form::MainForm::Redo);
  Sync();
}

MainWindow::~MainWindow() {
  form_.afterEvent = nullptr;
}

QWidget* MainWindow::WidgetOf(const form::Control& control) const {
  const auto found = widgets_.find(&control);
  return found == widgets_.end() ? nullptr : found->second;
}

void MainWindow::Build() {
  setFont(WindowLook().Font());
  for (const auto& owned : form_.Controls()) {
    form::Control& control = *owned;
    QWidget* parent = control.Parent() != nullptr ? WidgetOf(*control.Parent()) : nullptr;
    View view = Create(control, parent);
    view.widget->setObjectName(ObjectName(control));
    widgets_[&control] = view.widget;
    views_.emplace_back(&control, std::move(view));
  }
}

MainWindow::View MainWindow::Create(form::Control& control, QWidget* parent) {
  const Look look = LookOf(form_, control);
  switch (control.Kind()) {
    case ControlKind::Panel: {
      if (parent == nullptr) {  // the window itself
        const form::Bounds& place = control.Place();
        setFixedSize(place.width, place.height);
        return {this, [this, &control] { setWindowTitle(FromCore(control.Caption())); }};
      }
      auto* frame = new QFrame(parent);
      SetBorder(frame, look.frame);
      SetLook(frame, look);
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
      const bool fixedCaption = control.Kind() == ControlKind::Label;
      const QColor normal = label->palette().color(QPalette::WindowText);
      return {label, [label, fixedCaption, normal, &control] {
                SetText(label, control.Caption());
                if (fixedCaption) {
                  FitCaption(label);
                }
                SetBackground(label, control.Background());
                // A free figure below zero is shown in red.
                const QColor wanted = control.Alert() ? AlertColour() : normal;
                if (label->palette().color(QPalette::WindowText) != wanted) {
                  QPalette palette = label->palette();
                  palette.setColor(QPalette::WindowText, wanted);
                  label->setPalette(palette);
                }
              }};
    }
    case ControlKind::CheckBox: {
      auto& box = static_cast<form::CheckBox&>(control);
      auto* check = new QCheckBox(parent);
      SetLook(check, look);
      QObject::connect(check, &QCheckBox::clicked, this,
                       [this, &box] { User([&box] { box.UserClick(); }); });
      return {check, [check, &box] {
                check->setText(FromCore(box.Caption()));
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
      const int row = count > 0 ? (control.Place().height - top - 2) / count : 0;
      auto radios = std::make_shared<std::vector<QRadioButton*>>();
      for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(group);
        radio->setObjectName(ObjectName(control) + QStringLiteral("_") + QString::number(i));
        radio->setGeometry(8, top + row * i, 95, row);
        QObject::connect(radio, &QRadioButton::clicked, this, [this, &radioGroup, i] {
          User([&radioGroup, i] { radioGroup.UserSelect(i); });
        });
        radios->push_back(radio);
      }
      return {group, [group, radios, &radioGroup] {
                group->setTitle(FromCore(radioGroup.Caption()));
                const int selected = radioGroup.ItemIndex();
                for (std::size_t i = 0; i < radios->size(); ++i) {
                  QRadioButton* radio = (*radios)[i];
                  const QSignalBlocker blocker(radio);
                  radio->setText(FromCore(radioGroup.Items()[i]));
                  radio->setAutoExclusive(false);
                  radio->setChecked(static_cast<int>(i) == selected);
                  radio->setAutoExclusive(true);
                }
              }};
    }
    case ControlKind::GroupBox: {
      auto* group = new GroupFrame(parent);
      SetLook(group, look);
      return {group, [group, &control] { group->setTitle(FromCore(control.Caption())); }};
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<form::Edit&>(control);
      auto* line = new QLineEdit(parent);
      SetLook(line, look);
      line->setValidator(new Win1251Validator(line));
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
      new ClickWatcher(line, [this, &edit] { User([&edit] { edit.UserClick(); }); });
      return {line, [line, &edit] {
                const QString text = FromCore(edit.Text());
                if (line->text() != text) {
                  line->setText(text);
                }
              }};
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<form::ComboBox&>(control);
      auto* box = new QComboBox(parent);
      SetLook(box, look);
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setCompleter(nullptr);
      box->setValidator(new Win1251Validator(box));
      for (const std::string& item : combo.Items()) {
        box->addItem(FromCore(item));
      }
      box->setCurrentIndex(-1);  // adding the first item chose it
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
                if (index >= 0 && box->currentIndex() != index) {
                  box->setCurrentIndex(index);
                }
                const QString text = FromCore(combo.Text());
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
      QObject::connect(push, &QPushButton::clicked, this,
                       [this, &button] { User([&button] { button.UserClick(); }); });
      return {push, [push, &button] { push->setText(FromCore(button.Caption())); }};
    }
    case ControlKind::UpDown: {
      auto& upDown = static_cast<form::UpDown&>(control);
      auto* spinner = new UpDownWidget(parent);
      spinner->onClick = [this, &upDown](form::Direction direction) {
        User([&upDown, direction] { upDown.UserClick(direction); });
      };
      return {spinner, {}};
    }
    case ControlKind::PageControl: {
      auto& pages = static_cast<form::PageControl&>(control);
      auto* tabs = new QTabWidget(parent);
      SetLook(tabs, look);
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
      auto* tabs = static_cast<QTabWidget*>(parent);
      auto* page = new QWidget;
      const QSignalBlocker blocker(tabs);  // the first page added becomes the current one
      tabs->addTab(page, FromCore(control.Caption()));
      return {page, [tabs, page, &control] {
                tabs->setTabText(tabs->indexOf(page), FromCore(control.Caption()));
              }};
    }
  }
  return {new QWidget(parent), {}};
}

void MainWindow::SetTabOrder() {
  std::vector<QWidget*> chain;
  for (const auto& [control, view] : views_) {
    if (view.widget == this) {
      continue;
    }
    if ((view.widget->focusPolicy() & Qt::TabFocus) != 0) {
      chain.push_back(view.widget);
    } else if (control->Kind() == ControlKind::RadioGroup) {
      for (QRadioButton* radio :
           view.widget->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        chain.push_back(radio);
      }
    }
  }
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(chain[i - 1], chain[i]);
  }
}

void MainWindow::Common(const form::Control& control, QWidget* widget) const {
  widget->setEnabled(control.Enabled());
  if (widget == this || control.Kind() == ControlKind::TabSheet) {
    return;
  }
  const QRect place = RectOf(control.Place());
  if (widget->geometry() != place) {
    widget->setGeometry(place);
  }
  if (widget->isHidden() == control.Visible()) {
    widget->setVisible(control.Visible());
  }
  // A disabled command says why; otherwise the hint, where the window shows it.
  const std::string why =
      control.Enabled() ? std::string() : form::ReasonText(control.WhyDisabled());
  const QString tip = !why.empty()          ? QString::fromStdString(why)
                      : control.HintShown() ? FromCore(control.Hint())
                                            : QString();
  if (widget->toolTip() != tip) {
    widget->setToolTip(tip);
  }
}

void MainWindow::Sync() {
  synced_ = true;
  for (const auto& [control, view] : views_) {
    const QSignalBlocker blocker(view.widget);
    Common(*control, view.widget);
    if (view.refresh) {
      view.refresh();
    }
  }
}

void MainWindow::User(const std::function<void()>& action) {
  form_.Activate();
  synced_ = false;
  action();
  if (!synced_) {
    Sync();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  form_.Activate();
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
  return QWidget::event(event);
}

}  // namespace tessara::qt
