// Page "1.Select Source": the source folder, the search with its wait dialog, and the
// document list with its buttons and context menu.

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

#include "ui/document_list_view.h"
#include "ui/main_window.h"
#include "ui/pages/document_opening.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/folder_chooser.h"
#include "ui/widgets/glow_button.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/office_pager.h"
#include "ui/widgets/shader_panel.h"
#include "ui/widgets/shell_open.h"
#include "util/backup_names.h"

namespace plenwick::ui {

namespace {

// Blank when nothing is left after cutting blanks and control characters off both ends.
bool IsBlank(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > u' ') return false;
  }
  return true;
}

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

void TformMain::buildSelectSourcePage() {
  auto* anchors = new AnchorLayout(pageSelectSource_, {kPageWidth, kPageHeight});

  labelSourcePath_ = Named(new QLabel("Source Folder: "), "Label12");
  anchors->Place(labelSourcePath_, {8, 8, 0, 0});
  editSourcePath_ = Named(new QLineEdit, "editSourcePath");
  anchors->Place(editSourcePath_, {8, 24, 649, 21}, akWiden);
  buttonBrowse_ = Named(new GlowButton("..."), "buttonBrowse");
  anchors->Place(buttonBrowse_, {664, 24, 41, 21}, akTopRight);

  labelFilter_ = Named(new QLabel("Filter: "), "Label15");
  anchors->Place(labelFilter_, {8, 56, 0, 0});
  editFilter_ = Named(new QLineEdit("*.doc"), "editFilter");
  anchors->Place(editFilter_, {8, 72, 153, 21});
  // Names kept out of the search; several patterns are separated by ";". It starts with
  // the program's own backups, which a second run must not take for documents; the user
  // may clear it, and the box is remembered between starts.
  labelExclude_ = Named(new QLabel("Exclude: "), "labelExclude");
  anchors->Place(labelExclude_, {8, 96, 0, 0});
  editExclude_ = Named(new QLineEdit(QString::fromLatin1(util::kBackupsPattern)), "editExclude");
  anchors->Place(editExclude_, {8, 112, 153, 21});
  labelPassword_ = Named(new QLabel("Password: "), "Label16");
  anchors->Place(labelPassword_, {176, 56, 0, 0});
  editPassword_ = Named(new QLineEdit, "editPassword");  // shown, not masked
  anchors->Place(editPassword_, {176, 72, 161, 21});
  // A run saves every document with the password, not only those it opens: say so
  // while one is filled in.
  labelPasswordNote_ =
      Named(new QLabel("Every processed document will be saved with this password."),
            "labelPasswordNote");
  QFont noteFont = labelPasswordNote_->font();
  noteFont.setPixelSize(10);
  labelPasswordNote_->setFont(noteFont);
  labelPasswordNote_->setStyleSheet("color: #a00000");
  labelPasswordNote_->setVisible(false);
  anchors->Place(labelPasswordNote_, {176, 93, 0, 11});
  connect(editPassword_, &QLineEdit::textChanged, labelPasswordNote_,
          [this](const QString& text) { labelPasswordNote_->setVisible(!text.isEmpty()); });

  checkboxSubFolder_ = Named(new QCheckBox("Include Subfolder"), "checkboxSubFolder");
  checkboxSubFolder_->setChecked(true);
  anchors->Place(checkboxSubFolder_, {344, 48, 0, 20});  // wide enough for the caption in any font
  checkboxAppend_ = Named(new QCheckBox("Append to list"), "checkboxAppend");
  checkboxAppend_->setChecked(true);
  anchors->Place(checkboxAppend_, {344, 72, 0, 20});
  buttonSearch_ = Named(new GlowButton("Search"), "buttonSearch");
  buttonSearch_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  anchors->Place(buttonSearch_, {616, 48, 89, 41}, akTopRight);

  separatorSource_ = Named(new QFrame, "Bevel2");
  separatorSource_->setFrameShape(QFrame::HLine);
  separatorSource_->setFrameShadow(QFrame::Sunken);
  anchors->Place(separatorSource_, {8, 144, 701, 2}, akWiden);

  panelDocuments_ = Named(new ShaderPanel, "Shader1");
  anchors->Place(panelDocuments_, {8, 152, 701, 324}, akAll);
  auto* inShader = new AnchorLayout(panelDocuments_, {701, 324});
  listFiles_ = Named(new DocumentListView, "listFiles");
  inShader->Place(listFiles_, {3, 8, 694, 276}, akAll);
  labelSummary_ = Named(new QLabel("---"), "PanelSummary");
  labelSummary_->setAlignment(Qt::AlignCenter);
  inShader->Place(labelSummary_, {8, 291, 681, 25}, akLeft | akRight | akBottom);

  buttonCheckAll_ = Named(new GlowButton("Check All"), "buttonCheckAll");
  anchors->Place(buttonCheckAll_, {8, 483, 97, 41}, akBottomLeft);
  buttonUnCheckAll_ = Named(new GlowButton("UnCheck All"), "buttonUnCheckAll");
  anchors->Place(buttonUnCheckAll_, {112, 483, 105, 41}, akBottomLeft);
  buttonOpen_ = Named(new GlowButton("Open"), "buttonOpen");
  buttonOpen_->setEnabled(false);
  anchors->Place(buttonOpen_, {224, 483, 105, 41}, akBottomLeft);
  buttonClear_ = Named(new GlowButton("Clear"), "buttonClear");
  anchors->Place(buttonClear_, {604, 483, 97, 41}, akBottomRight);

  menuDocuments_ = Named(new QMenu(this), "AdvPopupMenu2");
  actionOpenFile_ = Named(menuDocuments_->addAction("Open File"), "OpenFile1");
  actionRemoveRows_ = Named(menuDocuments_->addAction("Cancel"), "Cancel1");
  Named(menuDocuments_->addSeparator(), "N5");
  actionOpenFolder_ = Named(menuDocuments_->addAction("Open containing folder"), "OpenFolder1");
  actionOpenBackup_ = Named(menuDocuments_->addAction("Open backup"), "OpenBackup1");
  listFiles_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(listFiles_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QTreeWidgetItem* row = listFiles_->FirstSelectedRow();
    actionOpenFolder_->setEnabled(row != nullptr);
    actionOpenBackup_->setVisible(row && !NewestBackupOf(DocumentListView::PathOf(row)).isEmpty());
    menuDocuments_->popup(listFiles_->viewport()->mapToGlobal(at));
  });

  folderChooser_ = Named(new FolderChooser(this), "FolderDialog1");
  folderChooser_->Caption = "Select Folder";
  folderChooser_->Prompt = "Choose source folder";

  connect(buttonBrowse_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonBrowseClick));
  connect(buttonSearch_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonSearchClick));
  // Enter in the boxes that say what to search for searches, as "Search" would.
  for (QLineEdit* edit : {editSourcePath_, editFilter_, editExclude_}) {
    connect(edit, &QLineEdit::returnPressed, this, Guarded(this, &TformMain::buttonSearchClick));
  }
  connect(listFiles_, &QTreeWidget::itemChanged, this, Guarded(this, &TformMain::listFilesChange));
  connect(listFiles_, &QTreeWidget::itemSelectionChanged, this, Guarded(this, &TformMain::listFilesChange));
  connect(listFiles_, &QTreeWidget::currentItemChanged, this, Guarded(this, &TformMain::listFilesChange));
  connect(listFiles_, &DocumentListView::Clicked, this, Guarded(this, &TformMain::listFilesClick));
  connect(buttonCheckAll_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonCheckAllClick));
  connect(buttonUnCheckAll_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonUnCheckAllClick));
  connect(buttonOpen_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonOpenClick));
  connect(buttonClear_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonClearClick));
  connect(actionOpenFile_, &QAction::triggered, this, Guarded(this, &TformMain::actionOpenFileClick));
  connect(actionRemoveRows_, &QAction::triggered, this, Guarded(this, &TformMain::actionRemoveRowsClick));
  connect(actionOpenFolder_, &QAction::triggered, this, Guarded(this, &TformMain::actionOpenFolderClick));
  connect(actionOpenBackup_, &QAction::triggered, this, Guarded(this, &TformMain::actionOpenBackupClick));
  connect(listFiles_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* row) { RunGuarded([&] { listFilesActivated(row); }); });
}

void TformMain::buttonSearchClick() {
  const QString folder = editSourcePath_->text();
  if (IsBlank(folder)) return;
  // The text as entered: a folder typed with a blank in front is no folder.
  if (!QFileInfo(folder).isDir()) {
    MessageBoxes::Inform(this, "The search path you chose is invalid.");
    return;
  }
  if (!checkboxAppend_->isChecked()) listFiles_->clear();

  pager_->setEnabled(false);
  const auto enableAgain = qScopeGuard([this] { pager_->setEnabled(true); });
  foundFiles_.clear();
  waitDialog_->ShowFoundCount(0);
  delete scan_;
  scan_ = new search::TmFileScan(this);
  scan_->SubDirs = checkboxSubFolder_->isChecked();
  scan_->Paths = QStringList{folder};
  scan_->Filters = QStringList{editFilter_->text()};  // one filter, as typed: ";" separates patterns
  for (const QString& pattern : editExclude_->text().split(u';', Qt::SkipEmptyParts)) {
    if (!pattern.trimmed().isEmpty()) scan_->Excludes.append(pattern.trimmed());
  }
  scan_->OnFileFound = [this](QObject* Sender, QString FileName) { ScanFileFound(Sender, FileName); };
  scan_->OnReady = [this](QObject* Sender, const QStringList& SearchResult) {
    ScanReady(Sender, SearchResult);
  };
  scan_->OnHandlerError = [](std::exception_ptr error) { RunGuarded([&] { std::rethrow_exception(error); }); };
  scan_->Start();
  waitDialog_->exec();
}

void TformMain::ScanFileFound(QObject*, const QString& FileName) {
  foundFiles_.append(FileName);
  waitDialog_->ShowFoundCount(int(foundFiles_.size()));
}

void TformMain::ScanReady(QObject*, const QStringList& SearchResult) {
  // The rows go in a slice per turn of the event loop, behind the wait dialog, so that a
  // result of a million paths does not freeze the window while the list takes it.
  listFiles_->BeginAdding(SearchResult);
  AddFoundSlice();
}

void TformMain::AddFoundSlice() {
  if (listFiles_->AddSome(kRowsPerSlice)) {
    QTimer::singleShot(0, this, [this] { AddFoundSlice(); });
    return;
  }
  waitDialog_->Finish();
  UpdateSummary();
}

void TformMain::SetWaitDialog(TfrmWaitDlg* dialog) {
  waitDialog_ = dialog;
  connect(waitDialog_, &TfrmWaitDlg::cancelRequested, this, &TformMain::CancelSearch);
}

void TformMain::CancelSearch() {
  // Cancel while the list takes the result keeps the rows added so far.
  if (listFiles_->Adding()) listFiles_->FinishAdding();
  if (scan_) scan_->Stop();
  delete scan_;
  scan_ = nullptr;
  // The search may have emptied the list before it was cancelled: the line under it must
  // not go on counting rows that are gone.
  UpdateSummary();
}

bool TformMain::IsFileListed(const QString& path) const { return listFiles_->IsListed(path); }

void TformMain::UpdateSummary() {
  labelSummary_->setText(QString("Summary: %1 of %2 total files selected")
                            .arg(listFiles_->CheckedCount())
                            .arg(listFiles_->topLevelItemCount()));
}

void TformMain::listFilesChange() { UpdateSummary(); }

void TformMain::listFilesClick() { buttonOpen_->setEnabled(listFiles_->FirstSelectedRow() != nullptr); }

void TformMain::buttonCheckAllClick() {
  listFiles_->SetAllChecked(true);
  UpdateSummary();
  listFiles_->setFocus();
}

void TformMain::buttonUnCheckAllClick() {
  listFiles_->SetAllChecked(false);
  UpdateSummary();
  listFiles_->setFocus();
}

void TformMain::buttonOpenClick() {
  if (const QTreeWidgetItem* row = listFiles_->FirstSelectedRow()) {
    ShellOpen::File(DocumentListView::PathOf(row));
  }
  listFiles_->setFocus();
}

void TformMain::actionOpenFileClick() { buttonOpenClick(); }

void TformMain::listFilesActivated(QTreeWidgetItem* row) {
  if (row) OpenDocument(DocumentListView::PathOf(row));
}

void TformMain::actionOpenFolderClick() {
  if (const QTreeWidgetItem* row = listFiles_->FirstSelectedRow()) {
    OpenContainingFolder(DocumentListView::PathOf(row));
  }
}

void TformMain::actionOpenBackupClick() {
  const QTreeWidgetItem* row = listFiles_->FirstSelectedRow();
  if (!row) return;
  // Looked up again: the backup may have gone since the menu opened.
  const QString backup = NewestBackupOf(DocumentListView::PathOf(row));
  if (backup.isEmpty()) {
    MessageBoxes::Inform(this, QString("\"%1\" has no backup.").arg(DocumentListView::PathOf(row)));
    return;
  }
  OpenDocument(backup);
}

void TformMain::actionRemoveRowsClick() {
  listFiles_->setUpdatesEnabled(false);
  {
    const auto redrawAgain = qScopeGuard([this] { listFiles_->setUpdatesEnabled(true); });
    listFiles_->RemoveSelectedRows();
  }
  UpdateSummary();
}

void TformMain::buttonClearClick() {
  if (MessageBoxes::Confirm(this, "Are you sure to clear file list?")) listFiles_->clear();
  UpdateSummary();
}

void TformMain::buttonBrowseClick() {
  if (folderChooser_->Execute(this)) editSourcePath_->setText(folderChooser_->Directory());
  buttonSearchClick();
}

}  // namespace plenwick::ui
