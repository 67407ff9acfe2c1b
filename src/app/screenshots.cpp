// Photographs the program's window: every page, the search wait dialog, and the
// "1.Select Source" page in every look. Usage:
//   plenwick_screenshots OUTPUT_FOLDER [FOLDER_TO_SEARCH]
// Run it on a real display (scripts/screenshots starts one with Xvfb).

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include "ui/plenwick_application.h"
#include "ui/program_windows.h"
#include "ui/widgets/looks.h"
#include "ui/widgets/office_pager.h"

using namespace plenwick::ui;

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

bool Save(QWidget* widget, const QString& path, int width = 0) {
  Settle();
  QPixmap picture = widget->grab();
  if (width > 0) picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
  if (!picture.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

QString FileNamePart(QString caption) {
  caption = caption.toLower();
  caption.replace(QRegularExpression("[^a-z0-9]+"), "-");
  while (caption.startsWith('-')) caption.remove(0, 1);
  return caption;
}

}  // namespace

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [FOLDER_TO_SEARCH]\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  ProgramWindows windows = CreateProgramWindows();
  TformMain& form = *windows.formMain;
  form.show();
  Settle();

  OfficePager* pager = form.Pager();
  bool ok = true;
  if (argc > 2) {
    pager->SetActivePage(form.findChild<OfficePage*>("AdvOfficePage3"));
    form.findChild<QLineEdit*>("editSourcePath")->setText(QString::fromLocal8Bit(argv[2]));
    form.findChild<QLineEdit*>("editFilter")->setText("*.doc*");
    // Photograph the wait dialog while the search runs.
    QObject::connect(windows.frmWaitDlg, &TfrmWaitDlg::FoundCountShown, windows.frmWaitDlg,
                     [&, taken = false](int count) mutable {
                       if (taken || count < 3) return;
                       taken = true;
                       ok = Save(windows.frmWaitDlg, out + "/wait-dialog.png") && ok;
                     });
    QElapsedTimer searching;
    searching.start();
    form.findChild<QToolButton*>("buttonSearch")->click();
    std::printf("searched and listed in %lld ms\n", static_cast<long long>(searching.elapsed()));
  }
  for (int i = 0; i < pager->PageCount(); ++i) {
    OfficePage* page = pager->Page(i);
    if (!page->TabEnabled()) continue;
    pager->SetActivePage(page);
    ok = Save(&form, QString("%1/page-%2.png").arg(out, FileNamePart(page->Caption()))) && ok;
  }
  auto* looks = form.findChild<QComboBox*>("LMDComboBox1");
  pager->SetActivePage(form.findChild<OfficePage*>("AdvOfficePage3"));
  for (int i = 0; i < kLookCount; ++i) {
    looks->setCurrentIndex(i);
    // Half size: they show the colours, the page pictures show the detail.
    ok = Save(&form, QString("%1/look-%2.png").arg(out, FileNamePart(kLookList[i].caption)),
              form.width() / 2) && ok;
  }
  form.close();
  return ok ? 0 : 1;
}
