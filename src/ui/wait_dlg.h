#pragma once
// TfrmWaitDlg: the borderless dialog shown modally while a folder search runs, with
// the running count of found paths and a Cancel button. Created once, shown again for
// every search. Only Cancel (or the end of the search) closes it. The dialog knows
// nothing of the search: Cancel is announced by cancelRequested, which the main window
// connects to its own cancelling.

#include <QDialog>
#include <QElapsedTimer>

class QFrame;
class QLabel;
class QTimer;

namespace plenwick::ui {

class GlowButton;
class ShaderPanel;

class TfrmWaitDlg : public QDialog {
  Q_OBJECT

 public:
  // Shown centred on the screen of `parent`.
  explicit TfrmWaitDlg(QWidget* parent);

  // Shows "<count> files found..." at once, even while the event loop is busy.
  void ShowFoundCount(int count);
  // Ends the modal display (the search ended or was cancelled), the last count shown.
  void Finish();

 public slots:
  void buttonCancelClick();
  // Esc and the window manager's close do nothing: only Cancel stops a search.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // The count shown has changed.
  void FoundCountShown(int count);
  // Cancel was pressed: the search must stop now, before the dialog closes.
  void cancelRequested();

 private:
  void PaintCount();

  QFrame* panelWait_;
  ShaderPanel* background_;
  QLabel* labelPleaseWait_;
  QLabel* labelFoundFiles_;
  GlowButton* buttonCancel_;
  QElapsedTimer lastPaint_;
  QTimer* paintLater_;  // paints a count that arrived between two paints
};

}  // namespace plenwick::ui
