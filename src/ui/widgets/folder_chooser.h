#pragma once
// The modal folder chooser: a directory dialog with a caption and a prompt, without a
// button for new folders, opening at the folder last chosen in it. A test installs an
// interceptor that answers in place of the dialog.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace plenwick::ui {

class FolderChooser : public QObject {
  Q_OBJECT

 public:
  struct Request {
    QString caption;
    QString prompt;
    QString startFolder;
  };
  // Returns the chosen folder, or nothing when the user cancelled.
  using Interceptor = std::function<std::optional<QString>(const Request&)>;

  // Remembers the program's current folder as the first starting folder.
  explicit FolderChooser(QObject* parent = nullptr);

  QString Caption;
  QString Prompt;

  // Runs the dialog over `owner`; true when a folder was chosen, then Directory().
  bool Execute(QWidget* owner);
  QString Directory() const { return directory_; }

  static void SetInterceptor(Interceptor interceptor);

 private:
  QString directory_;
};

}  // namespace plenwick::ui
