#pragma once
// The document list: one row per document, caption the file name, first sub-item the
// full path, check mark set when the document is to be processed. Rows stand in
// ascending order of the shown column, compared locale-aware and letter-case-sensitive.
// The list keeps an index of the listed paths so that "is this path listed" needs no
// walk over the rows. Hot tracking: rows are drawn underlined, the pointer is a hand
// over them, and the row under a resting pointer becomes the selected row.

#include <QCollator>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

namespace plenwick::ui {

class DocumentListView : public QTreeWidget {
  Q_OBJECT

 public:
  enum Column { colFilename = 0, colPath = 1 };

  explicit DocumentListView(QWidget* parent = nullptr);
  ~DocumentListView() override;

  // Adds one checked row for every path not listed yet (a path given twice gets one
  // row). The rows go in with sorting suspended and the list is sorted once by file
  // name, which gives the order that sorting after every row would give. Returns the
  // number of rows added.
  int AddDocuments(const QStringList& paths);
  // The same a slice at a time, so that a window can handle its events between slices
  // while a very large search result goes in: BeginAdding, then AddSome until it returns
  // false (or FinishAdding to keep only the rows added so far). The rows are sorted once,
  // when adding ends. AddedCount is the number of rows the last adding put in.
  void BeginAdding(const QStringList& paths);
  bool AddSome(int count);
  void FinishAdding();
  bool Adding() const { return adding_; }
  int AddedCount() const { return added_; }
  // Exact comparison, letter case included. While adding, the rows made to go in count.
  bool IsListed(const QString& path) const { return paths_.contains(path); }

  // Kept until a row or a check mark changes: the summary asks at every selection
  // change, and a run selects each document's row in turn.
  int CheckedCount() const;
  // Sets or clears every check mark; the per-row change signals are held back.
  void SetAllChecked(bool checked);
  // Removes every selected row, whatever its check mark; returns how many.
  int RemoveSelectedRows();
  // The first selected row in row order, or none.
  QTreeWidgetItem* FirstSelectedRow() const;

  static QString PathOf(const QTreeWidgetItem* row) { return row->text(colPath); }
  // The file-name part of a path: what follows the last separator.
  static QString FileNameOf(const QString& path);

  // How rows compare in the current sort column.
  int CompareRows(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const;

 signals:
  // A click anywhere in the list.
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void IndexRows(int first, int last);
  void UnindexRows(int first, int last);
  void SelectRestingRow();

  QSet<QString> paths_;
  QStringList pending_;  // what BeginAdding was given
  qsizetype next_ = 0;   // the first of pending_ not looked at yet
  QList<QTreeWidgetItem*> ready_;      // made, not in the list yet
  int added_ = 0;
  bool adding_ = false;
  bool indexedAhead_ = false;  // rows going in whose paths are in the index already
  mutable int checked_ = -1;  // -1: to be counted
  QCollator collator_;
  QTimer hover_;
  QPoint restingAt_;
};

}  // namespace plenwick::ui
