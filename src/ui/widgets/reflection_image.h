#pragma once
// A picture stretched over the widget with its mirror image below it. `reflection` is
// the strength of the mirror at its top (0 to 255); `axis` moves the mirror's top edge
// up (negative) or down from the picture's lower edge.

#include <QPixmap>
#include <QWidget>

namespace plenwick::ui {

class ReflectionImage : public QWidget {
  Q_OBJECT

 public:
  explicit ReflectionImage(QWidget* parent = nullptr);

  void SetPicture(const QPixmap& picture);
  void SetReflection(int reflection, int axis);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  int reflection_ = 100;
  int axis_ = -50;
};

}  // namespace plenwick::ui
