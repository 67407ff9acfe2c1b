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

  AdvPopupMenu1 = new QMenu(this);
  AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
  const struct {
    const char* name;
    const char* caption;
    void (TasksPage::*handler)();
  } items[] = {
      {"SetFullFontSize2", "Set Full Font Size", &TasksPage::SetFullFontSize2Click},
      {"FindFontsizeandreplace2", "Find Font size and replace",
       &TasksPage::FindFontsizeandreplace2Click},
      {"ReplaceFont2", "Replace Font", &TasksPage::ReplaceFont2Click},
      {"N2", "-", nullptr},
      {"RemoveHighlighting1", "Remove Highlighting", &TasksPage::RemoveHighlighting1Click},
      {"N1", "-", nullptr},
      {"WordCount2", "Word Count", &TasksPage::WordCount2Click},
      {"LetterCount1", "Letter Count", &TasksPage::LetterCount1Click},
      {"N3", "-", nullptr},
      {"FindReplaceText1", "Find/Replace Text", &TasksPage::FindReplaceText1Click},
      {"FindReplaceTextandFont1", "Find/Replace Text and Font",
       &TasksPage::FindReplaceTextandFont1Click},
      {"N4", "-", nullptr},
      {"AddFromList1", "Add from list\u2026", &TasksPage::AddFromList1Click},
  };
  for (const auto& item : items) {
    QAction* action = item.handler ? AdvPopupMenu1->addAction(QString::fromUtf8(item.caption))
                                   : AdvPopupMenu1->addSeparator();
    action->setObjectName(QString::fromUtf8(item.name));
    if (item.handler) connect(action, &QAction::triggered, this, item.handler);
  }

  AdvGlowButton7 = CreateGlowMenuButton(QStringLiteral("AdvGlowButton7"), QStringLiteral("Add"),
                                        AdvPopupMenu1, this);
  AdvGlowButton7->setFixedWidth(81);
  AdvGlowButton8 = CreateGlowButton(QStringLiteral("AdvGlowButton8"), QString(), this);
  AdvGlowButton8->setFixedWidth(49);
  connect(AdvGlowButton8, &QAbstractButton::clicked, this, &TasksPage::AdvGlowButton8Click);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setFixedWidth(209);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TasksPage::ListBox1Click);

  AdvPageControl1 = new QStackedWidget(this);
  AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
  BuildSheets();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AdvGlowButton7);
  buttons->addStretch();
  buttons->addWidget(AdvGlowButton8);
  buttonOpenTasks = CreateGlowButton(QStringLiteral("buttonOpenTasks"), QStringLiteral("Open tasks…"), this);
  connect(buttonOpenTasks, &QAbstractButton::clicked, this, &TasksPage::buttonOpenTasksClick);
  buttonSaveTasks = CreateGlowButton(QStringLiteral("buttonSaveTasks"), QStringLiteral("Save tasks…"), this);
  connect(buttonSaveTasks, &QAbstractButton::clicked, this, &TasksPage::buttonSaveTasksClick);
  auto* files = new QHBoxLayout;
  files->addWidget(buttonOpenTasks);
  files->addWidget(buttonSaveTasks);
  auto* left = new QVBoxLayout;
  left->addLayout(buttons);
  left->addWidget(ListBox1, 1);
  left->addLayout(files);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 10);
  page->addLayout(left);
  page->addWidget(AdvPageControl1, 1);
}

TasksPage::~TasksPage() = default;

QWidget* TasksPage::AddSheet(const char* name, const char* caption) {
  auto* sheet = new QWidget(AdvPageControl1);
  sheet->setObjectName(QString::fromUtf8(name));
  sheet->setWindowTitle(QString::fromUtf8(caption));  // the sheet caption; never shown
  AdvPageControl1->addWidget(sheet);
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
  AdvPageControl1->setCurrentWidget(AdvPageControl1->findChild<QWidget*>("AdvTabSheet4"));

  const struct {
    const char* control;
    void (TasksPage::*handler)();
  } handlers[] = {
      {"editSize2", &TasksPage::editSize2Change},
      {"editFindSize", &TasksPage::editFindSizeChange},
      {"editFindSizeReplace", &TasksPage::editFindSizeReplaceChange},
      {"editFontName1", &TasksPage::editFontName1Change},
      {"editFontSize1", &TasksPage::editFontSize1Change},
      {"checkBold1", &TasksPage::checkBold1Click},
      {"checkItalic1", &TasksPage::checkItalic1Click},
      {"checkUnder1", &TasksPage::checkUnder1Click},
      {"editFontName2", &TasksPage::editFontName2Change},
      {"editFontSize2", &TasksPage::editFontSize2Change},
      {"checkBold2", &TasksPage::checkBold2Click},
      {"checkItalic2", &TasksPage::checkItalic2Click},
      {"checkUnder2", &TasksPage::checkUnder2Click},
      {"checkIncludeEndFoot", &TasksPage::checkIncludeEndFootClick},
      {"checkIncludeSpaces", &TasksPage::checkIncludeSpacesClick},
      {"editToFindText", &TasksPage::editToFindTextChange},
      {"editReplaceWithText", &TasksPage::editReplaceWithTextChange},
      {"FontSelector2", &TasksPage::FontSelector2Change},
      {"FontSizeSelector2", &TasksPage::FontSizeSelector2Change},
      {"CheckBoxBold2", &TasksPage::CheckBoxBold2Click},
      {"CheckBoxItalic2", &TasksPage::CheckBoxItalic2Click},
      {"CheckBoxunderline2", &TasksPage::CheckBoxunderline2Click},
      {"editToFind2", &TasksPage::editToFind2Change},
      {"FontSelector3", &TasksPage::FontSelector3Change},
      {"FontSizeSelector3", &TasksPage::FontSizeSelector3Change},
      {"CheckBoxBold3", &TasksPage::CheckBoxBold3Click},
      {"CheckBoxItalic3", &TasksPage::CheckBoxItalic3Click},
      {"CheckBoxunderline3", &TasksPage::CheckBoxunderline3Click},
      {"editReplaceWith2", &TasksPage::editReplaceWith2Change},
  };
  for (const auto& h : handlers) {
    QWidget* control = findChild<QWidget*>(QString::fromUtf8(h.control));
    Q_ASSERT(control != nullptr && FindBinding(h.control) != nullptr);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      connect(box, &QCheckBox::toggled, this, h.handler);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      connect(combo, &QComboBox::editTextChanged, this, h.handler);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      connect(edit, &QLineEdit::textChanged, this, h.handler);
    }
  }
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
  };
  for (const auto& option : options) {
    const std::string name = option.name + std::to_string(index);
    QCheckBox* box = NewCheckBox(name.c_str(), option.caption, sheet);
    sheet->layout()->addWidget(box);
    const EditorBinding* binding = FindBinding(name);
    Q_ASSERT(binding != nullptr);
    connect(box, &QCheckBox::toggled, this, [this, binding] { Edited(binding->control); });
  }
}

int TasksPage::taskCount() const { return ListBox1->count(); }

std::string TasksPage::taskCaption(int index) const {
  return ListBox1->item(index)->text().toStdString();
}

const TActionTask& TasksPage::task(int index) const {
  return static_cast<const TaskItem*>(ListBox1->item(index))->task();
}

TActionTask* TasksPage::SelectedTask() const {
  const auto selected = ListBox1->selectedItems();
  return selected.isEmpty() ? nullptr : &static_cast<const TaskItem*>(selected.front())->task();
}

void TasksPage::AddTask(engine::TaskKind kind) {
  auto creation = engine::CreateTask(kind);
  ListBox1->addItem(new TaskItem(QString::fromStdString(creation.caption), std::move(creation.task)));
  SelectNewTask();
}

void TasksPage::SelectNewTask() {
  {
    // Selected here once, then shown as for a selection by the user.
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
  }
  ListBox1->scrollToItem(ListBox1->currentItem());
  ListBox1Click();
  UpdateStartButton();
}

void TasksPage::ShowSelectedTask() {
  const TActionTask* task = SelectedTask();
  if (task == nullptr) return;
  AdvPageControl1->setCurrentWidget(
      AdvPageControl1->findChild<QWidget*>(QString::fromUtf8(SheetFor(task->Kind))));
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
}

void TasksPage::UpdateStartButton() { emit startButtonEnabled(ListBox1->count() > 0); }

void TasksPage::SetFullFontSize2Click() { AddTask(engine::tkSetFontSize); }
void TasksPage::FindFontsizeandreplace2Click() { AddTask(engine::tkReplaceFontSize); }
void TasksPage::ReplaceFont2Click() { AddTask(engine::tkReplaceFont); }
void TasksPage::RemoveHighlighting1Click() { AddTask(engine::tkRemoveHighlighting); }
void TasksPage::WordCount2Click() { AddTask(engine::tkWordCount); }
void TasksPage::LetterCount1Click() { AddTask(engine::tkLetterCount); }
void TasksPage::FindReplaceText1Click() { AddTask(engine::tkReplaceText); }
void TasksPage::FindReplaceTextandFont1Click() { AddTask(engine::tkReplaceTextAndFont); }

void TasksPage::AddFromList1Click() {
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
    ListBox1->addItem(new TaskItem(QString::fromStdString(created.caption), std::move(created.task)));
  }
  SelectNewTask();
}

void TasksPage::AdvGlowButton8Click() {
  const auto selected = ListBox1->selectedItems();
  if (!selected.isEmpty() &&
      dialogs_.Confirm(this, QStringLiteral("Are you sure to delete selected task ?"))) {
    // Nothing is selected afterwards and the editors keep what they show.
    const QSignalBlocker block(ListBox1);
    delete ListBox1->takeItem(ListBox1->row(selected.front()));
    ListBox1->selectionModel()->clear();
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
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (auto& loaded : tasks) {
      const std::string caption = engine::CreateTask(loaded->Kind).caption;
      ListBox1->addItem(new TaskItem(QString::fromStdString(caption), std::move(loaded)));
    }
  }
  if (ListBox1->count() > 0) {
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

void TasksPage::ListBox1Click() {
  if (SelectedTask() == nullptr) {
    emit taskPageRequested();
  } else {
    ShowSelectedTask();
  }
}

void TasksPage::Edited(const char* control) {
  const EditorBinding* binding = FindBinding(control);
  QWidget* widget = findChild<QWidget*>(QString::fromUtf8(control));
  try {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      StoreEditorCheck(SelectedTask(), *binding, box->isChecked());
    } else {
      StoreEditorText(SelectedTask(), *binding, ControlText(widget).toStdString(),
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

void TasksPage::editSize2Change() { Edited("editSize2"); }
void TasksPage::editFindSizeChange() { Edited("editFindSize"); }
void TasksPage::editFindSizeReplaceChange() { Edited("editFindSizeReplace"); }
void TasksPage::editFontName1Change() { Edited("editFontName1"); }
void TasksPage::editFontSize1Change() { Edited("editFontSize1"); }
void TasksPage::checkBold1Click() { Edited("checkBold1"); }
void TasksPage::checkItalic1Click() { Edited("checkItalic1"); }
void TasksPage::checkUnder1Click() { Edited("checkUnder1"); }
void TasksPage::editFontName2Change() { Edited("editFontName2"); }
void TasksPage::editFontSize2Change() { Edited("editFontSize2"); }
void TasksPage::checkBold2Click() { Edited("checkBold2"); }
void TasksPage::checkItalic2Click() { Edited("checkItalic2"); }
void TasksPage::checkUnder2Click() { Edited("checkUnder2"); }
void TasksPage::checkIncludeEndFootClick() { Edited("checkIncludeEndFoot"); }
void TasksPage::checkIncludeSpacesClick() { Edited("checkIncludeSpaces"); }
void TasksPage::editToFindTextChange() { Edited("editToFindText"); }
void TasksPage::editReplaceWithTextChange() { Edited("editReplaceWithText"); }
void TasksPage::FontSelector2Change() { Edited("FontSelector2"); }
void TasksPage::FontSizeSelector2Change() { Edited("FontSizeSelector2"); }
void TasksPage::CheckBoxBold2Click() { Edited("CheckBoxBold2"); }
void TasksPage::CheckBoxItalic2Click() { Edited("CheckBoxItalic2"); }
void TasksPage::CheckBoxunderline2Click() { Edited("CheckBoxunderline2"); }
void TasksPage::editToFind2Change() { Edited("editToFind2"); }
void TasksPage::FontSelector3Change() { Edited("FontSelector3"); }
void TasksPage::FontSizeSelector3Change() { Edited("FontSizeSelector3"); }
void TasksPage::CheckBoxBold3Click() { Edited("CheckBoxBold3"); }
void TasksPage::CheckBoxItalic3Click() { Edited("CheckBoxItalic3"); }
void TasksPage::CheckBoxunderline3Click() { Edited("CheckBoxunderline3"); }
void TasksPage::editReplaceWith2Change() { Edited("editReplaceWith2"); }

}  // namespace plenwick::ui
