/*
 * Carries the form's dialogs over to Qt. QtFilters and MakeFileDialog turn the form's description
 * of a file dialog into a configured QFileDialog. In QtDialogs, ChooseFile and Show first record
 * each request, then answer it in one of three ways, in this order: the front of the matching
 * queue, a fixed answer when unattended, or a modal dialog. With settings, every chosen file's
 * folder becomes the start folder for later dialogs.
 */
#include "app/qt/QtDialogs.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

#include "app/form/MessageCatalogue.hpp"
#include "app/qt/Text.hpp"
#include "app/qt/Translations.hpp"

namespace tessara::qt {

namespace {

// Qt separates the patterns of one filter with spaces, so semicolons in the mask become spaces:
// "*.bin;*.BIN" becomes "(*.bin *.BIN)". For "Rebind files,*.rbn" with mask "*.rbn", the ",*.rbn"
// suffix is chopped, giving "Rebind files (*.rbn)".
QString FilterEntry(QString description, QString mask) {
  mask.replace(QLatin1Char(';'), QLatin1Char(' '));
  mask = mask.trimmed();
  const QString bracketed = QStringLiteral("(") + mask + QStringLiteral(")");
  if (description.endsWith(bracketed)) {
    return description;
  }
  // "Rebind ...,*.rbn": the mask after a comma moves into the brackets.
  const QString afterComma = QStringLiteral(",") + mask;
  if (description.endsWith(afterComma)) {
    description.chop(afterComma.size());
  }
  return description.trimmed() + QStringLiteral(" ") + bracketed;
}

}  // namespace

// Takes the parts in description/mask pairs; a trailing unpaired part is dropped, so "A|*.a|B"
// yields a single filter and an empty string yields none.
QStringList QtFilters(const std::string& filter) {
  const QStringList parts = WindowTextOf(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters.push_back(FilterEntry(parts[i], parts[i + 1]));
  }
  return filters;
}

std::unique_ptr<QFileDialog> MakeFileDialog(const form::FileDialog& dialog, QWidget* parent,
                                            const QString& folder) {
  auto fileDialog = std::make_unique<QFileDialog>(parent);
  if (!dialog.title.empty()) {
    fileDialog->setWindowTitle(WindowTextOf(dialog.title));
  }
  fileDialog->setAcceptMode(dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  fileDialog->setFileMode(dialog.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  fileDialog->setOption(QFileDialog::DontConfirmOverwrite, dialog.save);
  const QStringList filters = QtFilters(dialog.filter);
  fileDialog->setNameFilters(filters);
  // filterIndex counts from 1; zero or an index past the end leaves Qt's default selection.
  const auto index = static_cast<qsizetype>(dialog.filterIndex) - 1;
  if (index >= 0 && index < filters.size()) {
    fileDialog->selectNameFilter(filters[index]);
  }
  // A name already chosen in this dialog takes precedence over the remembered folder.
  if (!dialog.fileName.empty()) {
    const QFileInfo last(FromPath(dialog.fileName));
    fileDialog->setDirectory(last.absolutePath());
    fileDialog->selectFile(last.fileName());
  } else if (!folder.isEmpty()) {
    fileDialog->setDirectory(folder);
  }
  return fileDialog;
}

void QtDialogs::SetNextFileName(std::optional<std::filesystem::path> name) {
  nextNames_.push_back(std::move(name));
}

void QtDialogs::SetNextAnswer(form::Answer answer) {
  nextAnswers_.push_back(answer);
}

QString QtDialogs::StartFolder() const {
  return settings_ != nullptr ? settings_->LastFolder() : QString();
}

// The request is recorded before it is answered, so FileDialogs lists queued and unattended
// requests too. A queued empty optional acts as a cancel, and an unattended run without a queued
// name returns nothing.
std::optional<std::filesystem::path> QtDialogs::ChooseFile(const form::FileDialog& dialog) {
  fileDialogs_.push_back(dialog);
  std::optional<std::filesystem::path> chosen;
  if (!nextNames_.empty()) {
    chosen = std::move(nextNames_.front());
    nextNames_.pop_front();
  } else if (!unattended_) {
    const auto fileDialog = MakeFileDialog(dialog, parent_, StartFolder());
    if (fileDialog->exec() == QDialog::Accepted && !fileDialog->selectedFiles().isEmpty()) {
      chosen = ToPath(fileDialog->selectedFiles().constFirst());
    }
  }
  // The folder is remembered for queued answers as well as chosen ones.
  if (chosen && settings_ != nullptr) {
    settings_->SetLastFolder(QFileInfo(FromPath(*chosen)).absolutePath());
  }
  return chosen;
}

// The text is translated and recorded before any answer, so Messages matches what a user would
// have read.
form::Answer QtDialogs::Show(const form::Message& shown) {
  using form::Answer;
  using form::BoxKind;
  const QString message = MessageText(form::WindowText(shown, MessageTranslation()));
  const BoxKind kind = form::BoxOf(shown);
  messages_.push_back({kind, message});
  if (!nextAnswers_.empty()) {
    const Answer answer = nextAnswers_.front();
    nextAnswers_.pop_front();
    return answer;
  }
  // Unattended answers pick the cautious choice: Cancel where the box offers it, No for a plain
  // question, Ok otherwise.
  if (unattended_) {
    switch (kind) {
      case BoxKind::Notice:
      case BoxKind::QuestionOrCancel:
      case BoxKind::UnsavedChanges:
        return Answer::Cancel;
      case BoxKind::Question:
        return Answer::No;
      default:
        return Answer::Ok;
    }
  }
  const QString title = QApplication::applicationDisplayName();
  QMessageBox box(parent_);
  box.setWindowTitle(title);
  box.setText(message);
  switch (kind) {
    case BoxKind::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case BoxKind::Notice:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case BoxKind::Question:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      break;
    case BoxKind::QuestionOrCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case BoxKind::UnsavedChanges:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Save);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case BoxKind::Information:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case BoxKind::ErrorReport:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // Ok, and anything not listed, maps to Answer::Ok.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    default:
      return Answer::Ok;
  }
}

}  // namespace tessara::qt
