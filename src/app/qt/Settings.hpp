#pragma once

#include <QString>

#include "app/form/RecentFiles.hpp"

// What the window keeps between runs in the user's settings (the QSettings of the
// application): the files opened last and the folder a file dialog opens in when it has no
// file of its own yet.
namespace tessara::qt {

class WindowSettings {
 public:
  // The recent files as kept, those no longer there dropped.
  [[nodiscard]] form::RecentFiles RecentFiles() const;
  void SetRecentFiles(const form::RecentFiles& files);

  // The folder of the file chosen or opened last; empty before any.
  [[nodiscard]] QString LastFolder() const;
  void SetLastFolder(const QString& folder);
};

}  // namespace tessara::qt
