#pragma once
// TfrmWaitDlg: the borderless dialog shown modally while a folder search runs, with
// the running count of found paths and a Cancel button. Created once, shown again for
// every search. Only Cancel (or the end of the search) closes it.

#include <QDialog>
#include <QElapsedTimer>

class QFrame;
class QLabel;
class QTimer;

namespace plenwick::ui {

class GlowButton;
class ShaderPanel;
class TformMain;

class TfrmWaitDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmWaitDlg(TformMain* formMain);

  // Shows "<count> files found..." at once, even while the event loop is busy.
  void ShowFoundCount(int count);
  // Ends the modal display (the search ended or was cancelled), the last count shown.
  void Finish();

 public slots:
  void AdvGlowButton4Click();
  // Esc and the window manager's close do nothing: only Cancel stops a search.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // The count shown has changed.
  void FoundCountShown(int count);

 private:
  void PaintCount();

  TformMain* formMain_;
  QFrame* panelWait;
  ShaderPanel* Shader4;
  QLabel* Label3;
  QLabel* labelFoundFiles;
  GlowButton* AdvGlowButton4;
  QElapsedTimer lastPaint_;
  QTimer* paintLater_;  // paints a count that arrived between two paints
};

}  // namespace plenwick::ui
