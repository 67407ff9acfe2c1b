#pragma once
// TformMain: the main window. A band at the top with the title, the page control with
// its eight pages down a column of tabs, and a panel at the bottom with Help and Close.
// The window owns the state that the pages share: the found-path list FFoundFiles and
// the search component FScan. The pages "2.Word Tasks", "3.Process" and "4. Log" are
// widgets of their own that it hosts; a run reads the document list through the
// window (DocumentRows).

#include <QStringList>
#include <QWidget>

#include "search/mfile_scan.h"
#include "ui/pages/page_dialogs.h"
#include "ui/pages/run_sources.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;

namespace plenwick::ui {

class AppStyler;
class DocumentListView;
class FolderChooser;
class GlowButton;
class LogPage;
class OfficePage;
class OfficePager;
class ProcessPage;
class ReflectionImage;
class ReflectionLabel;
class ShaderPanel;
class TasksPage;
class TopBand;
class TfrmWaitDlg;

class TformMain : public QWidget, public DocumentRows {
  Q_OBJECT

 public:
  static constexpr int kPageWidth = 716;
  static constexpr int kPageHeight = 528;

  explicit TformMain(QWidget* parent = nullptr);
  ~TformMain() override;

  // The wait dialog is created after the window; searches need it.
  void SetWaitDialog(TfrmWaitDlg* dialog) { frmWaitDlg = dialog; }

  // What the other pages use: selecting a page, enabling the pager.
  OfficePager* Pager() const { return AdvOfficePager1; }
  AppStyler* Styler() const { return AdvAppStyler1; }
  TasksPage* Tasks() const { return tasksPage; }

  // Halts and destroys the running search; Cancel of the wait dialog.
  void CancelSearch();
  search::TmFileScan* Scan() const { return FScan; }

  // True when a row for `path` is listed (exact comparison).
  bool IsFileListed(const QString& path) const;

  // DocumentRows: what a run reads from "1.Select Source".
  int rowCount() const override;
  bool rowChecked(int row) const override;
  std::string rowPath(int row) const override;
  void selectRow(int row) override;
  std::string passwordText() const override;

 public slots:
  void AdvOfficePager1Change();
  void LMDComboBox1Change();
  void AdvAppStyler1Change();
  void Label14Click();
  void AdvGlowButton2Click();
  void AdvGlowButton1Click();

  // "1.Select Source"
  void buttonBrowseClick();
  void buttonSearchClick();
  void listFilesChange();
  void listFilesClick();
  void buttonCheckAllClick();
  void buttonUnCheckAllClick();
  void buttonOpenClick();
  void buttonClearClick();
  void OpenFile1Click();
  void Cancel1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A folder dropped anywhere on the window fills "Source Folder"; documents dropped on
  // the list are added to it as a search adds its finds.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool IsOverList(QPoint point) const;
  void FormCreate();
  void FormClose();
  void ScanFileFound(QObject* Sender, const QString& FileName);
  void ScanReady(QObject* Sender, const QStringList& SearchResult);
  void AddFoundSlice();
  static constexpr int kRowsPerSlice = 5000;
  void UpdateSummary();

  QWidget* buildTopBand();
  QWidget* buildBottomPanel();
  void buildPager();
  void buildOverviewPage();
  void buildSelectSourcePage();
  // The task list, the run page and the count report, joined after all three exist.
  void buildTasksPage();
  void buildProcessPage();
  void buildLogPage();
  void connectRunPages();
  void buildOptionsPage();

  // Frame
  TopBand* AdvToolBarPager1 = nullptr;
  ReflectionLabel* AdvReflectionLabel1 = nullptr;
  OfficePager* AdvOfficePager1 = nullptr;
  OfficePage* AdvOfficePage1 = nullptr;
  OfficePage* AdvOfficePage2 = nullptr;
  OfficePage* AdvOfficePage3 = nullptr;
  OfficePage* AdvOfficePage4 = nullptr;
  OfficePage* AdvOfficePage5 = nullptr;
  OfficePage* AdvOfficePage6 = nullptr;
  OfficePage* AdvOfficePage7 = nullptr;
  OfficePage* AdvOfficePage8 = nullptr;
  ShaderPanel* Shader2 = nullptr;
  GlowButton* AdvGlowButton2 = nullptr;
  GlowButton* AdvGlowButton1 = nullptr;
  AppStyler* AdvAppStyler1 = nullptr;

  // Overview
  ReflectionImage* AdvReflectionImage1 = nullptr;
  QLabel* Label11 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;

  // Options
  QLabel* Label1 = nullptr;
  QComboBox* LMDComboBox1 = nullptr;

  // "1.Select Source"
  QLabel* Label12 = nullptr;
  QLineEdit* editSourcePath = nullptr;
  GlowButton* buttonBrowse = nullptr;
  QLabel* Label15 = nullptr;
  QLineEdit* editFilter = nullptr;
  QLabel* labelExclude = nullptr;
  QLineEdit* editExclude = nullptr;
  QLabel* Label16 = nullptr;
  QLineEdit* editPassword = nullptr;
  QLabel* labelPasswordNote = nullptr;  // shown while a password is filled in
  QCheckBox* checkboxSubFolder = nullptr;
  QCheckBox* checkboxAppend = nullptr;
  GlowButton* buttonSearch = nullptr;
  QFrame* Bevel2 = nullptr;
  ShaderPanel* Shader1 = nullptr;
  DocumentListView* listFiles = nullptr;
  QLabel* PanelSummary = nullptr;
  GlowButton* buttonCheckAll = nullptr;
  GlowButton* buttonUnCheckAll = nullptr;
  GlowButton* buttonOpen = nullptr;
  GlowButton* buttonClear = nullptr;
  QMenu* AdvPopupMenu2 = nullptr;
  QAction* OpenFile1 = nullptr;
  QAction* Cancel1 = nullptr;
  FolderChooser* FolderDialog1 = nullptr;

  // "2.Word Tasks", "3.Process", "4. Log", each filling its pager page. Their boxes go
  // through FDialogs to the program's seams, like every other box of the window.
  PageDialogs FDialogs;
  TasksPage* tasksPage = nullptr;
  ProcessPage* processPage = nullptr;
  LogPage* logPage = nullptr;

  TfrmWaitDlg* frmWaitDlg = nullptr;
  search::TmFileScan* FScan = nullptr;  // owned by the window (as its child)
  QStringList FFoundFiles;
  bool FClosed = false;
};

}  // namespace plenwick::ui
