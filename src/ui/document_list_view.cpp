#include "ui/document_list_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <optional>

namespace plenwick::ui {

namespace {

// A row keeps the collation key of each column once it has been compared: a sort of a
// million rows makes some twenty million comparisons, and comparing keys is a byte
// comparison where comparing texts reads both out of their variants and collates them.
class DocumentRow : public QTreeWidgetItem {
 public:
  static constexpr int kType = UserType;

  // The file name's key is taken at once: the list sorts by it whenever rows are added.
  DocumentRow(const QString& path, const QCollator& collator) : QTreeWidgetItem(kType) {
    setText(DocumentListView::colFilename, DocumentListView::FileNameOf(path));
    setText(DocumentListView::colPath, path);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    setCheckState(DocumentListView::colFilename, Qt::Checked);
    Key(DocumentListView::colFilename, collator);
  }

  bool operator<(const QTreeWidgetItem& other) const override {
    return static_cast<const DocumentListView*>(treeWidget())->CompareRows(*this, other) < 0;
  }

  void setData(int column, int role, const QVariant& value) override {
    if (role == Qt::DisplayRole && column >= 0 && column < kColumns) keys_[column].reset();
    QTreeWidgetItem::setData(column, role, value);
  }

  const QCollatorSortKey& Key(int column, const QCollator& collator) const {
    if (!keys_[column]) keys_[column].emplace(collator.sortKey(text(column)));
    return *keys_[column];
  }

 private:
  static constexpr int kColumns = 2;
  mutable std::optional<QCollatorSortKey> keys_[kColumns];
};

// Hot tracking draws every row underlined.
class UnderlineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setUnderline(true);
  }
};

constexpr int kHoverSelectMs = 600;

}  // namespace

DocumentListView::DocumentListView(QWidget* parent) : QTreeWidget(parent) {
  collator_.setCaseSensitivity(Qt::CaseSensitive);
  setColumnCount(2);
  setHeaderLabels({"Filename", "Path"});
  setColumnWidth(colFilename, 150);
  setColumnWidth(colPath, 383);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new UnderlineDelegate(this));
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  header()->setSortIndicator(colFilename, Qt::AscendingOrder);
  header()->setSortIndicatorShown(true);
  setSortingEnabled(true);

  connect(model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            checked_ = -1;
            if (!parent.isValid() && !indexedAhead_) IndexRows(first, last);
          });
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { checked_ = -1; });
  connect(model(), &QAbstractItemModel::dataChanged, this, [this] { checked_ = -1; });
  // The view hands a changed check mark on as itemChanged before the model's later
  // listeners hear of it: the count must be forgotten before the view's own listeners
  // (connected after this) ask for it.
  connect(this, &QTreeWidget::itemChanged, this, [this] { checked_ = -1; });
  connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid()) UnindexRows(first, last);
          });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] {
    checked_ = -1;
    paths_.clear();
    IndexRows(0, topLevelItemCount() - 1);
  });

  hover_.setSingleShot(true);
  hover_.setInterval(kHoverSelectMs);
  connect(&hover_, &QTimer::timeout, this, &DocumentListView::SelectRestingRow);
}

DocumentListView::~DocumentListView() {
  // The base class empties the model after this object's members are gone.
  model()->disconnect(this);
  qDeleteAll(ready_);  // made by an adding that never finished
}

QString DocumentListView::FileNameOf(const QString& path) {
#ifdef Q_OS_WIN
  const qsizetype cut = qMax(qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')), path.lastIndexOf(u':'));
#else
  const qsizetype cut = path.lastIndexOf(u'/');
#endif
  return cut < 0 ? path : path.mid(cut + 1);
}

int DocumentListView::CompareRows(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const {
  const int column = sortColumn() < 0 ? colFilename : sortColumn();
  if (a.type() == DocumentRow::kType && b.type() == DocumentRow::kType && column <= colPath) {
    return static_cast<const DocumentRow&>(a).Key(column, collator_).compare(
        static_cast<const DocumentRow&>(b).Key(column, collator_));
  }
  return collator_.compare(a.text(column), b.text(column));
}

int DocumentListView::AddDocuments(const QStringList& paths) {
  BeginAdding(paths);
  while (AddSome(int(paths.size()))) {
  }
  return added_;
}

void DocumentListView::BeginAdding(const QStringList& paths) {
  if (adding_) FinishAdding();
  pending_ = paths;
  next_ = 0;
  added_ = 0;
  adding_ = true;
}

bool DocumentListView::AddSome(int count) {
  if (!adding_) return false;
  // Rows are made (with their sort keys) slice by slice and go into the list together at
  // the end: a view that takes rows slice by slice lays out all it holds at every slice.
  for (int made = 0; next_ < pending_.size() && made < count; ++next_) {
    const QString& path = pending_[next_];
    if (IsListed(path)) continue;
    paths_.insert(path);  // indexed ahead: the index stays whole if the adding is cut short
    ready_.append(new DocumentRow(path, collator_));
    ++made;
  }
  if (next_ < pending_.size()) return true;
  FinishAdding();
  return false;
}

void DocumentListView::FinishAdding() {
  if (!adding_) return;
  adding_ = false;
  pending_.clear();
  added_ = int(ready_.size());
  if (ready_.isEmpty()) return;
  setSortingEnabled(false);
  indexedAhead_ = true;
  addTopLevelItems(ready_);
  indexedAhead_ = false;
  ready_.clear();
  // Setting captions sorts by file name again, whatever column was sorted last.
  header()->setSortIndicator(colFilename, Qt::AscendingOrder);
  setSortingEnabled(true);
}

int DocumentListView::CheckedCount() const {
  if (checked_ >= 0) return checked_;
  int checked = 0;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i)->checkState(colFilename) == Qt::Checked) ++checked;
  }
  return checked_ = checked;
}

void DocumentListView::SetAllChecked(bool checked) {
  const QSignalBlocker quiet(this);
  checked_ = -1;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    topLevelItem(i)->setCheckState(colFilename, checked ? Qt::Checked : Qt::Unchecked);
  }
}

int DocumentListView::RemoveSelectedRows() {
  int removed = 0;
  for (int i = topLevelItemCount() - 1; i >= 0; --i) {
    if (topLevelItem(i)->isSelected()) {
      delete takeTopLevelItem(i);
      ++removed;
    }
  }
  return removed;
}

QTreeWidgetItem* DocumentListView::FirstSelectedRow() const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i)->isSelected()) return topLevelItem(i);
  }
  return nullptr;
}

void DocumentListView::IndexRows(int first, int last) {
  for (int i = first; i <= last; ++i) paths_.insert(PathOf(topLevelItem(i)));
}

void DocumentListView::UnindexRows(int first, int last) {
  for (int i = first; i <= last; ++i) paths_.remove(PathOf(topLevelItem(i)));
}

void DocumentListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  emit Clicked();
}

void DocumentListView::mouseMoveEvent(QMouseEvent* event) {
  QTreeWidget::mouseMoveEvent(event);
  if (event->buttons() == Qt::NoButton) {
    restingAt_ = event->position().toPoint();
    hover_.start();
  }
}

void DocumentListView::leaveEvent(QEvent* event) {
  hover_.stop();
  QTreeWidget::leaveEvent(event);
}

void DocumentListView::SelectRestingRow() {
  // Not while a button or a selection key is held: the user is making a selection.
  if (QApplication::mouseButtons() != Qt::NoButton || QApplication::keyboardModifiers() != Qt::NoModifier ||
      !underMouse()) {
    return;
  }
  if (QTreeWidgetItem* row = itemAt(restingAt_)) {
    if (!row->isSelected() || selectedItems().size() > 1) setCurrentItem(row);
  }
}

}  // namespace plenwick::ui
