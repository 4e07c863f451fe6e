#pragma once

#include <QFileDialog>
#include <QString>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form/Dialogs.hpp"
#include "app/qt/Settings.hpp"

// The window's questions as Qt file dialogs and modal message boxes. For tests and scripted
// runs, answers can be queued: a queued answer is taken instead of showing the dialog.
namespace tessara::qt {

// A filter of the form, "description|mask|description|mask", in the interface language as Qt
// writes it: "description (mask);;description (mask)". A description that already shows its
// mask, in brackets or after a comma, is not given it twice.
[[nodiscard]] QStringList QtFilters(const std::string& filter);

// The Qt dialog for one of the form's file dialogs: open or save, its title and filters in the
// interface language, the selected filter, starting from the name chosen in it last, or in
// `folder` when it has none yet. A save dialog does not ask about overwriting; the form asks
// itself.
[[nodiscard]] std::unique_ptr<QFileDialog> MakeFileDialog(const form::FileDialog& dialog,
                                                          QWidget* parent,
                                                          const QString& folder = {});

class QtDialogs : public form::Dialogs {
 public:
  struct Shown {
    form::BoxKind kind;
    QString text;
  };

  // With `settings`, a dialog without a name of its own opens in the folder used last, and a
  // chosen file's folder is kept as that folder.
  explicit QtDialogs(QWidget* parent, WindowSettings* settings = nullptr)
      : parent_(parent), settings_(settings) {}

  std::optional<std::filesystem::path> ChooseFile(const form::FileDialog& dialog) override;
  form::Answer Show(const form::Message& message) override;

  // The next file dialog answers `name`, or is cancelled when it is empty.
  void SetNextFileName(std::optional<std::filesystem::path> name);
  // The next message box answers `answer` without being shown.
  void SetNextAnswer(form::Answer answer);
  // When set, a dialog without a queued answer is not shown either: file dialogs and boxes
  // with Cancel are cancelled, other questions answered No.
  void SetUnattended(bool unattended) { unattended_ = unattended; }

  // The folder a file dialog without a name of its own opens in: the one used last.
  [[nodiscard]] QString StartFolder() const;

  // The message boxes asked for so far, shown or answered from the queue.
  [[nodiscard]] const std::vector<Shown>& Messages() const { return messages_; }
  // The file dialogs asked for so far, as they were set up.
  [[nodiscard]] const std::vector<form::FileDialog>& FileDialogs() const { return fileDialogs_; }

 private:
  QWidget* parent_;
  WindowSettings* settings_;
  bool unattended_ = false;
  std::deque<std::optional<std::filesystem::path>> nextNames_;
  std::deque<form::Answer> nextAnswers_;
  std::vector<Shown> messages_;
  std::vector<form::FileDialog> fileDialogs_;
};

}  // namespace tessara::qt
