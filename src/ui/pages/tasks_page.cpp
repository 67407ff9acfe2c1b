#include "ui/pages/tasks_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "engine/replace_list.h"
#include "engine/task_json.h"
#include "engine/task_summary.h"
#include "ui/pages/page_controls.h"
#include "ui/pages/page_dialogs.h"

namespace plenwick::ui {

using engine::TActionTask;

namespace {

const QString kTaskListFilter = QStringLiteral("Task lists (*.json)");

// An entry of the task list owns its task: deleting the entry destroys the task.
class TaskItem : public QListWidgetItem {
 public:
  TaskItem(const QString& caption, std::unique_ptr<TActionTask> task)
      : QListWidgetItem(caption, nullptr, QListWidgetItem::UserType), task_(std::move(task)) {}
  TActionTask& task() const { return *task_; }

  // The tooltip is read from the task whenever it is asked for, so it follows every edit.
  QVariant data(int role) const override {
    if (role == Qt::ToolTipRole) return QString::fromStdString(engine::DescribeTask(*task_));
    return QListWidgetItem::data(role);
  }

 private:
  std::unique_ptr<TActionTask> task_;
};

QLabel* NewLabel(const char* name, const char* caption, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromUtf8(name));
  return label;
}

QCheckBox* NewCheckBox(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

QLineEdit* NewEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

// A labelled control: the label above it.
QWidget* Labelled(QLabel* label, QWidget* control) {
  auto* box = new QWidget(label->parentWidget());
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(control);
  return box;
}

// The names in one font panel: labels and controls for name and size, the three style
// check boxes, and optionally a text edit with its label.
struct FontPanelNames {
  const char *panel, *caption;
  const char *nameLabel, *nameControl, *sizeLabel, *sizeControl;
  const char *bold, *italic, *underline;
  const char *textLabel = nullptr, *textEdit = nullptr;
};

QWidget* FontPanel(const FontPanelNames& n, QWidget* parent) {
  QWidget* panel = CreateCaptionPanel(n.panel, n.caption, parent);
  auto* grid = new QGridLayout(panel);
  grid->addWidget(Labelled(NewLabel(n.nameLabel, "Font Name: ", panel),
                           CreateFontSelector(n.nameControl, panel)),
                  0, 0, 1, 2);
  grid->addWidget(Labelled(NewLabel(n.sizeLabel, "Font Size", panel),
                           CreateFontSizeSelector(n.sizeControl, panel)),
                  0, 2);
  grid->addWidget(NewCheckBox(n.bold, "Bold", panel), 1, 0);
  grid->addWidget(NewCheckBox(n.italic, "Italic", panel), 1, 1);
  grid->addWidget(NewCheckBox(n.underline, "Underline", panel), 1, 2);
  if (n.textEdit != nullptr) {
    grid->addWidget(Labelled(NewLabel(n.textLabel, "Text: ", panel), NewEdit(n.textEdit, panel)),
                    2, 0, 1, 3);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return panel;
}

}  // namespace

TasksPage::TasksPage(PageDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("AdvOfficePage4"));

  menuAddTask_ = new QMenu(this);
  menuAddTask_->setObjectName(QStringLiteral("AdvPopupMenu1"));
  const struct {
    const char* name;
    const char* caption;
    void (TasksPage::*handler)();
  } items[] = {
      {"SetFullFontSize2", "Set Full Font Size", &TasksPage::actionSetFontSizeClick},
      {"FindFontsizeandreplace2", "Find Font size and replace",
       &TasksPage::actionReplaceFontSizeClick},
      {"ReplaceFont2", "Replace Font", &TasksPage::actionReplaceFontClick},
      {"N2", "-", nullptr},
      {"RemoveHighlighting1", "Remove Highlighting", &TasksPage::actionRemoveHighlightingClick},
      {"N1", "-", nullptr},
      {"WordCount2", "Word Count", &TasksPage::actionWordCountClick},
      {"LetterCount1", "Letter Count", &TasksPage::actionLetterCountClick},
      {"N3", "-", nullptr},
      {"FindReplaceText1", "Find/Replace Text", &TasksPage::actionReplaceTextClick},
      {"FindReplaceTextandFont1", "Find/Replace Text and Font",
       &TasksPage::actionReplaceTextAndFontClick},
      {"N4", "-", nullptr},
      {"AddFromList1", "Add from list\u2026", &TasksPage::actionAddFromListClick},
  };
  for (const auto& item : items) {
    QAction* action = item.handler ? menuAddTask_->addAction(QString::fromUtf8(item.caption))
                                   : menuAddTask_->addSeparator();
    action->setObjectName(QString::fromUtf8(item.name));
    if (item.handler) connect(action, &QAction::triggered, this, item.handler);
  }

  buttonAddTask_ = CreateGlowMenuButton(QStringLiteral("AdvGlowButton7"), QStringLiteral("Add"),
                                        ButtonPicture::NewItem, menuAddTask_, this);
  buttonAddTask_->setFixedWidth(81);
  buttonDeleteTask_ = CreateGlowButton(QStringLiteral("AdvGlowButton8"), QString(), ButtonPicture::Trash, this);
  buttonDeleteTask_->setFixedWidth(49);
  connect(buttonDeleteTask_, &QAbstractButton::clicked, this, &TasksPage::buttonDeleteTaskClick);

  listTasks_ = new QListWidget(this);
  listTasks_->setObjectName(QStringLiteral("ListBox1"));
  listTasks_->setSelectionMode(QAbstractItemView::SingleSelection);
  listTasks_->setFrameShape(QFrame::NoFrame);
  listTasks_->setFixedWidth(209);
  connect(listTasks_, &QListWidget::itemSelectionChanged, this, &TasksPage::listTasksClick);

  editorSheets_ = new QStackedWidget(this);
  editorSheets_->setObjectName(QStringLiteral("AdvPageControl1"));
  BuildSheets();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(buttonAddTask_);
  buttons->addStretch();
  buttons->addWidget(buttonDeleteTask_);
  buttonOpenTasks_ = CreateGlowButton(QStringLiteral("buttonOpenTasks"), QStringLiteral("Open tasks…"),
                                      ButtonPicture::Play, this);
  connect(buttonOpenTasks_, &QAbstractButton::clicked, this, &TasksPage::buttonOpenTasksClick);
  buttonSaveTasks_ = CreateGlowButton(QStringLiteral("buttonSaveTasks"), QStringLiteral("Save tasks…"),
                                      ButtonPicture::Play, this);
  connect(buttonSaveTasks_, &QAbstractButton::clicked, this, &TasksPage::buttonSaveTasksClick);
  auto* files = new QHBoxLayout;
  files->addWidget(buttonOpenTasks_);
  files->addWidget(buttonSaveTasks_);
  auto* left = new QVBoxLayout;
  left->addLayout(buttons);
  left->addWidget(listTasks_, 1);
  left->addLayout(files);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 10);
  page->addLayout(left);
  page->addWidget(editorSheets_, 1);
}

TasksPage::~TasksPage() = default;

QWidget* TasksPage::AddSheet(const char* name, const char* caption) {
  auto* sheet = new QWidget(editorSheets_);
  sheet->setObjectName(QString::fromUtf8(name));
  sheet->setWindowTitle(QString::fromUtf8(caption));  // the sheet caption; never shown
  editorSheets_->addWidget(sheet);
  return sheet;
}

void TasksPage::BuildSheets() {
  {
    QWidget* sheet = AddSheet("AdvTabSheet1", "1");
    auto* layout = new QVBoxLayout(sheet);
    QComboBox* editSize2 = CreateFontSizeSelector(QStringLiteral("editSize2"), sheet);
    editSize2->setMaxVisibleItems(16);
    layout->addWidget(NewLabel("Label17", "Replace with font size: ", sheet));
    layout->addWidget(editSize2);
    layout->addStretch();
  }
  {
    QWidget* sheet = AddSheet("AdvTabSheet2", "2");
    auto* layout = new QGridLayout(sheet);
    QComboBox* find = CreateFontSizeSelector(QStringLiteral("editFindSize"), sheet);
    QComboBox* replace = CreateFontSizeSelector(QStringLiteral("editFindSizeReplace"), sheet);
    find->setEditText(QStringLiteral("8"));
    replace->setEditText(QStringLiteral("10"));
    layout->addWidget(NewLabel("Label19", "Find font size: ", sheet), 0, 0);
    layout->addWidget(find, 1, 0);
    layout->addWidget(NewLabel("Label20", "Replace with font size: ", sheet), 0, 1);
    layout->addWidget(replace, 1, 1);
    layout->setRowStretch(2, 1);
  }
  {
    QWidget* sheet = AddSheet("AdvTabSheet3", "3");
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(FontPanel({"AdvPanel1", "To Find", "Label21", "editFontName1", "Label22",
                                 "editFontSize1", "checkBold1", "checkItalic1", "checkUnder1"},
                                sheet));
    layout->addWidget(FontPanel({"AdvPanel2", "Replace with", "Label23", "editFontName2",
                                 "Label24", "editFontSize2", "checkBold2", "checkItalic2",
                                 "checkUnder2"},
                                sheet));
    layout->addStretch();
  }
  AddSheet("AdvTabSheet4", "4");
  {
    QWidget* sheet = AddSheet("AdvTabSheet5", "5");
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(NewCheckBox("checkIncludeEndFoot", "Include footnotes and endnotes", sheet));
    layout->addStretch();
  }
  {
    QWidget* sheet = AddSheet("AdvTabSheet6", "AdvTabSheet6");
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(NewCheckBox("checkIncludeSpaces", "Include Spaces", sheet));
    layout->addStretch();
  }
  {
    QWidget* sheet = AddSheet("AdvTabSheet7", "AdvTabSheet7");
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(NewLabel("Label2", "Remove Highlighting", sheet));
    layout->addStretch();
  }
  {
    QWidget* sheet = AddSheet("AdvTabSheet8", "AdvTabSheet8");
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(NewLabel("Label4", "Text To Find: ", sheet));
    layout->addWidget(NewEdit("editToFindText", sheet));
    layout->addWidget(NewLabel("Label5", "Replace With:", sheet));
    layout->addWidget(NewEdit("editReplaceWithText", sheet));
    AddFindOptions(sheet, 1);
    layout->addStretch();
  }
  {
    QWidget* sheet = AddSheet("AdvTabSheet9", "AdvTabSheet9");
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(FontPanel({"AdvPanel3", "To Find", "Label6", "FontSelector2", "Label7",
                                 "FontSizeSelector2", "CheckBoxBold2", "CheckBoxItalic2",
                                 "CheckBoxunderline2", "Label10", "editToFind2"},
                                sheet));
    layout->addWidget(FontPanel({"AdvPanel4", "Replace with", "Label8", "FontSelector3", "Label9",
                                 "FontSizeSelector3", "CheckBoxBold3", "CheckBoxItalic3",
                                 "CheckBoxunderline3", "Label18", "editReplaceWith2"},
                                sheet));
    AddFindOptions(sheet, 2);
    layout->addStretch();
  }
  editorSheets_->setCurrentWidget(editorSheets_->findChild<QWidget*>("AdvTabSheet4"));

  ConnectEditors();
}

// The find options of a text sheet, below its editors; `index` tells the sheets' controls
// apart ("checkMatchCase1" on the text sheet, "checkMatchCase2" on the text and font sheet).
void TasksPage::AddFindOptions(QWidget* sheet, int index) {
  const struct {
    const char* name;
    const char* caption;
  } options[] = {
      {"checkMatchCase", "Match case"},
      {"checkWholeWords", "Whole words only"},
      {"checkEverywhere", "Everywhere (headers, footers, notes, text boxes)"},
      {"checkWildcards", "Use wildcards"},
  };
  for (const auto& option : options) {
    const std::string name = option.name + std::to_string(index);
    sheet->layout()->addWidget(NewCheckBox(name.c_str(), option.caption, sheet));
  }
  // As in Word, wildcards turn Match case and Whole words off: a wildcard search always
  // matches case and has "<" and ">" for word edges. Connected before the editors, so
  // the two are cleared in the task before the wildcards flag is stored.
  auto* wildcards = sheet->findChild<QCheckBox*>(QString("checkWildcards%1").arg(index));
  connect(wildcards, &QCheckBox::toggled, this, [this, index](bool on) {
    if (on) {
      for (const char* name : {"checkMatchCase", "checkWholeWords"}) {
        findChild<QCheckBox*>(QString("%1%2").arg(name).arg(index))->setChecked(false);
      }
    }
    UpdateWildcardOptions();
  });
}

void TasksPage::UpdateWildcardOptions() {
  for (int index : {1, 2}) {
    auto* wildcards = findChild<QCheckBox*>(QString("checkWildcards%1").arg(index));
    if (wildcards == nullptr) continue;
    for (const char* name : {"checkMatchCase", "checkWholeWords"}) {
      findChild<QCheckBox*>(QString("%1%2").arg(name).arg(index))->setEnabled(!wildcards->isChecked());
    }
  }
}

void TasksPage::ConnectEditors() {
  for (const EditorBinding& binding : EditorBindings()) {
    QWidget* control = findChild<QWidget*>(QString::fromUtf8(binding.control));
    Q_ASSERT(control != nullptr);
    const auto edited = [this, &binding, control] { Edited(binding, control); };
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      connect(box, &QCheckBox::toggled, this, edited);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      connect(combo, &QComboBox::editTextChanged, this, edited);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      connect(edit, &QLineEdit::textChanged, this, edited);
    }
  }
}

int TasksPage::taskCount() const { return listTasks_->count(); }

std::string TasksPage::taskCaption(int index) const {
  return listTasks_->item(index)->text().toStdString();
}

const TActionTask& TasksPage::task(int index) const {
  return static_cast<const TaskItem*>(listTasks_->item(index))->task();
}

TActionTask* TasksPage::SelectedTask() const {
  const auto selected = listTasks_->selectedItems();
  return selected.isEmpty() ? nullptr : &static_cast<const TaskItem*>(selected.front())->task();
}

void TasksPage::AddTask(engine::TaskKind kind) {
  auto creation = engine::CreateTask(kind);
  listTasks_->addItem(new TaskItem(QString::fromStdString(creation.caption), std::move(creation.task)));
  SelectNewTask();
}

void TasksPage::SelectNewTask() {
  {
    // Selected here once, then shown as for a selection by the user.
    const QSignalBlocker block(listTasks_);
    listTasks_->setCurrentRow(listTasks_->count() - 1);
  }
  listTasks_->scrollToItem(listTasks_->currentItem());
  listTasksClick();
  UpdateStartButton();
}

void TasksPage::ShowSelectedTask() {
  const TActionTask* task = SelectedTask();
  if (task == nullptr) return;
  editorSheets_->setCurrentWidget(
      editorSheets_->findChild<QWidget*>(QString::fromUtf8(SheetFor(task->Kind))));
  const char separator = DecimalSeparator();
  for (const auto& binding : EditorBindings()) {
    QWidget* control = findChild<QWidget*>(QString::fromUtf8(binding.control));
    // Filling must not write back: the handlers would only store what is shown.
    const QSignalBlocker block(control);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      box->setChecked(ShownCheck(*task, binding));
    } else {
      SetControlText(control, QString::fromStdString(ShownText(*task, binding, separator)));
    }
  }
  UpdateWildcardOptions();
}

void TasksPage::UpdateStartButton() { emit startButtonEnabled(listTasks_->count() > 0); }

void TasksPage::actionSetFontSizeClick() { AddTask(engine::tkSetFontSize); }
void TasksPage::actionReplaceFontSizeClick() { AddTask(engine::tkReplaceFontSize); }
void TasksPage::actionReplaceFontClick() { AddTask(engine::tkReplaceFont); }
void TasksPage::actionRemoveHighlightingClick() { AddTask(engine::tkRemoveHighlighting); }
void TasksPage::actionWordCountClick() { AddTask(engine::tkWordCount); }
void TasksPage::actionLetterCountClick() { AddTask(engine::tkLetterCount); }
void TasksPage::actionReplaceTextClick() { AddTask(engine::tkReplaceText); }
void TasksPage::actionReplaceTextAndFontClick() { AddTask(engine::tkReplaceTextAndFont); }

void TasksPage::actionAddFromListClick() {
  const QString path = dialogs_.ReplaceListFileName(this);
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    dialogs_.ShowError(this, QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    return;
  }
  const QByteArray bytes = file.readAll();
  const engine::ReplaceList list =
      engine::ParseReplaceList(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!list.errors.empty()) {
    QString text = QStringLiteral("Nothing was added from \"%1\":").arg(QFileInfo(path).fileName());
    for (const auto& error : list.errors) text += QLatin1Char('\n') + QString::fromStdString(error.Text());
    dialogs_.ShowError(this, text);
    return;
  }
  engine::ReplaceListOptions options;
  if (!dialogs_.ReplaceListOptions(this, options)) return;
  for (auto& created : engine::TasksFromList(list, options)) {
    listTasks_->addItem(new TaskItem(QString::fromStdString(created.caption), std::move(created.task)));
  }
  SelectNewTask();
}

void TasksPage::buttonDeleteTaskClick() {
  const auto selected = listTasks_->selectedItems();
  if (!selected.isEmpty() &&
      dialogs_.Confirm(this, QStringLiteral("Are you sure to delete selected task ?"))) {
    // Nothing is selected afterwards and the editors keep what they show.
    const QSignalBlocker block(listTasks_);
    delete listTasks_->takeItem(listTasks_->row(selected.front()));
    listTasks_->selectionModel()->clear();
  }
  UpdateStartButton();
}

QByteArray TasksPage::TaskListJson() const {
  std::vector<const TActionTask*> tasks;
  for (int i = 0; i < taskCount(); ++i) tasks.push_back(&task(i));
  return QByteArray::fromStdString(engine::WriteTaskList(tasks));
}

void TasksPage::LoadTaskListJson(const QByteArray& json) {
  auto tasks = engine::ParseTaskList(json.toStdString());  // raises before anything changes
  {
    const QSignalBlocker block(listTasks_);
    listTasks_->clear();
    for (auto& loaded : tasks) {
      const std::string caption = engine::CreateTask(loaded->Kind).caption;
      listTasks_->addItem(new TaskItem(QString::fromStdString(caption), std::move(loaded)));
    }
  }
  if (listTasks_->count() > 0) {
    SelectNewTask();
  } else {
    UpdateStartButton();
  }
}

void TasksPage::buttonSaveTasksClick() {
  QString name = dialogs_.SaveFileName(this, kTaskListFilter);
  if (name.isEmpty()) return;
  if (!name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) name += QStringLiteral(".json");
  // Written aside and then put in place: a failed save leaves an older list whole.
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly) || file.write(TaskListJson()) < 0 || !file.commit()) {
    dialogs_.ShowError(this, QStringLiteral("Cannot save the task list \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(name), file.errorString()));
  }
}

void TasksPage::buttonOpenTasksClick() {
  const QString name = dialogs_.OpenFileName(this, kTaskListFilter);
  if (name.isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(name);
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    dialogs_.ShowError(this, QStringLiteral("Cannot open the task list \"%1\": %2").arg(shown, file.errorString()));
    return;
  }
  const QByteArray json = file.readAll();
  try {
    engine::ParseTaskList(json.toStdString());  // a list at fault is reported before any question
  } catch (const engine::TaskFormatError& e) {
    dialogs_.ShowError(this, QStringLiteral("The task list \"%1\" cannot be used: %2").arg(shown, QString::fromUtf8(e.what())));
    return;
  }
  if (taskCount() > 0 && !dialogs_.Confirm(this, QStringLiteral("Replace the current task list?"))) return;
  LoadTaskListJson(json);
}

void TasksPage::listTasksClick() {
  if (SelectedTask() == nullptr) {
    emit taskPageRequested();
  } else {
    ShowSelectedTask();
  }
}

void TasksPage::Edited(const EditorBinding& binding, const QWidget* control) {
  try {
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
      StoreEditorCheck(SelectedTask(), binding, box->isChecked());
    } else {
      StoreEditorText(SelectedTask(), binding, ControlText(control).toStdString(),
                      DecimalSeparator());
    }
  } catch (const std::exception& e) {
    // The task keeps its value and the text stays for the next keystroke.
    dialogs_.ShowError(this, QString::fromUtf8(e.what()));
  }
}

QString TasksPage::ControlText(const QWidget* control) const {
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  return {};
}

void TasksPage::SetControlText(QWidget* control, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    combo->setEditText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  }
}

char TasksPage::DecimalSeparator() const {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}

}  // namespace plenwick::ui
