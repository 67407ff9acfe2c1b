// Photographs the program's window: every page, the search wait dialog, and the
// "1.Select Source" page in every look; then queues a few tasks, runs them over copies
// of some of the documents found and photographs "2.Word Tasks", "3.Process" and
// "4. Log". Usage:
//   plenwick_screenshots OUTPUT_FOLDER [FOLDER_TO_SEARCH]
// Run it on a real display (scripts/screenshots starts one with Xvfb). The documents
// searched are never changed: the run works on copies in a temporary folder.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

#include "automation/provider_registry.h"
#include "providers/register_providers.h"
#include "ui/plenwick_application.h"
#include "ui/program_windows.h"
#include "ui/widgets/looks.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/office_pager.h"

using namespace plenwick::ui;

namespace {

constexpr int kCopies = 6;  // documents the photographed run works on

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

template <typename T>
T* Control(TformMain& form, const char* name) {
  T* control = form.findChild<T*>(name);
  if (control == nullptr) {
    std::fprintf(stderr, "no control %s\n", name);
    std::exit(1);
  }
  return control;
}

void Search(TformMain& form, const QString& folder) {
  form.Pager()->SetActivePage(Control<OfficePage>(form, "AdvOfficePage3"));
  Control<QLineEdit>(form, "editSourcePath")->setText(folder);
  Control<QLineEdit>(form, "editFilter")->setText("*.doc*");
  Control<QToolButton>(form, "buttonSearch")->click();
}

// Copies of the first `count` .docx files under `folder` (in name order) into `into`,
// named by what follows the last "__" (the sample documents carry their origin in front).
int CopySamples(const QString& folder, const QString& into, int count) {
  QStringList found;
  QDirIterator it(folder, {"*.docx"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  found.sort();
  int copied = 0;
  for (const QString& path : found) {
    if (copied == count) break;
    const QString name = QFileInfo(path).fileName();
    const int cut = name.lastIndexOf("__");
    const QString copy = into + "/" + (cut < 0 ? name : name.mid(cut + 2));
    if (QFileInfo::exists(copy)) continue;
    if (!QFile::copy(path, copy)) continue;
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    ++copied;
  }
  return copied;
}

void QueueTasks(TformMain& form) {
  form.Pager()->SetActivePage(Control<OfficePage>(form, "AdvOfficePage4"));
  const auto add = [&](const char* item) { Control<QAction>(form, item)->trigger(); };
  const auto type = [&](const char* control, const QString& text) {
    QWidget* widget = Control<QWidget>(form, control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setEditText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
  };
  add("ReplaceFont2");
  type("editFontName1", "Calibri");
  type("editFontSize1", "11");
  type("editFontName2", "Liberation Serif");
  type("editFontSize2", "12");
  Control<QCheckBox>(form, "checkBold2")->setChecked(true);
  add("FindReplaceText1");
  type("editToFindText", "colour");
  type("editReplaceWithText", "color");
  add("WordCount2");
  add("LetterCount1");
  // The photograph shows the first task's editor.
  Control<QListWidget>(form, "ListBox1")->setCurrentRow(0);
}

}  // namespace

int main(int argc, char** argv) {
  plenwick::providers::RegisterDefaultProviders();
  TApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [FOLDER_TO_SEARCH]\n", argv[0]);
    return 2;
  }
  // No one answers boxes here: each is reported and given its default answer.
  MessageBoxes::SetInterceptor([](const BoxRequest& request) {
    std::fprintf(stderr, "box \"%s\": %s\n", qPrintable(request.caption), qPrintable(request.text));
    return request.defaultButton;
  });
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  ProgramWindows windows = CreateProgramWindows();
  TformMain& form = *windows.formMain;
  form.show();
  Settle();

  OfficePager* pager = form.Pager();
  bool ok = true;
  const QString searched = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (!searched.isEmpty()) {
    // Photograph the wait dialog while the search runs.
    QObject::connect(windows.frmWaitDlg, &TfrmWaitDlg::FoundCountShown, windows.frmWaitDlg,
                     [&, taken = false](int count) mutable {
                       if (taken || count < 3) return;
                       taken = true;
                       ok = Save(windows.frmWaitDlg, out + "/wait-dialog.png") && ok;
                     });
    QElapsedTimer searching;
    searching.start();
    Search(form, searched);
    std::printf("searched and listed in %lld ms\n", static_cast<long long>(searching.elapsed()));
  }
  for (const char* name : {"AdvOfficePage1", "AdvOfficePage3", "AdvOfficePage8"}) {
    OfficePage* page = Control<OfficePage>(form, name);
    pager->SetActivePage(page);
    ok = Save(&form, QString("%1/page-%2.png").arg(out, FileNamePart(page->Caption()))) && ok;
  }
  auto* looks = Control<QComboBox>(form, "LMDComboBox1");
  pager->SetActivePage(Control<OfficePage>(form, "AdvOfficePage3"));
  for (int i = 0; i < kLookCount; ++i) {
    looks->setCurrentIndex(i);
    // Half size: they show the colours, the page pictures show the detail.
    ok = Save(&form, QString("%1/look-%2.png").arg(out, FileNamePart(kLookList[i].caption)),
              form.width() / 2) && ok;
  }
  looks->setCurrentIndex(4);  // back to Luna for the pages that follow

  QueueTasks(form);
  ok = Save(&form, out + "/page-2-word-tasks.png") && ok;

  // The run: on copies, through whatever serves "Word.Application" in this build.
  QTemporaryDir copies;
  if (!searched.isEmpty() && copies.isValid() && CopySamples(searched, copies.path(), kCopies) > 0) {
    Control<QToolButton>(form, "buttonClear")->click();  // answered Yes
    Search(form, copies.path());
  }
  if (plenwick::automation::ProvidersFor("Word.Application").empty()) {
    std::fprintf(stderr, "no word processor in this build: the run fails and the log stays empty\n");
  }
  pager->SetActivePage(Control<OfficePage>(form, "AdvOfficePage5"));
  Control<QCheckBox>(form, "checkboxBackup")->setChecked(true);
  Control<QAbstractButton>(form, "buttonStart")->click();
  pager->SetActivePage(Control<OfficePage>(form, "AdvOfficePage5"));
  ok = Save(&form, out + "/page-3-process.png") && ok;
  pager->SetActivePage(Control<OfficePage>(form, "AdvOfficePage6"));
  ok = Save(&form, out + "/page-4-log.png") && ok;

  form.close();
  return ok ? 0 : 1;
}
