#pragma once

#include <QWidget>

#include <functional>
#include <unordered_map>
#include <vector>

#include "app/form/MainForm.hpp"
#include "app/qt/QtDialogs.hpp"

// The real window: one widget for every control of the form, placed, captioned and styled as
// the control says, and bound to it. A user action on a widget goes to its control; after
// each event every widget is set again from its control.
namespace tessara::qt {

class MainWindow : public QWidget {
 public:
  MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;

  [[nodiscard]] form::MainForm& Form() { return form_; }
  [[nodiscard]] QtDialogs& Dialogs() { return dialogs_; }

  // The widget that shows `control`; the window itself for the form.
  [[nodiscard]] QWidget* WidgetOf(const form::Control& control) const;

  // Sets every widget from its control with the widgets' signals blocked.
  void Sync();

 protected:
  bool event(QEvent* event) override;
  // Closing with changes that no file holds asks first.
  void closeEvent(QCloseEvent* event) override;

 private:
  // One widget and the routine that sets it from its control.
  struct View {
    QWidget* widget = nullptr;
    std::function<void()> refresh;
  };

  void Build();
  [[nodiscard]] View Create(form::Control& control, QWidget* parent);
  void SetTabOrder();
  void Common(const form::Control& control, QWidget* widget) const;
  // Runs a user action: the window counts as activated before the action reaches the form,
  // and the widgets show the outcome afterwards, also when the form did not take it.
  void User(const std::function<void()>& action);

  QtDialogs dialogs_;
  form::MainForm form_;
  std::vector<std::pair<const form::Control*, View>> views_;
  std::unordered_map<const form::Control*, QWidget*> widgets_;
  bool synced_ = false;
};

}  // namespace tessara::qt
