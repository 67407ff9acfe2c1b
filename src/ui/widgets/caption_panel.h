#pragma once
// A panel with a caption bar across its top drawn in the current look. A layout given
// to the panel places the children below the bar (the bar is the panel's top margin).

#include <QWidget>

namespace plenwick::ui {

class CaptionPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCaptionHeight = 22;

  explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace plenwick::ui
