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

  styler_ = new AppStyler(tsOffice2007Luna, this);
  styler_->setObjectName("AdvAppStyler1");
  styler_->ApplyCurrent();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildTopBand());
  buildPager();
  layout->addWidget(pager_, 1);
  layout->addWidget(buildBottomPanel());

  // The design leaves "2.Word Tasks" active; FormCreate moves to "Overview".
  pager_->SetActivePage(pageWordTasks_);
  connect(pager_, &OfficePager::Change, this, Guarded(this, &TformMain::pagerChange));
  connect(styler_, &AppStyler::Change, this, Guarded(this, &TformMain::stylerChange));

  resize(kClientWidth, kClientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  FormCreate();
}

TformMain::~TformMain() {
  // The run pages read the window (its document list, its boxes): they go first, while
  // the window is still whole, the run page before the task list it reads.
  delete logPage_;
  delete processPage_;
  delete tasksPage_;
}

QWidget* TformMain::buildTopBand() {
  topBand_ = new TopBand(this);
  topBand_->setObjectName("AdvToolBarPager1");
  labelTitle_ = new ReflectionLabel("Plenwick Utility 2008");
  labelTitle_->setObjectName("AdvReflectionLabel1");
  QFont title("Arial");
  title.setPixelSize(19);
  title.setBold(true);
  labelTitle_->setFont(title);
  labelTitle_->setFixedHeight(TopBand::kHeight);
  topBand_->SetTitleWidget(labelTitle_);
  connect(topBand_, &TopBand::MinimizeClicked, this, &QWidget::showMinimized);
  connect(topBand_, &TopBand::CloseClicked, this, &QWidget::close);
  return topBand_;
}

void TformMain::buildPager() {
  pager_ = new OfficePager(this);
  pager_->setObjectName("AdvOfficePager1");
  const struct {
    OfficePage** page;
    const char* name;
    const char* caption;
  } pages[] = {
      {&pageOverview_, "AdvOfficePage1", "Overview"},
      {&pageSpacerAfterOverview_, "AdvOfficePage2", ""},
      {&pageSelectSource_, "AdvOfficePage3", "1.Select Source"},
      {&pageWordTasks_, "AdvOfficePage4", "2.Word Tasks"},
      {&pageProcess_, "AdvOfficePage5", "3.Process"},
      {&pageLog_, "AdvOfficePage6", "4. Log"},
      {&pageSpacerBeforeOptions_, "AdvOfficePage7", ""},
      {&pageOptions_, "AdvOfficePage8", "Options"},
  };
  for (const auto& p : pages) {
    *p.page = new OfficePage(p.caption);
    (*p.page)->setObjectName(p.name);
    // Blank spacer tabs: no caption, cannot be selected.
    if (!*p.caption) (*p.page)->SetTabEnabled(false);
    pager_->AddPage(*p.page);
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
  panelBottom_ = new ShaderPanel(this);
  panelBottom_->setObjectName("Shader2");
  panelBottom_->setFixedHeight(kBottomPanelHeight);
  auto* anchors = new AnchorLayout(panelBottom_, {kClientWidth, kBottomPanelHeight});
  buttonHelp_ = new GlowButton("Help");
  buttonHelp_->setObjectName("AdvGlowButton2");
  buttonHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  anchors->Place(buttonHelp_, {4, 6, 81, 44}, akTopLeft);
  buttonClose_ = new GlowButton("Close");
  buttonClose_->setObjectName("AdvGlowButton1");
  buttonClose_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  anchors->Place(buttonClose_, {kClientWidth - 112, 8, 100, 41}, akTopRight);
  connect(buttonHelp_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonHelpClick));
  connect(buttonClose_, &GlowButton::clicked, this, Guarded(this, &TformMain::buttonCloseClick));
  return panelBottom_;
}

void TformMain::FormCreate() {
  scan_ = nullptr;
  foundFiles_.clear();
  pager_->SetActivePage(pageOverview_);
  // The task editor shows its blank sheet AdvTabSheet4: the task page starts on it.
  comboLook_->setCurrentIndex(4);  // "Luna", the design style: restyles nothing
}

void TformMain::FormClose() {
  foundFiles_.clear();
}

bool TformMain::IsOverList(QPoint point) const {
  return listFiles_->isVisible() && listFiles_->rect().contains(listFiles_->mapFrom(this, point));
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
      listFiles_->AddDocuments(dropped.documents);
      UpdateSummary();
    }
    if (!dropped.folder.isEmpty()) editSourcePath_->setText(dropped.folder);
    event->acceptProposedAction();
  });
}

void TformMain::closeEvent(QCloseEvent* event) {
  // Closing in the middle of a run: the run stops after the documents being processed
  // (none is left half-written) and the window closes when it has ended.
  if (processPage_ && processPage_->Running()) {
    event->ignore();
    if (dialogs_.Confirm(this, QStringLiteral("A run is in progress. Stop the run and close?"))) {
      processPage_->StopRun([this] { close(); });
    }
    return;
  }
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
}

void TformMain::pagerChange() {
  if (const OfficePage* page = pager_->ActivePage()) {
    setWindowTitle("Plenword - " + page->Caption());
  }
}

void TformMain::stylerChange() { labelTitle_->update(); }

void TformMain::labelWebsiteClick() { ShellOpen::Url(HomePageUrl()); }

void TformMain::buttonHelpClick() { ShellOpen::File(HelpFilePath()); }

void TformMain::buttonCloseClick() { close(); }

}  // namespace plenwick::ui
