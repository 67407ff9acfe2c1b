#include "ui/keyboard_access.h"

#include <QLabel>
#include <QShortcut>
#include <QWidget>

#include "ui/widgets/office_pager.h"

namespace plenwick::ui {

namespace {

// The next page in `direction` whose tab can be selected, going round at the ends.
int NextSelectablePage(const OfficePager& pager, int from, int direction) {
  const int count = pager.PageCount();
  for (int step = 1; step <= count; ++step) {
    const int index = ((from + direction * step) % count + count) % count;
    if (pager.Page(index)->TabEnabled()) return index;
  }
  return from;
}

// The position of the n-th selectable page: 0 is the first.
int NthSelectablePage(const OfficePager& pager, int n) {
  for (int i = 0; i < pager.PageCount(); ++i) {
    if (pager.Page(i)->TabEnabled() && n-- == 0) return i;
  }
  return -1;
}

struct ControlName {
  const char* control;
  const char* label;  // the label that stands for it, or nothing
  const char* name;   // the name when there is no label, or one clearer than the label
};

// Two font panels on one sheet carry the same "Font Name:" label; their names say which.
constexpr ControlName kControlNames[] = {
    {"editSourcePath", "Label12", nullptr},
    {"editFilter", "Label15", nullptr},
    {"editExclude", "labelExclude", nullptr},
    {"editPassword", "Label16", nullptr},
    {"listFiles", nullptr, "Documents"},
    {"ListBox1", nullptr, "Tasks"},
    {"AdvGlowButton8", nullptr, "Delete task"},
    {"editSize2", "Label17", nullptr},
    {"editFindSize", "Label19", nullptr},
    {"editFindSizeReplace", "Label20", nullptr},
    {"editFontName1", "Label21", "Font name to find"},
    {"editFontSize1", "Label22", "Font size to find"},
    {"editFontName2", "Label23", "Replacement font name"},
    {"editFontSize2", "Label24", "Replacement font size"},
    {"editToFindText", "Label4", nullptr},
    {"editReplaceWithText", "Label5", nullptr},
    {"FontSelector2", "Label6", "Font name to find"},
    {"FontSizeSelector2", "Label7", "Font size to find"},
    {"editToFind2", nullptr, "Text to find"},
    {"FontSelector3", "Label8", "Replacement font name"},
    {"FontSizeSelector3", "Label9", "Replacement font size"},
    {"editReplaceWith2", nullptr, "Replacement text"},
    {"RichReport", nullptr, "Count report"},
    {"Progress1", nullptr, "Progress"},
    {"CircularProgress", nullptr, "Busy"},
};

QString LabelText(const QLabel& label) {
  QString text = label.text();
  text.remove(u'&');
  while (text.endsWith(u' ') || text.endsWith(u':')) text.chop(1);
  return text.trimmed();
}

}  // namespace

void AddPageKeys(QWidget& window, OfficePager& pager) {
  auto turn = [&pager](int direction) {
    const int to = NextSelectablePage(pager, pager.ActivePageIndex(), direction);
    if (to >= 0) pager.SetActivePageIndex(to);
  };
  QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), &window),
                   &QShortcut::activated, &pager, [turn] { turn(+1); });
  QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), &window),
                   &QShortcut::activated, &pager, [turn] { turn(-1); });
  for (int n = 0; n <= 5; ++n) {
    QObject::connect(new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_0 + n)), &window),
                     &QShortcut::activated, &pager, [&pager, n] {
                       const int to = NthSelectablePage(pager, n);
                       if (to >= 0) pager.SetActivePageIndex(to);
                     });
  }
}

void NameControlsForAssistiveTools(QWidget& root) {
  for (const ControlName& entry : kControlNames) {
    auto* control = root.findChild<QWidget*>(QString::fromLatin1(entry.control));
    if (!control || !control->accessibleName().isEmpty()) continue;
    auto* label = entry.label ? root.findChild<QLabel*>(QString::fromLatin1(entry.label)) : nullptr;
    if (label) label->setBuddy(control);
    const QString name = entry.name ? QString::fromUtf8(entry.name) : label ? LabelText(*label) : QString();
    control->setAccessibleName(name);
  }
}

}  // namespace plenwick::ui
