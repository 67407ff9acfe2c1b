#pragma once
// A panel with a caption bar across its top drawn in the current look; children go
// into Body().

#include <QWidget>

namespace plenwick::ui {

class CaptionPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCaptionHeight = 22;

  explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QWidget* Body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QWidget* body_;
};

}  // namespace plenwick::ui
