#include "ui/remembered_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QWidget>

namespace plenwick::ui {

namespace {

const char kSourceFolder[] = "source/folder";
const char kFilter[] = "source/filter";
const char kExclude[] = "source/exclude";
const char kSubfolders[] = "source/subfolders";
const char kAppend[] = "source/append";
const char kLook[] = "window/look";
const char kGeometry[] = "window/geometry";
const char kBackup[] = "run/backup";
const char kKeepBackups[] = "run/keepBackups";
const char kWordWrap[] = "log/wordWrap";
const char kTasks[] = "tasks/list";
const char kKeepRuns[] = "history/keepRuns";
const char kEngine[] = "run/engine";
const char kTimeout[] = "run/documentSeconds";

template <class Control>
Control* Named(const QWidget& form, const char* name) {
  return form.findChild<Control*>(QString::fromLatin1(name));
}

// A stored value is used only when it has the expected type; anything else keeps the
// control as it is.
void RestoreText(const QWidget& form, QSettings& settings, const char* key, const char* control,
                 bool allowEmpty) {
  const QVariant value = settings.value(key);
  auto* edit = Named<QLineEdit>(form, control);
  if (!edit || value.typeId() != QMetaType::QString) return;
  if (allowEmpty || !value.toString().isEmpty()) edit->setText(value.toString());
}

void RestoreCheck(const QWidget& form, QSettings& settings, const char* key, const char* control) {
  const QVariant value = settings.value(key);
  auto* box = Named<QCheckBox>(form, control);
  if (!box || !value.isValid()) return;
  const QString text = value.toString();
  if (text != "true" && text != "false") return;
  // A click, not setChecked, so that the control's handler applies the choice.
  if (box->isChecked() != (text == "true")) box->click();
}

void RestoreNumber(const QWidget& form, QSettings& settings, const char* key, const char* control) {
  auto* spin = Named<QSpinBox>(form, control);
  bool isNumber = false;
  const int number = settings.value(key).toString().toInt(&isNumber);
  if (spin && isNumber && number >= spin->minimum() && number <= spin->maximum()) spin->setValue(number);
}

}  // namespace

void RestoreSettings(QWidget& form, QSettings& settings, const TaskListAccess& tasks) {
  if (settings.status() != QSettings::NoError) return;
  RestoreText(form, settings, kSourceFolder, "editSourcePath", true);
  RestoreText(form, settings, kFilter, "editFilter", false);
  // A box the user cleared stays clear: the backups are then searched too.
  RestoreText(form, settings, kExclude, "editExclude", true);
  RestoreCheck(form, settings, kSubfolders, "checkboxSubFolder");
  RestoreCheck(form, settings, kAppend, "checkboxAppend");
  RestoreCheck(form, settings, kBackup, "checkboxBackup");
  RestoreCheck(form, settings, kKeepBackups, "checkKeepBackups");
  RestoreCheck(form, settings, kWordWrap, "checkWordWrap");
  RestoreNumber(form, settings, kKeepRuns, "spinKeepRuns");
  RestoreNumber(form, settings, kTimeout, "spinTimeout");
  if (auto* engines = Named<QComboBox>(form, "comboEngine")) {
    // Remembered by name: an unknown name keeps the control as it is.
    const int index = engines->findData(settings.value(kEngine).toString());
    if (index >= 0) engines->setCurrentIndex(index);
  }
  if (auto* looks = Named<QComboBox>(form, "LMDComboBox1")) {
    bool isNumber = false;
    const int look = settings.value(kLook).toString().toInt(&isNumber);
    if (isNumber && look >= 0 && look < looks->count()) looks->setCurrentIndex(look);
  }
  const QVariant geometry = settings.value(kGeometry);
  if (geometry.typeId() == QMetaType::QByteArray) form.restoreGeometry(geometry.toByteArray());
  const QVariant list = settings.value(kTasks);
  if (tasks.load && list.isValid()) tasks.load(list.toString().toUtf8());
}

void RememberSettings(const QWidget& form, QSettings& settings, const TaskListAccess& tasks) {
  if (auto* edit = Named<QLineEdit>(form, "editSourcePath")) settings.setValue(kSourceFolder, edit->text());
  if (auto* edit = Named<QLineEdit>(form, "editFilter")) settings.setValue(kFilter, edit->text());
  if (auto* edit = Named<QLineEdit>(form, "editExclude")) settings.setValue(kExclude, edit->text());
  const std::pair<const char*, const char*> checks[] = {{kSubfolders, "checkboxSubFolder"},
                                                        {kAppend, "checkboxAppend"},
                                                        {kBackup, "checkboxBackup"},
                                                        {kKeepBackups, "checkKeepBackups"},
                                                        {kWordWrap, "checkWordWrap"}};
  for (const auto& [key, control] : checks) {
    if (auto* box = Named<QCheckBox>(form, control)) settings.setValue(key, box->isChecked());
  }
  if (auto* looks = Named<QComboBox>(form, "LMDComboBox1")) {
    if (looks->currentIndex() >= 0) settings.setValue(kLook, looks->currentIndex());
  }
  if (auto* spin = Named<QSpinBox>(form, "spinKeepRuns")) settings.setValue(kKeepRuns, spin->value());
  if (auto* spin = Named<QSpinBox>(form, "spinTimeout")) settings.setValue(kTimeout, spin->value());
  if (auto* engines = Named<QComboBox>(form, "comboEngine")) {
    if (engines->currentIndex() >= 0) settings.setValue(kEngine, engines->currentData().toString());
  }
  settings.setValue(kGeometry, form.saveGeometry());
  if (tasks.save) settings.setValue(kTasks, QString::fromUtf8(tasks.save()));
  settings.sync();
}

}  // namespace plenwick::ui
