#pragma once
// A line of text drawn with its mirror image fading out below it.

#include <QWidget>

namespace plenwick::ui {

class ReflectionLabel : public QWidget {
  Q_OBJECT

 public:
  explicit ReflectionLabel(const QString& text, QWidget* parent = nullptr);

  QString Text() const { return text_; }
  void SetText(const QString& text);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace plenwick::ui
