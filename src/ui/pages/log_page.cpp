#include "ui/pages/log_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QTextEdit>

#include "engine/count_report.h"
#include "engine/run_report.h"
#include "ui/pages/page_controls.h"
#include "ui/pages/page_dialogs.h"
#include "ui/pages/report_time.h"
#include "util/rtf_writer.h"

namespace plenwick::ui {

LogPage::LogPage(PageDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("AdvOfficePage6"));

  RichReport = new QTextEdit(this);
  RichReport->setObjectName(QStringLiteral("RichReport"));
  RichReport->setReadOnly(true);
  RichReport->setAcceptRichText(false);
  RichReport->setFrameShape(QFrame::NoFrame);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  RichReport->setFont(font);
  // Wrapping starts off, as the check box does.
  RichReport->setLineWrapMode(QTextEdit::NoWrap);

  checkWordWrap = new QCheckBox(QStringLiteral("Word Wrap"), this);
  checkWordWrap->setObjectName(QStringLiteral("checkWordWrap"));
  connect(checkWordWrap, &QCheckBox::clicked, this, &LogPage::checkWordWrapClick);

  AdvGlowButton10 =
      CreateGlowButton(QStringLiteral("AdvGlowButton10"), QStringLiteral("Save to file"), this);
  AdvGlowButton10->setFixedWidth(113);
  connect(AdvGlowButton10, &QAbstractButton::clicked, this, &LogPage::AdvGlowButton10Click);

  HTMLabel1 = new QLabel(
      QStringLiteral("<B>Note:</B> add a <FONT color=\"#008000\">Word Count</FONT> and "
                     "<FONT color=\"#008000\">Letter Count</FONT> tasks to view the number of "
                     "word and letters per document instead of \"<U>unknown</U>\"."),
      this);
  HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
  HTMLabel1->setTextFormat(Qt::RichText);
  HTMLabel1->setWordWrap(true);
  HTMLabel1->setFixedWidth(113);

  auto* side = new QVBoxLayout;
  side->addWidget(checkWordWrap);
  side->addWidget(AdvGlowButton10);
  side->addWidget(HTMLabel1);
  side->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(RichReport, 1);
  layout->addLayout(side);
}

void LogPage::BuildReport(const engine::BatchEngine& engine) {
  SetReportLines(engine::BuildReport(engine, ReportDateTime(clock_()).toStdString()));
}

void LogPage::BuildReport(const engine::ParallelRun& run) {
  SetReportLines(engine::BuildRunReport(run.Results(), run.Stopped(),
                                        ReportDateTime(clock_()).toStdString()));
}

void LogPage::SetReportLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  QStringList text;
  for (const auto& line : lines_) text << QString::fromStdString(line);
  RichReport->setPlainText(text.join(QLatin1Char('\n')));
}

void LogPage::checkWordWrapClick() {
  RichReport->setLineWrapMode(checkWordWrap->isChecked() ? QTextEdit::WidgetWidth
                                                         : QTextEdit::NoWrap);
}

void LogPage::AdvGlowButton10Click() {
  const QString chosen = dialogs_.SaveFileName(this, QStringLiteral("RTF (*.rtf)"));
  if (chosen.isEmpty()) return;
  const QString path =
      QString::fromStdString(util::RtfFileNameFor(chosen.toStdString()));
  const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  const std::string rtf = util::RtfFromLines(lines_);

  // Written beside the target and renamed over it, so a failed save never leaves a
  // half-written report in place of an older one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    dialogs_.ShowError(this, QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(shown, file.errorString()));
    return;
  }
  if (file.write(rtf.data(), static_cast<qint64>(rtf.size())) != static_cast<qint64>(rtf.size())) {
    file.cancelWriting();
    dialogs_.ShowError(this, QStringLiteral("Failed to Save Stream"));
    return;
  }
  if (!file.commit()) {
    dialogs_.ShowError(this, file.error() == QFileDevice::RenameError
                                 ? QStringLiteral("Cannot create file \"%1\". %2")
                                       .arg(shown, file.errorString())
                                 : QStringLiteral("Failed to Save Stream"));
  }
}

}  // namespace plenwick::ui
