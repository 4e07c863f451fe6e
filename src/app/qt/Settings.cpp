/*
 * Stores the window's persistent values in QSettings. Each call opens a fresh default QSettings
 * object, and every setter calls sync so the value is written at once. Recent files are kept as a
 * list of path strings and filtered on reading, so files that have disappeared since are left out.
 */
#include "app/qt/Settings.hpp"

#include <QSettings>
#include <QStringList>

#include <filesystem>
#include <vector>

#include "app/qt/Text.hpp"

namespace tessara::qt {

namespace {

constexpr const char* RecentFilesKey = "recentFiles";
constexpr const char* LastFolderKey = "lastFolder";

}  // namespace

form::RecentFiles WindowSettings::RecentFiles() const {
  std::vector<std::filesystem::path> files;
  // A missing key yields an empty list.
  for (const QString& name : QSettings().value(RecentFilesKey).toStringList()) {
    files.push_back(ToPath(name));
  }
  form::RecentFiles recent(files);
  recent.DropMissing(form::StillThere);
  return recent;
}

void WindowSettings::SetRecentFiles(const form::RecentFiles& files) {
  QStringList names;
  for (const std::filesystem::path& file : files.Files()) {
    names.push_back(FromPath(file));
  }
  QSettings settings;
  settings.setValue(RecentFilesKey, names);
  settings.sync();
}

QString WindowSettings::LastFolder() const {
  return QSettings().value(LastFolderKey).toString();
}

void WindowSettings::SetLastFolder(const QString& folder) {
  QSettings settings;
  settings.setValue(LastFolderKey, folder);
  settings.sync();
}

}  // namespace tessara::qt
