#include "app/qt/QtDialogs.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

#include "app/form/MessageCatalogue.hpp"
#include "app/qt/Text.hpp"

namespace tessara::qt {

namespace {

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

QStringList QtFilters(const std::string& filter) {
  const QStringList parts = FromCore(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters.push_back(FilterEntry(parts[i], parts[i + 1]));
  }
  return filters;
}

std::unique_ptr<QFileDialog> MakeFileDialog(const form::FileDialog& dialog, QWidget* parent) {
  auto fileDialog = std::make_unique<QFileDialog>(parent);
  if (!dialog.title.empty()) {
    fileDialog->setWindowTitle(FromCore(dialog.title));
  }
  fileDialog->setAcceptMode(dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  fileDialog->setFileMode(dialog.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  fileDialog->setOption(QFileDialog::DontConfirmOverwrite, dialog.save);
  const QStringList filters = QtFilters(dialog.filter);
  fileDialog->setNameFilters(filters);
  const auto index = static_cast<qsizetype>(dialog.filterIndex) - 1;
  if (index >= 0 && index < filters.size()) {
    fileDialog->selectNameFilter(filters[index]);
  }
  if (!dialog.fileName.empty()) {
    const QFileInfo last(FromPath(dialog.fileName));
    fileDialog->setDirectory(last.absolutePath());
    fileDialog->selectFile(last.fileName());
  }
  return fileDialog;
}

void QtDialogs::SetNextFileName(std::optional<std::filesystem::path> name) {
  nextNames_.push_back(std::move(name));
}

void QtDialogs::SetNextAnswer(Answer answer) {
  nextAnswers_.push_back(answer);
}

std::optional<std::filesystem::path> QtDialogs::ChooseFile(const form::FileDialog& dialog) {
  fileDialogs_.push_back(dialog);
  if (!nextNames_.empty()) {
    auto name = std::move(nextNames_.front());
    nextNames_.pop_front();
    return name;
  }
  if (unattended_) {
    return std::nullopt;
  }
  const auto fileDialog = MakeFileDialog(dialog, parent_);
  if (fileDialog->exec() != QDialog::Accepted || fileDialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const QString name = fileDialog->selectedFiles().constFirst();
  return ToPath(name);
}

bool QtDialogs::Show(const form::Message& shown) {
  const QString message = MessageText(form::WindowText(shown));
  Box kind = Box::Warning;
  switch (form::BoxOf(shown)) {
    case form::BoxKind::Warning:
      kind = Box::Warning;
      break;
    case form::BoxKind::Question:
      kind = Box::Question;
      break;
    case form::BoxKind::Information:
      kind = Box::Information;
      break;
    case form::BoxKind::ErrorReport:
      kind = Box::Critical;
      break;
  }
  messages_.push_back({kind, message});
  if (!nextAnswers_.empty()) {
    const Answer answer = nextAnswers_.front();
    nextAnswers_.pop_front();
    return answer != Answer::No;
  }
  if (unattended_) {
    return kind != Box::Question;
  }
  const QString title = QApplication::applicationDisplayName();
  switch (kind) {
    case Box::Warning:
      QMessageBox::warning(parent_, title, message, QMessageBox::Ok);
      return true;
    case Box::Question:
      return QMessageBox::question(parent_, title, message, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::Yes) == QMessageBox::Yes;
    case Box::Information:
      QMessageBox::information(parent_, title, message, QMessageBox::Ok);
      return true;
    case Box::Critical:
      QMessageBox::critical(parent_, title, message, QMessageBox::Ok);
      return true;
  }
  return false;
}

}  // namespace tessara::qt
