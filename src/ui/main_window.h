#pragma once
// TformMain: the main window. A band at the top with the title, the page control with
// its eight pages down a column of tabs, and a panel at the bottom with Help and Close.
// The window owns the state that the pages share: the found-path list foundFiles_ and
// the search component scan_. The pages "2.Word Tasks", "3.Process" and "4. Log" are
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
class QSpinBox;
class QAction;

namespace plenwick::ui {

class AnchorLayout;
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

  // The wait dialog is created after the window; searches need it, and its Cancel
  // cancels the search.
  void SetWaitDialog(TfrmWaitDlg* dialog);

  // What the other pages use: selecting a page, enabling the pager.
  OfficePager* Pager() const { return pager_; }
  AppStyler* Styler() const { return styler_; }
  TasksPage* Tasks() const { return tasksPage_; }

  // Halts and destroys the running search; the wait dialog's Cancel asks for it.
  void CancelSearch();
  search::TmFileScan* Scan() const { return scan_; }

  // True when a row for `path` is listed (exact comparison).
  bool IsFileListed(const QString& path) const;

  // DocumentRows: what a run reads from "1.Select Source".
  int rowCount() const override;
  bool rowChecked(int row) const override;
  std::string rowPath(int row) const override;
  void selectRow(int row) override;
  std::string passwordText() const override;

 public slots:
  void pagerChange();
  void comboLookChange();
  void stylerChange();
  void labelWebsiteClick();
  void buttonHelpClick();
  void buttonCloseClick();

  // "1.Select Source"
  void buttonBrowseClick();
  void buttonSearchClick();
  void listFilesChange();
  void listFilesClick();
  void buttonCheckAllClick();
  void buttonUnCheckAllClick();
  void buttonOpenClick();
  void buttonClearClick();
  void actionOpenFileClick();
  void actionRemoveRowsClick();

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
  void buildEngineOptions(AnchorLayout& anchors);
  // "Keep the last N runs" on "Options", and the log page's run history.
  void buildRunHistory();
  // The question Close asks during a run, naming where the run's report is kept.
  QString CloseDuringRunQuestion() const;

  // Frame
  TopBand* topBand_ = nullptr;
  ReflectionLabel* labelTitle_ = nullptr;
  OfficePager* pager_ = nullptr;
  OfficePage* pageOverview_ = nullptr;
  OfficePage* pageSpacerAfterOverview_ = nullptr;
  OfficePage* pageSelectSource_ = nullptr;
  OfficePage* pageWordTasks_ = nullptr;
  OfficePage* pageProcess_ = nullptr;
  OfficePage* pageLog_ = nullptr;
  OfficePage* pageSpacerBeforeOptions_ = nullptr;
  OfficePage* pageOptions_ = nullptr;
  ShaderPanel* panelBottom_ = nullptr;
  GlowButton* buttonHelp_ = nullptr;
  GlowButton* buttonClose_ = nullptr;
  AppStyler* styler_ = nullptr;

  // Overview
  ReflectionImage* imageOverview_ = nullptr;
  QLabel* labelIntro_ = nullptr;
  QFrame* separatorOverview_ = nullptr;
  QLabel* labelMoreAbout_ = nullptr;
  QLabel* labelWebsite_ = nullptr;

  // Options
  QLabel* labelLook_ = nullptr;
  QComboBox* comboLook_ = nullptr;
  QCheckBox* checkKeepBackups_ = nullptr;  // "Keep earlier backups", read by the next run
  QLabel* labelEngine_ = nullptr;
  QComboBox* comboEngine_ = nullptr;       // the engine of the next run
  QLabel* labelTimeout_ = nullptr;
  QSpinBox* spinTimeout_ = nullptr;        // the next run's per-document time limit
  // The word processors' own per-document limit, shown until the user sets another.
  static constexpr int kDefaultDocumentSeconds = 120;

  // "1.Select Source"
  QLabel* labelSourcePath_ = nullptr;
  QLineEdit* editSourcePath_ = nullptr;
  GlowButton* buttonBrowse_ = nullptr;
  QLabel* labelFilter_ = nullptr;
  QLineEdit* editFilter_ = nullptr;
  QLabel* labelExclude_ = nullptr;
  QLineEdit* editExclude_ = nullptr;
  QLabel* labelPassword_ = nullptr;
  QLineEdit* editPassword_ = nullptr;
  QLabel* labelPasswordNote_ = nullptr;  // shown while a password is filled in
  QCheckBox* checkboxSubFolder_ = nullptr;
  QCheckBox* checkboxAppend_ = nullptr;
  GlowButton* buttonSearch_ = nullptr;
  QFrame* separatorSource_ = nullptr;
  ShaderPanel* panelDocuments_ = nullptr;
  DocumentListView* listFiles_ = nullptr;
  QLabel* labelSummary_ = nullptr;
  GlowButton* buttonCheckAll_ = nullptr;
  GlowButton* buttonUnCheckAll_ = nullptr;
  GlowButton* buttonOpen_ = nullptr;
  GlowButton* buttonClear_ = nullptr;
  QMenu* menuDocuments_ = nullptr;
  QAction* actionOpenFile_ = nullptr;
  QAction* actionRemoveRows_ = nullptr;
  FolderChooser* folderChooser_ = nullptr;

  // "2.Word Tasks", "3.Process", "4. Log", each filling its pager page. Their boxes go
  // through dialogs_ to the program's seams, like every other box of the window.
  PageDialogs dialogs_;
  TasksPage* tasksPage_ = nullptr;
  ProcessPage* processPage_ = nullptr;
  LogPage* logPage_ = nullptr;

  TfrmWaitDlg* waitDialog_ = nullptr;
  search::TmFileScan* scan_ = nullptr;  // owned by the window (as its child)
  QStringList foundFiles_;
  bool closed_ = false;
  bool askingToClose_ = false;  // the question of Close during a run is open
  QLabel* labelKeepRuns_ = nullptr;
  QSpinBox* spinKeepRuns_ = nullptr;
};

}  // namespace plenwick::ui
