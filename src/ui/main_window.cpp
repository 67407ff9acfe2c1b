#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/document_list_view.h"
#include "ui/dropped_paths.h"
#include "ui/help_links.h"
#include "ui/pages/log_page.h"
#include "ui/pages/process_page.h"
#include "ui/pages/tasks_page.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/anchor_layout.h"
#include "ui/widgets/app_styler.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/glow_button.h"
#include "ui/widgets/office_pager.h"
#include "ui/widgets/reflection_label.h"
#include "ui/widgets/shader_panel.h"
#include "ui/widgets/shell_open.h"
#include "ui/widgets/top_band.h"

namespace plenwick::ui {

namespace {

constexpr int kBottomPanelHeight = 56;
constexpr int kClientWidth = OfficePager::kTabColumnWidth + TformMain::kPageWidth + 2;
constexpr int kClientHeight = TopBand::kHeight + TformMain::kPageHeight + 2 + kBottomPanelHeight;

QFont DesignFont() {
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  return font;
}

}  // namespace

TformMain::TformMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("formMain");
  setWindowTitle("Plenwick Utility - Overview");
  setFont(DesignFont());
  setAcceptDrops(true);

  AdvAppStyler1 = new AppStyler(tsOffice2007Luna, this);
  AdvAppStyler1->setObjectName("AdvAppStyler1");
  AdvAppStyler1->ApplyCurrent();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildTopBand());
  buildPager();
  layout->addWidget(AdvOfficePager1, 1);
  layout->addWidget(buildBottomPanel());

  // The design leaves "2.Word Tasks" active; FormCreate moves to "Overview".
  AdvOfficePager1->SetActivePage(AdvOfficePage4);
  connect(AdvOfficePager1, &OfficePager::Change, this, Guarded(this, &TformMain::AdvOfficePager1Change));
  connect(AdvAppStyler1, &AppStyler::Change, this, Guarded(this, &TformMain::AdvAppStyler1Change));

  resize(kClientWidth, kClientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  FormCreate();
}

TformMain::~TformMain() {
  // The run pages read the window (its document list, its boxes): they go first, while
  // the window is still whole, the run page before the task list it reads.
  delete logPage;
  delete processPage;
  delete tasksPage;
}

QWidget* TformMain::buildTopBand() {
  AdvToolBarPager1 = new TopBand(this);
  AdvToolBarPager1->setObjectName("AdvToolBarPager1");
  AdvReflectionLabel1 = new ReflectionLabel("Plenwick Utility 2008");
  AdvReflectionLabel1->setObjectName("AdvReflectionLabel1");
  QFont title("Arial");
  title.setPixelSize(19);
  title.setBold(true);
  AdvReflectionLabel1->setFont(title);
  AdvReflectionLabel1->setFixedHeight(TopBand::kHeight);
  AdvToolBarPager1->SetTitleWidget(AdvReflectionLabel1);
  connect(AdvToolBarPager1, &TopBand::MinimizeClicked, this, &QWidget::showMinimized);
  connect(AdvToolBarPager1, &TopBand::CloseClicked, this, &QWidget::close);
  return AdvToolBarPager1;
}

void TformMain::buildPager() {
  AdvOfficePager1 = new OfficePager(this);
  AdvOfficePager1->setObjectName("AdvOfficePager1");
  const struct {
    OfficePage** page;
    const char* name;
    const char* caption;
  } pages[] = {
      {&AdvOfficePage1, "AdvOfficePage1", "Overview"},
      {&AdvOfficePage2, "AdvOfficePage2", ""},
      {&AdvOfficePage3, "AdvOfficePage3", "1.Select Source"},
      {&AdvOfficePage4, "AdvOfficePage4", "2.Word Tasks"},
      {&AdvOfficePage5, "AdvOfficePage5", "3.Process"},
      {&AdvOfficePage6, "AdvOfficePage6", "4. Log"},
      {&AdvOfficePage7, "AdvOfficePage7", ""},
      {&AdvOfficePage8, "AdvOfficePage8", "Options"},
  };
  for (const auto& p : pages) {
    *p.page = new OfficePage(p.caption);
    (*p.page)->setObjectName(p.name);
    // Blank spacer tabs: no caption, cannot be selected.
    if (!*p.caption) (*p.page)->SetTabEnabled(false);
    AdvOfficePager1->AddPage(*p.page);
  }
  buildOverviewPage();
  buildSelectSourcePage();
  buildTasksPage();
  buildProcessPage();
  buildLogPage();
  connectRunPages();
  buildOptionsPage();
}

QWidget* TformMain::buildBottomPanel() {
  Shader2 = new ShaderPanel(this);
  Shader2->setObjectName("Shader2");
  Shader2->setFixedHeight(kBottomPanelHeight);
  auto* anchors = new AnchorLayout(Shader2, {kClientWidth, kBottomPanelHeight});
  AdvGlowButton2 = new GlowButton("Help");
  AdvGlowButton2->setObjectName("AdvGlowButton2");
  AdvGlowButton2->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  anchors->Place(AdvGlowButton2, {4, 6, 81, 44}, akTopLeft);
  AdvGlowButton1 = new GlowButton("Close");
  AdvGlowButton1->setObjectName("AdvGlowButton1");
  AdvGlowButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  anchors->Place(AdvGlowButton1, {kClientWidth - 112, 8, 100, 41}, akTopRight);
  connect(AdvGlowButton2, &GlowButton::clicked, this, Guarded(this, &TformMain::AdvGlowButton2Click));
  connect(AdvGlowButton1, &GlowButton::clicked, this, Guarded(this, &TformMain::AdvGlowButton1Click));
  return Shader2;
}

void TformMain::FormCreate() {
  FScan = nullptr;
  FFoundFiles.clear();
  AdvOfficePager1->SetActivePage(AdvOfficePage1);
  // The task editor shows its blank sheet AdvTabSheet4: the task page starts on it.
  LMDComboBox1->setCurrentIndex(4);  // "Luna", the design style: restyles nothing
}

void TformMain::FormClose() {
  FFoundFiles.clear();
}

bool TformMain::IsOverList(QPoint point) const {
  return listFiles->isVisible() && listFiles->rect().contains(listFiles->mapFrom(this, point));
}

void TformMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!SortDroppedPaths(*event->mimeData()).empty()) event->acceptProposedAction();
}

void TformMain::dragMoveEvent(QDragMoveEvent* event) {
  const DroppedPaths dropped = SortDroppedPaths(*event->mimeData());
  const bool onList = IsOverList(event->position().toPoint());
  if (!dropped.folder.isEmpty() || (onList && !dropped.documents.isEmpty())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TformMain::dropEvent(QDropEvent* event) {
  RunGuarded([&] {
    const DroppedPaths dropped = SortDroppedPaths(*event->mimeData());
    if (IsOverList(event->position().toPoint()) && !dropped.documents.isEmpty()) {
      listFiles->AddDocuments(dropped.documents);
      UpdateSummary();
    }
    if (!dropped.folder.isEmpty()) editSourcePath->setText(dropped.folder);
    event->acceptProposedAction();
  });
}

void TformMain::closeEvent(QCloseEvent* event) {
  // Closing in the middle of a run: the run stops after the documents being processed
  // (none is left half-written) and the window closes when it has ended.
  if (processPage && processPage->Running()) {
    event->ignore();
    if (FDialogs.Confirm(this, QStringLiteral("A run is in progress. Stop the run and close?"))) {
      processPage->StopRun([this] { close(); });
    }
    return;
  }
  if (!FClosed) {
    FClosed = true;
    FormClose();
  }
  event->accept();
}

void TformMain::AdvOfficePager1Change() {
  if (const OfficePage* page = AdvOfficePager1->ActivePage()) {
    setWindowTitle("Plenword - " + page->Caption());
  }
}

void TformMain::AdvAppStyler1Change() { AdvReflectionLabel1->update(); }

void TformMain::Label14Click() { ShellOpen::Url(HomePageUrl()); }

void TformMain::AdvGlowButton2Click() { ShellOpen::File(HelpFilePath()); }

void TformMain::AdvGlowButton1Click() { close(); }

}  // namespace plenwick::ui
