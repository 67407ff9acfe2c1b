#pragma once
// An office-style page control: a column of tabs down the left side with horizontal
// text, and the active page beside it. Tabs may be disabled (blank spacer tabs), which
// cannot be selected. A page can be dragged by its tab onto another tab: it takes that
// position and the pages between close up. Pages are selected by page or by position.

#include <QList>
#include <QString>
#include <QWidget>

class QStackedWidget;

namespace plenwick::ui {

class OfficeTabColumn;

class OfficePage : public QWidget {
  Q_OBJECT

 public:
  explicit OfficePage(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool TabEnabled() const { return tabEnabled_; }
  void SetTabEnabled(bool enabled);

 signals:
  void TabChanged();

 private:
  QString caption_;
  bool tabEnabled_ = true;
};

class OfficePager : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTabColumnWidth = 120;

  explicit OfficePager(QWidget* parent = nullptr);

  void AddPage(OfficePage* page);
  int PageCount() const { return int(pages_.size()); }
  OfficePage* Page(int position) const;
  int PagePosition(const OfficePage* page) const;

  OfficePage* ActivePage() const { return active_; }
  int ActivePageIndex() const { return PagePosition(active_); }
  // Both refuse a page whose tab is disabled, and return whether the page is active.
  bool SetActivePage(OfficePage* page);
  bool SetActivePageIndex(int position);

  // Moves the page at `from` to position `to`; the pages between close up.
  void MovePage(int from, int to);

  OfficeTabColumn* TabColumn() const { return tabs_; }

 signals:
  // The active page changed, by the user or by code.
  void Change();
  // The order of the pages changed.
  void PagesMoved();

 private:
  QList<OfficePage*> pages_;
  OfficePage* active_ = nullptr;
  OfficeTabColumn* tabs_;
  QStackedWidget* stack_;
};

}  // namespace plenwick::ui
