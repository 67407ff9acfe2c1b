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
#include "ui/wait_dlg.h"
#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/folder_chooser.h"
#include "ui/widgets/glow_button.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/office_pager.h"
#include "ui/widgets/shader_panel.h"
#include "ui/widgets/shell_open.h"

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
  auto* anchors = new AnchorLayout(AdvOfficePage3, {kPageWidth, kPageHeight});

  Label12 = Named(new QLabel("Source Folder: "), "Label12");
  anchors->Place(Label12, {8, 8, 0, 0});
  editSourcePath = Named(new QLineEdit, "editSourcePath");
  anchors->Place(editSourcePath, {8, 24, 649, 21}, akWiden);
  buttonBrowse = Named(new GlowButton("..."), "buttonBrowse");
  anchors->Place(buttonBrowse, {664, 24, 41, 21}, akTopRight);

  Label15 = Named(new QLabel("Filter: "), "Label15");
  anchors->Place(Label15, {8, 56, 0, 0});
  editFilter = Named(new QLineEdit("*.doc"), "editFilter");
  anchors->Place(editFilter, {8, 72, 153, 21});
  // Names kept out of the search, e.g. "old*" for the backups of an earlier run;
  // several patterns are separated by ";".
  labelExclude = Named(new QLabel("Exclude: "), "labelExclude");
  anchors->Place(labelExclude, {8, 96, 0, 0});
  editExclude = Named(new QLineEdit, "editExclude");
  anchors->Place(editExclude, {8, 112, 153, 21});
  Label16 = Named(new QLabel("Password: "), "Label16");
  anchors->Place(Label16, {176, 56, 0, 0});
  editPassword = Named(new QLineEdit, "editPassword");  // shown, not masked
  anchors->Place(editPassword, {176, 72, 161, 21});
  // A run saves every document with the password, not only those it opens: say so
  // while one is filled in.
  labelPasswordNote =
      Named(new QLabel("Every processed document will be saved with this password."),
            "labelPasswordNote");
  QFont noteFont = labelPasswordNote->font();
  noteFont.setPixelSize(10);
  labelPasswordNote->setFont(noteFont);
  labelPasswordNote->setStyleSheet("color: #a00000");
  labelPasswordNote->setVisible(false);
  anchors->Place(labelPasswordNote, {176, 93, 0, 11});
  connect(editPassword, &QLineEdit::textChanged, labelPasswordNote,
          [this](const QString& text) { labelPasswordNote->setVisible(!text.isEmpty()); });

  checkboxSubFolder = Named(new QCheckBox("Include Subfolder"), "checkboxSubFolder");
  checkboxSubFolder->setChecked(true);
  anchors->Place(checkboxSubFolder, {344, 48, 0, 20});  // wide enough for the caption in any font
  checkboxAppend = Named(new QCheckBox("Append to list"), "checkboxAppend");
  checkboxAppend->setChecked(true);
  anchors->Place(checkboxAppend, {344, 72, 0, 20});
  buttonSearch = Named(new GlowButton("Search"), "buttonSearch");
  buttonSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  anchors->Place(buttonSearch, {616, 48, 89, 41}, akTopRight);

  Bevel2 = Named(new QFrame, "Bevel2");
  Bevel2->setFrameShape(QFrame::HLine);
  Bevel2->setFrameShadow(QFrame::Sunken);
  anchors->Place(Bevel2, {8, 144, 701, 2}, akWiden);

  Shader1 = Named(new ShaderPanel, "Shader1");
  anchors->Place(Shader1, {8, 152, 701, 324}, akAll);
  auto* inShader = new AnchorLayout(Shader1, {701, 324});
  listFiles = Named(new DocumentListView, "listFiles");
  inShader->Place(listFiles, {3, 8, 694, 276}, akAll);
  PanelSummary = Named(new QLabel("---"), "PanelSummary");
  PanelSummary->setAlignment(Qt::AlignCenter);
  inShader->Place(PanelSummary, {8, 291, 681, 25}, akLeft | akRight | akBottom);

  buttonCheckAll = Named(new GlowButton("Check All"), "buttonCheckAll");
  anchors->Place(buttonCheckAll, {8, 483, 97, 41}, akBottomLeft);
  buttonUnCheckAll = Named(new GlowButton("UnCheck All"), "buttonUnCheckAll");
  anchors->Place(buttonUnCheckAll, {112, 483, 105, 41}, akBottomLeft);
  buttonOpen = Named(new GlowButton("Open"), "buttonOpen");
  buttonOpen->setEnabled(false);
  anchors->Place(buttonOpen, {224, 483, 105, 41}, akBottomLeft);
  buttonClear = Named(new GlowButton("Clear"), "buttonClear");
  anchors->Place(buttonClear, {604, 483, 97, 41}, akBottomRight);

  AdvPopupMenu2 = Named(new QMenu(this), "AdvPopupMenu2");
  OpenFile1 = Named(AdvPopupMenu2->addAction("Open File"), "OpenFile1");
  Cancel1 = Named(AdvPopupMenu2->addAction("Cancel"), "Cancel1");
  listFiles->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(listFiles, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    AdvPopupMenu2->popup(listFiles->viewport()->mapToGlobal(at));
  });

  FolderDialog1 = Named(new FolderChooser(this), "FolderDialog1");
  FolderDialog1->Caption = "Select Folder";
  FolderDialog1->Prompt = "Choose source folder";

  connect(buttonBrowse, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonBrowseClick));
  connect(buttonSearch, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonSearchClick));
  connect(listFiles, &QTreeWidget::itemChanged, this, Guarded(this, &TformMain::listFilesChange));
  connect(listFiles, &QTreeWidget::itemSelectionChanged, this, Guarded(this, &TformMain::listFilesChange));
  connect(listFiles, &QTreeWidget::currentItemChanged, this, Guarded(this, &TformMain::listFilesChange));
  connect(listFiles, &DocumentListView::Clicked, this, Guarded(this, &TformMain::listFilesClick));
  connect(buttonCheckAll, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonCheckAllClick));
  connect(buttonUnCheckAll, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonUnCheckAllClick));
  connect(buttonOpen, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonOpenClick));
  connect(buttonClear, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonClearClick));
  connect(OpenFile1, &QAction::triggered, this, Guarded(this, &TformMain::OpenFile1Click));
  connect(Cancel1, &QAction::triggered, this, Guarded(this, &TformMain::Cancel1Click));
}

void TformMain::buttonSearchClick() {
  const QString folder = editSourcePath->text();
  if (IsBlank(folder)) return;
  // The text as entered: a folder typed with a blank in front is no folder.
  if (!QFileInfo(folder).isDir()) {
    MessageBoxes::Inform(this, "The search path you chose is invalid.");
    return;
  }
  if (!checkboxAppend->isChecked()) listFiles->clear();

  AdvOfficePager1->setEnabled(false);
  const auto enableAgain = qScopeGuard([this] { AdvOfficePager1->setEnabled(true); });
  FFoundFiles.clear();
  frmWaitDlg->ShowFoundCount(0);
  delete FScan;
  FScan = new search::TmFileScan(this);
  FScan->SubDirs = checkboxSubFolder->isChecked();
  FScan->Paths = QStringList{folder};
  FScan->Filters = QStringList{editFilter->text()};  // one filter, as typed: ";" separates patterns
  for (const QString& pattern : editExclude->text().split(u';', Qt::SkipEmptyParts)) {
    if (!pattern.trimmed().isEmpty()) FScan->Excludes.append(pattern.trimmed());
  }
  FScan->OnFileFound = [this](QObject* Sender, QString FileName) { ScanFileFound(Sender, FileName); };
  FScan->OnReady = [this](QObject* Sender, const QStringList& SearchResult) {
    ScanReady(Sender, SearchResult);
  };
  FScan->OnHandlerError = [](std::exception_ptr error) { RunGuarded([&] { std::rethrow_exception(error); }); };
  FScan->Start();
  frmWaitDlg->exec();
}

void TformMain::ScanFileFound(QObject*, const QString& FileName) {
  FFoundFiles.append(FileName);
  frmWaitDlg->ShowFoundCount(int(FFoundFiles.size()));
}

void TformMain::ScanReady(QObject*, const QStringList& SearchResult) {
  // The rows go in a slice per turn of the event loop, behind the wait dialog, so that a
  // result of a million paths does not freeze the window while the list takes it.
  listFiles->BeginAdding(SearchResult);
  AddFoundSlice();
}

void TformMain::AddFoundSlice() {
  if (listFiles->AddSome(kRowsPerSlice)) {
    QTimer::singleShot(0, this, [this] { AddFoundSlice(); });
    return;
  }
  frmWaitDlg->Finish();
  UpdateSummary();
}

void TformMain::CancelSearch() {
  // Cancel while the list takes the result keeps the rows added so far.
  if (listFiles->Adding()) {
    listFiles->FinishAdding();
    UpdateSummary();
  }
  if (FScan) FScan->Stop();
  delete FScan;
  FScan = nullptr;
}

bool TformMain::IsFileListed(const QString& path) const { return listFiles->IsListed(path); }

void TformMain::UpdateSummary() {
  PanelSummary->setText(QString("Summary: %1 of %2 total files selected")
                            .arg(listFiles->CheckedCount())
                            .arg(listFiles->topLevelItemCount()));
}

void TformMain::listFilesChange() { UpdateSummary(); }

void TformMain::listFilesClick() { buttonOpen->setEnabled(listFiles->FirstSelectedRow() != nullptr); }

void TformMain::buttonCheckAllClick() {
  listFiles->SetAllChecked(true);
  UpdateSummary();
  listFiles->setFocus();
}

void TformMain::buttonUnCheckAllClick() {
  listFiles->SetAllChecked(false);
  UpdateSummary();
  listFiles->setFocus();
}

void TformMain::buttonOpenClick() {
  if (const QTreeWidgetItem* row = listFiles->FirstSelectedRow()) {
    ShellOpen::File(DocumentListView::PathOf(row));
  }
  listFiles->setFocus();
}

void TformMain::OpenFile1Click() { buttonOpenClick(); }

void TformMain::Cancel1Click() {
  listFiles->setUpdatesEnabled(false);
  {
    const auto redrawAgain = qScopeGuard([this] { listFiles->setUpdatesEnabled(true); });
    listFiles->RemoveSelectedRows();
  }
  UpdateSummary();
}

void TformMain::buttonClearClick() {
  if (MessageBoxes::Confirm(this, "Are you sure to clear file list?")) listFiles->clear();
  UpdateSummary();
}

void TformMain::buttonBrowseClick() {
  if (FolderDialog1->Execute(this)) editSourcePath->setText(FolderDialog1->Directory());
  buttonSearchClick();
}

}  // namespace plenwick::ui
