#include "search/search_thread.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "search/hand_over.h"
#include "search/wildcard_match.h"
#include "util/owner_file.h"

namespace plenwick::search {

namespace {

constexpr QDir::Filters kEveryEntry =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool EndsWithSeparator(const QString& folder) {
#ifdef Q_OS_WIN
  return folder.endsWith(u'\\') || folder.endsWith(u'/');
#else
  return folder.endsWith(u'/');
#endif
}

bool IsLinkToFolder(const QFileInfo& info) {
#ifdef Q_OS_WIN
  return info.isSymLink() || info.isJunction();
#else
  return info.isSymLink();
#endif
}

}  // namespace

std::atomic<int> TSearchThread::live_{0};

TSearchThread::TSearchThread(TmFileScan* scanner, std::shared_ptr<HandOver> handOver)
    : FScanner(scanner),
      FRecurse(scanner->SubDirs),
      FFilterList(scanner->Filters),
      FExcludeList(scanner->Excludes),
      FPathList(scanner->Paths),
      FFoundHandler(scanner->OnFileFound),
      FReadyHandler(scanner->OnReady),
      handOver_(std::move(handOver)) {
  // Deep copies: the component's lists may change while the walk runs.
  for (QString& s : FFilterList) s.detach();
  for (QString& s : FExcludeList) s.detach();
  for (QString& s : FPathList) s.detach();
  ++live_;
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TSearchThread::~TSearchThread() { --live_; }

int TSearchThread::LiveCount() { return live_.load(); }

void TSearchThread::Begin() { start(); }

void TSearchThread::run() {
  FResultList.clear();
  for (const QString& path : FPathList) {
    for (const QString& filter : FFilterList) {
      const QString folder = EndsWithSeparator(path) ? path : path + QDir::separator();
      const QFileInfo root(folder);
      QStringList branch{root.exists() ? root.canonicalFilePath() : folder};
      if (!SearchFolder(folder, filter, branch)) {
        FResultList.clear();
        return;
      }
    }
  }
  HandOverEnd();
  FResultList.clear();
}

bool TSearchThread::SearchFolder(const QString& folder, const QString& filter,
                                 QStringList& branch) {
  {
    // An empty filter names the folder itself, which is no entry of it.
    QDirIterator entries(folder, kEveryEntry);
    while (!filter.isEmpty() && entries.hasNext()) {
      // A halt is seen between any two entries, not only at a find: a large folder
      // without matches would otherwise be read to its end first.
      if (handOver_->Halted()) return false;
      entries.next();
      const QString name = entries.fileName();
      if (!WildcardMatch(filter, name) || Excluded(name) || IsOwnerFile(name)) continue;
      FFoundPath = folder + name;
      FResultList.append(FFoundPath);
      if (!HandOverFound()) return false;
    }
  }
  if (!FRecurse) return true;

  QDirIterator subfolders(folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (subfolders.hasNext()) {
    if (handOver_->Halted()) return false;
    subfolders.next();
    const QFileInfo info = subfolders.fileInfo();
    // A link may lead back up the branch; a folder already on it is not entered again,
    // which ends every walk through a cycle of links.
    const QString real = IsLinkToFolder(info) ? info.canonicalFilePath()
                                              : branch.last() + u'/' + info.fileName();
    if (real.isEmpty() || branch.contains(real)) continue;
    branch.append(real);
    const bool goOn = SearchFolder(folder + info.fileName() + QDir::separator(), filter, branch);
    branch.removeLast();
    if (!goOn) return false;
  }
  return !handOver_->Halted();
}

bool TSearchThread::IsOwnerFile(const QString& name) {
  // Word's owner files ("~$name.docx", beside a document it has open) are never documents.
  return util::IsOwnerFileName(name.toStdString());
}

bool TSearchThread::Excluded(const QString& name) const {
  for (const QString& pattern : FExcludeList) {
    if (!pattern.isEmpty() && WildcardMatch(pattern, name)) return true;
  }
  return false;
}

bool TSearchThread::HandOverFound() {
  return handOver_->Deliver([this] {
    if (FFoundHandler) FFoundHandler(this, FFoundPath);
  });
}

void TSearchThread::HandOverEnd() {
  handOver_->Deliver([this] {
    FScanner->FSearching = false;
    if (FReadyHandler) FReadyHandler(this, FResultList);
  });
}

}  // namespace plenwick::search
